// The screens as a player meets them, through the real start-up and taps: the grade on the
// level-complete screen, chapter and theme progress, the triple-coins offer, the rating prompt,
// leaving a level, the lives and coins displays and pages, settings, boosters without stock,
// and a screenshot of every page reached through the flow.
#include <set>

#include "app/AdsDebug.h"
#include "app/PlayScene.h"
#include "board/BoosterWallet.h"
#include "board/CellItem.h"
#include "board/LineConnect.h"
#include "core/DebugPanelModel.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ClipAnimation.h"
#include "levels/GameConst.h"
#include "profile/DateTime.h"
#include "profile/GameDataMgr.h"
#include "profile/SaveGameHelper.h"
#include "screens/EndScreens.h"
#include "screens/GameScreens.h"
#include "screens/HomeScreens.h"
#include "screens/LivesScreens.h"
#include "tests/app/GameFixture.h"
#include "tests/support/PageShots.h"
#include "tests/support/PngSize.h"
#include "ui/effects/Switch.h"

namespace {

using gametest::DT;

// At 1/60 s a frame this is 2.1 s. WinLevel allows ten frames more for the page to change, while
// the win effect has to show within the bare count.
constexpr int WIN_SEQUENCE_FRAMES = 126;

// The helpers below all work on the running app, so a test starts it first, usually through
// StartInFirstLevel. An ASSERT that fails inside a helper ends that helper and marks the test
// failed, but the test body itself carries on.
class Screens : public gametest::GameRun {
 protected:
  // Starting past the guide matters for the clock: a guided first level holds it until a pair is
  // made, and the tests that run the time out in one frame would then wait in vain.
  void StartInFirstLevel() {
    StartPastTheGuide();
    ASSERT_EQ(Page(), "GamePage");
  }
  // StepUntil can also stop because its frames ran out, so the page is checked once more
  // afterwards.
  void WinLevel() {
    ClearBoard();
    StepUntil([this] { return Page() == "LevelCompleted"; }, WIN_SEQUENCE_FRAMES + 10);
    ASSERT_EQ(Page(), "LevelCompleted");
  }
  // Searches by type, for pages whose component the test drives directly. Where the place on
  // screen matters, as for the coins in the play header, the tests go through Node and a path
  // instead.
  template <typename T>
  T* Find() const {
    return app->FindAnyComponent<T>();
  }
  // Paths start below the UI manager's own node, so the first part is a panel, as in
  // "StartPanel/Frame/Play".
  engine::Node* Node(const std::string& path) const {
    return UIManager::Instance()->GetNode()->Find(path);
  }
  std::string TextAt(const std::string& path) const {
    engine::Node* n = Node(path);
    auto* t = n ? n->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : std::string("<none>");
  }
  bool Shown(const std::string& path) const {
    engine::Node* n = Node(path);
    return n && n->ActiveInHierarchy();
  }
  // The three stars of the complete screen: how many show the full star.
  int StarsShown() const {
    int on = 0;
    engine::Node* frame = Node("LevelCompletedPanel/Frame/Stars");
    for (size_t i = 0; i < frame->ChildCount(); ++i) {
      engine::Node* c = frame->Child(i);
      // The frame may hold nodes besides the stars, so children are picked by name.
      if (c->name != "Star") continue;
      // The grade is read from the picture's name, so a star counts from the moment it carries the
      // full sprite, even while it is still settling.
      if (c->GetComponent<engine::Image>()->sprite == "Images/UI/star") ++on;
    }
    return on;
  }
  // Saves the current frame as "flow-" plus the name and checks the size of the picture and that
  // it has content. The name also labels a failure, which helps in tests that take many shots.
  void Shot(const std::string& name) {
    const std::filesystem::path file = testsupport::SavePageShot(*app, "flow-" + name + ".png");
    ASSERT_FALSE(file.empty());
    auto png = engine::ReadFile(file);
    ASSERT_TRUE(png);
    EXPECT_EQ(testsupport::PngSize(*png), std::make_pair(1080u, 1920u)) << name;
    // Not blank: a real screen has far more than a few distinct bytes.
    std::set<unsigned char> distinct(png->begin(), png->end());
    // A byte has 256 values, so at least 201 of them must occur. PNG data is compressed, and a
    // plain picture shrinks to a short file that cannot reach this.
    EXPECT_GT(distinct.size(), 200u) << name;
  }
};

// [Section] Level complete ----------------------------------------------------------------------

struct StarCase {
  const char* name;
  float timeCurrent;  // of 100 s
  int stars;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const StarCase& c, std::ostream* os) {
  *os << c.name;
}
// Joins the started-app fixture with a parameter, so each case gets an app of its own.
class CompleteStars : public Screens, public ::testing::WithParamInterface<StarCase> {};

TEST_P(CompleteStars, TheCompleteScreenShowsTheGrade) {
  StartInFirstLevel();
  // With a total of 100 s the time left reads directly as a percentage: 30 is 30 percent.
  GM()->timePlay = 100;
  GM()->timeCurrent = GetParam().timeCurrent;
  // Finishing the level directly skips clearing the board and the win sequence, so the page is
  // there after a single frame and the star timing below counts from a known moment.
  GM()->LevelFinish();
  Frames(1);
  ASSERT_EQ(Page(), "LevelCompleted");
  EXPECT_EQ(StarsShown(), 0) << "the stars arrive one by one";
  // With the frame before, this makes 91 frames or about 1.52 s.
  Frames(90);  // the third star has arrived by 1.05 s and settled by 1.35 s
  EXPECT_EQ(StarsShown(), GetParam().stars);
}

// The cases sit on the values themselves: exactly 30 percent still earns three stars, exactly 20
// earns two, and a finish with no time left keeps one. The empty prefix is allowed, and the lambda
// makes the test names end in the case's name.
INSTANTIATE_TEST_SUITE_P(, CompleteStars,
                         ::testing::Values(StarCase{"ThirtyPercent", 30, 3},
                                           StarCase{"TwentyPercent", 20, 2},
                                           StarCase{"NoTimeLeft", 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Screens, ChapterProgressAndItsRewardAtLevelTwenty) {
  StartInFirstLevel();
  // Stops the level first, so that the clock cannot run out and change the page during the long
  // waits below.
  GM()->StopPlay();
  UIManager::Instance()->ShowPage("LevelCompleted");
  auto* panel = Find<LevelCompletePanel>();
  ASSERT_NE(panel, nullptr);
  // Level 7: 0.6 -> 0.7 over a second, 7/10, the buttons stay.
  panel->SetData(7);
  EXPECT_EQ(panel->text_progressChapterReward->text, "7/10");
  EXPECT_NEAR(panel->slider_ChapterReward->value, 0.6f, 1e-4);
  // 62 frames are 1.03 s, just past the one-second slide.
  Frames(62);
  EXPECT_NEAR(panel->slider_ChapterReward->value, 0.7f, 1e-4);
  EXPECT_TRUE(panel->buttonContinue->ActiveSelf());

  // Level 20 with a chapter row: 0.9 -> 1.0, 10/10, buttons hidden until the reward closes.
  ChapterRewardData row;
  // Ten levels make a chapter, so level 20 completes chapter 2, and level 30 further down looks
  // for chapter 3.
  row.chapterID = 2;
  // The accessor returns a reference, so the row goes into the table the game itself reads.
  GM()->chapterRewardDatas().push_back(row);
  int opened = 0;
  std::function<void()> close;
  // Takes the place of opening the real reward page: it counts the calls and keeps the close
  // callback, so the test decides when the reward ends.
  Complete()->OpenChapterReward = [&](int level, std::function<void()> onClose) {
    EXPECT_EQ(level, 20);
    ++opened;
    close = onClose;
    return true;
  };
  panel->SetData(20);
  EXPECT_EQ(panel->text_progressChapterReward->text, "10/10");
  EXPECT_NEAR(panel->slider_ChapterReward->value, 0.9f, 1e-4);
  // The buttons go at once, before the slider has moved, so the player cannot leave while the
  // reward is still to come.
  EXPECT_FALSE(panel->buttonContinue->ActiveSelf());
  EXPECT_FALSE(panel->buttonHome->ActiveSelf());
  // 119 frames are 1.98 s and the two after them make 2.02 s, which pins the opening of the reward
  // at two seconds from both sides.
  Frames(119);
  EXPECT_EQ(opened, 0);
  Frames(2);
  EXPECT_EQ(opened, 1);
  EXPECT_NEAR(panel->slider_ChapterReward->value, 1.0f, 1e-4);
  ASSERT_TRUE(close);
  // Closing is what brings the buttons back; without this call the page would have no way on.
  close();
  EXPECT_TRUE(panel->buttonContinue->ActiveSelf());
  EXPECT_TRUE(panel->buttonHome->ActiveSelf());

  // Level 30 has no chapter row: no pop-up, a warning, the buttons stay usable.
  {
    // The capture lives just for this block. The warning is expected from SetData itself, with no
    // frame in between.
    engine::LogCapture log;
    panel->SetData(30);
    EXPECT_TRUE(log.Contains("LevelCompletePanel: no chapter reward for chapter 3"));
  }
  EXPECT_TRUE(panel->buttonContinue->ActiveSelf());
  // 2.5 s is longer than the two seconds level 20 needed, so a late pop-up would have been counted
  // by now.
  Frames(150);
  EXPECT_EQ(opened, 1);
}

TEST_F(Screens, ThemeProgressCountsToTheNextThemeLevelAndHidesPastTheLast) {
  StartInFirstLevel();
  GM()->StopPlay();
  auto& table = GM()->levelUpDatas();
  // The first value of a row is its level, and both rows carry a theme in the last value, which is
  // why 5 and 12 end up in listlevelUnlockBackground.
  table = {LevelUpData{5, 0, 0, 0, 1}, LevelUpData{12, 0, 0, 0, 2}};
  Board()->miniBackground = {"Images/UI/tile", "Images/UI/tile", "Images/UI/tile"};
  UIManager::Instance()->ShowPage("LevelCompleted");
  auto* panel = Find<LevelCompletePanel>();
  // Level 9 is 4 levels past theme level 5, and the next theme level, 12, is 7 past it: 4/7. The
  // slider starts at 3/7, the share of level 8, and moves up within a second.
  panel->SetData(9);
  EXPECT_EQ(panel->text_themeReward->text, "4/7");
  EXPECT_NEAR(panel->slider_BackgroundThemeReward->value, 3 / 7.f, 1e-4);
  Frames(62);
  EXPECT_NEAR(panel->slider_BackgroundThemeReward->value, 4 / 7.f, 1e-4);
  EXPECT_TRUE(panel->slider_BackgroundThemeReward->GetNode()->ActiveSelf());
  EXPECT_EQ(panel->listlevelUnlockBackground, (std::vector<int32_t>{5, 12}));
  // Past the last theme level the slider goes.
  panel->SetData(13);
  EXPECT_FALSE(panel->slider_BackgroundThemeReward->GetNode()->ActiveSelf());
}

TEST_F(Screens, TripleCoinsOnlyForALevelWithCoinsAndOncePerFiveMinutes) {
  StartInFirstLevel();
  GM()->StopPlay();
  GM()->currentLevel.ID = 5;
  // The second value of the row is the level's coins, 40 for level 5. Level 6 has no row.
  GM()->levelUpDatas() = {LevelUpData{5, 40, 0, 0, 0}};
  UIManager::Instance()->ShowPage("LevelCompleted");
  auto* panel = Find<LevelCompletePanel>();
  MetaData& meta = Data().MetaData;
  meta.coin(0);
  // SetData pays the 40 coins, so the balance starts from 0 to make the sum easy to follow.
  panel->SetData(5);
  Frames(1);
  EXPECT_EQ(meta.coin(), 40);
  EXPECT_EQ(panel->coinBonus, 40);
  ASSERT_TRUE(panel->ButtonX3->ActiveSelf());
  ASSERT_TRUE(panel->activeButtonX3->ActiveSelf());
  // The click adds twice the bonus to the coins already paid: 40 + 2 * 40 = 120, three times 40 in
  // all.
  Click(panel->activeButtonX3);
  EXPECT_EQ(meta.coin(), 120);
  // The balance is right at once, but the text on the page is read after 2.5 s, when its counting
  // has come to rest.
  Frames(150);
  EXPECT_EQ(panel->coinText->text, "120");
  EXPECT_FALSE(panel->activeButtonX3->ActiveSelf());  // cooling down
  EXPECT_FALSE(panel->timeRemaining->text.empty());

  // A level without coins does not offer to triple the last level's.
  meta.timeWatchX3Coin_JsonFormat.clear();
  // The stored watch time was cleared just before, so the cooldown cannot be what hides the button
  // here; the missing coin row is.
  panel->SetData(6);
  Frames(1);
  EXPECT_EQ(panel->coinBonus, 0);
  EXPECT_FALSE(panel->ButtonX3->ActiveSelf());
  // Calls the handler past the hidden button: it has to refuse by itself and leave the 120 coins
  // alone.
  panel->OnButtonX3Coin();
  EXPECT_EQ(meta.coin(), 120);
}

// One state of the profile's counters and whether the prompt should open for it. ratedCount goes
// up to 2 in the cases, standing for how often the player chose to be asked later.
struct RatingCase {
  const char* name;
  bool rated;
  int ratedCount, complete, login, daily;
  bool asks;
};
void PrintTo(const RatingCase& c, std::ostream* os) {
  *os << c.name;
}
// The rule is a static function of the profile alone, so these cases need no running game.
class RatingRule : public ::testing::TestWithParam<RatingCase> {};

TEST_P(RatingRule, AsksWhenTheCountersSaySo) {
  const RatingCase& c = GetParam();
  UserData data;
  data.IsRated = c.rated;
  data.ratedCount = c.ratedCount;
  data.completeGameCount = c.complete;
  data.loginCount = c.login;
  data.dailyGameCount = c.daily;
  EXPECT_EQ(LevelCompletePanel::ShouldAskRating(data), c.asks);
}

// Never asked before, the prompt waits for the fourth completed level: 3 says no, 4 says yes.
// After one "later" nine completed levels do not suffice on the first login, but a second login
// with four games that day does. A second "later" or a rating given ends it, even with counters
// that would otherwise ask.
INSTANTIATE_TEST_SUITE_P(, RatingRule,
                         ::testing::Values(RatingCase{"ThirdLevel", false, 0, 3, 1, 3, false},
                                           RatingCase{"FourthLevel", false, 0, 4, 1, 4, true},
                                           RatingCase{"AlreadyRated", true, 0, 9, 2, 4, false},
                                           RatingCase{"LaterOnce", false, 1, 9, 1, 9, false},
                                           RatingCase{"LaterOnceSecondDayFourthGame", false, 1, 9,
                                                      2, 4, true},
                                           RatingCase{"LaterTwice", false, 2, 9, 2, 4, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Screens, TheRatingPromptOpensOnTheFourthLevelAndLaterStopsIt) {
  StartInFirstLevel();
  // LevelFinish counts the level it ends, so 3 becomes 4 and the prompt is due.
  Data().completeGameCount = 3;
  GM()->LevelFinish();
  Frames(1);
  EXPECT_EQ(Page(), "UIRating");
  auto* rating = Find<UIRating>();
  // Sending is blocked until a star has been chosen.
  EXPECT_FALSE(rating->onRateBtn->interactable);
  // Index 3 is the fourth star. The choice fills the stars up to it and leaves index 4 empty.
  Click(rating->arrStar[3]->GetNode());
  EXPECT_TRUE(rating->onRateBtn->interactable);
  EXPECT_EQ(rating->arrStar[3]->sprite, "Images/UI/star");
  EXPECT_EQ(rating->arrStar[4]->sprite, "Images/UI/star_empty");
  // Four stars: thanks, and never again.
  Click(rating->onRateBtn->GetNode());
  EXPECT_TRUE(Data().IsRated);
  EXPECT_TRUE(rating->thanksPanel->ActiveSelf());
  Click(rating->thanksPanel->Find("Okay"));
  EXPECT_EQ(Page(), "LevelCompleted");
  // IsRated is set now, which rules the prompt out whatever the counters reach.
  EXPECT_FALSE(LevelCompletePanel::ShouldAskRating(Data()));
}

// [Section] Leaving a level ---------------------------------------------------------------------

TEST_F(Screens, GivingUpOnTheReviveScreenCostsALifeUnlessLivesAreInfinite) {
  StartInFirstLevel();
  // 0.005 s is less than one frame of about 0.0167 s, so the very next frame runs the clock out.
  GM()->timeCurrent = 0.005f;
  Frames(1);
  ASSERT_EQ(Page(), "UIContinue");
  // 121 frames are 2.02 s.
  Frames(121);  // the give-up button shows after 2 s
  Click(ButtonNode("ContinuePanel", "NoThanks"));
  EXPECT_EQ(Page(), "UIAreYouSure");
  Click(ButtonNode("AreYouSurePanel", "Quit"));
  Frames(1);
  EXPECT_EQ(Page(), "LevelFailed");
  // Read from the saved profile rather than from memory: the life lost, 5 to 4, has to be written
  // by the time the failed page shows.
  EXPECT_EQ(Stored().MetaData.life(), 4);
  EXPECT_FALSE(GM()->isPlay());

  // Try again from the confirmation: a life, then the level again.
  Click(ButtonNode("LevelFailedPanel", "Home"));
  EXPECT_EQ(Page(), "StartPage");
  Click(Node("StartPanel/Frame/Play"));
  ASSERT_EQ(Page(), "GamePage");
  MetaData& meta = Data().MetaData;
  meta.IsInfinityLife = true;
  // The infinite period is kept as start and end texts beside the flag, so all three are set.
  // Thirty minutes reach well past the end of the test.
  meta.timeStartInfinityLife_JsonFormat = ToDateTimeText(DateTime::UtcNow());
  meta.timeEndInfinityLife_JsonFormat = ToDateTimeText(DateTime::UtcNow().AddMinutes(30));
  GM()->timeCurrent = 0.005f;
  Frames(1);
  Frames(121);
  Click(ButtonNode("ContinuePanel", "NoThanks"));
  Click(ButtonNode("AreYouSurePanel", "Restart"));
  EXPECT_EQ(Page(), "GamePage");
  // The 4 is what the first give-up left; a life taken here would make it 3.
  EXPECT_EQ(Data().MetaData.life(), 4);  // infinite lives: none taken
}

TEST_F(Screens, TheReviveCountdownHoldsWhileItsVideoPlays) {
  StartInFirstLevel();
  std::function<void(bool, float)> report;
  // Keeps the callback instead of answering it, so the video lasts until the test calls report.
  fake.ads->reward = [&report](auto done) { report = done; };
  GM()->timeCurrent = 0.005f;
  Frames(1);
  ASSERT_EQ(Page(), "UIContinue");
  Click(ButtonNode("ContinuePanel", "Revive"));
  ASSERT_TRUE(report);
  // These 480 frames are 8 s.
  Frames(8 * 60);  // longer than the countdown
  EXPECT_EQ(Page(), "UIContinue");
  EXPECT_EQ(Data().MetaData.life(), 5);
  report(true, 100);
  EXPECT_EQ(Page(), "GamePage");
  EXPECT_TRUE(GM()->isPlay());
  // The clock had run out before, so more than 80 s can only come from the revive. A bound rather
  // than an exact figure leaves room for frames already played.
  EXPECT_GT(GM()->timeCurrent, 80);
}

TEST_F(Screens, RestartWithoutLivesLeadsToTheOutOfLivesPage) {
  StartInFirstLevel();
  // Sets the field directly to leave a single life, which the restart below uses up.
  Data().MetaData._curlife = 1;
  // Waiting for a new life counts from this moment, so none comes back on its own during the test.
  Data().MetaData.timeLifeChange_JsonFormat = ToDateTimeText(DateTime::UtcNow());
  GM()->timeCurrent = 0.005f;
  // One frame to run the clock out, then the 121 that bring up the give-up button.
  Frames(122);
  Click(ButtonNode("ContinuePanel", "NoThanks"));
  Click(ButtonNode("AreYouSurePanel", "Restart"));
  EXPECT_EQ(Page(), "UIOutOfLives");
  // The coins arrive just now, so the page was reached without the means to refill, and 200 is
  // exactly the price.
  Data().MetaData.coin(200);
  Frames(1);
  Click(ButtonNode("OutOfLivesPanel", "Refill"));
  EXPECT_EQ(Page(), "GamePage");  // the retry asked for, already paid
  // Five and not four: the retry must not take a second life after the refill.
  EXPECT_EQ(Data().MetaData.life(), 5);
  EXPECT_EQ(Data().MetaData.coin(), 0);
}

// [Section] Lives and coins ---------------------------------------------------------------------

TEST_F(Screens, RefillWithTwoHundredCoinsAndNotWithOneHundredNinetyNine) {
  StartInFirstLevel();
  GM()->StopPlay();
  MetaData& meta = Data().MetaData;
  meta._curlife = 0;
  meta.timeLifeChange_JsonFormat = ToDateTimeText(DateTime::UtcNow());
  // One coin below the price of 200, to test the boundary from both sides.
  meta.coin(199);
  UIManager::Instance()->ShowPage("StartPage");
  Frames(1);
  // With no lives left, Play leads to the lives page instead of into a level.
  Click(Node("StartPanel/Frame/Play"));
  ASSERT_EQ(Page(), "UIMoreLives");
  Frames(1);
  engine::Node* refill = ButtonNode("MoreLivesPanel", "Refill");
  EXPECT_FALSE(refill->GetComponent<engine::Button>()->interactable);
  // The disabled button is bypassed, so this shows that the handler checks the coins on its own.
  Find<UIMoreLives>()->ButtonRefill();
  EXPECT_EQ(meta.coin(), 199);
  EXPECT_EQ(meta.life(), 0);
  EXPECT_EQ(Page(), "UIMoreLives");
  meta.coin(200);
  // The button follows the balance on the next frame; a click before that would still meet it
  // disabled.
  Frames(1);
  Click(refill);
  EXPECT_EQ(Page(), "StartPage");
  EXPECT_EQ(meta.coin(), 0);
  EXPECT_EQ(meta.life(), 5);
  EXPECT_EQ(Stored().MetaData.life(), 5);
}

TEST_F(Screens, TheLivesDisplayReadsFullAtFiveAndOffersMoreBelow) {
  StartInFirstLevel();
  GM()->StopPlay();
  UIManager::Instance()->ShowPage("StartPage");
  Frames(1);
  auto* life = Find<UILife>();
  ASSERT_NE(life, nullptr);
  EXPECT_EQ(life->lifeCount->text, "5");
  EXPECT_EQ(life->timeRemainingText->text, "Full");
  EXPECT_FALSE(life->plusBtn->ActiveSelf());
  // The plus is hidden at full lives, and its handler called directly must not open the page
  // either.
  life->OnAddLifeBtn();
  EXPECT_EQ(Page(), "StartPage");

  MetaData& meta = Data().MetaData;
  // Set before the life is taken, so that the countdown starts from now and close to the full
  // thirty minutes.
  meta.timeLifeChange_JsonFormat = ToDateTimeText(DateTime::UtcNow());
  meta.life(4);
  Frames(1);
  EXPECT_EQ(life->lifeCount->text, "4");
  EXPECT_TRUE(life->plusBtn->ActiveSelf());
  // The length is checked and not the text, since the countdown follows the real clock and may
  // have moved on by a second.
  EXPECT_EQ(life->timeRemainingText->text.size(), 5u);  // "29:59"
  Click(life->plusBtn);
  EXPECT_EQ(Page(), "UIMoreLives");

  // Infinite lives: the sign and the time left of the period; no plus.
  UIManager::Instance()->ShowPage("StartPage");
  meta.IsInfinityLife = true;
  meta.timeStartInfinityLife_JsonFormat = ToDateTimeText(DateTime::UtcNow());
  meta.timeEndInfinityLife_JsonFormat = ToDateTimeText(DateTime::UtcNow().AddMinutes(30));
  Frames(1);
  // The three bytes are the infinity sign in UTF-8.
  EXPECT_EQ(life->lifeCount->text, "\xE2\x88\x9E");
  EXPECT_FALSE(life->plusBtn->ActiveSelf());
  life->OnAddLifeBtn();
  EXPECT_EQ(Page(), "StartPage");
}

// The lives page counts down to the next life only while one is to come; a life that comes
// back while it is open (or opening it at full lives) leaves nothing to buy.
TEST_F(Screens, TheLivesPageCountsDownOnlyBelowFullAndSellsNothingAtFull) {
  StartInFirstLevel();
  GM()->StopPlay();
  MetaData& meta = Data().MetaData;
  meta.timeLifeChange_JsonFormat = ToDateTimeText(DateTime::UtcNow());
  meta.life(4);
  // Far more than a refill costs, so when the button is disabled later, full lives are the reason
  // and not the coins.
  meta.coin(500);
  UIManager::Instance()->ShowPage("UIMoreLives");
  Frames(1);
  auto* page = Find<UIMoreLives>();
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->nextLabel, nullptr);
  EXPECT_TRUE(page->nextLabel->ActiveSelf());
  EXPECT_EQ(page->remainTime->text.size(), 5u);  // "29:59"
  EXPECT_TRUE(page->refillButton->interactable);

  // Plays the part of a life that comes back while the page is open.
  meta.life(5);
  Frames(1);
  EXPECT_FALSE(page->nextLabel->ActiveSelf());
  EXPECT_EQ(page->remainTime->text, "Full");
  EXPECT_FALSE(page->refillButton->interactable);
  page->ButtonRefill();
  EXPECT_EQ(meta.coin(), 500) << "no coins taken for lives already full";
  EXPECT_EQ(Page(), "UIMoreLives");
}

// At full lives with no coins the page neither offers a refill nor blames the coins for it.
TEST_F(Screens, AtFullLivesTheLivesPageSaysSoAndOffersNoRefill) {
  StartInFirstLevel();
  GM()->StopPlay();
  MetaData& meta = Data().MetaData;
  meta.life(5);
  // No coins and full lives hold together here, and the text below must give no shortage of coins
  // as the reason.
  meta.coin(0);
  UIManager::Instance()->ShowPage("UIMoreLives");
  Frames(1);
  auto* page = Find<UIMoreLives>();
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->refillButton->GetNode()->ActiveInHierarchy());
  EXPECT_TRUE(page->fullText->ActiveInHierarchy());
  EXPECT_FALSE(page->offerText->ActiveInHierarchy());
  EXPECT_EQ(page->haveText->text, "You have 0 coins");
  // A life lost meanwhile brings the offer back, and now the coins are short.
  meta.life(4);
  Frames(1);
  EXPECT_TRUE(page->refillButton->GetNode()->ActiveInHierarchy());
  EXPECT_TRUE(page->offerText->ActiveInHierarchy());
  EXPECT_FALSE(page->fullText->ActiveInHierarchy());
  EXPECT_EQ(page->haveText->text, "You have 0 coins: not enough");
}

TEST_F(Screens, CoinBurstsReplaceThePreviousOneAndZeroPlaysNothing) {
  StartInFirstLevel();
  auto* burst = Find<CoinExplore>();
  ASSERT_NE(burst, nullptr);
  burst->CreateCoins(3);
  EXPECT_EQ(burst->coins.size(), 3u);
  Frames(1);
  EXPECT_EQ(burst->GetNode()->ChildCount(), 3u);
  EXPECT_TRUE(burst->coins[0]->ActiveSelf());
  // A burst of zero still clears the three coins before it. Both the list and the node's children
  // are checked, because a node left behind would go on being drawn.
  burst->CreateCoins(0);
  Frames(1);
  EXPECT_TRUE(burst->coins.empty());
  EXPECT_EQ(burst->GetNode()->ChildCount(), 0u);
}

TEST_F(Screens, TheCoinDisplayFollowsTheBalance) {
  StartInFirstLevel();
  engine::Node* coins = Node("PlayPanel/Header/Coins");
  ASSERT_NE(coins, nullptr);
  Data().MetaData.coin(75);
  // No frame is stepped in between: the display has to change as part of setting the balance.
  EXPECT_EQ(coins->GetComponent<UICoin>()->coin->text, "75");
}

// [Section] In game and settings ----------------------------------------------------------------

TEST_F(Screens, ABoosterAtZeroShowsItsPriceAndSaysWhenCoinsAreShort) {
  StartInFirstLevel();
  auto* game = Find<GamePanel>();
  SaveGameHelper::SetBooterItem(Data(), BOOSTER_ID::SEARCH, 0);
  // Stock written straight to the profile does not reach the screen by itself; this call passes
  // the counts on to the panel.
  GM()->ResetAllInfos();
  Frames(1);
  EXPECT_TRUE(game->hintPrice->ActiveSelf());
  EXPECT_FALSE(game->hintText->GetNode()->ActiveSelf());
  // With a price of 25 this leaves 24 coins, one short.
  Data().MetaData.coin(board::BOOSTER_COIN_PRICE - 1);
  Click(Node("PlayPanel/Boosters/Hint"));
  EXPECT_TRUE(game->messageText->GetNode()->ActiveSelf());
  EXPECT_EQ(game->messageText->text, "Not enough coins: 25 needed");
  // 100 frames are 1.67 s, by which time the message must have gone.
  Frames(100);
  EXPECT_FALSE(game->messageText->GetNode()->ActiveSelf());
  // One held shows the digit.
  SaveGameHelper::SetBooterItem(Data(), BOOSTER_ID::SEARCH, 1);
  GM()->ResetAllInfos();
  EXPECT_EQ(game->hintText->text, "1");
  EXPECT_FALSE(game->hintPrice->ActiveSelf());
}

TEST_F(Screens, TheBoardFitsCentredInItsAreaFromTheSmallestToTheLargestSize) {
  // Set before the start, so that the pictures are looked up in this folder from the first load
  // on.
  engine::Paths::SetDataDir(TWINPATH_DATA_DIR);  // the game's own pictures, for the shots
  StartInFirstLevel();
  GM()->StopPlay();
  engine::Node* area = Board()->GetNode();
  const engine::Vec2 centre = area->WorldPosition();
  for (auto [w, h] : {std::pair{4, 5}, std::pair{6, 8}, std::pair{9, 14}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    LevelData level;
    level.Width = w;
    level.Height = h;
    // The board is built directly from this small level data, with tiles that do not move between
    // matches, so the size is all that differs between the rounds.
    level.MatrixMove = MoveMatrix(w, h, MoveMode::Idle);
    if (GM()->beforeInitMap) GM()->beforeInitMap(level);
    Board()->InitMap(GM()->BoardHostHandle(), level, MoveMode::Idle);
    // cellItems holds the tiles alone. The ring around them has positions but no items.
    ASSERT_EQ(Board()->cellItems.size(), static_cast<size_t>(w * h));
    // The extremes start far outside any screen position, so the first tile replaces all four.
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (CellItem* item : Board()->cellItems) {
      const engine::Node* n = item->GetNode();
      const engine::Vec2 p = n->WorldPosition();
      // A node's position is its middle, so half the size is taken off or added to reach its edge.
      x0 = std::min(x0, p.x - n->size.x / 2);
      x1 = std::max(x1, p.x + n->size.x / 2);
      y0 = std::min(y0, p.y - n->size.y / 2);
      y1 = std::max(y1, p.y + n->size.y / 2);
    }
    // The tiles are centred on the board's area, and they and the ring's cells (a path's
    // corners) stay inside it.
    EXPECT_NEAR((x0 + x1) / 2, centre.x, 0.5f);
    EXPECT_NEAR((y0 + y1) / 2, centre.y, 0.5f);
    EXPECT_LE(x1 - x0, BOARD_AREA.x);
    EXPECT_LE(y1 - y0, BOARD_AREA.y);
    const engine::Vec2 grid = Board()->gridParent->WorldPosition();
    // Tiles lie at 1 to w and 1 to h, so these two are opposite corners of the ring: for 4x5 they
    // are (0, 0) and (5, 6).
    for (engine::Vec2 ring : {Board()->GetPos(0, 0), Board()->GetPos(w + 1, h + 1)}) {
      // GetPos is relative to the grid, so the grid's world position is added before comparing
      // with the middle of the area.
      EXPECT_LE(std::abs(grid.x + ring.x - centre.x), BOARD_AREA.x / 2);
      EXPECT_LE(std::abs(grid.y + ring.y - centre.y), BOARD_AREA.y / 2);
    }
    // The path is drawn in the grid's coordinates: its node moves with the grid, and it has
    // its look.
    EXPECT_NE(Board()->line->GetNode()->GetComponent<engine::LineRenderer>(), nullptr);
    EXPECT_EQ(Board()->line->GetNode()->localPosition.x, Board()->gridParent->localPosition.x);
    EXPECT_EQ(Board()->line->GetNode()->localPosition.y, Board()->gridParent->localPosition.y);
    // A look at it, with a pair's path on screen.
    // (Straight to the board: the pair's tiles are still fading out when the next size is
    // built, and the fitter must leave them out.)
    GM()->ResumeGame();
    // Gives the pair as two indexes into cellItems.
    auto pair = Board()->FindFirstPair();
    ASSERT_TRUE(pair);
    CellItem* second = Board()->cellItems[pair->second];
    Board()->OnPressItem(Board()->cellItems[pair->first]);
    Board()->OnPressItem(second);
    Frames(1);
    EXPECT_TRUE(Board()->line->GetNode()->ActiveSelf());
    Shot("GamePage-" + std::to_string(w) + "x" + std::to_string(h));
    // Stops play again before the next size is built, as it was before the first.
    GM()->StopPlay();
  }
}

TEST_F(Screens, AShuffleEndsTheHintPulse) {
  StartInFirstLevel();
  // Counts the tiles marked by the hint. A hint marks one pair, so 2 is right before the shuffle
  // and 0 after it.
  auto hinted = [this] {
    int n = 0;
    for (CellItem* item : Board()->cellItems) n += item->isHighlightByHint ? 1 : 0;
    return n;
  };
  Click(Node("PlayPanel/Boosters/Hint"));
  Frames(10);
  ASSERT_EQ(hinted(), 2);
  Click(Node("PlayPanel/Boosters/Shuffle"));
  Frames(10);
  EXPECT_EQ(hinted(), 0);
  // The pulse tints the tile's background, so the colour has to return to white along with the
  // flag.
  for (CellItem* item : Board()->cellItems)
    EXPECT_EQ(item->backgroundImage->color, engine::Color::White());
}

TEST_F(Screens, TheGameScreenShowsScoreAndLevelAsTheBusSaysAndWinsWithItsEffect) {
  StartInFirstLevel();
  auto* game = Find<GamePanel>();
  // Scores are filled with zeros to four digits, 7 to "0007"; longer ones are shown in full and
  // not cut.
  game->UpdateScoreTotal(7);
  EXPECT_EQ(game->scoreText->text, "0007");
  game->UpdateScoreTotal(12345);
  EXPECT_EQ(game->scoreText->text, "12345");
  EXPECT_EQ(game->levelText->text, "LEVEL 1");
  EXPECT_EQ(game->levelShadowText->text, "LEVEL 1");
  ClearBoard();
  // The effect belongs to the sequence before the page change, so it gets no extra frames.
  StepUntil([game] { return game->anim->GetNode()->ActiveSelf(); }, WIN_SEQUENCE_FRAMES);
  EXPECT_TRUE(game->anim->GetNode()->ActiveSelf());
}

TEST_F(Screens, SettingsSwitchesChangeTheProfileAndMoveTheirKnobs) {
  StartInFirstLevel();
  GM()->StopPlay();
  UIManager::Instance()->ShowPage("StartPage");
  Click(Node("StartPanel/Frame/Settings"));
  ASSERT_EQ(Page(), "UISetting");
  auto* settings = Find<HomeSettingPanel>();
  // A reference into the live profile, so the clicks below show up in it without reading it again.
  SettingData& s = Data().SettingData;
  ASSERT_TRUE(s.onBGM);
  Click(settings->music->GetNode());
  EXPECT_FALSE(s.onBGM);
  EXPECT_TRUE(s.onSFX);
  // Saved at once, not when the game next loses focus.
  EXPECT_FALSE(Stored().SettingData.onBGM);
  // Half a second lets the knob finish its slide before its place is measured.
  Frames(30);
  // The middle of the track is 0: off is at -KNOB_X and on at +KNOB_X.
  EXPECT_NEAR(settings->music->knob->localPosition.x, -Switch::KNOB_X, 1e-3);
  EXPECT_TRUE(settings->music->_disableImg->ActiveSelf()) << "the grey track covers the lit one";
  Click(settings->vibration->GetNode());
  EXPECT_FALSE(s.onVibration);
  EXPECT_FALSE(Stored().SettingData.onVibration);
  Click(ButtonNode("SettingPanel", "Close"));
  EXPECT_EQ(Page(), "StartPage");
  // Opened again, the switches show what is stored.
  Click(Node("StartPanel/Frame/Settings"));
  EXPECT_FALSE(settings->music->IsOn());
  EXPECT_TRUE(settings->sound->IsOn());
  // The sound switch was not touched, so it also shows that the music click moved one knob alone.
  EXPECT_NEAR(settings->sound->knob->localPosition.x, Switch::KNOB_X, 1e-3);
}

// The pause page's switches: sound is music and effects together, and they slide while the
// game is paused (the time scale at 0).
TEST_F(Screens, PauseSwitchesShowTheStoredSettingsAndSlideWhilePaused) {
  StartInFirstLevel();
  SettingData& s = Data().SettingData;
  // Both are turned off before the page opens, so a switch that starts as on would not be reading
  // the profile.
  s.onBGM = false;
  s.onSFX = false;
  Click(Node("PlayPanel/Header/Pause"));
  ASSERT_EQ(Page(), "PausePage");
  auto* pause = Find<PausePanel>();
  ASSERT_NE(pause->sound, nullptr);
  EXPECT_FALSE(pause->sound->IsOn());
  EXPECT_TRUE(pause->vibration->IsOn());
  Click(pause->sound->GetNode());
  EXPECT_TRUE(s.onBGM);
  EXPECT_TRUE(s.onSFX);
  // These frames pass while the game is paused; a slide bound to the scaled time would not move at
  // all.
  Frames(30);
  EXPECT_NEAR(pause->sound->knob->localPosition.x, Switch::KNOB_X, 1e-3);
}

// [Section] Screenshots of the flow -------------------------------------------------------------

TEST_F(Screens, EveryPageThePlayerMeetsDraws) {
  engine::Paths::SetDataDir(TWINPATH_DATA_DIR);  // the game's own pictures
  StartInFirstLevel();
  Frames(2);
  Shot("GamePage");
  ASSERT_TRUE(TapAPair());
  Frames(30);
  Click(Node("PlayPanel/Header/Pause"));
  ASSERT_EQ(Page(), "PausePage");
  Frames(2);
  Shot("PausePage");
  Click(ButtonNode("PausePanel", "Home"));
  ASSERT_EQ(Page(), "UIQuit");
  Frames(2);
  Shot("UIQuit");
  Click(ButtonNode("QuitPanel", "Continue"));
  GM()->timeCurrent = 0.005f;
  // 2.5 s: the clock runs out in the first frame, and the rest brings up the give-up button, so
  // that it is in the picture and can be clicked next.
  Frames(150);
  ASSERT_EQ(Page(), "UIContinue");
  Shot("UIContinue");
  Click(ButtonNode("ContinuePanel", "NoThanks"));
  Frames(2);
  Shot("UIAreYouSure");
  Click(ButtonNode("AreYouSurePanel", "Quit"));
  Frames(2);
  ASSERT_EQ(Page(), "LevelFailed");
  Shot("LevelFailed");
  Click(ButtonNode("LevelFailedPanel", "Home"));
  Frames(2);
  Shot("StartPage");
  Click(Node("StartPanel/Frame/Settings"));
  Frames(30);
  Shot("UISetting");
  Click(ButtonNode("SettingPanel", "Close"));
  Click(Node("StartPanel/Frame/Play"));
  ASSERT_EQ(Page(), "GamePage");
  // A row for the very level about to be won, with 30 coins, is what makes the win go on to
  // WinPage. The table uses the level number shown to the player, hence the conversion from the
  // ID.
  GM()->levelUpDatas() = {LevelUpData{ShownLevelNumber(GM()->levelID), 30, 0, 30, 0}};
  WinLevel();
  // 70 frames let the page's opening motion get on its way before the shot; WinPage follows later.
  Frames(70);
  Shot("LevelCompleted");
  StepUntil([this] { return Page() == "WinPage"; }, 200);
  ASSERT_EQ(Page(), "WinPage");
  Frames(20);
  Shot("WinPage");
  Data().MetaData.coin(0);
  UIManager::Instance()->ShowPage("StartPage");
  // No lives and no infinite period together make Play open the lives page; with either one left
  // it would start a level.
  Data().MetaData._curlife = 0;
  Data().MetaData.IsInfinityLife = false;  // the level-up reward above started a period
  Data().MetaData.timeLifeChange_JsonFormat = ToDateTimeText(DateTime::UtcNow());
  Frames(1);
  Click(Node("StartPanel/Frame/Play"));
  ASSERT_EQ(Page(), "UIMoreLives");
  Frames(2);
  Shot("UIMoreLives");
}

}  // namespace

namespace {

// [Section] Debug panel -------------------------------------------------------------------------

TEST(DebugPanelAds, TheAdvertisingEntriesAreListedUnderADS) {
  // The entries are added to a bare model, so no app is needed to check them.
  DebugPanelModel panel;
  AddAdsDebugEntries(panel);
  std::vector<std::string> names;
  for (const auto& entry : panel.Entries()) {
    EXPECT_EQ(entry.category, "ADS");
    // No entry asks for a sort position.
    EXPECT_FALSE(entry.sort.has_value());
    names.push_back(entry.name);
  }
  // The whole list is compared, so a missing, extra or reordered entry fails here.
  EXPECT_EQ(names, (std::vector<std::string>{"ShowAdsReward", "ShowAdsInterstitial",
                                             "HideAdsBanner", "ShowAdsBanner"}));
}

}  // namespace
