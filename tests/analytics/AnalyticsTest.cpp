// The analytics dispatcher's routing table, the journal lines both routes write to
// "analytics.jsonl" (format, rotation, an unreadable file), and the attribution service: its
// conversion callbacks and a developer key that never shows.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "analytics/AnalyticService.h"
#include "analytics/AnalyticsJournal.h"
#include "analytics/AttributionClient.h"
#include "analytics/AttributionService.h"
#include "engine/core/App.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/io/BackgroundTasks.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"

namespace {

using kit::AnalyticService;

// Sends events through the dispatcher and the attribution service, then reads back what reached
// the journal file and the log. The fixture gives each test its own persistent folder, a log
// capture and an app. Journal lines are written on a background worker, so Lines and FileText wait
// for it to go idle before they read. The attribution client and the journal's size limit are
// static and outlive a test, which is why both are reset at either end.
class Analytics : public ::testing::Test {
 protected:
  Analytics() {
    std::random_device rd;
    // A random number in the folder name keeps test processes running side by side out of each
    // other's journals.
    dir = std::filesystem::temp_directory_path() / ("twinpath_analytics_" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    engine::Paths::SetPersistentDir(dir);
    AttributionClient::Reset();
    AnalyticsJournal::SetMaxBytes(AnalyticsJournal::DEFAULT_MAX_BYTES);
  }
  ~Analytics() override {
    // The worker has to finish first, or a late write could land in the folder while it is being
    // deleted.
    engine::BackgroundTasks::WaitIdle();
    AnalyticsJournal::SetMaxBytes(AnalyticsJournal::DEFAULT_MAX_BYTES);
    AttributionClient::Reset();
    std::error_code ec;
    // The error_code overload reports a failed removal instead of throwing, which a destructor
    // must not do.
    std::filesystem::remove_all(dir, ec);
  }

  // Every line written so far, parsed (writes finish on the worker first).
  std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
    engine::BackgroundTasks::WaitIdle();
    app.StepFrames(1, 1 / 60.f);
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    // A missing file gives an empty vector. A line that is not whole JSON makes parse throw, so a
    // torn or merged line fails the test that reads it.
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }
  std::vector<nlohmann::json> Lines() { return Lines(AnalyticsJournal::FilePath()); }
  std::string FileText() {
    engine::BackgroundTasks::WaitIdle();
    return engine::ReadFile(AnalyticsJournal::FilePath()).value_or("");
  }

  // Members are destroyed in reverse order, so the capture declared here outlives the app and
  // still takes what the app logs on its way out.
  engine::LogCapture log;
  engine::App app;
  std::filesystem::path dir;
};

TEST_F(Analytics, EachModuleTakesItsRoute) {
  enum Route { Engine, Attribution, Dropped };
  // The numbers are cast to the enum, so -1 and 99 reach the dispatcher as modules without a case
  // of their own; they take the engine route and are not dropped.
  const std::pair<int, Route> table[] = {
      {0, Engine},  {1, Engine},  {2, Dropped},  {3, Attribution}, {4, Engine},  {5, Dropped},
      {6, Engine},  {7, Engine},  {8, Engine},   {9, Dropped},     {10, Engine}, {11, Engine},
      {12, Engine}, {13, Engine}, {14, Dropped}, {15, Engine},     {-1, Engine}, {99, Engine},
  };
  const AnalyticParams params{{"Level", 12}, {"Mode", "classic"}, {"Win", true}};
  for (const auto& [module, route] : table) {
    AnalyticService::LogEvent("event " + std::to_string(module), params,
                              static_cast<ANALYTIC_MODULE>(module));
  }
  std::vector<nlohmann::json> lines = Lines();
  size_t next = 0;
  for (const auto& [module, route] : table) {
    if (route == Dropped) continue;
    ASSERT_LT(next, lines.size());
    const nlohmann::json& line = lines[next++];
    EXPECT_EQ(line["name"], "event " + std::to_string(module));
    if (route == Engine) {
      EXPECT_EQ(line["route"], "engine") << module;
      EXPECT_EQ(line["module"], module);
      // The values keep their JSON types: 12 stays a number and true a boolean, not text.
      EXPECT_EQ(line["params"],
                (nlohmann::json{{"Level", 12}, {"Mode", "classic"}, {"Win", true}}));
    } else {
      EXPECT_EQ(line["route"], "attribution") << module;
      EXPECT_EQ(line["module"], 3);
      EXPECT_EQ(line["params"], nlohmann::json::object());  // the name alone
    }
  }
  EXPECT_EQ(next, lines.size());  // nothing from the dropped routes
}

TEST_F(Analytics, TheLevelStartEventLandsInTheJournalAsTheNameAlone) {
  engine::ScopedFakeClock clock(engine::MakeUtc(2026, 12, 23, 11, 58, 37));
  AnalyticService::LogEvent("Start Game!!!", {{"Success", "Success"}}, ANALYTIC_MODULE::APPSFLYER);
  std::vector<nlohmann::json> lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  const nlohmann::json& line = lines[0];
  // Both sides are dumped from nlohmann::json, which sorts its keys, so this compares the content
  // and says nothing about the order in the file. The raw text is read for that below.
  EXPECT_EQ(line.dump(), nlohmann::json({{"route", "attribution"},
                                         {"name", "Start Game!!!"},
                                         {"params", nlohmann::json::object()},
                                         {"module", 3},
                                         {"time", "2026-12-23T11:58:37.000Z"},
                                         {"session", AnalyticsJournal::SessionId()}})
                             .dump());
  EXPECT_TRUE(std::regex_match(AnalyticsJournal::SessionId(), std::regex("[0-9a-f]{16}")));
  // Keys come out in the documented order.
  EXPECT_EQ(FileText().substr(0, 50), R"({"route":"attribution","name":"Start Game!!!","par)");
}

TEST_F(Analytics, TheJournalRotatesKeepingOneOldFile) {
  AnalyticsJournal::SetMaxBytes(600);
  for (int i = 0; i < 12; ++i) {
    AnalyticService::LogEvent("e" + std::to_string(i), {{"i", i}}, ANALYTIC_MODULE::ENGINE);
  }
  const std::filesystem::path file = AnalyticsJournal::FilePath();
  std::filesystem::path old = file;
  // += adds to the file name itself, giving "analytics.jsonl.1"; /= would have made a folder entry
  // of it.
  old += ".1";
  std::vector<nlohmann::json> current = Lines(file);
  std::vector<nlohmann::json> previous = Lines(old);
  EXPECT_LE(std::filesystem::file_size(file), 600u);
  EXPECT_LE(std::filesystem::file_size(old), 600u);
  ASSERT_FALSE(current.empty());
  ASSERT_FALSE(previous.empty());
  // The newest lines are in the file, the ones before them in the old file, none twice.
  EXPECT_EQ(current.back()["name"], "e11");
  // The last number in the old file plus one is the first in the new one, so no event was lost or
  // written twice at the rotation. If the old file ends on 7, the current one begins with 8.
  EXPECT_EQ(previous.back()["params"]["i"].get<int>() + 1, current.front()["params"]["i"]);
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".2"));
}

TEST_F(Analytics, AJournalThatCannotBeReadIsMovedAsideNotOverwritten) {
  const std::filesystem::path file = AnalyticsJournal::FilePath();
  std::filesystem::create_directories(file / "in-the-way");  // a folder where the file should be
  AnalyticService::LogEvent("after", {}, ANALYTIC_MODULE::ENGINE);
  std::vector<nlohmann::json> lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["name"], "after");
  bool kept = false;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    // The name is matched by its beginning, as the rest of it differs. The folder inside has to
    // have moved along, which shows that the obstacle was renamed whole and not emptied.
    if (entry.path().filename().string().starts_with("analytics.jsonl.unreadable-"))
      kept = std::filesystem::exists(entry.path() / "in-the-way");
  }
  EXPECT_TRUE(kept);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

TEST_F(Analytics, ConversionCallbacksFollowGetConversionDataAndTheKey) {
  struct Case {
    const char* name;
    std::string devKey;
    bool getConversionData;
    const char* expected;  // the log line's start; empty: no callback at all
  };
  const Case cases[] = {
      {"listener and key", "K3Y-abc", true, "[AppsFlyer] didReceiveConversionData {"},
      {"listener, no key", "", true,
       "[AppsFlyer] didReceiveConversionDataWithError no developer key"},
      {"no listener", "K3Y-abc", false, ""},
  };
  for (const Case& c : cases) {
    log.Clear();
    // The client is static, so without a reset a case would start with the key and listener of the
    // one before.
    AttributionClient::Reset();
    AttributionService::Settings settings;
    settings.devKey = c.devKey;
    settings.getConversionData = c.getConversionData;
    engine::Node* node = app.CreateNode("AppsFlyer");
    node->AddComponent<AttributionService>(settings);
    EXPECT_TRUE(AttributionClient::IsStarted()) << c.name;
    app.StepFrames(3, 1 / 60.f);
    size_t callbacks = 0;
    for (const engine::LogLine& line : log.Lines()) {
      // Lines under other tags are passed over, so unrelated logging does not disturb the count of
      // callbacks.
      if (line.tag != "AppsFlyer") continue;
      ++callbacks;
      EXPECT_TRUE(line.Full().starts_with(c.expected)) << c.name << ": " << line.Full();
    }
    EXPECT_EQ(callbacks, *c.expected ? 1u : 0u) << c.name;
    // The service's node is destroyed and a frame stepped, so that the next case does not begin
    // with two services alive.
    node->Destroy();
    app.StepFrames(1, 1 / 60.f);
  }
}

TEST_F(Analytics, TheDeveloperKeyAppearsInNoLogLineAndNotInTheJournal) {
  const std::string key = "dEv-KeY-8f3a91";
  AttributionService::Settings settings;
  settings.devKey = key;
  settings.isDebug = true;
  app.CreateNode("AppsFlyer")->AddComponent<AttributionService>(settings);
  AnalyticService::LogEvent("Start Game!!!", {{"Success", "Success"}}, ANALYTIC_MODULE::APPSFLYER);
  // Sent past the dispatcher, this event keeps its parameters in the journal, while the one above
  // arrives there by name alone.
  AttributionService::sendEvent("direct", std::map<std::string, std::string>{{"a", "b"}});
  app.StepFrames(3, 1 / 60.f);
  // An empty log would let the loop below pass without having looked at anything. The two texts
  // found in the journal further down serve the same purpose for the file.
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_TRUE(log.Contains("[AppsFlyer] sendEvent Start Game!!!"));
  for (const engine::LogLine& line : log.Lines()) {
    EXPECT_EQ(line.Full().find(key), std::string::npos) << line.Full();
  }
  const std::string text = FileText();
  EXPECT_NE(text.find("Start Game!!!"), std::string::npos);
  EXPECT_NE(text.find(R"("params":{"a":"b"})"), std::string::npos);
  EXPECT_EQ(text.find(key), std::string::npos);
}

TEST_F(Analytics, TheClientsParserTakesFlatObjectsOnly) {
  using Map = std::map<std::string, std::string>;
  // Values become text: true gives "true", 3 gives "3", and a nested object is kept as its own
  // JSON text under its key. Input that is not a complete JSON object gives an empty map and no
  // exception.
  const std::pair<const char*, Map> cases[] = {
      {R"({"af_status":"Organic","is_first_launch":true,"n":3})",
       Map{{"af_status", "Organic"}, {"is_first_launch", "true"}, {"n", "3"}}},
      {R"({"nested":{"a":1}})", Map{{"nested", R"({"a":1})"}}},
      {"[1,2]", Map{}},
      {"not json", Map{}},
      {"", Map{}},
      {R"({"cut":)", Map{}},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(AttributionClient::CallbackStringToDictionary(text), expected) << text;
  }
}

}  // namespace
