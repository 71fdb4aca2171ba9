// The remote file loader: names and paths, the packaged, cached and downloaded reads, the stall
// limits and retries of the download routine, the save step and clearing the cache.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "remote/DownloadFileUtil.h"
#include "remote/FileLoader.h"
#include "remote/FileUtilities.h"
#include "remote/GameUtils.h"
#include "remote/ResourceLoaderManager.h"
#include "tests/remote/RemoteFixture.h"

using kit::DownloadFileUtil;
using kit::FileIOStage;
using kit::FileLoader;
using kit::WebRequestPtr;
using kit::Utils::GameUtils;
using remote_test::DroppingServer;
using remote_test::LoopbackServer;
using remote_test::RemoteTest;

namespace {

struct NameCase {
  const char* segment;
  const char* valid;
};

TEST(ValidName, Examples) {
  // The order of the steps matters. In "Back Ground.csv?alt=media&token=1-2", dropping ? = & and -
  // leaves "Back Ground.csvaltmediatoken12"; taking out "altmedia" and then the space gives
  // "BackGround.csvtoken12". Since ".." passes unchanged, a valid name isn't yet fit as a cache
  // name, and the cache path has its own refusal.
  for (const NameCase& c : std::vector<NameCase>{
           {"table.csv?alt=media", "table.csv"},
           {"Back Ground.csv?alt=media&token=1-2", "BackGround.csvtoken12"},
           {"my alt media.csv", "myaltmedia.csv"},  // spaces go after the "altmedia" removal
           {"  song_1.mp3 \t", "song_1.mp3"},
           {"altaltmediamedia", "altmedia"},  // one pass
           {"%2e%2e", "2e2e"},
           {"..", ".."},
           {"caf\xc3\xa9.csv", "caf.csv"}}) {
    EXPECT_EQ(GameUtils::GetValidFileName(c.segment), c.valid) << c.segment;
    EXPECT_EQ(GameUtils::GetSavablePath(c.segment), c.valid);
  }
}

TEST(CachePaths, RemoteTestAndRelativeCachePath) {
  EXPECT_TRUE(FileLoader::IsUrlForDownload("https://h/x.csv"));
  EXPECT_TRUE(FileLoader::IsUrlForDownload("/tmp/httpdocs/x.csv"));  // any "http" counts
  // The search for "http" is case-sensitive, so an upper-case scheme is treated as a packaged
  // name.
  EXPECT_FALSE(FileLoader::IsUrlForDownload("HTTP://h/x.csv"));
  EXPECT_EQ(FileLoader::GetFileCachePath("backgroundconfig.csv"), "backgroundconfig.csv");
  // Folders are cut off in both forms. Just a remote address gets the cache folder in front, and
  // its last segment is cleaned as well.
  EXPECT_EQ(FileLoader::GetFileCachePath("folder/petreward.csv"), "petreward.csv");
  EXPECT_EQ(FileLoader::GetFileCachePath("http://h/a/Pet Reward.csv?alt=media"),
            "DownloadSongCache/PetReward.csv");
}

class Loader : public RemoteTest {
 protected:
  // Optionals keep an empty text apart from no answer, which matters because a missing packaged
  // file is reported as "".
  struct Outcome {
    std::optional<std::string> text;
    std::optional<std::string> error;
    bool Done() const { return text || error; }
  };
  // The returned callback refers to the outcome, which must stay alive until the loader has
  // answered.
  FileLoader::TextCallback OnText(Outcome& o) {
    return [&o](const std::string& t) { o.text = t; };
  }
  FileLoader::ErrorCallback OnError(Outcome& o) {
    return [&o](const std::string& e) { o.error = e; };
  }
};

TEST_F(Loader, APackagedNameIsReadWithoutTheErrorCallback) {
  Outcome fresh, cached, missing;
  FileLoader::Instance()->GetNewConfig("backgroundconfig.csv", OnText(fresh), OnError(fresh));
  FileLoader::Instance()->GetConfigData("backgroundconfig.csv", OnText(cached), OnError(cached));
  // A missing packaged file is not an error to the loader: the text callback receives an empty
  // string, and callers must treat that as "not there".
  FileLoader::Instance()->GetNewConfig("nothere.csv", OnText(missing), OnError(missing));
  ASSERT_TRUE(StepUntil([&] { return fresh.Done() && cached.Done() && missing.Done(); }));
  EXPECT_EQ(fresh.text, "id,url\n1,bg_1\n");
  EXPECT_EQ(cached.text, fresh.text);
  EXPECT_EQ(missing.text, "");
  EXPECT_FALSE(fresh.error || cached.error || missing.error);
  // Packaged files are read in place; copying them to the cache would leave an old copy behind
  // after an update.
  EXPECT_FALSE(std::filesystem::exists(dir / "DownloadSongCache" / "backgroundconfig.csv"));
}

TEST_F(Loader, GetNewConfigAlwaysDownloadsAndGetConfigDataReadsTheCacheOffline) {
  LoopbackServer server;
  const std::string url = server.Url("/files/pets.csv?alt=media");
  server.Serve("pets.csv", "first");
  Outcome one;
  FileLoader::Instance()->GetNewConfig(url, OnText(one), OnError(one));
  ASSERT_TRUE(StepUntil([&] { return one.Done(); }));
  EXPECT_EQ(one.text, "first");
  EXPECT_EQ(engine::ReadFile(CacheFile("pets.csv")), "first");

  // The same address now gives another body. Reading "second" with two hits shows that
  // GetNewConfig ignores the cached copy and then replaces it.
  server.Serve("pets.csv", "second");
  Outcome two;
  FileLoader::Instance()->GetNewConfig(url, OnText(two), OnError(two));
  ASSERT_TRUE(StepUntil([&] { return two.Done(); }));
  EXPECT_EQ(two.text, "second");
  EXPECT_EQ(server.Hits("/files/pets.csv"), 2);
  // A cached file is enough to answer no here; its age or content plays no part.
  EXPECT_FALSE(FileLoader::Instance()->CheckNeedToDownload(url));

  server.Stop();
  Outcome offline;
  FileLoader::Instance()->GetConfigData(url, OnText(offline), OnError(offline));
  ASSERT_TRUE(StepUntil([&] { return offline.Done(); }));
  EXPECT_EQ(offline.text, "second");
  // The offline read must succeed quietly, without first trying the stopped server and reporting
  // that failure.
  EXPECT_EQ(offline.error, std::nullopt);
}

TEST_F(Loader, GetConfigDataDownloadsWhatTheCacheLacks) {
  LoopbackServer server;
  server.Serve("levels.csv", "h\n1,2,3,4,5\n");
  const std::string url = server.Url("/files/levels.csv");
  // Asked before the download, while the cache has no such file. GetConfigData relies on the same
  // condition to choose between the cache and the server.
  EXPECT_TRUE(FileLoader::Instance()->CheckNeedToDownload(url));
  Outcome got;
  FileLoader::Instance()->GetConfigData(url, OnText(got), OnError(got));
  ASSERT_TRUE(StepUntil([&] { return got.Done(); }));
  EXPECT_EQ(got.text, "h\n1,2,3,4,5\n");
  EXPECT_EQ(server.Hits("/files/levels.csv"), 1);
}

struct FailureCase {
  const char* name;
  std::string path;     // on the loopback server; empty for the dropping server
  std::string message;  // what the error callback receives, up to the server's own words
  bool exact;
};
// GoogleTest finds this function by argument type and prints the case name on failure; without it
// the message would show the raw bytes of the struct.
void PrintTo(const FailureCase& c, std::ostream* out) {
  *out << c.name;
}

class DownloadFailures : public Loader, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(DownloadFailures, ReportTheRequestsErrorAndCacheNothing) {
  LoopbackServer server;
  DroppingServer dropping;
  const FailureCase& c = GetParam();
  // An empty path selects the server that drops its connections. Both servers run in each case, so
  // the choice comes down to the address.
  std::string url = c.path.empty() ? dropping.Url("/table.csv") : server.Url(c.path);
  Outcome got;
  FileLoader::Instance()->GetNewConfig(url, OnText(got), OnError(got));
  ASSERT_TRUE(StepUntil([&] { return got.Done(); }));
  ASSERT_TRUE(got.error.has_value());
  EXPECT_FALSE(got.text.has_value());
  if (c.exact) {
    EXPECT_EQ(*got.error, c.message);
  } else {
    // The wording of a broken transfer comes from the network layer, so just the prefix is fixed
    // and something must follow it.
    EXPECT_EQ(got.error->rfind(c.message, 0), 0u) << *got.error;
    EXPECT_GT(got.error->size(), c.message.size()) << "the request's own error is appended";
  }
  std::error_code ec;
  // With an error code, is_empty returns false for a folder that doesn't exist, so this also
  // requires the cache folder to be there and not merely free of files.
  EXPECT_TRUE(std::filesystem::is_empty(dir / "DownloadSongCache", ec));
}

// The last argument turns each case name into the suffix of the test's name, so names must be
// unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, DownloadFailures,
    ::testing::Values(
        FailureCase{"NotFound", "/status/404", "DownloadDataFile File failed:HTTP error 404", true},
        FailureCase{"ServerError", "/status/500", "DownloadDataFile File failed:HTTP error 500",
                    true},
        FailureCase{"TruncatedBody", "/truncated.csv", "DownloadDataFile File failed:", false},
        FailureCase{"DroppedConnection", "", "DownloadDataFile File failed:", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Loader, ABodyOverTheCapFailsTheAttempt) {
  LoopbackServer server;
  server.Serve("big.csv", std::string(4096, 'x'));
  // The cap is shared by the whole process. It is put back before the first assertion, because a
  // failing ASSERT returns at once and would leave the small cap to later tests. The body has 4096
  // bytes against a cap of 1024.
  size_t saved = DownloadFileUtil::MAX_DOWNLOAD_BYTES;
  DownloadFileUtil::MAX_DOWNLOAD_BYTES = 1024;
  Outcome got;
  FileLoader::Instance()->GetNewConfig(server.Url("/files/big.csv"), OnText(got), OnError(got));
  bool done = StepUntil([&] { return got.Done(); });
  DownloadFileUtil::MAX_DOWNLOAD_BYTES = saved;
  ASSERT_TRUE(done);
  ASSERT_TRUE(got.error.has_value());
  // The bare prefix is what a stalled download reports. Text after it shows that the attempt ended
  // with an error of its own.
  EXPECT_NE(*got.error, "DownloadDataFile File failed:");
  EXPECT_FALSE(std::filesystem::exists(CacheFile("big.csv")));
}

TEST_F(Loader, HostileAddressesNeverWriteOutsideTheCache) {
  LoopbackServer server;
  server.Serve("%2e%2e", "dots");
  const std::string longSegment(300, 'a');
  // The last segments are "..", "..", nothing, 300 letters, and "?", which cleaning reduces to
  // nothing. None can name a file inside the cache folder, so both the downloading and the
  // cache-first call must refuse them.
  for (const std::string& url :
       {server.Url("/files/.."), std::string("http://h/.."), server.Url("/files/a/"),
        server.Url("/files/" + longSegment), server.Url("/files/?")}) {
    Outcome got;
    FileLoader::Instance()->GetNewConfig(url, OnText(got), OnError(got));
    Outcome cached;
    FileLoader::Instance()->GetConfigData(url, OnText(cached), OnError(cached));
    ASSERT_TRUE(StepUntil([&] { return got.Done() && cached.Done(); })) << url;
    EXPECT_EQ(got.error, "Refused cache file name: " + url);
    EXPECT_EQ(cached.error, "Refused cache file name: " + url);
  }
  Outcome encoded;
  // The percent signs are dropped and the text isn't decoded, so the cache name is "2e2e" and not
  // "..".
  FileLoader::Instance()->GetNewConfig(server.Url("/files/%2e%2e"), OnText(encoded),
                                       OnError(encoded));
  ASSERT_TRUE(StepUntil([&] { return encoded.Done(); }));
  // Whatever the server makes of the encoded dots, the cache name is the valid name of the raw
  // segment, inside the cache folder.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    std::string written = std::filesystem::relative(entry.path(), dir).string();
    EXPECT_TRUE(written == "DownloadSongCache" || written == "DownloadSongCache/2e2e") << written;
  }
  // Either both or neither: text is delivered exactly when the file was written, whichever way the
  // server answers.
  EXPECT_EQ(encoded.text.has_value(), std::filesystem::exists(CacheFile("2e2e")));
}

// The longest name the cache takes is the one whose ".tmp" temporary still fits in 255 bytes;
// longer ones are refused before anything is fetched, never accepted and then failed in the save.
TEST_F(Loader, CacheNamesLeaveRoomForTheTemporarysSuffix) {
  LoopbackServer server;
  // 251 letters plus the four of ".tmp" make exactly 255. With 252 the temporary would need 256,
  // although the final name would still fit.
  for (size_t length : {251u, 252u, 255u}) {
    const std::string name(length, 'n');
    // The long names are served too, so an error for them can't be a 404 and must be the refusal.
    server.Serve(name, "body");
    const std::string url = server.Url("/files/" + name);
    Outcome got;
    FileLoader::Instance()->GetNewConfig(url, OnText(got), OnError(got));
    ASSERT_TRUE(StepUntil([&] { return got.Done(); })) << length;
    if (length <= 251) {
      EXPECT_EQ(got.text, "body") << length;
      EXPECT_TRUE(std::filesystem::exists(CacheFile(name))) << length;
    } else {
      EXPECT_EQ(got.error, "Refused cache file name: " + url) << length;
    }
  }
}

TEST_F(Loader, AMissingCachedCopyReportsTheReadErrorAndThePath) {
  Outcome got;
  // This call reads the cache and doesn't contact the host, so the address needs no server. The
  // error joins the full path of the failed read and the relative cache path with a comma.
  FileLoader::Instance()->GetConfigDataFromLocalPath("http://h/a/gone.csv", OnText(got),
                                                     OnError(got));
  ASSERT_TRUE(StepUntil([&] { return got.Done(); }));
  ASSERT_TRUE(got.error.has_value());
  EXPECT_EQ(*got.error, "file not found: " + (dir / "DownloadSongCache/gone.csv").string() +
                            ",DownloadSongCache/gone.csv");
}

// ---- the download routine ----

class Download : public RemoteTest {
 protected:
  // A null request is the answer for a stall or an empty address, so a flag of its own marks the
  // delivery. progressCalls counts polls, which the limit tests compare with exact numbers.
  struct Result {
    bool delivered = false;
    WebRequestPtr request;
    int progressCalls = 0;
  };
  // The limit turns into polls at ten to one: 30 allows 300, and 5 allows 50. maxRetry counts the
  // attempts after the first, so 3 means up to four requests. With cache set, the finished request
  // is kept for later calls with the same address.
  void Start(const std::string& url, Result& r, float limit, int maxRetry, bool cache = false) {
    DownloadFileUtil::Instance()->OnDownloadFile(
        url,
        [&r](WebRequestPtr w) {
          r.delivered = true;
          r.request = std::move(w);
        },
        [&r](float) { ++r.progressCalls; }, limit, cache, maxRetry, 0);
  }
};

TEST_F(Download, AStalledRequestFailsOnThePollAfterTheLimit) {
  LoopbackServer server;
  struct Case {
    float limit;
    int stalledPolls;  // polls that pass before the failing one
  };
  int n = 0;
  // A limit of -4 still gives 10 polls, not zero and not an endless wait. Retries are off, so the
  // first stall ends the download with a null request.
  for (Case c : {Case{30, 300}, Case{10, 100}, Case{-4, 10}}) {
    Result r;
    Start(server.Url("/stall/" + std::to_string(n++)), r, c.limit, 0);
    ASSERT_TRUE(StepUntilPaced([&] { return r.delivered; }, 2000, 0));
    EXPECT_EQ(r.request, nullptr);
    EXPECT_EQ(r.progressCalls, c.stalledPolls) << "limit " << c.limit;
  }
}

TEST_F(Download, ASlowBodyOfUnknownLengthIsNotAStallWhileBytesArrive) {
  LoopbackServer server;
  Result r;
  // A limit of 20 polls; frames 20 ms apart see a new line every 2 or 3 polls, and the whole
  // body takes about 50.
  Start(server.Url("/slow.csv"), r, 2, 0);
  // At most 1500 frames of 20 ms, about 30 seconds, as a bound for a loaded machine; the body
  // itself needs far less.
  ASSERT_TRUE(StepUntilPaced([&] { return r.delivered; }, 1500, 20000));
  ASSERT_NE(r.request, nullptr);
  EXPECT_EQ(r.request->Error(), "");
  std::string expected;
  for (int line = 0; line < 20; ++line) expected += "row," + std::to_string(line) + "\n";
  EXPECT_EQ(r.request->Text(), expected);
  // One request in all: had the slow body been taken for a stall, a retry would have raised this
  // count or, without retries, the request would be null.
  EXPECT_EQ(DownloadFileUtil::Instance()->RequestsStarted(), 1);
}

TEST_F(Download, StalledPollsPauseAfterEveryTwentyOne) {
  LoopbackServer server;
  // Holds the frame number of each poll, so that the pauses appear as gaps between neighbours.
  std::vector<int> pollFrames;
  int frame = 0;
  bool delivered = false;
  DownloadFileUtil::Instance()->OnDownloadFile(
      server.Url("/stall/pause"), [&](WebRequestPtr) { delivered = true; },
      [&](float) { pollFrames.push_back(frame); }, 5, false, 0, 0);
  while (!delivered && frame < 400) {
    // Counted up before the step, so a poll during that step records the frame it runs in. The 400
    // frames end the loop if nothing is ever delivered; 50 polls and two short pauses fit well
    // inside.
    ++frame;
    app.StepFrames(1, 1 / 60.f);
  }
  ASSERT_TRUE(delivered);
  ASSERT_EQ(pollFrames.size(), 50u);
  // One poll a frame, except that 0.05 s (three frames of 1/60 s) pass after polls 21 and 42.
  for (size_t i = 1; i < pollFrames.size(); ++i) {
    int gap = pollFrames[i] - pollFrames[i - 1];
    // Index 21 is the 22nd poll, so its gap is the one after poll 21; index 42 follows poll 42 in
    // the same way.
    if (i == 21 || i == 42) {
      // A lower bound, because adding up 1/60 s in floating point can fall just short of 0.05
      // after three frames and need a fourth.
      EXPECT_GE(gap, 3) << "after poll " << i;
    } else {
      EXPECT_EQ(gap, 1) << "after poll " << i;
    }
  }
}

TEST_F(Download, AServerThatNeverAnswersIsAskedFourTimes) {
  LoopbackServer server;
  FileLoader::TextCallback never = [](const std::string&) { FAIL() << "no text expected"; };
  std::optional<std::string> error;
  // Each attempt runs for 300 polls; no frame is stepped before every request started so far
  // has reached the server, however long that takes on a loaded machine.
  FileLoader::Instance()->GetNewConfig(server.Url("/stall/table.csv"), never,
                                       [&](const std::string& e) { error = e; });
  // Frames run faster than the network here. Without the second condition an attempt could use up
  // its polls before its request reached the server, and the hit count below would come out too
  // low.
  ASSERT_TRUE(StepUntilSettled(
      [&] { return error.has_value(); },
      [&] { return server.TotalHits() >= DownloadFileUtil::Instance()->RequestsStarted(); }, 8000));
  // A stall leaves no finished request to take an error from, so nothing follows the prefix.
  EXPECT_EQ(*error, "DownloadDataFile File failed:");
  // The first attempt and three retries, at 300 polls each, make 1200 polls, well below the 8000
  // frames allowed.
  EXPECT_EQ(DownloadFileUtil::Instance()->RequestsStarted(), 4);
  EXPECT_EQ(server.Hits("/stall/table.csv"), 4);
}

TEST_F(Download, AnEmptyAddressGivesNullAtOnceWithoutARequest) {
  Result r;
  Start("", r, 30, 3);
  // No frame is stepped before this check: the callback runs inside the call itself, so a caller
  // must be ready for it before OnDownloadFile returns.
  EXPECT_TRUE(r.delivered);
  EXPECT_EQ(r.request, nullptr);
  EXPECT_EQ(DownloadFileUtil::Instance()->RequestsStarted(), 0);
}

TEST_F(Download, AFinishedErrorIsDeliveredAsAResult) {
  LoopbackServer server;
  Result r;
  Start(server.Url("/status/404"), r, 30, 3);
  ASSERT_TRUE(StepUntil([&] { return r.delivered; }));
  // Retries are for requests that stall. One that finished, even with an HTTP error, is handed
  // over, so the caller has to look at Error() and not just test for null.
  ASSERT_NE(r.request, nullptr);
  EXPECT_EQ(r.request->Error(), "HTTP error 404");
  EXPECT_EQ(server.Hits("/status/404"), 1);  // not retried
}

TEST_F(Download, ARememberedRequestIsGivenBackWithoutAskingAgain) {
  LoopbackServer server;
  server.Serve("a.csv", "body");
  Result first, second;
  Start(server.Url("/files/a.csv"), first, 30, 3, true);
  ASSERT_TRUE(StepUntil([&] { return first.delivered; }));
  // The cache flag decides whether a request is remembered, not whether a remembered one is used,
  // so passing false here still gives back the first.
  Start(server.Url("/files/a.csv"), second, 30, 3, false);
  ASSERT_TRUE(StepUntil([&] { return second.delivered; }));
  ASSERT_NE(second.request, nullptr);
  // The same object, not an equal copy: both callers share one request.
  EXPECT_EQ(second.request, first.request);
  EXPECT_EQ(second.request->Text(), "body");
  EXPECT_EQ(second.progressCalls, 1);
  EXPECT_EQ(server.Hits("/files/a.csv"), 1);
}

// ---- the save step and maintenance ----

TEST_F(Loader, TheSaveStepCallsBackOnTheMainThread) {
  const auto mainThread = std::this_thread::get_id();
  std::optional<FileIOStage> ok, failed;
  std::thread::id okThread;
  const std::string target = (dir / "DownloadSongCache" / "saved.bin").string();
  // Three bytes with a zero in the middle: code that treated the data as a C string would save
  // just "a". The length must be given here for the same reason.
  FileLoader::Instance()->RoutineThreadSaveFiles(std::string("a\0b", 3), target,
                                                 [&](FileIOStage s) {
                                                   ok = s;
                                                   okThread = std::this_thread::get_id();
                                                 });
  // An ordinary file stands where the next target needs a folder, so that write can't succeed,
  // whatever rights the test runs with.
  engine::WriteFileAtomic(dir / "plain", "x");
  FileLoader::Instance()->RoutineThreadSaveFiles("y", (dir / "plain" / "under.bin").string(),
                                                 [&](FileIOStage s) { failed = s; });
  ASSERT_TRUE(StepUntil([&] { return ok && failed; }));
  EXPECT_EQ(*ok, FileIOStage::OK);
  // The callback may touch game state without a lock because it arrives on the thread that steps
  // the frames.
  EXPECT_EQ(okThread, mainThread);
  EXPECT_EQ(engine::ReadFile(target), std::string("a\0b", 3));
  EXPECT_EQ(*failed, FileIOStage::SaveFileException);
}

TEST_F(Loader, ClearAllCacheKeepsTheProfile) {
  ASSERT_TRUE(engine::WriteFileAtomic(dir / "Profile.bin", "profile"));
  ASSERT_TRUE(engine::WriteFileAtomic(dir / "Profile.bin.bak", "backup"));
  ASSERT_TRUE(engine::WriteFileAtomic(CacheFile("x.csv"), "cached"));
  engine::Settings::SetString("AndroidLinkAds", "https://example.invalid/more");
  // Written to disk first, so that the clearing has a stored key to remove and not just one in
  // memory.
  ASSERT_TRUE(engine::Settings::Save());
  engine::LogCapture log;
  FileLoader::ClearAllCache();
  EXPECT_TRUE(log.Contains("Clear all cache data on editor successfully"));
  EXPECT_FALSE(std::filesystem::exists(dir / "DownloadSongCache"));
  EXPECT_EQ(engine::ReadFile(dir / "Profile.bin"), "profile");
  EXPECT_EQ(engine::ReadFile(dir / "Profile.bin.bak"), "backup");
  EXPECT_FALSE(engine::Settings::HasKey("AndroidLinkAds"));
  // The settings are unloaded and asked again, so the second check doesn't rest on the values held
  // in memory: the key must be gone from the stored file too.
  engine::Settings::Unload();
  EXPECT_FALSE(engine::Settings::HasKey("AndroidLinkAds"));
}

TEST(FileUtilitiesTest, ExistenceAndWritablePaths) {
  // An empty path is answered with "no such file" and, in the save below, with an empty result, so
  // callers can pass on a refused name without a check of their own.
  EXPECT_FALSE(kit::FileUtilities::IsFileExist("", false));
  EXPECT_EQ(kit::FileUtilities::SaveFileOtherThread("x", ""), "");
}

}  // namespace
