// The image loader's decision order (package, cache, server) and the loader's audio operations.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "remote/FileLoader.h"
#include "remote/ImageLoader.h"
#include "tests/remote/RemoteFixture.h"

using kit::FileLoader;
using kit::ImageLoader;
using kit::TexturePtr;
using remote_test::LoopbackServer;
using remote_test::RemoteTest;

namespace {

class Images : public RemoteTest {
 protected:
  // A separate flag records the delivery because a null texture is a valid answer, so the pointer
  // alone couldn't tell "nothing there" from "not yet".
  struct Outcome {
    bool delivered = false;
    TexturePtr texture;
    std::optional<std::string> error;
    bool Done() const { return delivered || error; }
  };
  // The callbacks keep a reference to the outcome and run in later frames, so the outcome must
  // outlive the request. The tests step until Done() before they let it go.
  void Get(const std::string& url, const std::string& folder, Outcome& o) {
    ImageLoader::Instance()->GetImage(
        url, folder,
        [&o](TexturePtr t) {
          o.delivered = true;
          o.texture = std::move(t);
        },
        [&o](const std::string& e) { o.error = e; });
  }
  // This picture is 5x7 while the packaged bg_1 is 4x2, so the size of a delivered texture tells
  // where it came from.
  std::string Served() {
    return *engine::ReadFile(std::string(TWINPATH_TEST_DATA) + "/remote/served_5x7.png");
  }
};

TEST_F(Images, APackagedPictureWinsOverTheServerAndTheCache) {
  LoopbackServer server;
  server.Serve("bg_1.png", Served());
  Outcome remote, plain, pet;
  // The query is dropped and the last segment looked up in the package first. The server offers a
  // picture of the same name, and must not be asked.
  Get(server.Url("/files/bg_1.png?alt=media"), "Images", remote);
  Get("bg_1.png", "Images", plain);
  Get("cat_1", "Pets", pet);
  ASSERT_TRUE(StepUntil([&] { return remote.Done() && plain.Done() && pet.Done(); }));
  ASSERT_NE(remote.texture, nullptr);
  EXPECT_EQ(remote.texture->sprite, "Images/bg_1");
  EXPECT_EQ(remote.texture->width, 4);
  EXPECT_EQ(remote.texture->height, 2);
  ASSERT_NE(plain.texture, nullptr);
  EXPECT_EQ(plain.texture->sprite, "Images/bg_1");
  ASSERT_NE(pet.texture, nullptr);
  EXPECT_EQ(pet.texture->width, 3);
  EXPECT_EQ(server.TotalHits(), 0);
  EXPECT_FALSE(std::filesystem::exists(CacheFile("bg_1.png")));
}

// A name that isn't a remote address has no server to fall back on. The caller gets a null texture
// through the normal callback and has to check for it.
TEST_F(Images, AMissingPackagedNameGivesNullWithoutAnError) {
  Outcome o;
  Get("bg_404.png", "Images", o);
  ASSERT_TRUE(StepUntil([&] { return o.Done(); }));
  EXPECT_TRUE(o.delivered);
  EXPECT_EQ(o.texture, nullptr);
  EXPECT_FALSE(o.error.has_value());
}

TEST_F(Images, ARemotePictureIsDownloadedOnceThenReadFromTheCache) {
  LoopbackServer server;
  server.Serve("bg_9.png", Served());
  Outcome first, second;
  Get(server.Url("/files/bg_9.png"), "Images", first);
  // No frame runs between the two calls, so the second can't find a cached file yet and the server
  // counts two hits. Both must still deliver, with one complete file left behind.
  Get(server.Url("/files/bg_9.png"), "Images", second);  // at once: both download
  ASSERT_TRUE(StepUntil([&] { return first.Done() && second.Done(); }));
  ASSERT_NE(first.texture, nullptr) << first.error.value_or("");
  ASSERT_NE(second.texture, nullptr);
  EXPECT_EQ(first.texture->sprite, "mem:ImageLoader/bg_9.png");
  EXPECT_EQ(first.texture->width, 5);
  EXPECT_EQ(first.texture->height, 7);
  EXPECT_EQ(server.Hits("/files/bg_9.png"), 2);
  EXPECT_EQ(engine::ReadFile(CacheFile("bg_9.png")), Served());

  // With the server gone, the cache file is the one remaining source for this address.
  server.Stop();
  Outcome offline;
  Get(server.Url("/files/bg_9.png"), "Images", offline);
  ASSERT_TRUE(StepUntil([&] { return offline.Done(); }));
  ASSERT_NE(offline.texture, nullptr);
  EXPECT_EQ(offline.texture->width, 5);
}

TEST_F(Images, FailuresGoToTheErrorCallback) {
  LoopbackServer server;
  server.Serve("broken.png", "not a picture at all");
  Outcome missing, broken;
  Get(server.Url("/status/404"), "Images", missing);
  Get(server.Url("/files/broken.png"), "Images", broken);
  ASSERT_TRUE(StepUntil([&] { return missing.Done() && broken.Done(); }));
  // An HTTP failure carries the request's own error after the prefix; a body that can't be read as
  // a picture names the cache path instead.
  EXPECT_EQ(missing.error, "DownloadDataFile File failed:HTTP error 404");
  EXPECT_EQ(broken.error, "not a picture,DownloadSongCache/broken.png");
}

TEST_F(Images, ABodyThatIsNotAPictureLeavesTheCacheAndTheNextAskDownloadsAgain) {
  LoopbackServer server;
  server.Serve("bg_mixup.png", "<html>moved</html>");
  Outcome text;
  Get(server.Url("/files/bg_mixup.png"), "Images", text);
  ASSERT_TRUE(StepUntil([&] { return text.Done(); }));
  EXPECT_EQ(text.error, "not a picture,DownloadSongCache/bg_mixup.png");
  // Leaving the bad body there would make each later request read it again and fail, even after
  // the server is put right.
  EXPECT_FALSE(std::filesystem::exists(CacheFile("bg_mixup.png")));

  server.Serve("bg_mixup.png", Served());
  Outcome fixed;
  Get(server.Url("/files/bg_mixup.png"), "Images", fixed);
  ASSERT_TRUE(StepUntil([&] { return fixed.Done(); }));
  ASSERT_NE(fixed.texture, nullptr) << fixed.error.value_or("");
  EXPECT_EQ(fixed.texture->width, 5);
  // Two hits show that the second request went to the server and wasn't answered from a stored
  // file.
  EXPECT_EQ(server.Hits("/files/bg_mixup.png"), 2);
}

class Audio : public RemoteTest {
 protected:
  // As with pictures, a missing packaged clip is delivered as null, so the flag is what marks the
  // end.
  struct Outcome {
    bool delivered = false;
    engine::AudioClipPtr clip;
    std::optional<std::string> error;
    bool Done() const { return delivered || error; }
  };
  void Get(const std::string& url, int version, int localVersion, int songId, Outcome& o) {
    FileLoader::Instance()->GetAudio(
        url, version, localVersion, songId,
        [&o](engine::AudioClipPtr c) {
          o.delivered = true;
          o.clip = std::move(c);
        },
        [&o](const std::string& e) { o.error = e; });
  }
};

TEST_F(Audio, PackagedCachedAndDownloadedClips) {
  LoopbackServer server;
  std::string wav = *engine::ReadFile(std::string(TWINPATH_TEST_DATA) + "/remote/Songs/tune.wav");
  server.Serve("tune.wav", wav);
  // The same WAV bytes under an .mp3 name. The checks below look at the clip's path and the
  // server's hits, not at its sound.
  server.Serve("other.mp3", wav);
  Outcome packaged, sameVersion, missing;
  Get("Songs/tune.wav", 1, 1, 7, packaged);
  // Both versions are 3, so the packaged clip is used although the address is remote, and the hit
  // count stays at zero.
  Get(server.Url("/files/tune.wav"), 3, 3, 7, sameVersion);  // packaged copy is current
  Get("Songs/none.wav", 1, 1, 7, missing);
  ASSERT_TRUE(StepUntil([&] { return packaged.Done() && sameVersion.Done() && missing.Done(); }));
  ASSERT_NE(packaged.clip, nullptr);
  EXPECT_EQ(packaged.clip->name, "Songs/tune");
  ASSERT_NE(sameVersion.clip, nullptr);
  EXPECT_EQ(sameVersion.clip->name, "Songs/tune");
  EXPECT_TRUE(missing.delivered);
  EXPECT_EQ(missing.clip, nullptr);
  EXPECT_EQ(server.TotalHits(), 0);

  Outcome downloaded;
  // Version 2 is above the packaged version 1, so the package is out of date and the clip must
  // come from the server.
  Get(server.Url("/files/other.mp3"), 2, 1, 8, downloaded);
  ASSERT_TRUE(StepUntil([&] { return downloaded.Done(); }));
  ASSERT_NE(downloaded.clip, nullptr) << downloaded.error.value_or("");
  EXPECT_EQ(downloaded.clip->file, CacheFile("other.mp3"));
  EXPECT_EQ(server.Hits("/files/other.mp3"), 1);

  // The stored version of song 8 is 1 (absent), lower than 2: it is downloaded again ...
  auto* loader = FileLoader::Instance();
  const std::string url = server.Url("/files/other.mp3");
  EXPECT_TRUE(loader->CheckNeedToDownloadWithVersion(url, "SONG_ID_CACHE_VERSION", 2, 1, 8));
  // ... until the stored version catches up; the loader never writes it.
  engine::Settings::SetInt("SONG_ID_CACHE_VERSION8", 2);
  EXPECT_FALSE(loader->CheckNeedToDownloadWithVersion(url, "SONG_ID_CACHE_VERSION", 2, 1, 8));
  // A relative name is never downloaded, even with a wanted version of 9 against a packaged 1.
  EXPECT_FALSE(loader->CheckNeedToDownloadWithVersion("Songs/x.mp3", "K", 9, 1, 8));
}

}  // namespace
