// The session's own advertising calls: the ads manager and the policy on the managers' node, and
// the flow going on when there is no ad network.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsLogicController.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "session/SessionServices.h"

namespace {

TEST(SessionServices, WithoutAnAdsManagerRewardsAreGrantedAndInterstitialsReportNotShown) {
  engine::App app;
  engine::LogCapture log;
  session::Services real = session::Services::Real();
  std::vector<std::string> got;
  real.ads->ShowAdsReward([&got](bool success, float amount) {
    got.push_back(std::string(success ? "ok " : "no ") + std::to_string(static_cast<int>(amount)));
  });
  real.ads->ShowAdsInterstitial(
      [&got](bool shown) { got.push_back(shown ? "shown" : "not shown"); });
  real.ads->ShowAdsBanner();  // nothing to show it on, and no failure
  real.ads->Initialize();
  real.ads->LogicInitialize();
  // No policy: no interstitial is allowed (and none is made by asking).
  EXPECT_FALSE(real.ads->CheckShowInterstitial(FLOW_ADS::INTER_PAUSE_GAME));
  EXPECT_EQ(got, (std::vector<std::string>{"ok 100", "not shown"}));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  EXPECT_FALSE(AdsLogicController::HasInstance());
}

TEST(SessionServices, ThePolicyOnTheManagersNodeAnswers) {
  engine::App app;
  app.CreateNode("Managers")->AddComponent<AdsLogicController>();
  session::Services real = session::Services::Real();
  real.ads->LogicInitialize();
  // The first placement of a run is allowed; the quiet time then refuses the next.
  EXPECT_TRUE(real.ads->CheckShowInterstitial(FLOW_ADS::INTER_PAUSE_GAME));
  EXPECT_FALSE(real.ads->CheckShowInterstitial(FLOW_ADS::INTER_PAUSE_GAME));
}

}  // namespace
