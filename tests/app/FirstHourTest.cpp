// What a new player meets in the first hour, played through the real game headless
// (tests/data/app) by clicks: lives spent and refunded, the ways into a level without lives,
// a refill on the way back into a level.
#include <gtest/gtest.h>

#include <map>

#include "GameFixture.h"
#include "engine/core/Clock.h"
#include "engine/platform/Focus.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Widgets.h"
#include "levels/MissionManager.h"
#include "profile/DateTime.h"
#include "profile/GameDataMgr.h"
#include "rewards/ConfigRecords.h"
#include "screens/DailyPuzzleScreens.h"
#include "screens/EndScreens.h"
#include "screens/GameScreens.h"
#include "screens/HomeScreens.h"
#include "screens/LevelScreens.h"
#include "tests/support/PageShots.h"
#include "ui/DialogMessage.h"

namespace {

using namespace std::chrono_literals;

class FirstHour : public gametest::GameRun {
 protected:
  void StartInFirstLevel() {
    StartPastTheGuide();
    ASSERT_EQ(Page(), "GamePage");
  }
  engine::Node* Node(const std::string& path) const {
    return UIManager::Instance()->GetNode()->Find(path);
  }
  MetaData& Meta() const { return Data().MetaData; }
  // Lives as the player holds them now, the regeneration moment restarted.
  void SetLives(int lives) {
    Meta()._curlife = lives;
    Meta().timeLifeChange_JsonFormat = ToDateTimeText(DateTime::UtcNow());
  }
  // Through the pause page: Quit level, then Quit.
  void QuitTheLevel() {
    Click(Node("PlayPanel/Header/Pause"));
    ASSERT_EQ(Page(), "PausePage");
    Click(ButtonNode("PausePanel", "Home"));
    ASSERT_EQ(Page(), "UIQuit");
    Click(ButtonNode("QuitPanel", "Quit"));
    Frames(2);
  }
  // The clock runs out; after the countdown's no-thanks button shows, "Give up?" opens.
  void RunOutOfTime() {
    GM()->timeCurrent = 0.005f;
    StepUntil([this] { return Page() == "UIContinue"; }, 10);
    ASSERT_EQ(Page(), "UIContinue");
    Frames(130);
    Click(ButtonNode("ContinuePanel", "NoThanks"));
    ASSERT_EQ(Page(), "UIAreYouSure");
  }
  void WinLevel() {
    ClearBoard();
    StepUntil([this] { return Page() == "LevelCompleted"; }, 200);
    ASSERT_EQ(Page(), "LevelCompleted");
  }
};

// [Section] Lives -------------------------------------------------------------------------------

TEST_F(FirstHour, QuittingAtOneLifeGoesHomeAndNothingStartsWithoutLives) {
  StartInFirstLevel();
  SetLives(1);
  QuitTheLevel();
  EXPECT_EQ(Page(), "StartPage");
  EXPECT_FALSE(GM()->isPlay());
  EXPECT_EQ(Meta().life(), 0);
  EXPECT_EQ(Stored().MetaData.life(), 0);

  // Play leads to the lives page, and closing it goes home; nothing was spent.
  Click(ButtonNode("StartPanel", "Play"));
  EXPECT_EQ(Page(), "UIMoreLives");
  Click(ButtonNode("MoreLivesPanel", "Close"));
  EXPECT_EQ(Page(), "StartPage");
  EXPECT_EQ(Meta().life(), 0);
  EXPECT_FALSE(GM()->isPlay());
}

TEST_F(FirstHour, EveryWayIntoALevelAsksForALife) {
  const struct {
    const char* name;
    std::function<void()> reach;  // to a page with a way into a level, lives at 0
    std::string panel, button;
  } ways[] = {
      {"Retry on the level-failed page",
       [this] {
         SetLives(1);
         RunOutOfTime();
         Click(ButtonNode("AreYouSurePanel", "Quit"));
         Frames(2);
         ASSERT_EQ(Page(), "LevelFailed");
         ASSERT_EQ(Meta().life(), 0);
       },
       "LevelFailedPanel", "Retry"},
      {"Next level after a win",
       [this] {
         WinLevel();
         SetLives(0);
       },
       "LevelCompletedPanel", "Next"},
      {"a level button of the list",
       [this] {
         SetLives(0);
         GM()->StopPlay();
         UIManager::Instance()->ShowPage("StartPage", true);
         Frames(1);
         Click(ButtonNode("StartPanel", "Levels"));
         ASSERT_EQ(Page(), "LevelPage");
         Frames(2);
       },
       "", ""},
      {"the daily puzzle",
       [this] {
         SetLives(0);
         GM()->StopPlay();
         UIManager::Instance()->ShowPage("StartPage", true);
         Frames(1);
         Click(ButtonNode("StartPanel", "DailyPuzzle"));
         ASSERT_EQ(Page(), "UIDailyPuzzle");
         Frames(2);
       },
       "", ""},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    Stop();  // each way from a fresh profile
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    StartInFirstLevel();
    way.reach();
    const int level = Data().UserProgress.currentLevel;
    int videos = 0;
    fake.ads->reward = [&videos](std::function<void(bool, float)> done) {
      ++videos;
      done(true, 100);
    };
    if (!way.panel.empty()) {
      Click(ButtonNode(way.panel, way.button));
    } else if (Page() == "LevelPage") {
      LevelItem* open = nullptr;
      for (LevelItem* item : app->FindAllComponents<LevelItem>()) {
        if (item->GetNode()->ActiveInHierarchy() &&
            MissionManager::Instance()->GetLevelState(item->level.ID, item->level.MissionID) !=
                LevelState::IsLock) {
          open = item;
          break;
        }
      }
      ASSERT_NE(open, nullptr);
      Click(open->GetNode());
    } else {
      UIDailyPuzzle* daily = app->FindAnyComponent<UIDailyPuzzle>();
      ASSERT_NE(daily, nullptr);
      Click(daily->buttonPlay->GetNode());
    }
    if (DialogMessage::Instance()->IsOpen()) DialogMessage::Instance()->OnPressOkButton();
    EXPECT_EQ(Page(), "UIMoreLives");
    EXPECT_FALSE(GM()->isPlay());
    EXPECT_FALSE(GM()->isDailyPuzzle);
    EXPECT_EQ(videos, 0);
    EXPECT_EQ(Meta().life(), 0);
    EXPECT_EQ(Data().UserProgress.currentLevel, level);
    fake.ads->reward = [](std::function<void(bool, float)> done) { done(true, 100); };
  }
}

TEST_F(FirstHour, ALifeSpentAfterHalfAnHourAtFullLivesIsNotRefunded) {
  engine::ScopedFakeClock clock(engine::MakeUtc(2026, 12, 23, 10));
  StartInFirstLevel();
  ASSERT_EQ(Meta().life(), 5);
  Meta().timeLifeChange_JsonFormat = ToDateTimeText(DateTime::UtcNow());
  clock.Advance(31min);  // lives stay full meanwhile: the clock does not run
  Frames(2);
  QuitTheLevel();
  ASSERT_EQ(Page(), "StartPage");
  Frames(60);
  EXPECT_EQ(Meta().life(), 4);
  EXPECT_EQ(Stored().MetaData.life(), 4);
  // The next life comes 30 minutes after the one spent.
  clock.Advance(29min);
  Frames(2);
  EXPECT_EQ(Meta().life(), 4);
  clock.Advance(1min + 1s);
  Frames(2);
  EXPECT_EQ(Meta().life(), 5);
}

TEST_F(FirstHour, ARefillOnTheWayBackIntoALevelCostsOneLife) {
  StartInFirstLevel();
  SetLives(1);
  Meta().coin(200);
  RunOutOfTime();
  Click(ButtonNode("AreYouSurePanel", "Restart"));
  ASSERT_EQ(Page(), "UIOutOfLives");
  EXPECT_EQ(Meta().life(), 0);
  Frames(1);
  Click(ButtonNode("OutOfLivesPanel", "Refill"));
  // The retry that was asked for starts now; its life was paid before the refill.
  EXPECT_EQ(Page(), "GamePage");
  EXPECT_TRUE(GM()->isPlay());
  EXPECT_EQ(Meta().coin(), 0);
  EXPECT_EQ(Meta().life(), 5);
  EXPECT_EQ(Stored().MetaData.life(), 5);
}

// [Section] Scores ------------------------------------------------------------------------------

TEST_F(FirstHour, AHighScoreIsAFinishedLevelsScoreAboveTheBest) {
  StartInFirstLevel();
  const auto announced = [this](const std::string& panel) {
    engine::Node* n = Node(panel + "/Frame/HighScore");
    return n && n->ActiveInHierarchy();
  };
  // Given up at score 0: no record.
  RunOutOfTime();
  Click(ButtonNode("AreYouSurePanel", "Quit"));
  Frames(2);
  ASSERT_EQ(Page(), "LevelFailed");
  EXPECT_FALSE(announced("LevelFailedPanel"));
  EXPECT_EQ(Data().UserProgress.HighScore, 0);

  // Won: the record, announced on the complete page.
  Click(ButtonNode("LevelFailedPanel", "Retry"));
  DialogMessage::Instance()->OnPressOkButton();
  ASSERT_EQ(Page(), "GamePage");
  WinLevel();
  const int64_t best = Data().UserProgress.HighScore;
  EXPECT_GT(best, 0);
  EXPECT_EQ(best, Data().UserProgress.CurrentScore);
  EXPECT_TRUE(announced("LevelCompletedPanel"));
  EXPECT_EQ(Stored().UserProgress.HighScore, best);

  // The next level: a pair, then given up. The pair's points set no record.
  Click(ButtonNode("LevelCompletedPanel", "Next"));
  ASSERT_EQ(Page(), "GamePage");
  ASSERT_TRUE(TapAPair());
  Frames(30);
  EXPECT_GT(Data().UserProgress.CurrentScore, best);
  RunOutOfTime();
  Click(ButtonNode("AreYouSurePanel", "Quit"));
  Frames(2);
  ASSERT_EQ(Page(), "LevelFailed");
  EXPECT_FALSE(announced("LevelFailedPanel"));
  EXPECT_EQ(Data().UserProgress.HighScore, best);
}

TEST_F(FirstHour, TheLastPairStopsTheClockAndEarnsAStarAtTheLastSecond) {
  StartInFirstLevel();
  GM()->timeCurrent = 0.05f;  // three frames left
  ASSERT_TRUE(TapAPair());    // the level's only pair
  ASSERT_TRUE(Board()->cellItems.empty());
  const float left = GM()->timeCurrent;
  EXPECT_GT(left, 0);
  Frames(60);
  EXPECT_EQ(GM()->timeCurrent, left);  // not run down under "Cleared!"
  EXPECT_NE(Page(), "UIContinue");
  StepUntil([this] { return Page() == "LevelCompleted"; }, 200);
  ASSERT_EQ(Page(), "LevelCompleted");
  EXPECT_EQ(GM()->levelState, LevelState::IsOneStar);
  EXPECT_EQ(MissionManager::Instance()->GetLevelState(0, MISSION_ID::CLASSIC),
            LevelState::IsOneStar);
}

// [Section] Advertising -------------------------------------------------------------------------

TEST_F(FirstHour, TheHomeInterstitialWaitsForASecondHomeShowingThePlayerSees) {
  StartInFirstLevel();  // the first run goes into the level, not home
  Stop();
  std::vector<std::string> asked;
  fake.ads->allowInterstitial = [this, &asked](FLOW_ADS placement) {
    if (placement == FLOW_ADS::INTER_HOME) asked.push_back(Page());
    return false;
  };
  StartAndSettle();
  Frames(30);
  ASSERT_EQ(Page(), "StartPage");
  EXPECT_TRUE(asked.empty()) << "asked at launch, on " << asked.front();
  // Settings and back leave the home page up: no new showing.
  Click(ButtonNode("StartPanel", "Settings"));
  ASSERT_EQ(Page(), "UISetting");
  Click(ButtonNode("SettingPanel", "Close"));
  ASSERT_EQ(Page(), "StartPage");
  EXPECT_TRUE(asked.empty());
  // A level and back home: the second showing the player sees.
  Click(ButtonNode("StartPanel", "Play"));
  ASSERT_EQ(Page(), "GamePage");
  QuitTheLevel();
  ASSERT_EQ(Page(), "StartPage");
  EXPECT_EQ(asked, std::vector<std::string>{"StartPage"});
}

// [Section] Rewards ----------------------------------------------------------------------------

// The ways a player dismisses a dialog: its OK, its close X, the back key.
enum class Dismiss { Ok, CloseButton, BackKey };
constexpr std::pair<Dismiss, const char*> kDismissals[] = {
    {Dismiss::Ok, "OK"}, {Dismiss::CloseButton, "close X"}, {Dismiss::BackKey, "Escape"}};

class Rewards : public FirstHour {
 protected:
  void DismissDialog(Dismiss how) {
    DialogMessage* dialog = DialogMessage::Instance();
    switch (how) {
      case Dismiss::Ok:
        Click(dialog->yesObj.Get());
        break;
      case Dismiss::CloseButton:
        Click(dialog->closeObj.Get());
        break;
      case Dismiss::BackKey:
        engine::Input::QueueKeyDown(engine::Key::Escape);
        Frames(1);
        engine::Input::QueueKeyUp(engine::Key::Escape);
        break;
    }
    Frames(2);
  }
};

TEST_F(Rewards, AWatchedVideosBoosterIsGivenOnceHoweverTheCongratulationIsClosed) {
  StartInFirstLevel();
  DialogMessage* dialog = DialogMessage::Instance();
  for (const auto& [how, name] : kDismissals) {
    SCOPED_TRACE(name);
    const int64_t shuffles = GameDataMgr::BoosterShuffle();
    Board()->GetBooster(BOOSTER_ID::SHUFFLE);
    ASSERT_TRUE(dialog->IsOpen());
    EXPECT_EQ(dialog->tileText->text, "Get SHUFFLE");
    Click(dialog->yesObj.Get());  // the video is watched at once
    ASSERT_TRUE(dialog->IsOpen());
    EXPECT_EQ(dialog->tileText->text, "Congratulation");
    EXPECT_EQ(GameDataMgr::BoosterShuffle(), shuffles);
    DismissDialog(how);
    EXPECT_FALSE(dialog->IsOpen());
    Frames(30);
    EXPECT_EQ(GameDataMgr::BoosterShuffle(), shuffles + 1);
    EXPECT_EQ(Page(), "GamePage");
  }
}

TEST_F(Rewards, TheNextLevelsExtraSecondsAreGivenHoweverTheCongratulationIsClosed) {
  for (const auto& [how, name] : kDismissals) {
    SCOPED_TRACE(name);
    Stop();  // the first level each time (the test catalogue is short)
    StartInFirstLevel();
    DialogMessage* dialog = DialogMessage::Instance();
    WinLevel();
    const int next = GM()->levelID + 1;
    GM()->NextLevelWithAds();
    ASSERT_TRUE(dialog->IsOpen());
    EXPECT_EQ(dialog->messageText->text, "You got more 30s");
    DismissDialog(how);
    EXPECT_FALSE(dialog->IsOpen());
    ASSERT_EQ(Page(), "GamePage");
    EXPECT_EQ(GM()->levelID, next);                             // one level on, not two
    EXPECT_NEAR(GM()->timeCurrent, GM()->timePlay + 30, 0.2f);  // a few frames have run
  }
}

// [Section] Smaller things ----------------------------------------------------------------------

// A deal the game makes on its own (no pair connected) is told on the game page, with the
// shuffle it used; one made while another page covers the board is told when it comes back.
// The board's side (a dead deal or board told to its host) is tested with the board.
TEST_F(FirstHour, TheGamesOwnShufflesAreToldOnTheGamePage) {
  StartInFirstLevel();
  GamePanel* panel = app->FindAnyComponent<GamePanel>();
  ASSERT_NE(panel, nullptr);
  engine::Node* message = panel->messageText->GetNode();
  engine::Node* bar = Node("PlayPanel/Boosters");
  ASSERT_NE(bar, nullptr);
  auto badge = [bar] { return bar->Find("Shuffle/Count")->GetComponent<engine::Text>()->text; };
  // The board uses a shuffle, then tells the host of the deal, as after a shift.
  auto deadBoard = [this] {
    GM()->UpdateResetCount();
    GM()->OnBoardEvent(board::Reshuffled{3, false});
  };
  ASSERT_EQ(GameDataMgr::BoosterShuffle(), 2);
  Frames(1);
  EXPECT_FALSE(message->ActiveSelf());
  deadBoard();
  Frames(1);
  EXPECT_TRUE(message->ActiveSelf());
  EXPECT_EQ(panel->messageText->text, "No pairs: shuffled, 1 Shuffle used");
  EXPECT_EQ(badge(), "1");
  testsupport::SavePageShot(*app, "flow-AutomaticShuffle.png");
  // None held: the deal is free and still told.
  GameDataMgr::BoosterShuffle(0);
  Frames(400);
  EXPECT_FALSE(message->ActiveSelf());
  deadBoard();
  Frames(1);
  EXPECT_TRUE(message->ActiveSelf());
  EXPECT_EQ(panel->messageText->text, "No pairs: shuffled");
  // The player's own Shuffle is not one of them.
  GameDataMgr::BoosterShuffle(2);
  Frames(400);
  Click(bar->Find("Shuffle"));
  Frames(1);
  EXPECT_FALSE(message->ActiveSelf());
  // Made under the pause page: told once the board is back, once.
  Click(Node("PlayPanel/Header/Pause"));
  ASSERT_EQ(Page(), "PausePage");
  deadBoard();
  Frames(1);
  EXPECT_FALSE(message->ActiveSelf() && message->ActiveInHierarchy());
  Click(ButtonNode("PausePanel", "Resume"));
  StepUntil([this] { return Page() == "GamePage"; }, 60);
  Frames(1);
  EXPECT_TRUE(message->ActiveInHierarchy());
  EXPECT_EQ(panel->messageText->text, "No pairs: shuffled, 1 Shuffle used");
  Frames(400);
  EXPECT_FALSE(message->ActiveSelf());
}

TEST_F(FirstHour, TheBackKeyClosesTheLevelsCollectionAndDailyPages) {
  StartInFirstLevel();
  GM()->StopPlay();
  for (const char* button : {"Levels", "Collection", "DailyPuzzle"}) {
    SCOPED_TRACE(button);
    UIManager::Instance()->ShowPage("StartPage", true);
    Frames(2);
    Click(ButtonNode("StartPanel", button));
    ASSERT_NE(Page(), "StartPage");
    Frames(30);
    engine::Input::QueueKeyDown(engine::Key::Escape);
    Frames(1);
    engine::Input::QueueKeyUp(engine::Key::Escape);
    Frames(2);
    EXPECT_EQ(Page(), "StartPage");
  }
}

TEST_F(FirstHour, TabOnTheHomePageFollowsReadingOrder) {
  StartInFirstLevel();
  QuitTheLevel();  // 4 lives: the lives "+" shows
  ASSERT_EQ(Page(), "StartPage");
  Frames(30);
  std::vector<std::string> order;
  for (int i = 0; i < 9; ++i) {
    engine::Input::QueueKeyDown(engine::Key::Tab);
    Frames(1);
    engine::Input::QueueKeyUp(engine::Key::Tab);
    Frames(1);
    engine::Component* c = engine::Focus::Current();
    order.push_back(c ? c->GetNode()->name : "<none>");
  }
  // The ring comes up on Play, the page's main control; then rows from the top: the three page
  // buttons, Settings and More games, round to the lives "+" at the top and Play again.
  EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 8),
            (std::vector<std::string>{"Play", "Levels", "DailyPuzzle", "Collection", "Settings",
                                      "Button", "Plus", "Play"}));
}

TEST_F(FirstHour, TheCompleteTitleFollowsTheGrade) {
  StartInFirstLevel();
  GM()->timeCurrent = GM()->timePlay * 0.1f;  // one star
  WinLevel();
  EXPECT_EQ(GM()->levelState, LevelState::IsOneStar);
  EXPECT_EQ(app->FindAnyComponent<LevelCompletePanel>()->text_title->text, "Well done!");
}

TEST_F(FirstHour, TheDailyPuzzlesCompletePageShowsWhatThePuzzleGave) {
  StartInFirstLevel();
  GM()->levelUpDatas() = {LevelUpData{1, 40, 0, 0, 0}};
  WinLevel();  // 40 coins shown for level 1
  auto* panel = app->FindAnyComponent<LevelCompletePanel>();
  ASSERT_EQ(panel->coinText->text, "40");
  const int coins = Meta().coin();
  using namespace std::chrono;
  GM()->StartGameDailyPuzzle(DateTime::FromTimePoint(sys_days{year{2026} / 5 / 2} + hours{12}));
  ASSERT_EQ(Page(), "GamePage");
  ClearBoard();
  StepUntil([this] { return Page() == "LevelCompleted"; }, 200);
  ASSERT_EQ(Page(), "LevelCompleted");
  Frames(30);
  EXPECT_EQ(Meta().coin(), coins + LevelCompletePanel::DAILY_PUZZLE_COINS);
  EXPECT_EQ(panel->coinText->text, "15");
  EXPECT_EQ(panel->dailyPuzzleTxt->text, "May 2, 2026 COMPLETED");
  EXPECT_TRUE(panel->dailyPuzzleTxt->GetNode()->ActiveInHierarchy());
  EXPECT_FALSE(panel->chapterRow->ActiveInHierarchy());
  EXPECT_FALSE(panel->themeRow->ActiveInHierarchy());
  EXPECT_FALSE(panel->starRow->ActiveInHierarchy());
  EXPECT_FALSE(panel->highScoreText->GetNode()->ActiveInHierarchy());
  EXPECT_FALSE(panel->buttonContinue->ActiveInHierarchy());
  // At a small window, the design size and a tall phone, with larger text off and on: top to
  // bottom the title, the day, the score, the coins, Home, nothing overlapping, and the frame
  // ends under Home (no empty half). For a look:
  // build/<preset>/page-shots/flow-DailyCompleted-<w>x<h>[-larger].png.
  const std::filesystem::path out = std::filesystem::path(TWINPATH_BINARY_DIR) / "page-shots";
  std::filesystem::create_directories(out);
  engine::Paths::SetDataDir(TWINPATH_DATA_DIR);  // drawn with the game's own pictures
  struct Window {
    int width, height;
  };
  for (const Window w : {Window{540, 960}, Window{1080, 1920}, Window{1170, 2532}}) {
    for (const bool larger : {false, true}) {
      const std::string name = "flow-DailyCompleted-" + std::to_string(w.width) + "x" +
                               std::to_string(w.height) + (larger ? "-larger" : "");
      SCOPED_TRACE(name);
      engine::Text::sizeScale = larger ? engine::Text::LARGER_TEXT_SCALE : 1;
      engine::Screen::SetVisible(engine::Screen::VisibleFor(w.width, w.height));
      Frames(2);
      const engine::Rect frame = engine::WorldBounds(Node("LevelCompletedPanel/Frame"));
      const engine::Node* order[] = {panel->text_title->GetNode(), panel->dailyPuzzleTxt->GetNode(),
                                     panel->scoreText->GetNode(), panel->rewardGroupGO,
                                     panel->buttonHome};
      for (size_t i = 0; i + 1 < std::size(order); ++i) {
        EXPECT_TRUE(order[i]->ActiveInHierarchy()) << order[i]->name;
        EXPECT_GE(engine::WorldBounds(order[i]).minY, engine::WorldBounds(order[i + 1]).maxY)
            << order[i]->name << " over " << order[i + 1]->name;
      }
      EXPECT_LT(engine::WorldBounds(panel->buttonHome).minY - frame.minY, 120);
      EXPECT_LT(frame.maxY - engine::WorldBounds(panel->text_title->GetNode()).maxY, 120);
      engine::SoftwareRenderer renderer(w.width, w.height);
      ASSERT_TRUE(renderer.Ok()) << renderer.Error();
      renderer.RenderScene(*app);
      std::string why;
      EXPECT_TRUE(renderer.SaveScreenshot(out / (name + ".png"), &why)) << why;
    }
  }
  engine::Text::sizeScale = 1;
  engine::Screen::Reset();
}

// [Section] Level numbers -----------------------------------------------------------------------

TEST_F(FirstHour, TheChapterCountsTheLevelJustFinished) {
  StartInFirstLevel();
  WinLevel();
  LevelCompletePanel* panel = Complete();
  // Level 1 is one of the first chapter's ten: 0 -> 0.1 over a second.
  EXPECT_EQ(panel->text_progressChapterReward->text, "1/10");
  EXPECT_LT(panel->slider_ChapterReward->value, 0.02f);
  Frames(62);
  EXPECT_NEAR(panel->slider_ChapterReward->value, 0.1f, 1e-4);
}

TEST_F(FirstHour, OneNumberingFromTheFirstLevelOn) {
  StartInFirstLevel();
  // A new profile starts at the catalogue's first level, shown as 1 everywhere.
  EXPECT_EQ(GM()->levelID, 0);
  EXPECT_EQ(app->FindAnyComponent<GamePanel>()->levelText->text, "LEVEL 1");
  WinLevel();
  Click(ButtonNode("LevelCompletedPanel", "Home"));
  ASSERT_EQ(Page(), "StartPage");
  EXPECT_EQ(app->FindAnyComponent<HUDStartPanel>()->_textLevel->text, "LEVEL 2");
  Click(ButtonNode("StartPanel", "Levels"));
  ASSERT_EQ(Page(), "LevelPage");
  Frames(2);
  // The list: "01" won with stars, "02" open and the one Play starts, "03" locked.
  std::map<std::string, LevelState> shown;
  for (LevelItem* item : app->FindAllComponents<LevelItem>()) {
    if (item->level.MissionID == MISSION_ID::CLASSIC && item->GetNode()->ActiveInHierarchy())
      shown[item->levelText->text] =
          MissionManager::Instance()->GetLevelState(item->level.ID, item->level.MissionID);
  }
  EXPECT_EQ(shown["01"], LevelState::IsThreeStar);
  EXPECT_EQ(shown["02"], LevelState::IsOpen);
  EXPECT_EQ(shown["03"], LevelState::IsLock);
  UIManager::Instance()->ShowPage("StartPage", true);
  Frames(1);
  Click(ButtonNode("StartPanel", "Play"));
  ASSERT_EQ(Page(), "GamePage");
  EXPECT_EQ(GM()->levelID, 1);
  EXPECT_EQ(app->FindAnyComponent<GamePanel>()->levelText->text, "LEVEL 2");

  // A profile stored by an earlier run keeps its place: the same level plays on the next start.
  Stop();
  Start();
  Frames(5);
  ASSERT_EQ(Page(), "StartPage");
  EXPECT_EQ(Data().UserProgress.currentLevel, 1);
  EXPECT_EQ(app->FindAnyComponent<HUDStartPanel>()->_textLevel->text, "LEVEL 2");
}

}  // namespace
