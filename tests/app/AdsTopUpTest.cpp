// The game page with advertising: the banner strip below the booster bar, and a rewarded
// video asked for through the boosters' top-up offer, watched to the end on our network
// client's overlay, paying one more booster.
#include "ads/AdNetworkClient.h"
#include "ads/AdNetworkViews.h"
#include "ads/AdsManager.h"
#include "profile/GameDataMgr.h"
#include "tests/app/GameFixture.h"
#include "ui/DialogMessage.h"

namespace {

using gametest::DT;

class PlaySceneAds : public gametest::GameRun {
 protected:
  void SetUp() override {
    GameRun::SetUp();
    // The real advertising managers answer.
    ads = session::Services::Real().ads;
    adnet::Settings() = adnet::ClientSettings{};  // 0.5 s loads, a 5 s video
    StartPastTheGuide();
    ASSERT_EQ(Page(), "GamePage");
  }
  void Seconds(float s) { app->StepFrames(static_cast<int>(s * 60 + 0.5f), DT); }
  adnet::FullScreenAdView* ShowingAd() {
    auto views = app->FindAllComponents<adnet::FullScreenAdView>();
    return views.empty() ? nullptr : views.back();
  }
};

TEST_F(PlaySceneAds, TheBannerStripLeavesTheBoosterBarUncovered) {
  ASSERT_NE(AdsManager::instance.Get(), nullptr);
  Seconds(0.6f);
  engine::Node* banner = app->Scenes().PersistentScene().FindRoot("AdBanner");
  ASSERT_NE(banner, nullptr);
  const float bannerTop = banner->localPosition.y + banner->size.y / 2;
  engine::Node* bar = UIManager::Instance()->GetNode()->Find("PlayPanel/Boosters");
  ASSERT_NE(bar, nullptr);
  EXPECT_GE(bar->localPosition.y - bar->size.y / 2, bannerTop);
  EXPECT_NEAR(bannerTop, -960 + adnet::BANNER_STRIP_HEIGHT, 0.01f);
}

TEST_F(PlaySceneAds, ARewardedVideoFromTheBoosterTopUpCompletesAndPaysOneBooster) {
  DialogMessage* dialog = DialogMessage::Instance();
  const int64_t shuffles = GameDataMgr::BoosterShuffle();

  Board()->GetBooster(BOOSTER_ID::SHUFFLE);
  ASSERT_TRUE(dialog->IsOpen());
  EXPECT_EQ(dialog->tileText->text, "Get SHUFFLE");
  dialog->OnPressOkButton();  // the rewarded video is asked for through the seam
  // The video loaded at start-up may still be on its way: the manager waits for it.
  Seconds(0.6f);
  adnet::FullScreenAdView* ad = ShowingAd();
  ASSERT_NE(ad, nullptr);
  EXPECT_EQ(ad->CountdownText(), "Reward in 5");
  // The level clock waits while the video plays.
  const float clock = GM()->timeCurrent;
  Seconds(2);
  EXPECT_EQ(GM()->timeCurrent, clock);
  EXPECT_EQ(ad->CountdownText(), "Reward in 3");
  Seconds(3.1f);
  EXPECT_EQ(ad->CountdownText(), "Reward earned!");
  ASSERT_TRUE(dialog->IsOpen());
  EXPECT_EQ(dialog->tileText->text, "Congratulation");
  EXPECT_EQ(dialog->messageText->text, "+1 SHUFFLE");
  EXPECT_TRUE(ad->PressClose());
  dialog->OnPressOkButton();
  EXPECT_EQ(GameDataMgr::BoosterShuffle(), shuffles + 1);
  app->StepFrames(1, DT);
  EXPECT_EQ(ShowingAd(), nullptr);
  Seconds(1);
  EXPECT_LT(GM()->timeCurrent, clock);  // and runs again afterwards
}

// Every load fails: a rewarded video asked for is waited for (up to 10 s) on the game's top
// layer, then refused.
class PlaySceneNoAds : public gametest::GameRun {
 protected:
  void SetUp() override {
    GameRun::SetUp();
    ads = session::Services::Real().ads;
    adnet::Settings() = adnet::ClientSettings{};
    adnet::Settings().failRate = 1;
    StartPastTheGuide();
    ASSERT_EQ(Page(), "GamePage");
  }
};

TEST_F(PlaySceneNoAds, TheReviveWaitsForItsVideoUnderAWaitingOverlay) {
  engine::Node* wait = app->Scenes().ActiveScene()->FindRoot("Canvas")->Find("AdWait");
  ASSERT_NE(wait, nullptr);
  EXPECT_FALSE(wait->ActiveInHierarchy());
  GM()->timeCurrent = 0.005f;
  StepUntil([this] { return Page() == "UIContinue"; }, 10);
  ASSERT_EQ(Page(), "UIContinue");
  Click(ButtonNode("ContinuePanel", "Revive"));
  app->StepFrames(30, DT);
  EXPECT_TRUE(wait->ActiveInHierarchy());
  EXPECT_EQ(Page(), "UIContinue");
  app->StepFrames(11 * 60, DT);  // past the 10 s the wait lasts
  EXPECT_FALSE(wait->ActiveInHierarchy());
  EXPECT_FALSE(GM()->isPlay());  // no video, no revive
}

}  // namespace
