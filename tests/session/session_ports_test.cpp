// The session's calls into advertising and analytics: a hook stands in when set; otherwise the
// real policy answers, and without an ads manager in the scene the flow still goes on (with no
// rewarded video granted).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ads/AdsLogicController.h"
#include "analytics/AnalyticsJournal.h"
#include "engine/core/App.h"
#include "engine/io/BackgroundTasks.h"
#include "engine/io/Paths.h"
#include "session/SessionPorts.h"

namespace {

namespace ports = session::ports;

class SessionPorts : public ::testing::Test {
 protected:
  void SetUp() override { ports::ResetAll(); }
  void TearDown() override { ports::ResetAll(); }
  engine::App app;
};

TEST_F(SessionPorts, WithoutAnAdsManagerRewardsAreDeniedAndInterstitialsReportNotShown) {
  std::vector<std::string> got;
  ports::ShowAdsReward([&got](bool success, float amount) {
    got.push_back(std::string(success ? "ok " : "no ") + std::to_string(static_cast<int>(amount)));
  });
  ports::ShowAdsInterstitial([&got](bool shown) { got.push_back(shown ? "shown" : "not shown"); });
  ports::ShowAdsBanner();  // nothing to show it on, and no failure
  ports::AdsInitialize();
  EXPECT_EQ(got, (std::vector<std::string>{"no 0", "not shown"}));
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

TEST_F(SessionPorts, WithoutAHookAnEventLandsInTheJournalWithItsModule) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("twinpath-session-ports-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  engine::Paths::SetPersistentDir(dir);
  ports::LogEvent("Start Game!!!", {{"Success", "Success"}}, ANALYTIC_MODULE::APPSFLYER);
  engine::BackgroundTasks::WaitIdle();
  std::ifstream in(AnalyticsJournal::FilePath());
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  const nlohmann::json record = nlohmann::json::parse(line);
  EXPECT_EQ(record["route"], "attribution");
  EXPECT_EQ(record["name"], "Start Game!!!");
  EXPECT_EQ(record["module"], 3);
  EXPECT_FALSE(std::getline(in, line)) << "one event, one line";
  std::filesystem::remove_all(dir);
}

}  // namespace
