// The play scene with advertising: the banner strip below the booster bar, and a rewarded
// video asked for through the boosters' top-up offer, watched to the end on our network
// client's overlay, paying one more booster.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "ads/AdNetworkClient.h"
#include "ads/AdNetworkViews.h"
#include "ads/AdsManager.h"
#include "app/PlayHost.h"
#include "app/PlayScene.h"
#include "board/BoosterSeams.h"
#include "board/GameController.h"
#include "board/Seams.h"
#include "engine/core/App.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/io/Paths.h"
#include "engine/platform/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widgets.h"
#include "profile/GameDataMgr.h"
#include "profile/SaveGame.h"
#include "session/EventDispatcher.h"
#include "ui/DialogMessage.h"

namespace {

constexpr float DT = 1 / 60.f;

class PlaySceneAds : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("twinpath-app-ads-" + std::to_string(::getpid())) /
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Paths::SetPersistentDir(dir);
    engine::Paths::SetDataDir(std::string(TWINPATH_TEST_DATA) + "/app");
    SaveGame::Close();
    BoardSeams::Reset();
    board::seams::ResetAllSeams();
    EventManager::EventDispatcher::ClearAllListener();
    adnet::Settings() = adnet::ClientSettings{};  // 0.5 s loads, a 5 s video
    engine::Random::Seed(7);
    engine::Input::Reset();
    engine::Input::Attach(app);
    RegisterPlayScene(app.Scenes());
    ASSERT_TRUE(app.Scenes().LoadScene(PLAY_SCENE));
    host = app.FindAnyComponent<PlayHost>();
    ASSERT_NE(host, nullptr);
    for (int i = 0; i < 30 && host->phase == PlayHost::Phase::Loading; ++i) app.StepFrames(1, DT);
    ASSERT_EQ(host->phase, PlayHost::Phase::Playing);
  }
  void TearDown() override {
    engine::Input::Reset();
    SaveGame::Close();
    BoardSeams::Reset();
    board::seams::ResetAllSeams();
    std::filesystem::remove_all(dir);
  }
  void Seconds(float s) { app.StepFrames(static_cast<int>(s * 60 + 0.5f), DT); }
  adnet::FullScreenAdView* ShowingAd() {
    auto views = app.FindAllComponents<adnet::FullScreenAdView>();
    return views.empty() ? nullptr : views.back();
  }

  std::filesystem::path dir;
  engine::App app;
  PlayHost* host = nullptr;
};

TEST_F(PlaySceneAds, TheBannerStripLeavesTheBoosterBarUncovered) {
  ASSERT_NE(AdsManager::instance.Get(), nullptr);
  Seconds(0.6f);
  engine::Node* banner = app.Scenes().PersistentScene().FindRoot("AdBanner");
  ASSERT_NE(banner, nullptr);
  const float bannerTop = banner->localPosition.y + banner->size.y / 2;
  engine::Node* bar = app.Scenes().ActiveScene()->FindRoot("Canvas")->Find("Boosters");
  ASSERT_NE(bar, nullptr);
  EXPECT_GE(bar->localPosition.y - bar->size.y / 2, bannerTop);
  EXPECT_NEAR(bannerTop, -960 + adnet::BANNER_STRIP_HEIGHT, 0.01f);
}

TEST_F(PlaySceneAds, ARewardedVideoFromTheBoosterTopUpCompletesAndPaysOneBooster) {
  engine::Node* canvas = app.Scenes().ActiveScene()->FindRoot("Canvas");
  DialogMessage* dialog = DialogMessage::CreateDefault(canvas);
  board::seams::DialogMessage::OpenDialog2 =
      [dialog](const std::string& title, const std::string& message, std::function<void()> ok,
               std::function<void()> cancel) {
        dialog->OpenDialog(title, message, "", "", std::move(ok), std::move(cancel));
      };
  board::seams::DialogMessage::OpenDialog =
      [dialog](const std::string& title, const std::string& message, std::function<void()> ok) {
        dialog->OpenDialog(title, message, std::move(ok));
      };
  const int64_t shuffles = GameDataMgr::BoosterShuffle();

  host->board->GetBooster(BOOSTER_ID::SHUFFLE);
  ASSERT_TRUE(dialog->IsOpen());
  EXPECT_EQ(dialog->tileText->text, "Get SHUFFLE");
  dialog->OnPressOkButton();  // the rewarded video is asked for through the seam
  // The video loaded at start-up may still be on its way: the manager waits for it.
  Seconds(0.6f);
  adnet::FullScreenAdView* ad = ShowingAd();
  ASSERT_NE(ad, nullptr);
  EXPECT_EQ(ad->CountdownText(), "Reward in 5");
  // The level clock waits while the video plays.
  const float clock = host->timeCurrent;
  Seconds(2);
  EXPECT_EQ(host->timeCurrent, clock);
  EXPECT_EQ(ad->CountdownText(), "Reward in 3");
  Seconds(3.1f);
  EXPECT_EQ(ad->CountdownText(), "Reward earned!");
  ASSERT_TRUE(dialog->IsOpen());
  EXPECT_EQ(dialog->tileText->text, "Congratulation");
  EXPECT_EQ(dialog->messageText->text, "+1 SHUFFLE");
  EXPECT_TRUE(ad->PressClose());
  dialog->OnPressOkButton();
  EXPECT_EQ(GameDataMgr::BoosterShuffle(), shuffles + 1);
  app.StepFrames(1, DT);
  EXPECT_EQ(ShowingAd(), nullptr);
  Seconds(1);
  EXPECT_LT(host->timeCurrent, clock);  // and runs again afterwards
}

}  // namespace
