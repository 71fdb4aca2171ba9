// The ads manager over a provider the test steers: interstitials, the rewarded fallback that
// waits for a video, the notify variant, the log handlers, and the boosters' seam.
#include "AdsFixture.h"
#include "ui/UIPanel.h"

namespace {

using Manager = AdsFixture;

// Collects each completion as a (success, amount) pair in order, so one comparison checks the
// values and the number of calls together. Callback() captures this, so the object must outlive
// any completion still held by the provider or the manager.
struct RewardResults {
  std::vector<std::pair<bool, float>> calls;
  AdsRewardCallback Callback() {
    return [this](bool ok, float amount) { calls.emplace_back(ok, amount); };
  }
};

TEST_F(Manager, AnInterstitialThatIsNotLoadedLetsTheFlowGoOnAndFetchesOne) {
  auto fake = InstallFake();
  std::vector<bool> results;
  manager->ShowAdsInterstitial([&](bool ok) { results.push_back(ok); });
  // True here means the flow may go on, not that an advertisement was seen. The fake only counts
  // the load and stays unready, so the second request takes the same path and raises the count to
  // 2.
  EXPECT_EQ(results, (std::vector<bool>{true}));
  EXPECT_EQ(fake->interstitialShows, 0);
  EXPECT_EQ(fake->interstitialLoads, 1);
  manager->ShowAdsInterstitial();  // no callback: fine
  EXPECT_EQ(fake->interstitialLoads, 2);
}

TEST_F(Manager, ALoadedInterstitialReportsWhenClosedAndTheNextOneIsFetched) {
  auto fake = InstallFake();
  fake->interstitialReady = true;
  std::vector<bool> results;
  manager->ShowAdsInterstitial([&](bool ok) { results.push_back(ok); });
  EXPECT_TRUE(log.Contains("Start show interstital!"));
  ASSERT_EQ(fake->interstitialShows, 1);
  EXPECT_TRUE(results.empty());
  // The replacement is fetched from the completion, not at the show, so the count stays 0 until
  // the held callback runs.
  EXPECT_EQ(fake->interstitialLoads, 0);
  fake->heldInterstitial(true);
  EXPECT_EQ(results, (std::vector<bool>{true}));
  EXPECT_EQ(fake->interstitialLoads, 1);
}

TEST_F(Manager, AVideoThatBecomesReadyInTheRequestsFrameIsShownInThatFrame) {
  auto fake = InstallFake();
  // The fake turns ready inside LoadRewardVideo itself. No frame is stepped in this test, so the
  // show must happen within the ShowAdsReward call, which has to check readiness again right after
  // asking for the load.
  fake->readyOnRewardLoad = true;
  const long frame = engine::Time::FrameCount();
  manager->ShowAdsReward(nullptr);
  EXPECT_EQ(fake->rewardLoads, 1);
  EXPECT_EQ(fake->rewardShows, 1);
  EXPECT_EQ(engine::Time::FrameCount(), frame);
}

TEST_F(Manager, TheFallbackShowsAVideoAsSoonAsItIsReadyOrGivesUpAfterTenGameSeconds) {
  auto fake = InstallFake();
  RewardResults results;
  manager->ShowAdsReward(results.Callback());
  EXPECT_EQ(fake->rewardLoads, 1);
  Seconds(0.5f);
  EXPECT_EQ(fake->rewardShows, 0);
  // The fake raises no event when this changes; the waiting request finds out by asking again on
  // the next frame.
  fake->rewardReady = true;
  app.StepFrames(1, DT);
  EXPECT_EQ(fake->rewardShows, 1);
  fake->heldReward(true, 100);
  EXPECT_EQ(results.calls, (std::vector<std::pair<bool, float>>{{true, 100}}));

  // Never ready: (false, -1) once more than 10 s of game time have passed; at half speed that
  // takes 20 real seconds.
  results.calls.clear();
  engine::Time::SetTimeScale(0.5f);
  manager->ShowAdsReward(results.Callback());
  // At half speed 19.8 real seconds are 9.9 game seconds, still under the limit; the further 0.4
  // brings the total to 10.1 and ends the wait.
  Seconds(19.8f);
  EXPECT_TRUE(results.calls.empty());
  Seconds(0.4f);
  EXPECT_EQ(results.calls, (std::vector<std::pair<bool, float>>{{false, -1}}));
  EXPECT_EQ(fake->rewardShows, 1);
  engine::Time::SetTimeScale(1);
}

TEST_F(Manager, TheNotifyVariantIgnoresASecondCallWhileTheFirstIsUnderWay) {
  auto fake = InstallFake();
  // A loading overlay to watch.
  engine::Node* top = app.CreateNode("TopLayer");
  auto* layer = top->AddComponent<TopLayerCanvas>();
  engine::Node* loadingNode = top->CreateChild("Loading");
  auto* loading = loadingNode->AddComponent<UIPanel>();
  // Hidden first, so that finding it active later proves the request turned it on.
  loadingNode->SetActive(false);
  layer->_listPanels = {{EnumHUD::HUD_LOADING, loading}};

  fake->rewardReady = true;
  int first = 0, second = 0;
  manager->ShowAdsRewardWithNotify([&] { ++first; });
  EXPECT_TRUE(manager->performCallWatchAds);
  EXPECT_TRUE(loadingNode->ActiveSelf());
  ASSERT_EQ(fake->rewardShows, 1);
  AdsRewardCallback held = std::move(fake->heldReward);

  // Showing the first video cleared the flag. With it set again, a missing video cannot be what
  // stops the second call; only the request under way can.
  fake->rewardReady = true;
  manager->ShowAdsRewardWithNotify([&] { ++second; });
  EXPECT_EQ(fake->rewardShows, 1);  // nothing asked of the provider, and no completion
  EXPECT_EQ(fake->rewardLoads, 0);

  held(true, 100);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_FALSE(manager->performCallWatchAds);
  EXPECT_FALSE(loadingNode->ActiveSelf());
  EXPECT_TRUE(log.Contains("ShowAdsRewardWithNotify result true"));

  // Once done, the next call goes through; a failed video calls nothing back.
  manager->ShowAdsRewardWithNotify([&] { ++second; });
  // The refused call never used up the readiness set above, so this one shows at once without a
  // load.
  ASSERT_EQ(fake->rewardShows, 2);
  fake->heldReward(false, -1);
  // The notify callback carries no result, so a failure is visible only in the log and in
  // performCallWatchAds being cleared for the next request.
  EXPECT_EQ(second, 0);
  EXPECT_FALSE(manager->performCallWatchAds);
  EXPECT_TRUE(log.Contains("ShowAdsRewardWithNotify result false"));
}

TEST_F(Manager, InitializeInstallsTheNetworkProviderOnceWithItsFourLogHandlers) {
  manager->Initialize();
  manager->Initialize();
  ASSERT_EQ(manager->_listAdsProvider.size(), 1u);
  AdsProvider* provider = manager->GetAdsProvider();
  // Both calls log, yet there is one provider with one handler per event: repeating Initialize
  // must not subscribe again, or each result would be logged twice.
  EXPECT_EQ(log.Count("Ads Initialize!!!"), 2u);
  EXPECT_EQ(provider->OnInterstitialShowComplete.Count(), 1u);
  EXPECT_EQ(provider->OnInterstitialLoadComplete.Count(), 1u);
  EXPECT_EQ(provider->OnRewardShowComplete.Count(), 1u);
  EXPECT_EQ(provider->OnRewardLoadComplete.Count(), 1u);
  provider->OnInterstitialShowComplete.Raise(true);
  provider->OnInterstitialLoadComplete.Raise(false);
  provider->OnRewardShowComplete.Raise(true, 100);
  provider->OnRewardLoadComplete.Raise(true);
  EXPECT_TRUE(log.Contains("[Ads] InterstitialShowComplete true"));
  EXPECT_TRUE(log.Contains("[Ads] InterstitialLoadComplete false"));
  EXPECT_TRUE(log.Contains("[Ads] RewardShowComplete true - 100"));
  EXPECT_TRUE(log.Contains("[Ads] RewardLoadComplete true"));
  EXPECT_FALSE(manager->performCallWatchAds);

  // Disabled, the manager stops listening.
  manager->SetEnabled(false);
  EXPECT_EQ(provider->OnRewardShowComplete.Count(), 0u);
}

}  // namespace
