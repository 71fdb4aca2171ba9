// The interstitial policy: switches, the quiet times on the game clock, and how rewarded
// videos and the remove-ads flag meet it.
#include <algorithm>

#include "AdsFixture.h"

namespace {

// The placement sweeps below loop over this list. It is kept by hand, so a placement added to
// FLOW_ADS stays out of those sweeps until it is added here too. NONE is left out because it is
// refused whatever the switches say.
const FLOW_ADS ALL_PLACEMENTS[] = {FLOW_ADS::INTER_HOME,          FLOW_ADS::INTER_GAME,
                                   FLOW_ADS::INTER_COMPLETE_GAME, FLOW_ADS::INTER_SETTING,
                                   FLOW_ADS::INTER_LANGUAGE,      FLOW_ADS::INTER_TUTORIAL,
                                   FLOW_ADS::INTER_PAUSE_GAME};

using Policy = AdsFixture;

TEST_F(Policy, DefaultsAreTheGameConstants) {
  const AdsLogicData& d = *policy->Data;
  EXPECT_EQ(d.MinDurationInterstitialAndReward, 30);
  EXPECT_EQ(d.MinDurationInterstitial, 60);
  EXPECT_EQ(d.MaxBoosterPerDay, 5);
  EXPECT_EQ(d.MaxRevive, 5);
  EXPECT_EQ(d.ReviveBonus, 100);
  EXPECT_EQ(d.NextLevelBonus, 30);
  EXPECT_EQ(policy->_nextTimeShowInterstitial, 0);
}

TEST_F(Policy, AnAllowedPlacementQuietsEveryPlacementForSixtySeconds) {
  // The check allowed at 100 sets the next permitted time to 100 + 60 = 160. The limit is
  // inclusive: 159.9 is refused and 160 is allowed, which in turn moves it to 220.
  AdvanceTo(100);
  EXPECT_TRUE(policy->CheckShowInterstitial(FLOW_ADS::INTER_COMPLETE_GAME));
  AdvanceTo(159.9);
  // Seven refusals in a row must not push the limit back. If a refused check restarted the quiet
  // time, the check at 160 would fail.
  for (FLOW_ADS from : ALL_PLACEMENTS)
    EXPECT_FALSE(policy->CheckShowInterstitial(from)) << ToString(from);
  AdvanceTo(160);
  EXPECT_TRUE(policy->CheckShowInterstitial(FLOW_ADS::INTER_HOME));
  EXPECT_FLOAT_EQ(policy->_nextTimeShowInterstitial, 220);
}

TEST_F(Policy, NoneUnknownAndSwitchedOffPlacementsAreRefusedWithoutStartingTheQuietTime) {
  EXPECT_FALSE(policy->CheckShowInterstitial(FLOW_ADS::NONE));
  EXPECT_FALSE(policy->CheckShowInterstitial(static_cast<FLOW_ADS>(42)));
  AdsLogicData off;
  off.EnableInterstitialHome = off.EnableInterstitialGame = off.EnableInterstitialCompleteGame =
      off.EnableInterstitialSetting = off.EnableInterstitialLanguage =
          off.EnableInterstitialTutorial = off.EnableInterstitialPauseGame = false;
  policy->Data = off;
  for (FLOW_ADS from : ALL_PLACEMENTS)
    EXPECT_FALSE(policy->CheckShowInterstitial(from)) << ToString(from);
  // Still 0, so neither the unknown placements nor the switched-off ones started a quiet time.
  // Otherwise the refusal of INTER_HOME below could come from the clock instead of its switch.
  EXPECT_EQ(policy->_nextTimeShowInterstitial, 0);
  // One switch back on: only that placement is allowed.
  policy->Data->EnableInterstitialPauseGame = true;
  EXPECT_FALSE(policy->CheckShowInterstitial(FLOW_ADS::INTER_HOME));
  EXPECT_TRUE(policy->CheckShowInterstitial(FLOW_ADS::INTER_PAUSE_GAME));
}

TEST_F(Policy, AWatchedRewardMovesTheQuietTimeEvenCloserAndAFailedOneLeavesIt) {
  auto fake = InstallFake();
  AdvanceTo(110);
  ASSERT_TRUE(policy->CheckShowInterstitial(FLOW_ADS::INTER_HOME));
  EXPECT_FLOAT_EQ(policy->_nextTimeShowInterstitial, 170);

  AdvanceTo(115);
  fake->rewardReady = true;
  manager->ShowAdsReward(nullptr);
  // The fake holds the manager's callback, and the test ends the video by calling it. A failure
  // five seconds into the quiet time leaves the limit at 170.
  fake->heldReward(false, -1);
  EXPECT_FLOAT_EQ(policy->_nextTimeShowInterstitial, 170);

  AdvanceTo(120);
  fake->rewardReady = true;
  std::vector<float> amounts;
  manager->ShowAdsReward([&](bool ok, float amount) {
    EXPECT_TRUE(ok);
    amounts.push_back(amount);
  });
  fake->heldReward(true, 100);
  EXPECT_EQ(amounts, (std::vector<float>{100}));
  // A watched video sets the limit to 120 + 30 = 150 although 170 was already set. The new value
  // replaces the old one; the later of the two is not kept.
  EXPECT_FLOAT_EQ(policy->_nextTimeShowInterstitial, 150);
  AdvanceTo(149.5);
  EXPECT_FALSE(policy->CheckShowInterstitial(FLOW_ADS::INTER_HOME));
  AdvanceTo(150);
  EXPECT_TRUE(policy->CheckShowInterstitial(FLOW_ADS::INTER_HOME));
}

TEST_F(Policy, TheQuietTimeRunsOnTheScaledGameClock) {
  ASSERT_TRUE(policy->CheckShowInterstitial(FLOW_ADS::INTER_HOME));  // next at 60
  engine::Time::SetTimeScale(0);                                     // a page has stopped the clock
  // Ninety seconds would be enough to pass the limit at 60, but with a time scale of 0 the game
  // clock does not move, so the next check is still refused.
  app.StepFrames(90 * 60, DT);                                       // 90 real seconds
  EXPECT_FALSE(policy->CheckShowInterstitial(FLOW_ADS::INTER_HOME));
  engine::Time::SetTimeScale(1);
  AdvanceTo(60);
  EXPECT_TRUE(policy->CheckShowInterstitial(FLOW_ADS::INTER_HOME));
}

TEST_F(Policy, RemoveAdsStillStartsTheQuietTimeThenTheInterstitialReportsFalse) {
  auto fake = InstallFake();
  fake->interstitialReady = true;
  SaveManager::Instance()->Data.MetaData.IsRemoveAds = true;
  AdvanceTo(10);
  // The policy does not look at IsRemoveAds: it answers true and sets 10 + 60 = 70. The refusal
  // comes one step later, from the manager.
  ASSERT_TRUE(policy->CheckShowInterstitial(FLOW_ADS::INTER_COMPLETE_GAME));
  EXPECT_FLOAT_EQ(policy->_nextTimeShowInterstitial, 70);
  std::vector<bool> results;
  manager->ShowAdsInterstitial([&](bool ok) { results.push_back(ok); });
  EXPECT_EQ(results, (std::vector<bool>{false}));
  EXPECT_EQ(fake->interstitialShows, 0);
  // Counts the exact error line, so a block that is logged twice fails as well as one that is not
  // logged.
  const auto blocked = std::count_if(log.Lines().begin(), log.Lines().end(), [](const auto& l) {
    return l.level == engine::LogLevel::Error &&
           l.Full() == "Block Show Interstital => remove Ads!!!";
  });
  EXPECT_EQ(blocked, 1);

  // The banner is refused and taken down; rewarded videos are not affected.
  results.clear();
  manager->ShowAdsBanner([&](bool ok) { results.push_back(ok); });
  EXPECT_EQ(results, (std::vector<bool>{false}));
  EXPECT_EQ(fake->bannerShows, 0);
  EXPECT_EQ(fake->bannerDestroys, 1);
  fake->rewardReady = true;
  manager->ShowAdsReward(nullptr);
  EXPECT_EQ(fake->rewardShows, 1);
}

}  // namespace
