// The session's own advertising calls: the ads manager and the policy on the managers' node, and
// the flow going on when there is no ad network.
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
#include "engine/core/Log.h"
#include "engine/io/BackgroundTasks.h"
#include "engine/io/Paths.h"
#include "session/SessionServices.h"

namespace {

TEST(SessionServices, WithoutAnAdsManagerRewardsAreDeniedAndInterstitialsReportNotShown) {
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
  EXPECT_EQ(got, (std::vector<std::string>{"no 0", "not shown"}));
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

TEST(SessionServices, AnEventLandsInTheJournalWithItsModule) {
  engine::App app;
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("twinpath-session-services-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  engine::Paths::SetPersistentDir(dir);
  session::Services real = session::Services::Real();
  real.analytics->LogEvent("Start Game!!!", {{"Success", "Success"}}, ANALYTIC_MODULE::APPSFLYER);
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
