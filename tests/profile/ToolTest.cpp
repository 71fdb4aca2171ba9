// twinpath-profile new / dump / check, run as a program.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

#include "engine/io/Files.h"
#include "profile/SaveStoreFile.h"
#include "profile/UserDataJson.h"
#include "tests/support/Processes.h"

namespace {

using ToolRun = support::CommandResult;  // standard output and error together

// The line goes through a shell, which also merges the two outputs, so args must hold no spaces or
// shell characters inside a path. A test that compares the whole output thereby also checks that
// no stray message was printed.
ToolRun Tool(const std::string& args) {
  std::string command = std::string(TWINPATH_BINARY_DIR) + "/twinpath-profile " + args + " 2>&1";
  return support::RunCommand(command);
}

class ProfileTool : public ::testing::Test {
 protected:
  void SetUp() override {
    TWINPATH_SKIP_WITHOUT_PROCESSES();
    // The process number and the test name keep test processes that run side by side out of each
    // other's folders. A folder left by an earlier run under the same number is removed before
    // use.
    dir = std::filesystem::temp_directory_path() /
          ("twinpath-profile-tool-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string Catalogue() const { return std::string(TWINPATH_TEST_DATA) + "/levels"; }
  std::filesystem::path dir;
};

}  // namespace

TEST_F(ProfileTool, NewWritesTheFirstStartProfile) {
  ToolRun made = Tool("new " + dir.string() + " --data " + Catalogue());
  ASSERT_EQ(made.status, 0) << made.out;
  std::filesystem::path file = dir / "Profile.bin";
  // value_or turns a missing file into empty bytes, so the decoder is given a value in that case
  // too and the assertion below can print its error.
  auto store = profile::DecodeSaveStore(engine::ReadFile(file).value_or(""));
  ASSERT_TRUE(store.ok) << store.error;
  ASSERT_EQ(store.pairs.size(), 1u);
  EXPECT_EQ(store.pairs[0].first, "USER_DATA");

  UserData data;
  ASSERT_TRUE(profile::FromJson(store.pairs[0].second, &data));
  EXPECT_EQ(data.VersionCode, 3);
  EXPECT_EQ(data.MetaData.life(), 5);
  EXPECT_EQ(data.MetaData.coin(), 0);
  EXPECT_EQ(data.UserProgress.currentLevel, 0);
  for (const BoosterData& booster : data.ListInventory) EXPECT_EQ(booster.Num, 2);
  EXPECT_EQ(data.ListInventory.size(), 3u);
  // Asserted, not just expected: the loop below would pass without checking anything if the list
  // were empty.
  ASSERT_EQ(data.MissionProgress.size(), 3u);  // the test catalogue's three missions
  for (const MissionProgress& mission : data.MissionProgress) {
    EXPECT_EQ(mission.state, MissionState::IsLock);
    EXPECT_TRUE(mission.LevelProgress.empty());
  }

  // dump prints exactly the stored text; check calls it sound.
  ToolRun dumped = Tool("dump " + file.string());
  EXPECT_EQ(dumped.status, 0);
  // The one addition to the stored text is a final newline. Error output is merged in, so equality
  // also means the tool printed no warning.
  EXPECT_EQ(dumped.out, store.pairs[0].second + "\n");
  ToolRun checked = Tool("check " + file.string());
  EXPECT_EQ(checked.status, 0);
  EXPECT_NE(checked.out.find(": sound (VersionCode 3, 3 missions"), std::string::npos)
      << checked.out;

  // An existing profile is never replaced.
  auto before = engine::ReadFile(file);
  // The same command that succeeded above must now fail, and the file must stay the same byte for
  // byte.
  ToolRun again = Tool("new " + dir.string() + " --data " + Catalogue());
  EXPECT_NE(again.status, 0);
  EXPECT_EQ(engine::ReadFile(file), before);
}

TEST_F(ProfileTool, UnreadableFilesAreReportedAndLeftAlone) {
  // The three files fail at successive stages: the container, the key inside it, and the JSON
  // text, where VersionCode is a string and not a number. A null reason means that dump isn't
  // tried: the store itself can be read there, and just check has to object.
  const struct {
    const char* name;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"garbage.bin", "garbage",
       "not a save store: the file does not start with a serialization header"},
      {"nokey.bin", profile::EncodeSaveStore({{"OTHER", "x"}}), "the store holds no USER_DATA"},
      {"badjson.bin", profile::EncodeSaveStore({{"USER_DATA", "{\"VersionCode\":\"3\"}"}}),
       nullptr},
  };
  for (const auto& c : cases) {
    std::filesystem::path file = dir / c.name;
    ASSERT_TRUE(engine::WriteFileAtomic(file, c.bytes));
    ToolRun checked = Tool("check " + file.string());
    EXPECT_EQ(checked.status, 1) << c.name;
    EXPECT_NE(checked.out.find("not sound"), std::string::npos) << checked.out;
    if (c.reason) {
      ToolRun dumped = Tool("dump " + file.string());
      EXPECT_EQ(dumped.status, 1) << c.name;
      EXPECT_EQ(dumped.out,
                "twinpath-profile: cannot read " + file.string() + ": " + c.reason + "\n");
    }
    // Neither command may repair, rename or rewrite what it was asked to look at.
    EXPECT_EQ(engine::ReadFile(file), c.bytes) << c.name;
  }
  ToolRun missing = Tool("check " + (dir / "absent.bin").string());
  EXPECT_EQ(missing.status, 1);
  // Exit status 2 stands for an unknown command, apart from the 1 of a file that is missing or not
  // sound.
  EXPECT_EQ(Tool("frobnicate x").status, 2);
}
