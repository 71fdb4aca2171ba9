// The ad-network provider on our network client: loads, the house interstitial and rewarded
// overlays, the amount it reports, early closes, readiness after a showing, failures, the
// banner strip, and the client's modes.
#include <stdexcept>

#include "AdsFixture.h"
#include "ads/NetworkAdsController.h"
#include "engine/platform/Input.h"

namespace {

// Runs the tests against the provider that the manager installs for itself. Initialize already
// starts one rewarded and one interstitial load, each taking 0.5 s by default, so tests that need
// a loaded advertisement first let 0.6 s pass, and those that need none act at once.
class NetworkProvider : public AdsFixture {
 protected:
  NetworkProvider() {
    manager->Initialize();
    // Null if the manager installed some other provider; the first test asserts that it is not.
    network = dynamic_cast<NetworkAdsController*>(manager->GetAdsProvider());
  }
  NetworkAdsController* network = nullptr;
  std::vector<std::pair<bool, float>> rewards;
  AdsRewardCallback Reward() {
    return [this](bool ok, float amount) { rewards.emplace_back(ok, amount); };
  }
};

TEST_F(NetworkProvider, InitStartsTheClientAndLoadsOneOfEachWithinHalfASecond) {
  ASSERT_NE(network, nullptr);
  EXPECT_TRUE(log.Contains("[Admob] called LoadRewardVideo"));
  EXPECT_TRUE(log.Contains("[Admob] called LoadInterstitial!"));
  EXPECT_FALSE(network->IsRewardVideoReady());
  // 0.45 s falls just short of the 0.5 s load and the next 0.1 s passes it, so the two checks
  // bracket the moment of arrival.
  Seconds(0.45f);
  EXPECT_TRUE(log.Contains("[Admob] Init status Ready"));
  EXPECT_FALSE(network->IsInterstitialReady());
  Seconds(0.1f);
  EXPECT_TRUE(network->IsRewardVideoReady());
  EXPECT_TRUE(network->IsInterstitialReady());
  EXPECT_TRUE(log.Contains("Interstitial_OnAdLoaded"));
  EXPECT_TRUE(log.Contains("RewardBasedVideo_OnAdLoaded event received"));
  // Unlike the other two readiness questions, this one throws instead of answering, so it cannot
  // be polled.
  EXPECT_THROW((void)network->IsBannerAdsReady(), std::logic_error);
}

TEST_F(NetworkProvider, ARewardedVideoWatchedThroughPaysOneHundredAndIsNotReadyUntilReloaded) {
  Seconds(0.6f);
  const float scale = engine::Time::TimeScale();
  manager->ShowAdsReward(Reward());
  EXPECT_TRUE(log.Contains("[Admob] reward ads ready ==>"));
  EXPECT_TRUE(log.Contains("HandleRewardBasedVideoStarted event received"));
  adnet::FullScreenAdView* view = ShowingAd();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->CountdownText(), "Reward in 5");
  EXPECT_EQ(view->CloseText(), "Skip");
  EXPECT_EQ(engine::Time::TimeScale(), 0);  // the game waits under the advertisement
  Seconds(2.5f);
  // The countdown moves although the time scale is 0, so it does not run on game time. After 2.5
  // of 5 seconds, the 2.5 left are shown as 3.
  EXPECT_EQ(view->CountdownText(), "Reward in 3");
  EXPECT_TRUE(rewards.empty());
  // 5.1 s in all, just past the 5 s countdown. The reward is paid at that point, while the overlay
  // is still open; closing it later must not pay again.
  Seconds(2.6f);
  // The network reported 10 coins; the game always hears 100.
  EXPECT_EQ(rewards, (std::vector<std::pair<bool, float>>{{true, 100}}));
  EXPECT_TRUE(log.Contains("HandleRewardBasedVideoRewarded event received for 10 coins"));
  EXPECT_TRUE(log.Contains("HandleRewardBasedVideoClosed callback"));
  EXPECT_EQ(view->CountdownText(), "Reward earned!");
  EXPECT_EQ(view->CloseText(), "Close");
  EXPECT_TRUE(view->PressClose());
  app.StepFrames(1, DT);
  EXPECT_EQ(ShowingAd(), nullptr);
  EXPECT_EQ(engine::Time::TimeScale(), scale);
  EXPECT_EQ(rewards.size(), 1u);

  EXPECT_FALSE(network->IsRewardVideoReady());
  // Four times the load time, so a reload started by the closing would have finished by now.
  Seconds(2);
  EXPECT_FALSE(network->IsRewardVideoReady());  // rewarded videos reload only on request
  manager->LoadAdsReward();
  Seconds(0.6f);
  EXPECT_TRUE(network->IsRewardVideoReady());
}

TEST_F(NetworkProvider, ARewardedVideoClosedEarlyCallsNothingBack) {
  Seconds(0.6f);
  manager->ShowAdsReward(Reward());
  Seconds(2);
  ASSERT_NE(ShowingAd(), nullptr);
  EXPECT_TRUE(ShowingAd()->PressClose());
  Seconds(10);
  // Closing before the countdown ends gives the caller no answer at all, not even false, so
  // nothing may wait on this completion to go on.
  EXPECT_TRUE(rewards.empty());
  EXPECT_TRUE(log.Contains("HandleRewardBasedVideoClosed event received"));
  EXPECT_FALSE(log.Contains("HandleRewardBasedVideoRewarded event received for 10 coins"));
  EXPECT_TRUE(network->_isCloseAds);
  EXPECT_EQ(engine::Time::TimeScale(), 1);
}

TEST_F(NetworkProvider, ASecondRewardedRequestWhileOneIsShowingTellsTheOlderCallerFalse) {
  Seconds(0.6f);
  std::vector<std::pair<bool, float>> older;
  manager->ShowAdsReward([&](bool ok, float amount) { older.emplace_back(ok, amount); });
  Seconds(1);
  // The first show used up the loaded video, so this request starts a load and waits. The load
  // finishes although the first advertisement holds the time scale at 0.
  manager->ShowAdsReward(Reward());  // not ready: waits for the load, then takes over
  Seconds(0.6f);
  EXPECT_EQ(older, (std::vector<std::pair<bool, float>>{{false, -1}}));
  // The new overlay replaces the older one; they do not stack.
  EXPECT_EQ(app.FindAllComponents<adnet::FullScreenAdView>().size(), 1u);
  Seconds(5.1f);
  EXPECT_EQ(rewards, (std::vector<std::pair<bool, float>>{{true, 100}}));
  EXPECT_EQ(older.size(), 1u);
}

TEST_F(NetworkProvider, TheBackKeyClosesAnInterstitialOnceItsCloseButtonWorks) {
  engine::Input::Reset();
  engine::Input::Attach(app);
  // Press and release each get a frame of their own, so that the second use counts as a new key
  // press.
  auto back = [this] {
    engine::Input::QueueKeyDown(engine::Key::Escape);
    app.Step(DT);
    engine::Input::QueueKeyUp(engine::Key::Escape);
    app.Step(DT);
  };
  Seconds(0.6f);
  std::vector<bool> results;
  manager->ShowAdsInterstitial([&](bool ok) { results.push_back(ok); });
  ASSERT_NE(ShowingAd(), nullptr);
  back();  // too early: the close button does not work yet
  Seconds(0.1f);
  EXPECT_TRUE(results.empty());
  // Together with the 0.1 s and the frames stepped before, this passes the 3 s after which closing
  // is allowed.
  Seconds(3);
  back();
  EXPECT_EQ(results, (std::vector<bool>{true}));
  engine::Input::Reset();
}

TEST_F(NetworkProvider, AnInterstitialClosesAfterThreeSecondsReportsTrueAndReloads) {
  Seconds(0.6f);
  std::vector<bool> results;
  manager->ShowAdsInterstitial([&](bool ok) { results.push_back(ok); });
  EXPECT_TRUE(log.Contains("[Admob] Interstitial is Ready. Start show"));
  EXPECT_TRUE(log.Contains("HandleAdOpened event received"));
  adnet::FullScreenAdView* view = ShowingAd();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->CloseText(), "Close in 3");
  Seconds(2.9f);
  // A refused press returns false and leaves the overlay up: at 2.9 s it is too early, at 3.1 s it
  // works.
  EXPECT_FALSE(view->PressClose());
  Seconds(0.2f);
  EXPECT_EQ(view->CloseText(), "Close");
  EXPECT_FALSE(network->IsInterstitialReady());
  EXPECT_TRUE(view->PressClose());
  EXPECT_EQ(results, (std::vector<bool>{true}));
  EXPECT_TRUE(log.Contains("HandleAdClosed event received"));
  EXPECT_TRUE(log.Contains("[Ads] InterstitialShowComplete true"));
  EXPECT_TRUE(log.Contains("HandleAdClosed started load new ads"));
  // No load is requested here: an interstitial reloads itself on closing, while a rewarded video
  // waits to be asked.
  Seconds(0.6f);
  EXPECT_TRUE(network->IsInterstitialReady());
}

TEST_F(NetworkProvider, ShowingWithNothingLoadedReportsFalse) {
  std::vector<bool> shown;
  // Called on the provider directly, before the first loads arrive. The manager would answer
  // differently: true for a missing interstitial, and a wait for a missing video. Its log handlers
  // still hear both results.
  network->ShowInterstitial([&](bool ok) { shown.push_back(ok); });
  network->ShowRewardVideo(Reward());
  EXPECT_EQ(shown, (std::vector<bool>{false}));
  EXPECT_EQ(rewards, (std::vector<std::pair<bool, float>>{{false, -1}}));
  EXPECT_TRUE(log.Contains("[Admob] Interstitial Not Ready. on fail"));
  EXPECT_TRUE(log.Contains("<>== reward ads not ready ==>"));
  EXPECT_TRUE(log.Contains("[Ads] InterstitialShowComplete false"));
  EXPECT_TRUE(log.Contains("[Ads] RewardShowComplete false - -1"));
  EXPECT_EQ(ShowingAd(), nullptr);
}

TEST_F(NetworkProvider, FailedLoadsReachOnlyAPendingCompletionAndTheFallbackGivesUp) {
  Seconds(0.6f);
  // Set only after the first loads have arrived, so the video from the start can still be shown;
  // the loads that follow fail.
  adnet::Settings().failRate = 1;
  network->ShowRewardVideo(Reward());  // the one loaded at start
  ShowingAd()->PressClose();
  rewards.clear();
  std::vector<bool> loads;
  manager->LoadAdsInterstitial([&](bool ok) { loads.push_back(ok); });
  Seconds(0.6f);
  EXPECT_EQ(loads, (std::vector<bool>{false}));
  // The interstitial loaded at the start is gone too: asking for a new load gives up the one that
  // was ready.
  EXPECT_FALSE(network->IsInterstitialReady());
  manager->ShowAdsReward(Reward());
  // The video's load fails after about 0.5 s, but the caller is not told then. The wait runs its
  // full 10 s, so nothing has come at 9.5 and (false, -1) has by 10.2.
  Seconds(9.5f);
  EXPECT_TRUE(rewards.empty());
  Seconds(0.7f);
  EXPECT_EQ(rewards, (std::vector<std::pair<bool, float>>{{false, -1}}));
}

TEST_F(NetworkProvider, TheBannerIsAStripAtTheBottomUntilHidden) {
  manager->ShowAdsBanner();
  EXPECT_TRUE(log.Contains("[Abmob] Show banner"));
  const auto strip = [this] {
    engine::Node* root = app.Scenes().PersistentScene().FindRoot("AdBanner");
    // A node waiting to be destroyed can still be found by name, so it is counted as gone.
    return root && !root->IsDestroyPending() ? root : nullptr;
  };
  EXPECT_EQ(strip(), nullptr);
  Seconds(0.6f);
  engine::Node* node = strip();
  ASSERT_NE(node, nullptr);
  EXPECT_NEAR(node->size.y, adnet::BANNER_STRIP_HEIGHT, 0.01f);
  // The position is the strip's middle; taking off half the height gives its bottom edge.
  EXPECT_NEAR(node->localPosition.y - node->size.y / 2, -960, 0.01f);
  std::vector<bool> hidden;
  manager->HideAdsBanner([&](bool ok) { hidden.push_back(ok); });
  app.StepFrames(1, DT);
  EXPECT_EQ(hidden, (std::vector<bool>{true}));
  EXPECT_EQ(strip(), nullptr);
}

TEST_F(NetworkProvider, TheClientsModes) {
  struct Case {
    const char* mode;
    bool accepted;
    float load, reward, close, fail;
    bool autoClose;
  };
  // The rows run in order on the same settings, so each also checks what the one before left
  // behind: "fail" must bring back the times that "instant" set to 0, "normal" must clear the fail
  // rate of 1, and "fast" must leave the values of "normal" untouched.
  const Case cases[] = {
      {"instant", true, 0, 0, 0, 0, true},
      {"fail", true, 0.5f, 5, 3, 1, false},
      {"normal", true, 0.5f, 5, 3, 0, false},
      {"fast", false, 0.5f, 5, 3, 0, false},  // unknown: settings kept
  };
  for (const Case& c : cases) {
    EXPECT_EQ(adnet::ApplyMode(c.mode), c.accepted) << c.mode;
    const adnet::ClientSettings& s = adnet::Settings();
    EXPECT_EQ(s.loadSeconds, c.load) << c.mode;
    EXPECT_EQ(s.rewardSeconds, c.reward) << c.mode;
    EXPECT_EQ(s.closeButtonSeconds, c.close) << c.mode;
    EXPECT_EQ(s.failRate, c.fail) << c.mode;
    EXPECT_EQ(s.autoClose, c.autoClose) << c.mode;
  }
}

TEST_F(NetworkProvider, InstantModeCompletesARewardedVideoByItself) {
  adnet::ApplyMode("instant");
  // The load begun in the constructor started before the mode changed; this one starts with a load
  // time of 0.
  manager->LoadAdsReward();
  app.StepFrames(2, DT);
  manager->ShowAdsReward(Reward());
  // With a countdown of 0 and autoClose on, two frames are enough to pay the reward and remove the
  // overlay without PressClose.
  app.StepFrames(2, DT);
  EXPECT_EQ(rewards, (std::vector<std::pair<bool, float>>{{true, 100}}));
  EXPECT_EQ(ShowingAd(), nullptr);
}

}  // namespace
