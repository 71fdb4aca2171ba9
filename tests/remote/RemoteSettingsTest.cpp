// Remote settings: what a delivery stores and announces, and the remote-config REVIVE_ADS copy.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Settings.h"
#include "engine/platform/Application.h"
#include "levels/GameConst.h"
#include "remote/GameRemoteSettings.h"
#include "remote/RemoteConfigManager.h"
#include "remote/RemoteSettingsService.h"
#include "tests/remote/RemoteFixture.h"

using engine::Settings;
using nlohmann::json;
using remote_test::LoopbackServer;
using remote_test::RemoteTest;

namespace {

// Drives two remote sources through the loopback fixture and checks what reaches the game. The
// first group hands JSON straight to the settings service, then reads the outcome from stored
// settings, from the accessors and from two callbacks whose payloads collect in vectors. The
// second group fetches a config document over HTTP and follows it into GameConfig::REVIVE_ADS and
// the error log. Both call the base SetUp before registering their managers on the shared App,
// because it prepares the persistent folder and resets the settings.
class RemoteSettings : public RemoteTest {
 protected:
  void SetUp() override {
    RemoteTest::SetUp();
    // Subscribing before the managers are made lets the lists catch an announcement sent during
    // their start.
    versionId = GameRemoteSettings::UpdateVersionCallBack::Subscribe(
        [this](const std::string& v, const std::string& d) { versions.emplace_back(v, d); });
    linkId = GameRemoteSettings::UpdateLinkAdsCallBack::Subscribe(
        [this](const std::string& link) { links.push_back(link); });
    testsupport::Managers<RemoteSettingsService, GameRemoteSettings>(app);
    app.StepFrames(1, 1 / 60.f);  // Start: subscribed to the service
  }
  void TearDown() override {
    // Both lambdas capture this fixture, so a subscription left behind could call into a destroyed
    // object during a later test.
    GameRemoteSettings::UpdateVersionCallBack::Unsubscribe(versionId);
    GameRemoteSettings::UpdateLinkAdsCallBack::Unsubscribe(linkId);
    RemoteTest::TearDown();
  }
  void Deliver(const json& values) {
    // A failed ASSERT returns from this helper alone; the calling test records the failure and
    // carries on.
    ASSERT_TRUE(RemoteSettingsService::Instance()->Deliver(values));
  }

  std::vector<std::pair<std::string, std::string>> versions;
  std::vector<std::string> links;
  int versionId = 0;
  int linkId = 0;
};

TEST_F(RemoteSettings, ADeliveryStoresItsKeysAndFallsBackForMissingOnes) {
  Settings::SetString("AdMobAndroidAppID", "stored-app-id");
  // Seeds a value that the delivery omits, to show that a missing key is overwritten by its
  // built-in default.
  Settings::SetString("BannerAndroidID", "stale");
  Deliver({{"BannerIOSID", "banner-ios"},
           {"AppID", "id123"},
           {"AndroidLinkAds", "https://more.example/games"},
           {"Unrelated", "x"}});
  EXPECT_EQ(Settings::GetString("BannerIOSID"), "banner-ios");
  EXPECT_EQ(Settings::GetString("BannerAndroidID"),
            GameRemoteSettings::BuiltInDefault("BannerAndroidID"));
  // This absent key behaves differently from BannerAndroidID: its stored text survives.
  // AdMobIOSAppID, which the test did not store, takes the default.
  EXPECT_EQ(Settings::GetString("AdMobAndroidAppID"), "stored-app-id");
  EXPECT_EQ(Settings::GetString("AdMobIOSAppID"),
            GameRemoteSettings::BuiltInDefault("AdMobIOSAppID"));
  EXPECT_EQ(GameRemoteSettings::IOSAppID(), "id123");
  EXPECT_EQ(GameRemoteSettings::AndroidLinkAds(), "https://more.example/games");
  EXPECT_FALSE(Settings::HasKey("Unrelated"));
  EXPECT_FALSE(GameRemoteSettings::BuiltInDefault("BannerIOSID").empty());

  // Stored across a restart.
  Settings::Unload();
  EXPECT_EQ(GameRemoteSettings::BannerIOSID(), "banner-ios");
}

TEST_F(RemoteSettings, VersionAnnouncementsCompareTheTextExactly) {
  const std::string own = engine::Application::Version();
  Deliver({{"EnableUpdate", true}, {"VersionAndroid", "0.0.1"}});  // older still counts
  Deliver({{"EnableUpdate", true}, {"VersionAndroid", own}});
  Deliver({{"EnableUpdate", false}, {"VersionAndroid", "9.9.9"}});
  Deliver({{"EnableUpdate", true}});                               // absent version: empty text
  Deliver({{"EnableUpdate", true}, {"VersionAndroid", "0.0.1"}});  // a repeat announces again
  // Three of the five deliveries announce. The second matches the running version and the third
  // has EnableUpdate false; the fourth counts because empty text also differs from the running
  // version.
  EXPECT_EQ(versions, (std::vector<std::pair<std::string, std::string>>{
                          {"0.0.1", ""}, {"", ""}, {"0.0.1", ""}}));
}

TEST_F(RemoteSettings, ALinkChangeIsAnnouncedOnceWithTheOldLink) {
  const std::string builtIn = GameRemoteSettings::BuiltInDefault("AndroidLinkAds");
  Deliver({{"AndroidLinkAds", "https://a.example"}});
  Deliver({{"AndroidLinkAds", "https://a.example"}});
  Deliver({{"AndroidLinkAds", "https://b.example"}});
  EXPECT_EQ(links, (std::vector<std::string>{builtIn, "https://a.example"}));
  EXPECT_EQ(GameRemoteSettings::AndroidLinkAds(), "https://b.example");
}

TEST_F(RemoteSettings, TheServiceFetchesFromTheStoredAddressOnly) {
  LoopbackServer server;
  app.StepFrames(2, 1 / 60.f);  // the service has started, with no address: nothing sent
  EXPECT_FALSE(RemoteSettingsService::Instance()->Fetch());
  server.Serve("settings.json", json{{"IOSLinkShare", "https://share.example"}}.dump());
  Settings::SetString(RemoteSettingsService::KEY_ADDRESS, server.Url("/files/settings.json"));
  // The count is taken before Fetch so that this delivery shows up as an increase, whatever was
  // delivered earlier.
  int before = RemoteSettingsService::Instance()->Deliveries();
  ASSERT_TRUE(RemoteSettingsService::Instance()->Fetch());
  ASSERT_TRUE(StepUntil([&] { return RemoteSettingsService::Instance()->Deliveries() > before; }));
  EXPECT_EQ(GameRemoteSettings::IOSLinkShare(), "https://share.example");
  // One successful Fetch costs exactly one request, with no repeat while frames are stepped.
  EXPECT_EQ(server.TotalHits(), 1);
}

class RemoteConfig : public RemoteTest {
 protected:
  void SetUp() override {
    RemoteTest::SetUp();
    testsupport::Managers<kit::RemoteConfigClient, RemoteConfigManager>(app);
  }
  void TearDown() override {
    // REVIVE_ADS is global and outlives the fixture, so a value left by one test would break the
    // checks for 90 in the others.
    GameConfig::REVIVE_ADS = 90;
    RemoteTest::TearDown();
  }
  // Runs InitializeAsync against a server answering `body` and returns the log.
  std::vector<std::string> Run(LoopbackServer& server, const std::string& path) {
    // The address has to be stored first, since StartIfConfigured returns false without one.
    Settings::SetString(kit::RemoteConfigClient::KEY_ADDRESS, server.Url(path));
    engine::LogCapture log;
    EXPECT_TRUE(RemoteConfigManager::Instance()->StartIfConfigured());
    app.StepFrames(1, 1 / 60.f);
    // A successful run ends at its second error line. A failed fetch logs one, so the wait then
    // uses up its 600 frames; the result is ignored because callers compare the returned lines.
    StepUntil([&] { return log.Count(engine::LogLevel::Error) >= 2; }, 600);
    // Extra frames give a surplus error line time to appear, which the exact comparison in the
    // tests would then catch.
    app.StepFrames(5, 1 / 60.f);
    std::vector<std::string> lines;
    for (const auto& line : log.Lines()) {
      if (line.level == engine::LogLevel::Error) lines.push_back(line.Full());
    }
    return lines;
  }
};

TEST_F(RemoteConfig, ReviveAdsIsCutToThirtyTwoBits) {
  LoopbackServer server;
  struct Case {
    std::string value;
    int expected;
  };
  int n = 0;
  // The low 32 bits are kept and read as signed: 4294967396 is 2^32 + 100 and becomes 100, while
  // 2147483648 is 2^31 and wraps to INT32_MIN.
  for (const Case& c :
       {Case{"120", 120}, Case{"4294967396", 100}, Case{"2147483648", INT32_MIN}, Case{"-1", -1}}) {
    const std::string name = "config" + std::to_string(n++) + ".json";
    // The number is pasted in as text, so it reaches the JSON parser at full width instead of
    // passing through a C++ integer first.
    server.Serve(name, "{\"REVIVE_ADS\": " + c.value + "}");
    auto lines = Run(server, "/files/" + name);
    EXPECT_EQ(GameConfig::REVIVE_ADS, c.expected) << c.value;
    EXPECT_EQ(lines,
              (std::vector<std::string>{"[RemoteConfigManager] Initailize OP1 Complete!!!",
                                        "[RemoteConfigManager] Initailize OP2 Complete!!!"}));
  }
}

TEST_F(RemoteConfig, AFailedFetchLeavesTheBuiltInValue) {
  LoopbackServer server;
  auto lines = Run(server, "/status/500");
  EXPECT_EQ(GameConfig::REVIVE_ADS, 90);
  // The first message is logged even though the server answered 500; the second is absent, which
  // sets this run apart from a successful one.
  EXPECT_EQ(lines, (std::vector<std::string>{"[RemoteConfigManager] Initailize OP1 Complete!!!"}));
  EXPECT_EQ(RemoteConfigManager::Instance()->GetConfigValue("REVIVE_ADS").LongValue(), 90);
}

// SetUp leaves an empty persistent folder, so no address is stored and the start is refused.
TEST_F(RemoteConfig, NoAddressNoStart) {
  EXPECT_FALSE(RemoteConfigManager::Instance()->StartIfConfigured());
  EXPECT_EQ(GameConfig::REVIVE_ADS, 90);
}

}  // namespace
