// Files, packaged resources and stored settings.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/Settings.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// Checks the file layer against real files: each test works in a scratch directory of its own,
// which is emptied and created when the helper is built and removed when it leaves scope. The
// resource and settings tests also point the process-wide paths at that directory, so what one
// test sets stays set for the next unless it is put back. The settings are held in memory between
// calls. The tests therefore unload them after switching directories, and again whenever the next
// read has to come from disk.
class TempDir {
 public:
  TempDir() {
    path = fs::temp_directory_path() /
           ("twinpath-io-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempDir() { fs::remove_all(path); }
  fs::path path;
};
}  // namespace

TEST(Files, AtomicWriteReplacesAndLeavesNoTemporary) {
  TempDir dir;
  // Nothing creates "sub" beforehand, so the first write has to make the parent directory itself.
  fs::path file = dir.path / "sub" / "a.txt";
  ASSERT_TRUE(WriteFileAtomic(file, "one"));
  ASSERT_TRUE(WriteFileAtomic(file, "two"));
  EXPECT_EQ(*ReadFile(file), "two");
  EXPECT_FALSE(fs::exists(dir.path / "sub" / "a.txt.tmp"));
  std::string error;
  EXPECT_FALSE(WriteFileAtomic(dir.path / "missing-dir-file" / "x" / "\0", "x", &error) &&
               error.empty());
  EXPECT_FALSE(ReadFile(dir.path / "nope").has_value());
}

// A bounded read takes a file of exactly the limit and refuses one byte more (chunk edges too).
TEST(Files, BoundedReadStopsAtTheLimit) {
  TempDir dir;
  const fs::path file = dir.path / "big.txt";
  // 204,807 bytes: seven past a whole number of kilobytes, so a reader that works in even chunks
  // ends on a partial one.
  const std::string text(200 * 1024 + 7, 'x');
  ASSERT_TRUE(WriteFileAtomic(file, text));
  // The limits are 204,807 (exactly the size), 204,808 and 1 GiB; the limit itself still counts as
  // fitting.
  for (size_t limit : {text.size(), text.size() + 1, size_t{1} << 30}) {
    const BoundedRead read = ReadFileUpTo(file, limit);
    ASSERT_TRUE(read.text.has_value()) << limit;
    EXPECT_EQ(*read.text, text);
    EXPECT_FALSE(read.tooLarge);
  }
  // 204,806 is one byte short, 65,536 is passed part-way through the file, and 0 refuses any file
  // with content. A refused read hands back no partial text.
  for (size_t limit : {text.size() - 1, size_t{64 * 1024}, size_t{0}}) {
    const BoundedRead read = ReadFileUpTo(file, limit);
    EXPECT_FALSE(read.text.has_value()) << limit;
    EXPECT_TRUE(read.tooLarge) << limit;
  }
  // A missing file gives no text but does not set tooLarge, so a caller can tell the two failures
  // apart.
  const BoundedRead missing = ReadFileUpTo(dir.path / "nope", 10);
  EXPECT_FALSE(missing.text.has_value() || missing.tooLarge);
}

TEST(Files, MoveAsideKeepsTheUnreadableFile) {
  TempDir dir;
  fs::path file = dir.path / "Profile.bin";
  ASSERT_TRUE(WriteFileAtomic(file, "garbage"));
  // The returned path is where the file now lives; an empty path would mean that it could not be
  // moved.
  fs::path aside = MoveAside(file);
  ASSERT_FALSE(aside.empty());
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(*ReadFile(aside), "garbage");
  EXPECT_NE(aside.filename().string().find("Profile.bin.unreadable-"), std::string::npos);
}

// LoadText takes a path relative to the data folder and adds ".txt" itself. A path that climbs out
// with ".." or starts at the root gives no value, just as a missing resource does.
TEST(Resources, TextByPathWithoutExtensionAndNoEscapeFromTheDataFolder) {
  TempDir dir;
  Paths::SetDataDir(dir.path);
  fs::create_directories(dir.path / "LevelDesigns");
  ASSERT_TRUE(WriteFileAtomic(dir.path / "LevelDesigns" / "w_0_lvl_1.txt", "level"));
  ASSERT_TRUE(WriteFileAtomic(dir.path / "secret.txt", "secret"));
  EXPECT_EQ(Resources::LoadText("LevelDesigns/w_0_lvl_1").value_or(""), "level");
  EXPECT_FALSE(Resources::LoadText("LevelDesigns/w_0_lvl_2").has_value());
  EXPECT_FALSE(Resources::LoadText("LevelDesigns/../../etc/passwd").has_value());
  EXPECT_FALSE(Resources::LoadText("/etc/passwd").has_value());
  // The data folder is process-wide, so the real one is put back before the scratch directory
  // disappears; later tests would otherwise look for resources in a deleted folder.
  Paths::SetDataDir(TWINPATH_DATA_DIR);
}

TEST(Settings, ValuesSurviveAReloadAndAnUnreadableFileIsKept) {
  TempDir dir;
  Paths::SetPersistentDir(dir.path);
  // Drops whatever an earlier test left in memory, so that the values below start from this empty
  // directory.
  Settings::Unload();
  Settings::SetInt("MoreGameClick", 3);
  Settings::SetString("store", "market://details?id={0}");
  Settings::SetFloat("volume", 0.25f);
  ASSERT_TRUE(Settings::Save());
  // Without this the reads below would be answered from memory and prove nothing about the saved
  // file.
  Settings::Unload();
  EXPECT_EQ(Settings::GetInt("MoreGameClick"), 3);
  EXPECT_EQ(Settings::GetString("store"), "market://details?id={0}");
  EXPECT_FLOAT_EQ(Settings::GetFloat("volume"), 0.25f);
  EXPECT_EQ(Settings::GetInt("absent", 7), 7);
  EXPECT_EQ(Settings::GetString("MoreGameClick", "fallback"), "fallback");  // wrong type

  ASSERT_TRUE(WriteFileAtomic(dir.path / "settings.json", "{not json"));
  Settings::Unload();
  // The capture has to exist before HasKey, because the damaged file is read, and the error
  // logged, on the first access after Unload.
  LogCapture logs;
  EXPECT_FALSE(Settings::HasKey("MoreGameClick"));
  EXPECT_EQ(logs.Count(LogLevel::Error), 1u);
  bool kept = false;
  for (auto& entry : fs::directory_iterator(dir.path)) {
    if (entry.path().filename().string().starts_with("settings.json.unreadable-")) kept = true;
  }
  EXPECT_TRUE(kept);

  // A file far larger than settings ever are is set aside unread, like an unreadable one.
  for (auto& entry : fs::directory_iterator(dir.path)) fs::remove(entry.path());
  // About 5 MiB of valid JSON, so its size and not its syntax is what gets it refused.
  ASSERT_TRUE(WriteFileAtomic(dir.path / "settings.json",
                              "{\"k\": \"" + std::string(5u << 20, 'x') + "\"}"));
  Settings::Unload();
  LogCapture bigLogs;
  EXPECT_FALSE(Settings::HasKey("k"));
  EXPECT_EQ(bigLogs.Count(LogLevel::Error), 1u);
  EXPECT_FALSE(fs::exists(dir.path / "settings.json"));
  // Leaves no state from this directory in memory once the directory is removed.
  Settings::Unload();
}

TEST(Settings, AChangeIsWrittenAtOnceAndInvalidUtf8NeverFailsASave) {
  TempDir dir;
  Paths::SetPersistentDir(dir.path);
  Settings::Unload();
  Settings::SetInt("MoreGameClick", 1);
  // On disk without an explicit Save.
  EXPECT_NE(ReadFile(dir.path / "settings.json").value_or("").find("\"MoreGameClick\": 1"),
            std::string::npos);
  EXPECT_FALSE(Settings::HasUnsavedChanges());

  LogCapture logs;
  // \xC3\xA9 is a valid two-byte character and must survive; \xFF and \xFE can never occur in
  // UTF-8, and each becomes its own replacement character (\xEF\xBF\xBD).
  EXPECT_NO_THROW(Settings::SetString("name", "caf\xC3\xA9 \xFF\xFE end"));
  EXPECT_NO_THROW(Settings::SetInt("bad\xC0\xAFkey", 2));
  EXPECT_EQ(logs.Count("Settings: the value of 'name' is not valid UTF-8; invalid bytes replaced"),
            1u);
  // One error for the repaired value and one for the repaired key.
  EXPECT_EQ(logs.Count(LogLevel::Error), 2u);
  EXPECT_TRUE(Settings::Save());
  Settings::Unload();
  EXPECT_EQ(Settings::GetString("name"), "caf\xC3\xA9 \xEF\xBF\xBD\xEF\xBF\xBD end");
  EXPECT_EQ(Settings::GetInt("bad\xEF\xBF\xBD\xEF\xBF\xBDkey"), 2);
  EXPECT_EQ(Settings::GetInt("bad\xC0\xAFkey"), 2);  // looked up the same way
  EXPECT_EQ(Settings::GetInt("MoreGameClick"), 1);
  Settings::Unload();
}

TEST(Utf8, OnlyWellFormedSequencesPass) {
  const struct {
    const char* text;
    bool valid;
  } cases[] = {
      {"plain", true},
      {"\xC3\xA9t\xC3\xA9", true},  // e acute
      {"\xE6\x9C\x88", true},       // a CJK month sign
      {"\xF0\x9F\xA6\x81", true},   // an emoji
      {"\xC0\xAF", false},          // overlong '/'
      {"\xE0\x80\xAF", false},      // overlong, three bytes
      {"\xED\xA0\x80", false},      // a surrogate
      {"\xF4\x90\x80\x80", false},  // past U+10FFFF
      {"\xE6\x9C", false},          // cut short
      {"\x80", false},              // a lone continuation byte
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(IsValidUtf8(c.text), c.valid);
    // Whatever goes in, the repaired text must itself pass the check, or a save could still fail
    // on it.
    EXPECT_TRUE(IsValidUtf8(ReplaceInvalidUtf8(c.text)));
    if (c.valid) {
      EXPECT_EQ(ReplaceInvalidUtf8(c.text), c.text);
    }
  }
}
