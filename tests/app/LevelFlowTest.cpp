// The level flow through the real start-up: a brand-new player lands in level 1, levels are won
// by tapping real pairs, the grade and the next level reach the profile, every level of a
// mission is played in order before the next mission, the clock running out leads to the revive
// page, and the session controller's rules (stars, time bonus, daily puzzle, revive, lives,
// pause).
#include <chrono>

#include "board/DebugOptions.h"
#include "core/DebugBuild.h"
#include "core/DebugPanelModel.h"
#include "engine/core/Clock.h"
#include "engine/core/FramePacer.h"
#include "engine/platform/Application.h"
#include "levels/MissionManager.h"
#include "profile/DateTime.h"
#include "profile/GameDataMgr.h"
#include "session/SessionDebug.h"
#include "tests/app/GameFixture.h"
#include "ui/DialogMessage.h"
#include "ui/effects/AutoDespawnParticles.h"

namespace {

using gametest::DT;

// 0.3 s + 1.8 s of the board's win sequence, in frames at 60 per second.
constexpr int WIN_SEQUENCE_FRAMES = 126;

class LevelFlow : public gametest::GameRun {
 protected:
  // A fresh profile: start-up, then straight into level 1 of CLASSIC (ID 0, one pair).
  void StartInFirstLevel() {
    StartPastTheGuide();
    ASSERT_EQ(Page(), "GamePage");
  }
  // A fresh profile that has won its first level: in level 2 (ID 1, two pairs), as Play on
  // the home page starts it.
  void StartInSecondLevel() {
    StartInFirstLevel();
    WinLevel();
    Click(ButtonNode("LevelCompletedPanel", "Next"));
    ASSERT_EQ(Page(), "GamePage");
    ASSERT_EQ(GM()->levelID, 1);
  }
  // Clears the board and waits for the win sequence to hand the finish over (the rating
  // prompt that the fourth level brings is put off).
  void WinLevel() {
    ClearBoard();
    StepUntil([this] { return Page() == "LevelCompleted" || Page() == "UIRating"; },
              WIN_SEQUENCE_FRAMES + 10);
    if (Page() == "UIRating")
      Click(UIManager::Instance()->GetNode()->Find("RatingPanel/Frame/Main/Buttons/Later"));
    ASSERT_EQ(Page(), "LevelCompleted");
  }
};

TEST_F(LevelFlow, AFreshProfileGoesFromTheHomePageStraightIntoLevelOne) {
  std::vector<std::string> events;
  fake.analytics->onEvent = [&events](const std::string& name, const auto& data,
                                      ANALYTIC_MODULE module) {
    events.push_back(name + "/" + data.at("Success").template get<std::string>() + "/" +
                     std::to_string(static_cast<int>(module)));
  };
  gametest::StorePastTheGuide(dir);  // the catalogue's own first level (the guide is tested apart)
  Start();
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(Page(), "StartPage");  // current before the first level starts
  EXPECT_TRUE(Data().MetaData.IsFirstTimePlay);
  Frames(1);
  EXPECT_EQ(Page(), "GamePage");
  EXPECT_EQ(events, std::vector<std::string>{"Start Game!!!/Success/3"});  // to APPSFLYER
  EXPECT_FALSE(Data().MetaData.IsFirstTimePlay);
  EXPECT_FALSE(Stored().MetaData.IsFirstTimePlay);
  EXPECT_EQ(GM()->levelID, 0);  // shown as "LEVEL 1"
  EXPECT_EQ(GM()->timePlay, 30.f);
  EXPECT_EQ(Board()->cellItems.size(), 2u);
  EXPECT_TRUE(GM()->isPlay());
  // The next start keeps the player on the home page.
  Stop();
  Start();
  Frames(5);
  EXPECT_EQ(Page(), "StartPage");
}

TEST_F(LevelFlow, WinningByTapsGradesSavesAndPlaysEveryLevelOfAMissionInOrder) {
  StartInSecondLevel();
  engine::Node* time = UIManager::Instance()->GetNode()->Find("PlayPanel/Header/Time");
  ASSERT_NE(time, nullptr);
  GM()->timeCurrent = 39.5f;
  Frames(1);
  EXPECT_EQ(time->GetComponent<engine::Text>()->text, "00:39");

  // A pair leaves with the pooled star burst, which goes back to the pool when it is done.
  ASSERT_TRUE(TapAPair());
  const auto bursting = [this] {
    int n = 0;
    for (auto* fx : app->FindAllComponents<AutoDespawnParticles>()) n += fx->IsActiveAndEnabled();
    return n;
  };
  EXPECT_EQ(bursting(), 2);
  Frames(60);
  EXPECT_EQ(bursting(), 0);

  WinLevel();
  // Saved at once: the next level is 2, level 1 graded (nearly all the time left: 3 stars),
  // the score holds two pairs and the time bonus of a still board.
  UserData stored = Stored();
  EXPECT_EQ(stored.UserProgress.currentMission, MISSION_ID::CLASSIC);
  EXPECT_EQ(stored.UserProgress.currentLevel, 2);
  EXPECT_GT(stored.UserProgress.CurrentScore, 20 + 340);
  EXPECT_EQ(stored.UserProgress.HighScore, stored.UserProgress.CurrentScore);
  EXPECT_EQ(GM()->levelState, LevelState::IsThreeStar);
  EXPECT_EQ(MissionManager::Instance()->GetLevelState(1, MISSION_ID::CLASSIC),
            LevelState::IsThreeStar);
  EXPECT_EQ(MissionManager::Instance()->GetLevelState(2, MISSION_ID::CLASSIC), LevelState::IsOpen);
  EXPECT_FALSE(GM()->isPlay());
  // "WinPage" two seconds later; the next-level button is still there.
  EXPECT_EQ(StepUntil([this] { return Page() == "WinPage"; }, 200), 120);

  // The mission's last level is played, not passed over.
  Click(ButtonNode("LevelCompletedPanel", "Next"));
  ASSERT_EQ(Page(), "GamePage");
  EXPECT_EQ(GM()->currentLevel.MissionID, MISSION_ID::CLASSIC);
  EXPECT_EQ(GM()->levelID, 2);

  // Clearing it opens the next mission, whose first level comes next.
  WinLevel();
  EXPECT_EQ(MissionManager::Instance()->GetMissionState(MISSION_ID::EXTEND_01),
            MissionState::IsOpen);
  Click(ButtonNode("LevelCompletedPanel", "Next"));
  ASSERT_EQ(Page(), "GamePage");
  EXPECT_EQ(GM()->currentLevel.MissionID, MISSION_ID::EXTEND_01);
  EXPECT_EQ(GM()->levelID, 0);
  EXPECT_EQ(Data().UserProgress.currentMission, MISSION_ID::EXTEND_01);

  // After the catalogue's last level the game stays on it.
  WinLevel();
  Click(ButtonNode("LevelCompletedPanel", "Next"));
  ASSERT_EQ(Page(), "GamePage");
  EXPECT_EQ(GM()->currentLevel.MissionID, MISSION_ID::EXTEND_01);
  EXPECT_EQ(GM()->levelID, 0);
  EXPECT_EQ(Board()->cellItems.size(), 2u);

  // Next before the win page: the new level's game page stays; Home likewise stays home.
  WinLevel();
  Click(ButtonNode("LevelCompletedPanel", "Next"));
  ASSERT_EQ(Page(), "GamePage");
  Frames(180);
  EXPECT_EQ(Page(), "GamePage");
  WinLevel();
  Click(ButtonNode("LevelCompletedPanel", "Home"));
  ASSERT_EQ(Page(), "StartPage");
  Frames(180);
  EXPECT_EQ(Page(), "StartPage");
}

TEST_F(LevelFlow, TimeRunningOutOpensTheRevivePageAndGivingUpCostsALife) {
  StartInSecondLevel();
  ASSERT_TRUE(TapAPair());
  StepUntil([this] { return Page() == "UIContinue"; }, 41 * 60);
  ASSERT_EQ(Page(), "UIContinue");
  EXPECT_FALSE(GM()->isPlay());
  EXPECT_LE(GM()->timeCurrent, 0);
  // The board takes no taps now (and the revive page's backdrop covers it).
  ASSERT_FALSE(Board()->cellItems.empty());
  EXPECT_FALSE(Board()->Host().IsPlaying());

  // The give-up button shows once less than 3 s are left.
  engine::Node* noThanks = ButtonNode("ContinuePanel", "NoThanks");
  ASSERT_NE(noThanks, nullptr);
  EXPECT_FALSE(noThanks->ActiveSelf());
  Frames(119);
  EXPECT_FALSE(noThanks->ActiveSelf());
  Frames(2);
  EXPECT_TRUE(noThanks->ActiveSelf());
  // The countdown of 5 s ends on the home page with a life fewer.
  const int frames = StepUntil([this] { return Page() == "StartPage"; }, 6 * 60);
  EXPECT_NEAR((frames + 121) * DT, 5.0f, 0.1f);
  EXPECT_EQ(Data().MetaData.life(), 4);
  EXPECT_EQ(Stored().MetaData.life(), 4);
}

TEST_F(LevelFlow, ReviveAddsNinetySecondsToWhatIsLeftAndPlaysOn) {
  StartInFirstLevel();
  GM()->timeCurrent = 0.005f;
  Frames(1);  // the clock passes zero
  ASSERT_EQ(Page(), "UIContinue");
  const float left = GM()->timeCurrent;
  ASSERT_LT(left, 0);
  // A video watched to the end.
  Click(ButtonNode("ContinuePanel", "Revive"));
  EXPECT_EQ(Page(), "GamePage");
  EXPECT_TRUE(GM()->isPlay());
  EXPECT_NEAR(GM()->timeCurrent, left + 90 - DT, 1e-3);
  EXPECT_EQ(Data().MetaData.life(), 5);
  // A refused video changes nothing.
  GM()->timeCurrent = 0.005f;
  Frames(1);
  fake.ads->reward = [](auto done) { done(false, -1); };
  Click(ButtonNode("ContinuePanel", "Revive"));
  EXPECT_EQ(Page(), "UIContinue");
  EXPECT_FALSE(GM()->isPlay());
}

struct FinishCase {
  const char* name;
  float timePlay, timeCurrent;
  MoveMode mode;
  LevelState grade;
  int64_t bonus;
};
void PrintTo(const FinishCase& c, std::ostream* os) {
  *os << c.name;
}

class Finish : public LevelFlow, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(Finish, GradeAndTimeBonusFollowTheTimeLeft) {
  StartInFirstLevel();
  const FinishCase& c = GetParam();
  GM()->timePlay = c.timePlay;
  GM()->timeCurrent = c.timeCurrent;
  GM()->moveMode = c.mode;
  const int64_t before = GameDataMgr::CurrentScore();
  GM()->LevelFinish();
  EXPECT_EQ(GM()->levelState, c.grade);
  EXPECT_EQ(GameDataMgr::CurrentScore() - before, c.bonus);
  EXPECT_EQ(GM()->scoreTotal, GameDataMgr::CurrentScore());
  EXPECT_EQ(Page(), "LevelCompleted");
}

INSTANTIATE_TEST_SUITE_P(
    , Finish,
    ::testing::Values(
        FinishCase{"ThirtyPercent", 100, 30, MoveMode::Idle, LevelState::IsThreeStar, 300},
        FinishCase{"ExactlyTwentyPercent", 100, 20, MoveMode::Idle, LevelState::IsTwoStar, 200},
        FinishCase{"NothingLeft", 100, 0, MoveMode::Idle, LevelState::IsOneStar, 0},
        FinishCase{"StillBoard", 100, 12.34f, MoveMode::Idle, LevelState::IsOneStar, 123},
        FinishCase{"MovingBoard", 100, 12.34f, MoveMode::Left, LevelState::IsOneStar, 185},
        FinishCase{"BonusTimePastTheLimit", 30, 60, MoveMode::Idle, LevelState::IsThreeStar, 600}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelFlow, TheClockStopsWhenTheBoardIsClearedSoALateClearStillWins) {
  StartInFirstLevel();
  // The last pair goes with a second on the clock: the win sequence that follows (2.1 s) must
  // not run it out, and the grade is that of the time left at the clear.
  while (Board()->cellItems.size() > 2) {
    ASSERT_TRUE(TapAPair());
    Frames(30);
  }
  GM()->timeCurrent = 1.0f;
  ASSERT_TRUE(TapAPair());
  const float atClear = GM()->timeCurrent;
  StepUntil([this] { return Page() == "LevelCompleted" || Page() == "UIContinue"; },
            WIN_SEQUENCE_FRAMES + 10);
  EXPECT_EQ(Page(), "LevelCompleted");
  EXPECT_FLOAT_EQ(GM()->timeCurrent, atClear);
  EXPECT_EQ(GM()->levelState, LevelState::IsOneStar);
}

TEST_F(LevelFlow, ADailyPuzzleChangesNeitherProgressNorScore) {
  StartInFirstLevel();
  ASSERT_TRUE(TapAPair());
  Frames(30);
  const int64_t score = GameDataMgr::CurrentScore();
  ASSERT_EQ(score, 10);
  using namespace std::chrono;
  const DateTime date = DateTime::FromTimePoint(sys_days{year{2026} / 5 / 2} + hours{12});
  const LevelState before =
      MissionManager::Instance()->GetLevelState(ToLocalDate(date).day, MISSION_ID::CLASSIC);
  int events = 0;
  fake.analytics->onEvent = [&events](const std::string&, const auto&, ANALYTIC_MODULE) {
    ++events;
  };
  GM()->StartGameDailyPuzzle(date);
  EXPECT_EQ(events, 0);  // a daily puzzle sends no start event
  EXPECT_TRUE(GM()->isDailyPuzzle);
  EXPECT_EQ(GM()->levelID, ToLocalDate(date).day);
  EXPECT_EQ(GM()->scoreTotal, score);
  ClearBoard();
  StepUntil([this] { return Page() == "LevelCompleted"; }, WIN_SEQUENCE_FRAMES + 10);
  ASSERT_EQ(Page(), "LevelCompleted");
  // Pairs in a daily puzzle post scores like any board; the finish adds no bonus and does not
  // move the player on.
  EXPECT_EQ(Data().UserProgress.currentLevel, 0);
  EXPECT_EQ(GM()->scoreTotal, GameDataMgr::CurrentScore());
  EXPECT_EQ(MissionManager::Instance()->GetLevelState(ToLocalDate(date).day, MISSION_ID::CLASSIC),
            before);
  Frames(200);
  EXPECT_EQ(Page(), "LevelCompleted");  // no win sequence either
}

TEST_F(LevelFlow, TheLivesClockCreditsWholeIntervals) {
  using namespace std::chrono;
  engine::ScopedFakeClock clock(sys_days{year{2026} / 6 / 1} + hours{9});
  StartInFirstLevel();
  MetaData& meta = Data().MetaData;
  // Three lives, 61 minutes: five (3 + 2).
  meta._curlife = 3;
  meta.timeLifeChange_JsonFormat = ToDateTimeText(DateTime::UtcNow().AddMinutes(-61));
  Frames(1);
  EXPECT_EQ(meta.life(), 5);
  EXPECT_EQ(GM()->amountOfIntervalsPassed(), 2);
  // One life, 31 minutes: two, and the stamp moves to now.
  meta._curlife = 1;
  meta.timeLifeChange_JsonFormat = ToDateTimeText(DateTime::UtcNow().AddMinutes(-31));
  Frames(1);
  EXPECT_EQ(meta.life(), 2);
  EXPECT_EQ(meta.timeLifeChange_JsonFormat, ToDateTimeText(DateTime::UtcNow()));
  EXPECT_EQ(GM()->amountOfIntervalsPassed(), 1);
}

TEST_F(LevelFlow, PauseShowsThePausePageWhetherOrNotTheInterstitialIsAllowed) {
  StartInFirstLevel();
  std::vector<FLOW_ADS> asked;
  fake.ads->allowInterstitial = [&asked](FLOW_ADS from) {
    asked.push_back(from);
    return false;
  };
  Click(UIManager::Instance()->GetNode()->Find("PlayPanel/Header/Pause"));
  EXPECT_EQ(asked, std::vector<FLOW_ADS>{FLOW_ADS::INTER_PAUSE_GAME});
  EXPECT_EQ(Page(), "PausePage");
  EXPECT_FALSE(GM()->isPlay());
  const float left = GM()->timeCurrent;
  Frames(60);
  EXPECT_EQ(GM()->timeCurrent, left);  // the clock stands
  Click(ButtonNode("PausePanel", "Resume"));
  EXPECT_EQ(Page(), "GamePage");
  EXPECT_TRUE(GM()->isPlay());

  // Allowed: the page waits for the advertisement to report back.
  std::function<void(bool)> report;
  fake.ads->allowInterstitial = [](FLOW_ADS) { return true; };
  fake.ads->interstitial = [&report](std::function<void(bool)> done) { report = done; };
  GM()->PauseGame(true);
  EXPECT_EQ(Page(), "GamePage");
  ASSERT_TRUE(report);
  report(false);
  EXPECT_EQ(Page(), "PausePage");
  EXPECT_FALSE(GM()->isPlay());
  // How to play and back.
  fake.ads->allowInterstitial = [](FLOW_ADS) { return false; };
  Click(ButtonNode("PausePanel", "HowToPlay"));
  EXPECT_EQ(Page(), "HowToPlayPage");
  Click(ButtonNode("HowToPlayPanel", "Back"));
  EXPECT_EQ(Page(), "PausePage");
  // Quitting the level asks first; keep playing goes back to the level.
  Click(ButtonNode("PausePanel", "Home"));
  EXPECT_EQ(Page(), "UIQuit");
  Click(ButtonNode("QuitPanel", "Continue"));
  EXPECT_EQ(Page(), "GamePage");
  EXPECT_TRUE(GM()->isPlay());
  EXPECT_EQ(Data().MetaData.life(), 5);
  // Quitting costs a life and goes home.
  GM()->PauseGame(false);
  Click(ButtonNode("PausePanel", "Home"));
  Click(ButtonNode("QuitPanel", "Quit"));
  Frames(1);
  EXPECT_EQ(Page(), "StartPage");
  EXPECT_FALSE(GM()->isPlay());
  EXPECT_EQ(Data().MetaData.life(), 4);
  EXPECT_EQ(Stored().MetaData.life(), 4);
}

TEST_F(LevelFlow, LosingFocusPausesTheLevel) {
  StartInFirstLevel();
  const float left = GM()->timeCurrent;
  engine::Application::SetFocus(false);
  EXPECT_EQ(Page(), "PausePage");
  EXPECT_FALSE(GM()->isPlay());
  Frames(120);
  EXPECT_FLOAT_EQ(GM()->timeCurrent, left);
  EXPECT_FALSE(Board()->Host().IsPlaying());  // tiles take no taps
  // Focus back: still paused until the player resumes.
  engine::Application::SetFocus(true);
  Frames(10);
  EXPECT_EQ(Page(), "PausePage");
  Click(ButtonNode("PausePanel", "Resume"));
  Frames(59);
  EXPECT_NEAR(GM()->timeCurrent, left - 1.0f, 1e-3f);
  // Losing focus between levels changes nothing.
  GM()->StopPlay();
  UIManager::Instance()->ShowPage("StartPage");
  engine::Application::SetFocus(false);
  EXPECT_EQ(Page(), "StartPage");
  engine::Application::SetFocus(true);
}

// The real-time loop on a fake clock, stopped for a minute (SIGSTOP ... SIGCONT).
TEST_F(LevelFlow, AMinuteStoppedCostsTheLevelClockAtMostAThirdOfASecond) {
  StartInFirstLevel();
  double now = 0;
  engine::FramePacer pacer(
      1 / 60.0, [&] { return now; }, [&](double s) { now += s; });
  auto frame = [&] {
    app->Step(static_cast<float>(pacer.BeginFrame()));
    now += 0.002;  // the frame's work
    pacer.EndFrame();
  };
  for (int i = 0; i < 60; ++i) frame();
  const float before = GM()->timeCurrent;
  now += 60.0;
  frame();
  EXPECT_GE(GM()->timeCurrent, before - 1.0f / 3.0f - 1e-4f);
  EXPECT_EQ(Page(), "GamePage");
  // And the frames after it come at the usual pace, one every 1/60 s.
  const double resumed = now;
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_NEAR(now - resumed, 30 / 60.0, 1 / 60.0);
}

TEST_F(LevelFlow, BoosterButtonsUseTheProfilesBoostersAndShowWhatIsLeft) {
  StartInFirstLevel();
  engine::Node* bar = UIManager::Instance()->GetNode()->Find("PlayPanel/Boosters");
  ASSERT_NE(bar, nullptr);
  // Each button's badge shows how many are held.
  const auto label = [bar](const char* name) {
    return bar->Find(std::string(name) + "/Count")->GetComponent<engine::Text>()->text;
  };
  EXPECT_EQ(label("Hint"), "2");  // a new profile holds two of each
  Click(bar->Find("Hint"));
  EXPECT_EQ(GameDataMgr::BoosterSearch(), 1);
  EXPECT_EQ(label("Hint"), "1");
  int highlighted = 0;
  for (const CellItem* tile : Board()->cellItems) highlighted += tile->isHighlightByHint ? 1 : 0;
  EXPECT_EQ(highlighted, 2);
  Click(bar->Find("Shuffle"));
  EXPECT_EQ(GameDataMgr::BoosterShuffle(), 1);
  EXPECT_EQ(label("Shuffle"), "1");
  // Once the clock has run out the buttons do nothing.
  GM()->timeCurrent = 0.005f;
  Frames(1);
  ASSERT_EQ(Page(), "UIContinue");
  GM()->LevelFailed(true);
  UIManager::Instance()->ShowPage("GamePage");  // the bar in reach, the clock still stopped
  Click(bar->Find("Rocket"));
  EXPECT_EQ(GameDataMgr::BoosterRocket(), 2);
  EXPECT_FALSE(GM()->isPlay());
}

TEST_F(LevelFlow, PlayWithoutLivesOpensTheLivesPage) {
  StartInFirstLevel();
  GM()->StopPlay();
  UIManager::Instance()->ShowPage("StartPage");
  Data().MetaData._curlife = 0;
  Data().MetaData.timeLifeChange_JsonFormat = ToDateTimeText(DateTime::UtcNow());
  Frames(1);
  Click(ButtonNode("StartPanel", "Play"));
  EXPECT_EQ(Page(), "UIMoreLives");
  Click(ButtonNode("MoreLivesPanel", "Close"));
  EXPECT_EQ(Page(), "StartPage");
}

TEST_F(LevelFlow, FailSequenceAndReplayFromTheLastCheckpoint) {
  StartInSecondLevel();
  const int64_t before = GM()->scoreTotal;  // carried from the first level
  ASSERT_TRUE(TapAPair());
  Frames(30);
  GM()->StopPlay();
  GM()->DoLevelFail(true);
  Frames(1);
  EXPECT_EQ(Page(), "LevelFailed");
  auto* score =
      UIManager::Instance()->GetNode()->Find("LevelFailedPanel/Frame/Scores/ScoreLine/Score");
  ASSERT_NE(score, nullptr);
  EXPECT_EQ(score->GetComponent<engine::Text>()->text, std::to_string(before + 10));
  // A failed level sets no record.
  EXPECT_FALSE(
      UIManager::Instance()->GetNode()->Find("LevelFailedPanel/Frame/HighScore")->ActiveSelf());
  Click(ButtonNode("LevelFailedPanel", "Retry"));
  DialogMessage* dialog = DialogMessage::Instance();
  ASSERT_TRUE(dialog->IsOpen());
  EXPECT_EQ(dialog->tileText->text, "Replay");
  EXPECT_EQ(dialog->messageText->text, "Play this level again from the start");
  dialog->OnPressOkButton();
  EXPECT_EQ(Page(), "GamePage");
  EXPECT_EQ(GM()->scoreTotal, before + 10);
  EXPECT_EQ(Board()->cellItems.size(), 4u);
}

TEST_F(LevelFlow, NextLevelWithAdsGivesThirtySecondsAfterAWatchedVideo) {
  StartInFirstLevel();
  WinLevel();
  // A refused video leaves the player where they are.
  fake.ads->reward = [](auto done) { done(false, -1); };
  GM()->NextLevelWithAds();
  DialogMessage* dialog = DialogMessage::Instance();
  EXPECT_FALSE(dialog->IsOpen());
  EXPECT_EQ(Page(), "LevelCompleted");
  // A watched one: the dialog, and its OK starts the next level with 30 s more.
  fake.ads->reward = [](auto done) { done(true, 100); };
  GM()->NextLevelWithAds();
  ASSERT_TRUE(dialog->IsOpen());
  EXPECT_EQ(dialog->tileText->text, "Congratulation");
  EXPECT_EQ(dialog->messageText->text, "You got more 30s");
  EXPECT_EQ(Page(), "LevelCompleted");
  dialog->OnPressOkButton();
  EXPECT_EQ(Page(), "GamePage");
  EXPECT_EQ(GM()->levelID, 1);
  EXPECT_EQ(GM()->timeCurrent, GM()->timePlay + 30);
}

TEST_F(LevelFlow, DebugKeysInDebugBuilds) {
  if (!kDebugBuild) GTEST_SKIP() << "a release build has no debug keys";
  StartInFirstLevel();
  const auto press = [this](engine::Key key) {
    engine::Input::QueueKeyDown(key);
    app->Step(DT);
    engine::Input::QueueKeyUp(key);
    app->Step(DT);
  };
  // A bare Space is the keyboard's tap (it presses what has the focus): no debug action.
  press(engine::Key::Space);
  EXPECT_EQ(Data().MetaData.life(), 5);
  engine::Input::QueueKeyDown(engine::Key::LeftShift);
  press(engine::Key::Space);
  engine::Input::QueueKeyUp(engine::Key::LeftShift);
  EXPECT_EQ(Data().MetaData.life(), 4);
  for (int sticker : {37, 38, 39, 40}) {
    ASSERT_NE(GM()->GetStickerDataWithId(sticker), nullptr) << sticker;
    EXPECT_EQ(GM()->GetStickerDataWithId(sticker)->number, 1);
  }
  // Z starts an infinite-lives period now; with no end stored, the next lives check ends it.
  ASSERT_TRUE(Data().MetaData.timeStartInfinityLife_JsonFormat.empty());
  press(engine::Key::Z);
  EXPECT_FALSE(Data().MetaData.timeStartInfinityLife_JsonFormat.empty());
  press(engine::Key::L);
  EXPECT_TRUE(Board()->cellItems.empty());
  StepUntil([this] { return Page() == "LevelCompleted"; }, WIN_SEQUENCE_FRAMES + 10);
  EXPECT_EQ(Page(), "LevelCompleted");
}

TEST_F(LevelFlow, DebugPanelEntriesGoThroughTheSessionController) {
  StartInFirstLevel();
  DebugPanelModel panel;
  DebugOptions& options = DebugOptions::CreateCurrent();
  AddSessionDebugEntries(panel, options);
  const auto run = [&panel](const std::string& name) {
    for (const DebugEntry& entry : panel.Entries()) {
      if (entry.name == name) return entry.invoke();
    }
    ADD_FAILURE() << "no entry " << name;
  };
  run("AddBooster");
  EXPECT_EQ(GameDataMgr::BoosterSearch(), 3);
  EXPECT_EQ(GameDataMgr::BoosterShuffle(), 3);
  EXPECT_EQ(GameDataMgr::BoosterRocket(), 3);
  options.Level(2);
  run("JumpToLevel");
  EXPECT_EQ(Page(), "GamePage");
  EXPECT_EQ(GM()->levelID, 2);
  run("LoseLevel");
  Frames(1);
  EXPECT_EQ(Page(), "UIContinue");
  GM()->DoRevive(30);
  UIManager::Instance()->ShowPage("GamePage");
  run("WinLevel");
  EXPECT_TRUE(Board()->cellItems.empty());
  StepUntil([this] { return Page() == "LevelCompleted"; }, WIN_SEQUENCE_FRAMES + 10);
  EXPECT_EQ(Page(), "LevelCompleted");
  DebugOptions::DestroyCurrent();
}

}  // namespace
