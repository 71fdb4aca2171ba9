// The twinpath program itself (skipped when it is not built): --until-page and the last line,
// the run log, --frames and --screenshot.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/io/Files.h"
#include "profile/SaveStoreFile.h"
#include "profile/UserDataJson.h"
#include "tests/app/GameFixture.h"
#include "tests/support/PngSize.h"
#include "tests/support/Processes.h"

namespace {

using Result = support::CommandResult;  // standard output

class Program : public ::testing::Test {
 protected:
  void SetUp() override {
    TWINPATH_SKIP_WITHOUT_PROCESSES();
    program = std::filesystem::path(TWINPATH_BINARY_DIR) / "twinpath";
    if (!std::filesystem::exists(program)) GTEST_SKIP() << "twinpath not built";
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    base = std::filesystem::temp_directory_path() /
           ("twinpath-program-" + std::to_string(::getpid())) / info->name();
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base);
  }
  void TearDown() override { std::filesystem::remove_all(base); }

  Result Run(const std::string& args) {
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" +
                                program.string() + "' --seed 1 --data-dir '" + TWINPATH_DATA_DIR +
                                "' --profile-dir '" + base.string() + "' " + args + " 2>/dev/null";
    return support::RunCommand(command);
  }
  // The profile the run left in its folder, as the game reads it.
  static void ReadProfile(const std::filesystem::path& folder, UserData& data) {
    auto bytes = engine::ReadFile(folder / "Profile.bin");
    ASSERT_TRUE(bytes);
    auto store = profile::DecodeSaveStore(*bytes);
    ASSERT_EQ(store.pairs.size(), 1u);
    EXPECT_EQ(store.pairs[0].first, "USER_DATA");
    ASSERT_TRUE(profile::FromJson(store.pairs[0].second, &data));
  }
  static std::string LastLine(const std::string& text) {
    std::string t = text;
    while (!t.empty() && t.back() == '\n') t.pop_back();
    const size_t at = t.rfind('\n');
    return at == std::string::npos ? t : t.substr(at + 1);
  }

  // A new player's first twelve levels on the shipped data, by keys alone and by taps alone: the
  // rating, the new background and the chapter reward each once, every page left from where its
  // focus starts (no Escape needed, no page that stays put), never short of a life, and the
  // profile on the thirteenth level.
  void PlaysTheFirstTwelveLevels(const Result& r) {
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find("Escape on"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("stayed after"), std::string::npos) << r.out;
    for (const char* popUp :
         {"page UIRating\n", "page UIBackgroundBonus\n", "page UIChapterReward\n"}) {
      const size_t at = r.out.find(popUp);
      EXPECT_NE(at, std::string::npos) << popUp;
      EXPECT_EQ(r.out.find(popUp, at + 1), std::string::npos) << popUp << " twice";
    }
    size_t levels = 0;
    for (size_t at = r.out.find(" tiles, "); at != std::string::npos;
         at = r.out.find(" tiles, ", at + 1)) {
      ++levels;
      EXPECT_EQ(r.out.compare(r.out.find(" s, ", at) + 4, 7, "5 lives"), 0) << r.out.substr(at, 60);
    }
    EXPECT_EQ(levels, 12u);
    UserData data;
    ASSERT_NO_FATAL_FAILURE(ReadProfile(base, data));
    EXPECT_EQ(data.UserProgress.currentLevel, 12);
  }

  std::filesystem::path program;
  std::filesystem::path base;
};

TEST_F(Program, UntilStartPageOnAFreshFolderLeavesTheNewProfile) {
  Result r = Run("--headless --until-page StartPage");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(LastLine(r.out), "page: StartPage");
  UserData data;
  ASSERT_NO_FATAL_FAILURE(ReadProfile(base, data));
  EXPECT_EQ(data.VersionCode, 3);
  EXPECT_EQ(data.UserProgress.currentLevel, 0);
  EXPECT_EQ(data.MetaData.life(), 5);
}

TEST_F(Program, UntilGamePageStartsLevelOneAndAMissedPageExitsOne) {
  Result r = Run("--headless --until-page GamePage");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(LastLine(r.out), "page: GamePage");
  EXPECT_NE(r.out.find("; level 1, "), std::string::npos) << r.out;
  // The player has been sent into the first level once: the home page stays now, and the end
  // line names no level for a run that played none.
  r = Run("--headless --until-page GamePage --frames 90");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(LastLine(r.out), "page: StartPage");
  EXPECT_NE(r.out.find("; no level played\n"), std::string::npos) << r.out;
  EXPECT_EQ(Run("--until-page").status, 2);
}

TEST_F(Program, EveryRunWritesTheLogAndKeepsThePreviousOne) {
  ASSERT_EQ(Run("--headless --frames 5").status, 0);
  auto first = engine::ReadFile(base / "twinpath.log");
  ASSERT_TRUE(first);
  EXPECT_NE(first->find("info: GameMgr initialize"), std::string::npos);  // info lines too
  EXPECT_NE(first->find("CreatNewData"), std::string::npos);
  ASSERT_EQ(Run("--headless --frames 5 --verbose").status, 0);
  auto previous = engine::ReadFile(base / "twinpath.log.1");
  ASSERT_TRUE(previous);
  EXPECT_EQ(*previous, *first);
  auto second = engine::ReadFile(base / "twinpath.log");
  ASSERT_TRUE(second);
  EXPECT_EQ(second->find("CreatNewData"), std::string::npos);  // the stored profile was read
}

TEST_F(Program, HeadlessFramesAndScreenshot) {
  Result r = Run("--headless --frames 30");
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(LastLine(r.out), "page: GamePage");  // a new player goes straight into level 1
  EXPECT_TRUE(std::filesystem::exists(base / "Profile.bin"));  // saved on quit
  const auto out = base / "shot.png";
  r = Run("--frames 60 --screenshot '" + out.string() + "'");
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(LastLine(r.out), "page: StartPage");
  auto png = engine::ReadFile(out);
  ASSERT_TRUE(png);
  EXPECT_EQ(testsupport::PngSize(*png), std::make_pair(1080u, 1920u));
}

// The demo wins level 1 (ID 0) of a fresh profile by itself: the profile then holds that level
// with a grade and the next level, and the screenshot shows the complete page.
TEST_F(Program, DemoWinsTheFirstLevelAndPhotographsTheCompletePage) {
  const auto out = base / "demo.png";
  Result r = Run("--headless --demo --seed 7 --screenshot '" + out.string() + "'");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(LastLine(r.out), "page: LevelCompleted");
  EXPECT_NE(r.out.find("demo: pair 1,"), std::string::npos);
  EXPECT_NE(r.out.find("demo: level 1 cleared"), std::string::npos);
  auto png = engine::ReadFile(out);
  ASSERT_TRUE(png);
  EXPECT_EQ(testsupport::PngSize(*png), std::make_pair(1080u, 1920u));
  UserData data;
  ASSERT_NO_FATAL_FAILURE(ReadProfile(base, data));
  EXPECT_EQ(data.UserProgress.currentLevel, 1);
  bool graded = false;
  for (const auto& mission : data.MissionProgress)
    for (const auto& level : mission.LevelProgress)
      if (level.levelID == 0 && level.state >= LevelState::IsOneStar) graded = true;
  EXPECT_TRUE(graded);
  // A player who has played before starts at home: the demo presses Play.
  r = Run("--headless --demo");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("demo: level 2 cleared"), std::string::npos) << r.out;
}

TEST_F(Program, TheFirstTwelveLevelsArePlayedByEnterAndArrowsAlone) {
  PlaysTheFirstTwelveLevels(Run("--headless --demo-keys 12"));
}

TEST_F(Program, TheFirstTwelveLevelsArePlayedByTapsAlone) {
  PlaysTheFirstTwelveLevels(Run("--headless --demo-taps 12"));
}

TEST_F(Program, GotoOpensAPageAndRefusesAnUnknownOne) {
  Result r = Run("--headless --goto PausePage --frames 90");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(LastLine(r.out), "page: PausePage");
  EXPECT_EQ(Run("--goto Nowhere").status, 2);
}

TEST_F(Program, GotoPlaysAsReachedByPlayAndAPageThatCannotOpenExitsOne) {
  // The game page's clock runs: more frames, less time left.
  const auto left = [](const std::string& out) {
    const size_t at = out.find("level 1, ");
    return at == std::string::npos ? -1.0 : std::stod(out.substr(at + 9));
  };
  // (A new profile's guided first level holds its clock until a pair: past the guide here.)
  gametest::StorePastTheGuide(base);
  const double early = left(Run("--headless --goto GamePage --frames 60").out);
  std::filesystem::remove_all(base);
  std::filesystem::create_directories(base);
  gametest::StorePastTheGuide(base);
  const double later = left(Run("--headless --goto GamePage --frames 240").out);
  EXPECT_GT(early, 0);
  // 180 frames of 1/60 s more (give or take the frames start-up's real-time reads take).
  EXPECT_GT(early - later, 2.0);
  // A page with nothing listening for the clock says so once, not every frame.
  std::filesystem::remove_all(base);
  std::filesystem::create_directories(base);
  ASSERT_EQ(Run("--headless --goto UICollection --frames 200").status, 0);
  const std::string log = engine::ReadFile(base / "twinpath.log").value_or("");
  size_t warnings = 0;
  for (size_t at = log.find("no listener for this event"); at != std::string::npos;
       at = log.find("no listener for this event", at + 1))
    ++warnings;
  EXPECT_LE(warnings, 3u) << log;
  // The level list opens on a first run too (it is in level 1, away from the home page).
  std::filesystem::remove_all(base);
  std::filesystem::create_directories(base);
  const auto levels = Run("--headless --goto LevelPage --frames 300");
  EXPECT_EQ(levels.status, 0);
  EXPECT_NE(levels.out.find("page: LevelPage"), std::string::npos) << levels.out;
  EXPECT_EQ(Run("--until-page NoSuchPage").status, 2);
}

// SIGINT, SIGTERM and SIGHUP (a closed terminal, a logout) end a run as closing the window does:
// the profile saved, the headless run's summary and last line printed, exit status 0.
TEST_F(Program, ASignalEndsTheRunCleanly) {
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(sig == SIGTERM ? "SIGTERM" : sig == SIGINT ? "SIGINT" : "SIGHUP");
    const auto dir = base / std::to_string(sig);
    std::filesystem::create_directories(dir / "profile");
    const std::string out = (dir / "out.txt").string();
    const std::string profileDir = (dir / "profile").string();
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::unsetenv("DISPLAY");
      ::unsetenv("WAYLAND_DISPLAY");
      ::unsetenv("SDL_VIDEODRIVER");
      int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(fd, 1);
      ::dup2(fd, 2);
      ::execl(program.c_str(), program.c_str(), "--headless", "--seed", "1", "--data-dir",
              TWINPATH_DATA_DIR, "--profile-dir", profileDir.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // The profile is saved when it is made and again when the first level starts (the run log
    // says so); then take it away, so only the save at the end can bring it back.
    const auto profile = dir / "profile" / "Profile.bin";
    const auto saves = [&dir] {
      const std::string log = engine::ReadFile(dir / "profile" / "twinpath.log").value_or("");
      size_t n = 0;
      for (size_t at = log.find("Save game data"); at != std::string::npos;
           at = log.find("Save game data", at + 1))
        ++n;
      return n;
    };
    // A generous bound: the sanitizer build on a loaded machine takes seconds to start.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (saves() < 2 && std::chrono::steady_clock::now() < deadline) ::usleep(10000);
    ASSERT_GE(saves(), 2u);
    std::filesystem::remove(profile);
    ASSERT_EQ(::kill(pid, sig), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(std::filesystem::exists(profile));
    const std::string text = engine::ReadFile(out).value_or("");
    EXPECT_NE(text.find("twinpath: ended after "), std::string::npos) << text;
    EXPECT_NE(text.find("; level 1, "), std::string::npos) << text;
    EXPECT_NE(text.find("page: GamePage\n"), std::string::npos) << text;
  }
}

}  // namespace
