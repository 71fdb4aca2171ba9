// The save store's operations and its file handling: backups, unreadable files set aside,
// and a save killed half-way.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "ProfileFixture.h"
#include "tests/support/Processes.h"

using profile_test::ProfileTest;

namespace {

// Looks only at names directly inside the folder. The prefix "Profile.bin.unreadable-" does not
// match "Profile.bin.bak.unreadable-", so main and backup files are counted apart.
size_t CountFiles(const std::filesystem::path& dir, const std::string& prefix) {
  size_t n = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    // Searching backwards from position 0 can match only at the start of the name.
    if (entry.path().filename().string().rfind(prefix, 0) == 0) ++n;
  }
  return n;
}

}  // namespace

using SaveGameStore = ProfileTest;

// Keys are case sensitive, and a missing or empty key reads as an empty string, so a caller cannot
// tell a missing key from an empty value.
TEST_F(SaveGameStore, KeyOperations) {
  SaveGame::Open("Profile.bin");
  EXPECT_EQ(SaveGame::GetString("USER_DATA"), "");
  SaveGame::SetString("", "ignored");
  SaveGame::SetString("A", "1");
  SaveGame::SetString("B", "2");
  SaveGame::SetString("A", "3");
  EXPECT_EQ(SaveGame::GetString("A"), "3");
  EXPECT_EQ(SaveGame::GetString("a"), "");
  EXPECT_EQ(SaveGame::GetString(""), "");
  // The second write to A replaced its value in place, so A keeps its position before B; the
  // ignored empty key left no pair.
  EXPECT_EQ(SaveGame::Pairs(), (profile::StorePairs{{"A", "3"}, {"B", "2"}}));
}

// The store is one shared state that stays bound to its first file until it is closed.
TEST_F(SaveGameStore, OpenOnceWriteAndLogLines) {
  engine::LogCapture log;
  SaveGame::Open("Profile.bin");
  SaveGame::Open("Other.bin");  // later calls do nothing
  EXPECT_EQ(SaveGame::FilePath(), dir / "Profile.bin");
  // An empty store counts as a successful save, so a true result does not prove that a file
  // exists.
  EXPECT_TRUE(SaveGame::Save());  // no pairs: nothing written
  EXPECT_FALSE(std::filesystem::exists(StoreFile()));

  SaveGame::SetString("USER_DATA", "{}");
  ASSERT_TRUE(SaveGame::Save());
  EXPECT_TRUE(log.Contains("[SaveGame] --> Save game data: " + StoreFile().string()));
  EXPECT_EQ(ReadStore(StoreFile()), (profile::StorePairs{{"USER_DATA", "{}"}}));

  // Without the close, the next Open() would do nothing and the value would come from memory, not
  // from the file.
  SaveGame::Close();
  SaveGame::Open("Profile.bin");
  EXPECT_TRUE(log.Contains("[SaveGame] --> Loading the save file: " + StoreFile().string()));
  EXPECT_EQ(SaveGame::GetString("USER_DATA"), "{}");
}

// Only one earlier generation is kept: after three saves the main file has the third, the backup
// the second, and the first is gone.
TEST_F(SaveGameStore, EachSaveKeepsThePreviousFileAsBackup) {
  SaveGame::Open("Profile.bin");
  SaveGame::SetString("K", "first");
  ASSERT_TRUE(SaveGame::Save());
  // The first save has no earlier file to keep.
  EXPECT_FALSE(std::filesystem::exists(SaveGame::BackupPath()));
  SaveGame::SetString("K", "second");
  ASSERT_TRUE(SaveGame::Save());
  SaveGame::SetString("K", "third");
  ASSERT_TRUE(SaveGame::Save());
  EXPECT_EQ(ReadStore(StoreFile()), (profile::StorePairs{{"K", "third"}}));
  EXPECT_EQ(ReadStore(SaveGame::BackupPath()), (profile::StorePairs{{"K", "second"}}));
}

// The damaged file is renamed, not deleted, so its bytes stay available while the profile comes
// from the backup.
TEST_F(SaveGameStore, UnreadableFileIsSetAsideAndTheBackupUsed) {
  WriteStore(dir / "Profile.bin.bak", {{"K", "from backup"}});
  ASSERT_TRUE(engine::WriteFileAtomic(StoreFile(), "not a store"));
  engine::LogCapture log;
  SaveGame::Open("Profile.bin");
  EXPECT_EQ(SaveGame::GetString("K"), "from backup");
  EXPECT_EQ(SaveGame::LoadedFrom(), SaveGame::BackupPath());
  EXPECT_GE(log.Count(engine::LogLevel::Error), 1u);
  // The main name must be free afterwards, or the next save would treat the damaged file as the
  // previous good one.
  EXPECT_FALSE(std::filesystem::exists(StoreFile()));
  ASSERT_EQ(CountFiles(dir, "Profile.bin.unreadable-"), 1u);
  // The stamp is the (frozen) UTC time.
  EXPECT_TRUE(std::filesystem::exists(dir / "Profile.bin.unreadable-20261222-100000"));
  EXPECT_EQ(engine::ReadFile(dir / "Profile.bin.unreadable-20261222-100000"), "not a store");

  // Saving now writes a new main file and leaves the backup it came from alone.
  SaveGame::SetString("K", "saved");
  ASSERT_TRUE(SaveGame::Save());
  EXPECT_EQ(ReadStore(StoreFile()), (profile::StorePairs{{"K", "saved"}}));
  // There was no main file to turn into a backup at this save, so the only good older copy
  // survives.
  EXPECT_EQ(ReadStore(SaveGame::BackupPath()), (profile::StorePairs{{"K", "from backup"}}));
}

// With nothing to load the store starts empty, and play can go on without losing either damaged
// file.
TEST_F(SaveGameStore, NeitherReadableStartsEmptyAndKeepsBoth) {
  ASSERT_TRUE(engine::WriteFileAtomic(StoreFile(), "bad main"));
  ASSERT_TRUE(engine::WriteFileAtomic(dir / "Profile.bin.bak", "bad backup"));
  SaveGame::Open("Profile.bin");
  EXPECT_TRUE(SaveGame::Pairs().empty());
  EXPECT_EQ(CountFiles(dir, "Profile.bin.unreadable-"), 1u);
  EXPECT_EQ(CountFiles(dir, "Profile.bin.bak.unreadable-"), 1u);
  SaveGame::SetString("K", "new");
  ASSERT_TRUE(SaveGame::Save());
  // The second save matters: it fills the backup name as well, so both original names have been
  // reused by the time the damaged files are checked.
  SaveGame::SetString("K", "newer");
  ASSERT_TRUE(SaveGame::Save());
  // Both damaged files are still there, byte for byte.
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::string name = entry.path().filename().string();
    if (name.find(".unreadable-") == std::string::npos) continue;
    auto bytes = engine::ReadFile(entry.path());
    EXPECT_TRUE(bytes == "bad main" || bytes == "bad backup") << name;
  }
}

TEST_F(SaveGameStore, RefusesToWriteOverAFileItCannotMoveAside) {
  // A store name whose moved-aside name (".unreadable-" and a time stamp added) passes the file
  // system's 255 bytes: the damaged file cannot be moved, whoever runs the test, while the
  // store's own temporary and backup names still fit.
  const std::string name(232, 'p');
  // The name has 232 bytes; ".unreadable-" adds 12 and the stamp 15, making 259. A four byte
  // ending such as ".bak" gives 236, which fits.
  ASSERT_TRUE(engine::WriteFileAtomic(dir / name, "bad main"));
  engine::LogCapture log;
  SaveGame::Open(name);
  EXPECT_TRUE(std::any_of(log.Lines().begin(), log.Lines().end(), [](const auto& line) {
    return line.text.find("Cannot move the unreadable file aside") != std::string::npos;
  }));
  SaveGame::SetString("K", "V");
  // Saving is refused while the damaged file holds the store's name, since writing would destroy
  // its only copy. The caller learns this from the false result.
  EXPECT_FALSE(SaveGame::Save());
  EXPECT_EQ(engine::ReadFile(dir / name), "bad main");
}

// A main file over the store's limit is refused without being read, and set aside like any
// unreadable one.
TEST_F(SaveGameStore, AFileOverTheLimitIsSetAsideAndTheBackupUsed) {
  WriteStore(dir / "Profile.bin.bak", {{"K", "from backup"}});
  // One byte over the limit, the smallest size that must be refused.
  ASSERT_TRUE(engine::WriteFileAtomic(
      StoreFile(), std::string(profile::SaveStoreLimits::MAX_FILE_BYTES + 1, 'x')));
  engine::LogCapture log;
  SaveGame::Open("Profile.bin");
  EXPECT_EQ(SaveGame::GetString("K"), "from backup");
  // These bytes would not decode either, so the message is what shows that size was the reason.
  EXPECT_TRUE(std::any_of(log.Lines().begin(), log.Lines().end(), [](const auto& line) {
    return line.text.find("larger than the store allows") != std::string::npos;
  }));
  EXPECT_EQ(CountFiles(dir, "Profile.bin.unreadable-"), 1u);
}

// This covers a file that decodes well but whose contents the caller refuses.
TEST_F(SaveGameStore, RejectedContentsFallBackToTheBackup) {
  WriteStore(StoreFile(), {{"K", "main"}});
  WriteStore(dir / "Profile.bin.bak", {{"K", "backup"}});
  SaveGame::Open("Profile.bin");
  EXPECT_EQ(SaveGame::GetString("K"), "main");
  // True means that another file was loaded in its place, so the caller can try again with the new
  // pairs.
  EXPECT_TRUE(SaveGame::RejectLoadedFile("test"));
  EXPECT_EQ(SaveGame::GetString("K"), "backup");
  // The backup is now the loaded file, so it is set aside too; false tells the caller that nothing
  // is left to try.
  EXPECT_FALSE(SaveGame::RejectLoadedFile("test"));
  EXPECT_TRUE(SaveGame::Pairs().empty());
  EXPECT_EQ(CountFiles(dir, "Profile.bin.unreadable-"), 1u);
  EXPECT_EQ(CountFiles(dir, "Profile.bin.bak.unreadable-"), 1u);
}

TEST_F(SaveGameStore, TruncatedTemporaryFileLeftBehindIsHarmless) {
  SaveGame::Open("Profile.bin");
  SaveGame::SetString("K", "last good");
  ASSERT_TRUE(SaveGame::Save());
  // A save that died after writing part of its temporary file.
  std::string next = profile::EncodeSaveStore({{"K", "never finished"}});
  // Half of a valid store, put under the temporary name that a save uses.
  ASSERT_TRUE(engine::WriteFileAtomic(dir / "Profile.bin.tmp", next.substr(0, next.size() / 2)));
  SaveGame::Close();
  SaveGame::Open("Profile.bin");
  EXPECT_EQ(SaveGame::GetString("K"), "last good");
  SaveGame::SetString("K", "later");
  // The leftover must not block the next save, which needs the same temporary name.
  EXPECT_TRUE(SaveGame::Save());
  EXPECT_EQ(ReadStore(StoreFile()), (profile::StorePairs{{"K", "later"}}));
}

// A real process is killed during its saves to show that the main file is whole at whatever moment
// the writing stops.
TEST_F(SaveGameStore, SaveKilledHalfWayLeavesALoadableProfile) {
  TWINPATH_SKIP_WITHOUT_PROCESSES();
  SaveGame::Open("Profile.bin");
  SaveGame::SetString("K", "generation 0");
  ASSERT_TRUE(SaveGame::Save());
  // The padding makes each write longer, so the kill is more likely to land inside one.
  std::string big(300000, 'p');
  // Each round waits 7 ms longer, from 20 ms up to 48 ms, to stop the child at different points.
  for (int round = 0; round < 5; ++round) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child never leaves this loop, so it cannot run the rest of the test or remove the folder
    // the parent uses.
    if (child == 0) {
      // Saves as fast as it can until killed, mid-write at some point.
      for (int generation = 1;; ++generation) {
        SaveGame::SetString("K", "generation " + std::to_string(generation));
        SaveGame::SetString("padding", big);
        SaveGame::Save();
      }
    }
    ::usleep(20000 + round * 7000);
    ::kill(child, SIGKILL);
    // The child is waited for before the store is reopened, so nothing is still writing when the
    // file is read.
    int status = 0;
    ::waitpid(child, &status, 0);
    SaveGame::Close();
    SaveGame::Open("Profile.bin");
    // Loading from the backup would also give a profile, but the stricter rule is that the main
    // file itself stays readable.
    EXPECT_EQ(SaveGame::LoadedFrom(), StoreFile()) << "round " << round;
    // How many saves the child finished depends on timing, so any whole generation is accepted,
    // including the one from before the kill.
    EXPECT_EQ(SaveGame::GetString("K").rfind("generation ", 0), 0u) << "round " << round;
    EXPECT_EQ(CountFiles(dir, "Profile.bin.unreadable-"), 0u);
  }
}
