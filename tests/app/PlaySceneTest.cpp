// The play scene headless on a tiny catalogue (tests/data/app): taps go through the same input
// path as a mouse click, pairs leave the board and score, a cleared board moves the profile on,
// and a clock at 0 restarts the level. Also the program itself: --frames and --screenshot.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "app/PlayHost.h"
#include "app/PlayScene.h"
#include "board/CellItem.h"
#include "board/GameController.h"
#include "board/LineConnect.h"
#include "board/Seams.h"
#include "engine/core/App.h"
#include "engine/core/FramePacer.h"
#include "engine/core/Random.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Widgets.h"
#include "levels/MissionManager.h"
#include "profile/GameDataMgr.h"
#include "profile/SaveGame.h"
#include "profile/SaveManager.h"
#include "profile/SaveStoreFile.h"
#include "profile/UserDataJson.h"
#include "session/EventDispatcher.h"
#include "tests/support/PngSize.h"
#include "tests/support/Processes.h"

namespace {

constexpr float DT = 1 / 60.f;

class PlayScene : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = std::filesystem::temp_directory_path() /
          ("twinpath-app-test-" + std::to_string(::getpid())) / info->name();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Paths::SetPersistentDir(dir);
    engine::Paths::SetDataDir(std::string(TWINPATH_TEST_DATA) + "/app");
    SaveGame::Close();
    BoardSeams::Reset();
    EventManager::EventDispatcher::ClearAllListener();
    engine::Random::Seed(7);
    engine::Input::Reset();
    engine::Input::Attach(app);
    RegisterPlayScene(app.Scenes());
    ASSERT_TRUE(app.Scenes().LoadScene(PLAY_SCENE));
    host = app.FindAnyComponent<PlayHost>();
    ASSERT_NE(host, nullptr);
    for (int i = 0; i < 30 && host->phase == PlayHost::Phase::Loading; ++i) app.StepFrames(1, DT);
    ASSERT_EQ(host->phase, PlayHost::Phase::Playing);
    board = host->board;
  }
  void TearDown() override {
    engine::Input::Reset();
    SaveGame::Close();
    BoardSeams::Reset();
    std::filesystem::remove_all(dir);
  }

  // A mouse click on the tile's centre, then one frame.
  void Tap(CellItem* tile) {
    engine::Input::QueueClick(tile->GetNode()->WorldPosition());
    app.StepFrames(1, DT);
  }
  // Taps the first connectable pair; false when the board has none.
  bool TapAPair() {
    auto pair = board->FindFirstPair();
    if (!pair) return false;
    CellItem* first = board->cellItems[pair->first];
    CellItem* second = board->cellItems[pair->second];
    Tap(first);
    Tap(second);
    return true;
  }
  // The profile as the store file on disk holds it.
  UserData Stored() {
    UserData data;
    auto bytes = engine::ReadFile(dir / "Profile.bin");
    EXPECT_TRUE(bytes.has_value());
    if (!bytes) return data;
    auto decoded = profile::DecodeSaveStore(*bytes);
    for (const auto& [key, value] : decoded.pairs) {
      if (key == "USER_DATA") {
        EXPECT_TRUE(profile::FromJson(value, &data));
      }
    }
    return data;
  }

  std::filesystem::path dir;
  engine::App app;
  PlayHost* host = nullptr;
  GameController* board = nullptr;
};

TEST_F(PlayScene, StartsTheProfilesLevelWithTheDesignsTimeAndPictures) {
  // A new profile plays level 1 of CLASSIC: four tiles in a row, 40 s.
  EXPECT_EQ(host->currentLevel.ID, 1);
  EXPECT_EQ(host->timePlay, 40.f);
  ASSERT_EQ(board->cellItems.size(), 4u);
  EXPECT_EQ(board->cellItems[0]->itemImage->sprite,
            TileSprites()[board->cellItems[0]->cellType - 1]);
  EXPECT_EQ(host->levelText->text, "LEVEL 1");
  EXPECT_EQ(host->scoreText->text, "0000");
  app.StepFrames(90, DT);
  EXPECT_NEAR(host->timeCurrent, 38.5f, 0.05f);
  EXPECT_EQ(host->timeText->text, "00:38");  // whole seconds left

  // The board is centred in the canvas: the middle of its tiles at the board's centre.
  float minX = 1e9f, maxX = -1e9f;
  for (CellItem* tile : board->cellItems) {
    minX = std::min(minX, tile->GetNode()->WorldPosition().x);
    maxX = std::max(maxX, tile->GetNode()->WorldPosition().x);
  }
  EXPECT_NEAR((minX + maxX) / 2, BOARD_CENTER.x, 0.5f);
}

TEST_F(PlayScene, ClickingAConnectablePairRemovesItDrawsThePathAndScores) {
  auto pair = board->FindFirstPair();
  ASSERT_TRUE(pair);
  CellItem* first = board->cellItems[pair->first];
  Tap(first);
  EXPECT_TRUE(first->isSelected);
  Tap(board->cellItems[pair->second]);
  EXPECT_EQ(board->cellItems.size(), 2u);
  EXPECT_EQ(host->scoreTotal, 10);
  EXPECT_EQ(GameDataMgr::CurrentScore(), 10);
  // The paired tiles stay on screen for a moment; a tap on one then selects nothing.
  ASSERT_TRUE(first->GetNode()->ActiveInHierarchy());
  Tap(first);
  EXPECT_EQ(board->firstSelected, nullptr);
  EXPECT_EQ(GameDataMgr::HighScore(), 10);
  // The path is on screen as the engine's line, through at least the two tiles.
  engine::Node* lineNode = board->line->GetNode();
  EXPECT_TRUE(lineNode->ActiveInHierarchy());
  EXPECT_GE(lineNode->GetComponent<engine::LineRenderer>()->points.size(), 2u);
  app.StepFrames(30, DT);
  EXPECT_FALSE(lineNode->ActiveInHierarchy());
  EXPECT_EQ(host->scoreText->text, "0010");

  // Tapping one tile twice selects and deselects it: no pair.
  CellItem* remaining = board->cellItems[0];
  Tap(remaining);
  EXPECT_TRUE(remaining->isSelected);
  Tap(remaining);
  EXPECT_FALSE(remaining->isSelected);
  EXPECT_EQ(board->cellItems.size(), 2u);
  EXPECT_EQ(host->scoreTotal, 10);
}

// 0.3 s + 1.8 s of the board's win sequence, in frames at 60 per second.
constexpr int WIN_SEQUENCE_FRAMES = 126;

TEST_F(PlayScene, ClearedBoardMovesTheProfileOnWithoutSkippingTheLastLevel) {
  ASSERT_TRUE(TapAPair());
  app.StepFrames(30, DT);
  ASSERT_TRUE(TapAPair());
  EXPECT_TRUE(board->cellItems.empty());
  // The board's win sequence runs first (0.3 s, the win effect, 1.8 s), then the finish.
  app.StepFrames(WIN_SEQUENCE_FRAMES - 1, DT);
  EXPECT_EQ(host->phase, PlayHost::Phase::Playing);
  app.Step(DT);
  EXPECT_EQ(host->phase, PlayHost::Phase::Cleared);
  EXPECT_TRUE(host->messagePanel->ActiveSelf());
  // Saved at once: the next level is 2, level 1 graded (40 s limit, nearly all left: 3 stars),
  // and the score has the time bonus (a still board: ten points a second left).
  UserData stored = Stored();
  EXPECT_EQ(stored.UserProgress.currentMission, MISSION_ID::CLASSIC);
  EXPECT_EQ(stored.UserProgress.currentLevel, 2);
  EXPECT_GT(stored.UserProgress.CurrentScore, 20 + 340);
  EXPECT_EQ(MissionManager::Instance()->GetLevelState(1, MISSION_ID::CLASSIC),
            LevelState::IsThreeStar);
  EXPECT_EQ(MissionManager::Instance()->GetLevelState(2, MISSION_ID::CLASSIC), LevelState::IsOpen);

  // After the pause the last level of the mission is played, not passed over.
  app.StepFrames(static_cast<int>(PlayHost::PAUSE_SECONDS * 60) + 2, DT);
  ASSERT_EQ(host->phase, PlayHost::Phase::Playing);
  EXPECT_EQ(host->currentLevel.ID, 2);
  EXPECT_EQ(host->currentLevel.MissionID, MISSION_ID::CLASSIC);
  EXPECT_EQ(host->levelText->text, "LEVEL 2");

  // Clearing it leads to the next mission's first level.
  ASSERT_TRUE(TapAPair());
  app.StepFrames(WIN_SEQUENCE_FRAMES + static_cast<int>(PlayHost::PAUSE_SECONDS * 60) + 2, DT);
  ASSERT_EQ(host->phase, PlayHost::Phase::Playing);
  EXPECT_EQ(host->currentLevel.MissionID, MISSION_ID::EXTEND_01);
  EXPECT_EQ(host->currentLevel.ID, 0);
  EXPECT_EQ(Stored().UserProgress.currentMission, MISSION_ID::EXTEND_01);
  EXPECT_EQ(board->cellItems.size(), 2u);
}

TEST_F(PlayScene, ClockAtZeroShowsTimesUpAndRestartsTheLevel) {
  ASSERT_TRUE(TapAPair());
  app.StepFrames(40 * 60, DT);
  ASSERT_EQ(host->phase, PlayHost::Phase::TimesUp);
  EXPECT_EQ(host->messageText->text, "Time's up");
  EXPECT_EQ(host->timeText->text, "00:00");
  EXPECT_EQ(Stored().UserProgress.CurrentScore, 10);  // saved when time ran out

  // Taps do nothing until the level starts again.
  ASSERT_FALSE(board->cellItems.empty());
  Tap(board->cellItems[0]);
  EXPECT_FALSE(board->cellItems[0]->isSelected);

  app.StepFrames(static_cast<int>(PlayHost::PAUSE_SECONDS * 60) + 2, DT);
  ASSERT_EQ(host->phase, PlayHost::Phase::Playing);
  EXPECT_EQ(host->currentLevel.ID, 1);
  EXPECT_EQ(board->cellItems.size(), 4u);
  EXPECT_GT(host->timeCurrent, 39.9f);
  EXPECT_FALSE(host->messagePanel->ActiveSelf());
  EXPECT_EQ(Stored().UserProgress.currentLevel, 1);
}

// The program: headless frames exit 0, and a screenshot is a 1080 x 1920 PNG.
TEST(Program, HeadlessFramesAndScreenshot) {
  TWINPATH_SKIP_WITHOUT_PROCESSES();
  std::filesystem::path program = std::filesystem::path(TWINPATH_BINARY_DIR) / "twinpath";
  if (!std::filesystem::exists(program)) GTEST_SKIP() << "twinpath not built";
  auto base = std::filesystem::temp_directory_path() /
              ("twinpath-app-program-" + std::to_string(::getpid()));
  std::filesystem::remove_all(base);
  std::filesystem::create_directories(base);
  auto out = base / "shot.png";
  const std::string run = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" +
                          program.string() + "' --seed 1 --profile-dir '" + base.string() + "' ";
  ASSERT_EQ(std::system((run + "--headless --frames 30 > /dev/null 2>&1").c_str()), 0);
  EXPECT_TRUE(std::filesystem::exists(base / "Profile.bin"));  // saved on quit
  ASSERT_EQ(std::system(
                (run + "--frames 30 --screenshot '" + out.string() + "' > /dev/null 2>&1").c_str()),
            0);
  auto png = engine::ReadFile(out);
  ASSERT_TRUE(png);
  EXPECT_EQ(testsupport::PngSize(*png), std::make_pair(1080u, 1920u));
  std::filesystem::remove_all(base);
}

// SIGINT and SIGTERM end a run as closing the window does: the profile saved, the headless
// run's last line printed, exit status 0.
TEST(Program, ASignalEndsTheRunCleanly) {
  std::filesystem::path program = std::filesystem::path(TWINPATH_BINARY_DIR) / "twinpath";
  if (!std::filesystem::exists(program)) GTEST_SKIP() << "twinpath not built";
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(sig == SIGTERM ? "SIGTERM" : "SIGINT");
    auto base = std::filesystem::temp_directory_path() /
                ("twinpath-app-signal-" + std::to_string(::getpid()) + "-" + std::to_string(sig));
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base / "profile");
    const std::string out = (base / "out.txt").string();
    const std::string profileDir = (base / "profile").string();
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::unsetenv("DISPLAY");
      ::unsetenv("WAYLAND_DISPLAY");
      ::unsetenv("SDL_VIDEODRIVER");
      int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(fd, 1);
      ::dup2(fd, 2);
      ::execl(program.c_str(), program.c_str(), "--headless", "--seed", "1", "--profile-dir",
              profileDir.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // The profile is written once it has loaded; take it away, so only the save at the end
    // can bring it back.
    const auto profile = base / "profile" / "Profile.bin";
    // A generous bound: the sanitizer build on a loaded machine takes seconds to start.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!std::filesystem::exists(profile) && std::chrono::steady_clock::now() < deadline) {
      ::usleep(10000);
    }
    ASSERT_TRUE(std::filesystem::exists(profile));
    ::usleep(200000);
    std::filesystem::remove(profile);
    ASSERT_EQ(::kill(pid, sig), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(std::filesystem::exists(profile));
    std::string text = engine::ReadFile(out).value_or("");
    EXPECT_NE(text.find("twinpath: ended after "), std::string::npos) << text;
    EXPECT_NE(text.find("; level 1, "), std::string::npos) << text;
    std::filesystem::remove_all(base);
  }
}

}  // namespace

TEST_F(PlayScene, LosingFocusStopsTheClockAndTapsUntilItComesBack) {
  const float left = host->timeCurrent;
  engine::Application::SetFocus(false);
  app.StepFrames(120, DT);
  EXPECT_FLOAT_EQ(host->timeCurrent, left);
  ASSERT_FALSE(board->cellItems.empty());
  Tap(board->cellItems[0]);
  EXPECT_FALSE(board->cellItems[0]->isSelected);
  engine::Application::SetFocus(true);
  app.StepFrames(60, DT);
  EXPECT_NEAR(host->timeCurrent, left - 1.0f, 1e-3f);
}

// The managers live on a node that survives loads: loading the scene again keeps the profile
// manager and what it holds, and nothing reaches a manager that has gone.
TEST_F(PlayScene, LoadingTheSceneAgainKeepsTheManagers) {
  ASSERT_TRUE(TapAPair());
  SaveManager* saves = SaveManager::Instance();
  const int64_t score = saves->Data.UserProgress.CurrentScore;
  ASSERT_GT(score, 0);
  engine::LogCapture logs;
  ASSERT_TRUE(app.Scenes().LoadScene(PLAY_SCENE));
  host = app.FindAnyComponent<PlayHost>();
  ASSERT_NE(host, nullptr);
  for (int i = 0; i < 30 && host->phase != PlayHost::Phase::Playing; ++i) app.StepFrames(1, DT);
  ASSERT_EQ(host->phase, PlayHost::Phase::Playing);
  EXPECT_EQ(SaveManager::Instance(), saves);
  EXPECT_EQ(saves->Data.UserProgress.CurrentScore, score);
  EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0u);
  EXPECT_EQ(app.FindAllComponents<SaveManager>().size(), 1u);
  board = host->board;
  ASSERT_TRUE(TapAPair());  // the new board plays with pooled tiles
  EXPECT_EQ(saves->Data.UserProgress.CurrentScore, score + 10);
}

// The stall probe in miniature: the real-time loop on a fake clock, stopped for a minute.
TEST_F(PlayScene, AMinuteStoppedCostsTheLevelClockAtMostAThirdOfASecond) {
  double now = 0;
  engine::FramePacer pacer(
      1 / 60.0, [&] { return now; }, [&](double s) { now += s; });
  auto frame = [&] {
    app.Step(static_cast<float>(pacer.BeginFrame()));
    now += 0.002;  // the frame's work
    pacer.EndFrame();
  };
  for (int i = 0; i < 60; ++i) frame();
  const float before = host->timeCurrent;
  now += 60.0;  // SIGSTOP ... SIGCONT
  frame();
  EXPECT_GE(host->timeCurrent, before - 1.0f / 3.0f - 1e-4f);
  EXPECT_EQ(host->phase, PlayHost::Phase::Playing);
  // And the frames after it come at the usual pace, one every 1/60 s.
  const double resumed = now;
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_NEAR(now - resumed, 30 / 60.0, 1 / 60.0);
}

TEST_F(PlayScene, BoosterButtonsUseTheProfilesBoostersAndShowWhatIsLeft) {
  ASSERT_NE(host->searchText, nullptr);
  EXPECT_EQ(host->searchText->text, "Hint 2");  // a new profile holds two of each
  engine::Input::QueueClick(host->searchText->GetNode()->Parent()->WorldPosition());
  app.Step(DT);
  EXPECT_EQ(GameDataMgr::BoosterSearch(), 1);
  EXPECT_EQ(host->searchText->text, "Hint 1");
  int highlighted = 0;
  for (const CellItem* tile : board->cellItems) highlighted += tile->isHighlightByHint ? 1 : 0;
  EXPECT_EQ(highlighted, 2);

  engine::Input::QueueClick(host->shuffleText->GetNode()->Parent()->WorldPosition());
  app.Step(DT);
  EXPECT_EQ(GameDataMgr::BoosterShuffle(), 1);
  EXPECT_EQ(host->shuffleText->text, "Shuffle 1");

  // After the clock has run out the buttons do nothing.
  app.StepFrames(41 * 60, DT);
  ASSERT_EQ(host->phase, PlayHost::Phase::TimesUp);
  engine::Input::QueueClick(host->rocketText->GetNode()->Parent()->WorldPosition());
  app.Step(DT);
  EXPECT_EQ(GameDataMgr::BoosterRocket(), 2);
  EXPECT_FALSE(host->isPlay);
}

namespace {

// Where a node's rectangle reaches on the canvas, top and bottom.
float TopOf(const engine::Node* n) {
  return engine::WorldBounds(n).maxY;
}
float BottomOf(const engine::Node* n) {
  return engine::WorldBounds(n).minY;
}

}  // namespace

TEST_F(PlayScene, TheDesignCanvasKeepsItsPlacesAndATallScreenIsFilledEdgeToEdge) {
  engine::Node* canvas = nullptr;
  for (engine::Node* root : engine::RootsInDrawOrder(app)) {
    if (root->name == "Canvas") canvas = root;
  }
  ASSERT_NE(canvas, nullptr);
  engine::Node* header = canvas->Find("Header");
  engine::Node* boosters = canvas->Find("Boosters");
  ASSERT_NE(header, nullptr);
  ASSERT_NE(boosters, nullptr);

  engine::SoftwareRenderer plain;
  ASSERT_TRUE(plain.Ok()) << plain.Error();
  plain.RenderScene(app);
  EXPECT_FLOAT_EQ(header->WorldPosition().y, 850);
  EXPECT_FLOAT_EQ(boosters->WorldPosition().y, BOOSTER_BAR_CENTER.y);
  EXPECT_FLOAT_EQ(board->GetNode()->WorldPosition().y, BOARD_CENTER.y);
  const float lift = BottomOf(boosters) - -960;  // above the canvas bottom
  EXPECT_GT(lift, 0);

  engine::SoftwareRenderer tall(540, 1170);  // a 9 : 19.5 phone
  ASSERT_TRUE(tall.Ok()) << tall.Error();
  tall.RenderScene(app);
  const engine::Rect screen = engine::Screen::Visible();
  EXPECT_FLOAT_EQ(screen.maxY, 1170);  // 2340 units tall at 0.5 pixel a unit
  EXPECT_FLOAT_EQ(TopOf(header), screen.maxY - 35) << "the header keeps to the top";
  EXPECT_FLOAT_EQ(BottomOf(boosters), screen.minY + lift) << "the booster bar keeps to the bottom";
  EXPECT_FLOAT_EQ(board->GetNode()->WorldPosition().y, BOARD_CENTER.y);
  // The background reaches the screen's edges: no black bars above or below the canvas.
  for (int y : {1, 1168}) {
    engine::Rgba8 p = tall.PixelAt(270, y);
    EXPECT_FALSE(p.r == 0 && p.g == 0 && p.b == 0) << "row " << y;
  }
  auto file = dir / "tall.png";
  ASSERT_TRUE(tall.SaveScreenshot(file));
  EXPECT_EQ(testsupport::PngSize(*engine::ReadFile(file)), std::make_pair(540u, 1170u));
  engine::Screen::Reset();
}
