// The remote settings and pictures in the running game, against a loopback server: the stored
// settings address brings the remote settings in at start-up, the home page's more-games button
// follows the served link, and a picture that cannot be had is logged with its address.
#include <chrono>
#include <string>
#include <thread>

#include "engine/io/Settings.h"
#include "engine/platform/Application.h"
#include "levels/GameConst.h"
#include "remote/GameRemoteSettings.h"
#include "remote/RemoteConfigClient.h"
#include "remote/RemoteConfigManager.h"
#include "remote/RemoteSettingsService.h"
#include "screens/GameScreens.h"
#include "screens/HomeScreens.h"
#include "tests/app/GameFixture.h"
#include "tests/remote/RemoteFixture.h"

namespace {

using gametest::DT;
using remote_test::LoopbackServer;

class RemoteWiring : public gametest::GameRun {
 protected:
  void TearDown() override {
    GameConfig::REVIVE_ADS = 90;  // a game constant the remote config may have changed
    engine::Application::SetOpenUrlHandler(nullptr);
    gametest::GameRun::TearDown();
    engine::Settings::Unload();
  }
  // The stored settings of a fresh profile folder, before the game starts.
  void StoreSettingsAddress(const std::string& address) {
    engine::Settings::Unload();
    engine::Settings::SetString(RemoteSettingsService::KEY_ADDRESS, address);
    ASSERT_TRUE(engine::Settings::Save());
  }
  // Frames of 1/60 s with a short real pause each (the answer comes from a worker thread),
  // until pred holds or the generous bound passes.
  bool StepRealTimeUntil(const std::function<bool()>& pred, double maxSeconds = 60) {
    const auto started = std::chrono::steady_clock::now();
    while (!pred()) {
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
      if (took.count() > maxSeconds) return false;
      app->Step(DT);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // A start that stays on the home page (a first run would go straight into level 1).
  void StartAtHome() {
    Start();
    Data().MetaData.IsFirstTimePlay = false;
    Frames(60);
    ASSERT_EQ(Page(), "StartPage");
  }
  engine::Node* MoreGames() const {
    engine::Node* ui = UIManager::Instance()->GetNode();
    return ui->Find("StartPanel/Frame/MoreGames/Button");
  }
};

TEST_F(RemoteWiring, TheServedSettingsAreStoredAndTheMoreGamesButtonOpensTheServedLink) {
  LoopbackServer server;
  server.Serve("settings.json", R"({"AndroidLinkAds": "https://more.example/games",
                                    "BannerAndroidID": "unit-7"})");
  StoreSettingsAddress(server.Url("/files/settings.json"));
  StartAtHome();
  ASSERT_TRUE(
      StepRealTimeUntil([] { return engine::Settings::GetString("BannerAndroidID") == "unit-7"; }));
  EXPECT_EQ(GameRemoteSettings::AndroidLinkAds(), "https://more.example/games");
  EXPECT_EQ(server.Hits("/files/settings.json"), 1);
  // The link changed from the build's default: the button counts as not yet pressed.
  EXPECT_EQ(MoreGameButton::Clicked(), 0);
  Frames(2);
  engine::Node* button = MoreGames();
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->ActiveInHierarchy());
  std::string opened;
  engine::Application::SetOpenUrlHandler([&opened](const std::string& url) { opened = url; });
  Click(button);
  EXPECT_EQ(opened, "https://more.example/games");
  EXPECT_EQ(MoreGameButton::Clicked(), 1);
}

TEST_F(RemoteWiring, TheRemoteConfigAddressBringsTheReviveTimeIn) {
  LoopbackServer server;
  server.Serve("config.json", R"({"REVIVE_ADS": 45})");
  engine::Settings::Unload();
  engine::Settings::SetString(kit::RemoteConfigClient::KEY_ADDRESS,
                              server.Url("/files/config.json"));
  ASSERT_TRUE(engine::Settings::Save());
  Start();
  EXPECT_TRUE(StepRealTimeUntil([] { return GameConfig::REVIVE_ADS == 45; }));
  EXPECT_EQ(server.Hits("/files/config.json"), 1);
}

TEST_F(RemoteWiring, AServedEmptyLinkHidesTheMoreGamesButtonOnThePageShown) {
  LoopbackServer server;
  server.Serve("settings.json", R"({"AndroidLinkAds": ""})");
  StoreSettingsAddress(server.Url("/files/settings.json"));
  StartAtHome();
  ASSERT_TRUE(
      StepRealTimeUntil([] { return RemoteSettingsService::Instance()->Deliveries() > 0; }));
  Frames(2);  // the button looks again on the frame after the announcement
  ASSERT_NE(MoreGames(), nullptr);
  EXPECT_FALSE(MoreGames()->ActiveSelf());
}

TEST_F(RemoteWiring, WithoutAnAddressNothingIsAskedAndTheBuildsLinkIsShown) {
  StartAtHome();
  EXPECT_TRUE(GameRemoteSettings::HasInstance());
  EXPECT_TRUE(RemoteConfigManager::HasInstance());
  EXPECT_EQ(RemoteSettingsService::Instance()->Deliveries(), 0);
  EXPECT_EQ(engine::WebRequest::Unfinished(), 0);
  ASSERT_NE(MoreGames(), nullptr);
  EXPECT_EQ(MoreGames()->ActiveSelf(),
            !GameRemoteSettings::BuiltInDefault("AndroidLinkAds").empty());
}

TEST_F(RemoteWiring, TheChosenBackgroundIsAskedForAndAFailingOneIsLoggedWithItsAddress) {
  LoopbackServer server;
  const std::string url = server.Url("/status/404?bg=remote.png");
  BackgroundData row;
  row.backgroundId = 4;
  row.backgroundUrl = url;
  fake.tables->backgrounds = {row};
  Start();
  engine::LogCapture log;
  Data().UserProgress.currentBackgroundId = 4;
  GamePanel* game = app->FindAnyComponent<GamePanel>();
  ASSERT_NE(game, nullptr);
  game->LoadBackground();
  const std::string expected =
      "Picture not loaded: " + url + ": DownloadDataFile File failed:HTTP error 404";
  EXPECT_TRUE(StepRealTimeUntil([&] { return log.Contains(expected); }))
      << (log.Lines().empty() ? "no log line" : log.Lines().back().Full());
  EXPECT_GE(server.Hits("/status/404"), 1);
}

}  // namespace
