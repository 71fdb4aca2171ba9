// The session's calls into advertising and analytics: a hook stands in when set; otherwise the
// real policy answers, and without an ads manager in the scene the flow still goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsLogicController.h"
#include "engine/core/App.h"
#include "session/SessionPorts.h"

namespace {

namespace ports = session::ports;

class SessionPorts : public ::testing::Test {
 protected:
  void SetUp() override { ports::ResetAll(); }
  void TearDown() override { ports::ResetAll(); }
  engine::App app;
};

TEST_F(SessionPorts, WithoutAnAdsManagerRewardsAreGrantedAndInterstitialsReportNotShown) {
  std::vector<std::string> got;
  ports::ShowAdsReward([&got](bool success, float amount) {
    got.push_back(std::string(success ? "ok " : "no ") + std::to_string(static_cast<int>(amount)));
  });
  ports::ShowAdsInterstitial([&got](bool shown) { got.push_back(shown ? "shown" : "not shown"); });
  ports::ShowAdsBanner();  // nothing to show it on, and no failure
  ports::AdsInitialize();
  EXPECT_EQ(got, (std::vector<std::string>{"ok 100", "not shown"}));
}

TEST_F(SessionPorts, ThePolicyAnswersUnlessAHookDoes) {
  ports::AdsLogicInitialize();
  // The first placement of a run is allowed; the quiet time then refuses the next.
  EXPECT_TRUE(ports::CheckShowInterstitial(FLOW_ADS::INTER_PAUSE_GAME));
  EXPECT_FALSE(ports::CheckShowInterstitial(FLOW_ADS::INTER_PAUSE_GAME));
  std::vector<FLOW_ADS> asked;
  ports::Ads::CheckShowInterstitial = [&asked](FLOW_ADS from) {
    asked.push_back(from);
    return true;
  };
  EXPECT_TRUE(ports::CheckShowInterstitial(FLOW_ADS::INTER_TUTORIAL));
  EXPECT_EQ(asked, std::vector<FLOW_ADS>{FLOW_ADS::INTER_TUTORIAL});
}

TEST_F(SessionPorts, EventsGoToTheHookWithTheirModule) {
  std::string seen;
  ports::Analytics::LogEvent = [&seen](const std::string& name,
                                       const ports::Analytics::EventData& data,
                                       ANALYTIC_MODULE module) {
    seen = name + " " + data.at("Success").get<std::string>() + " " +
           std::to_string(static_cast<int>(module));
  };
  ports::LogEvent("Start Game!!!", {{"Success", "Success"}}, ANALYTIC_MODULE::APPSFLYER);
  EXPECT_EQ(seen, "Start Game!!! Success 3");
}

}  // namespace
