/*
 * Turns the game's requests for advertisements into calls on the network client, and the client's
 * events back into completions for the game. Init creates the interstitial and rewarded units and
 * wires their handlers; until it has run, both ready checks are false and a load only stores its
 * callback. A show call needs a loaded unit and keeps the caller's completion in a member, which a
 * later client event takes out and runs. For an interstitial that event is the close, for a
 * rewarded video the earned reward. Banners stand apart: each request or show replaces the banner
 * object with a new one.
 */
#include "ads/AdmobAdsController.h"

#include <stdexcept>

#include "ads/AdsBuildSettings.h"
#include "engine/core/Log.h"

namespace {

constexpr const char* TAG = "Admob";

// The network's reward amount as text: "10", "2.5".
std::string AmountText(double amount) {
  std::string text = engine::ToText(amount);
  return text;
}

}  // namespace

AdmobAdsController::AdmobAdsController()
    : AdmobAdsController(AdsBuildSettings::InterstitialUnitId(), AdsBuildSettings::RewardedUnitId(),
                         AdsBuildSettings::BannerUnitId()) {}

AdmobAdsController::AdmobAdsController(std::string interstitialUnit, std::string rewardedUnit,
                                       std::string bannerUnit)
    : _interstitialUnit(std::move(interstitialUnit)),
      _rewardedUnit(std::move(rewardedUnit)),
      _bannerUnit(std::move(bannerUnit)) {}

void AdmobAdsController::Init() {
  // Must come before the loads below: LoadAd reads the delay when it is called, so a mode applied
  // later would miss these first two.
  adnet::ApplyEnvironment();  // TWINPATH_ADS for manual runs
  adnet::MobileAds::Initialize(AdsBuildSettings::ApplicationId(), [](const std::string& status) {
    engine::Log::InfoTag(TAG, "Init status " + status);
  });

  // The objects are ours alone: their events stop when this provider goes.
  interstitial = std::make_shared<adnet::InterstitialAd>(_interstitialUnit);
  interstitial->OnAdOpening = [this] { HandleAdOpened(); };
  interstitial->OnAdClosed = [this] { HandleAdClosed(); };
  interstitial->OnAdLoaded = [this] { HandleInterstitialLoaded(); };
  interstitial->OnAdFailedToLoad = [this](const std::string& e) {
    HandleInterstitialFailedToLoad(e);
  };

  rewardBasedVideo = std::make_shared<adnet::RewardedAd>(_rewardedUnit);
  rewardBasedVideo->OnAdLoaded = [this] { HandleRewardBasedVideoLoaded(); };
  rewardBasedVideo->OnAdFailedToLoad = [this](const std::string& e) {
    HandleRewardBasedVideoFailedToLoad(e);
  };
  rewardBasedVideo->OnAdOpening = [this] { HandleRewardBasedVideoStarted(); };
  rewardBasedVideo->OnUserEarnedReward = [this](const adnet::Reward& r) {
    HandleRewardBasedVideoRewarded(r);
  };
  rewardBasedVideo->OnAdClosed = [this] { HandleRewardBasedVideoClosed(); };

  bannerView = NewBanner(true);

  // The first loads start only after all handlers are set, so no result can arrive unheard. No
  // caller is waiting for them, hence the null completions.
  LoadRewardVideo(nullptr);
  LoadInterstitial(nullptr);
}

// The handlers capture nothing and only write to the log, so a banner does not depend on this
// provider staying alive.
std::shared_ptr<adnet::BannerView> AdmobAdsController::NewBanner(bool withHandlers) const {
  auto banner = std::make_shared<adnet::BannerView>(_bannerUnit, adnet::AdSize::Banner(),
                                                    adnet::AdPosition::Bottom);
  if (withHandlers) {
    banner->OnAdLoaded = [] { engine::Log::Info("HandleAdLoaded event received"); };
    banner->OnAdOpening = [] { engine::Log::Info("HandleAdOpened event received"); };
    banner->OnAdClosed = [] { engine::Log::Info("HandleAdClosed event received"); };
  }
  return banner;
}

// [SECTION] interstitial

void AdmobAdsController::LoadInterstitial(AdsBoolCallback loadComplete) {
  engine::Log::InfoTag(TAG, "called LoadInterstitial!");
  // One slot, matching the client, where a new load replaces the one still waiting: the latest
  // caller hears the result. The callback stays stored afterwards, until the next load replaces
  // it.
  onLoadInterstitialComplete = std::move(loadComplete);
  if (interstitial) interstitial->LoadAd(adnet::AdRequest{});
}

void AdmobAdsController::HandleInterstitialLoaded() {
  engine::Log::Info("Interstitial_OnAdLoaded");
  if (onLoadInterstitialComplete) onLoadInterstitialComplete(true);
}

void AdmobAdsController::HandleInterstitialFailedToLoad(const std::string&) {
  if (onLoadInterstitialComplete) onLoadInterstitialComplete(false);
}

bool AdmobAdsController::IsInterstitialReady() const {
  return interstitial && interstitial->IsLoaded();
}

void AdmobAdsController::ShowInterstitial(AdsBoolCallback showComplete) {
  if (IsInterstitialReady()) {
    engine::Log::InfoTag(TAG, "Interstitial is Ready. Start show");
    // Only the newer caller hears how this showing ends; the one it replaces hears false now.
    AdsBoolCallback older = interstitial->IsShowing() ? std::move(onShowAdComplete) : nullptr;
    onShowAdComplete = std::move(showComplete);
    // The client takes down the earlier showing without a closed event, so HandleAdClosed will not
    // run for it and its caller has to be told here.
    if (older) older(false);
    interstitial->Show();
    return;
  }
  engine::Log::InfoTag(TAG, "Interstitial Not Ready. on fail");
  // With nothing loaded, the caller and the event's listeners both hear false before this returns,
  // and onShowAdComplete is left alone: a showing still up keeps its completion.
  if (showComplete) showComplete(false);
  OnInterstitialShowComplete.Raise(false);
}

void AdmobAdsController::HandleAdOpened() {
  engine::Log::Info("HandleAdOpened event received");
}

void AdmobAdsController::HandleAdClosed() {
  _isCloseAds = true;
  engine::Log::Info("HandleAdClosed event received");
  // Taken out and cleared before the call, so a completion that shows another advertisement can
  // store its own callback without having it wiped afterwards.
  AdsBoolCallback done = std::move(onShowAdComplete);
  onShowAdComplete = nullptr;
  if (done) done(true);
  OnInterstitialShowComplete.Raise(true);
  engine::Log::Info("HandleAdClosed started load new ads");
  // The showing used up the loaded interstitial, so the next is requested at once. With the
  // default settings it is ready about half a second of real time later, and until then
  // ShowInterstitial reports false.
  LoadInterstitial(nullptr);
}

// [SECTION] rewarded video

void AdmobAdsController::LoadRewardVideo(AdsBoolCallback loadComplete) {
  engine::Log::InfoTag(TAG, "called LoadRewardVideo");
  // Replaced by each load, like the interstitial's; null means that nobody waits for the result.
  _OnRewardVideoLoadComplete = std::move(loadComplete);
  if (rewardBasedVideo) rewardBasedVideo->LoadAd(adnet::AdRequest{});
}

void AdmobAdsController::HandleRewardBasedVideoLoaded() {
  engine::Log::Info("RewardBasedVideo_OnAdLoaded event received");
  if (_OnRewardVideoLoadComplete) _OnRewardVideoLoadComplete(true);
}

void AdmobAdsController::HandleRewardBasedVideoFailedToLoad(const std::string&) {
  if (_OnRewardVideoLoadComplete) _OnRewardVideoLoadComplete(false);
}

bool AdmobAdsController::IsRewardVideoReady() const {
  return rewardBasedVideo && rewardBasedVideo->IsLoaded();
}

void AdmobAdsController::ShowRewardVideo(AdsRewardCallback showComplete) {
  if (IsRewardVideoReady()) {
    engine::Log::InfoTag(TAG, "reward ads ready ==>");
    // Once the reward has been paid the slot is empty, so a second showing started while the first
    // is still up finds no older caller, and the one already paid does not hear false as well.
    AdsRewardCallback older =
        rewardBasedVideo->IsShowing() ? std::move(_OnRewardVideoValidated) : nullptr;
    _OnRewardVideoValidated = std::move(showComplete);
    // The amount -1 goes with every false result, here and in the branch for a video that is not
    // ready.
    if (older) older(false, -1);
    rewardBasedVideo->Show();
    return;
  }
  engine::Log::Error("<>== reward ads not ready ==>");
  if (showComplete) showComplete(false, -1);
  OnRewardShowComplete.Raise(false, -1);
}

void AdmobAdsController::HandleRewardBasedVideoStarted() {
  engine::Log::Info("HandleRewardBasedVideoStarted event received");
}

// Runs when the countdown ends, while the video is still on screen, not when it closes. The
// reported amount goes only to the log: a house reward of 10 coins is logged as such, and the
// caller receives 100.
void AdmobAdsController::HandleRewardBasedVideoRewarded(const adnet::Reward& reward) {
  engine::Log::Info("HandleRewardBasedVideoRewarded event received for " +
                    AmountText(reward.Amount) + " " + reward.Type);
  // Without a waiting completion the reward goes no further than the log: OnRewardShowComplete is
  // not raised either.
  if (!_OnRewardVideoValidated) return;
  engine::Log::Info("HandleRewardBasedVideoClosed callback");
  // Cleared before the call: the completion may ask for the next video at once.
  AdsRewardCallback done = std::move(_OnRewardVideoValidated);
  _OnRewardVideoValidated = nullptr;
  done(true, 100);
  // Raised after the caller's own completion, so listeners hear of the reward second.
  OnRewardShowComplete.Raise(true, 100);
}

void AdmobAdsController::HandleRewardBasedVideoClosed() {
  _isCloseAds = true;
  engine::Log::Info("HandleRewardBasedVideoClosed event received");
}

// [SECTION] banner

void AdmobAdsController::RequestAdsBanner(AdsBoolCallback) {
  // Destroy cancels a load still waiting and removes the strip, so the old banner cannot appear
  // beside its replacement. The new one is only created here; its strip needs a LoadAd.
  if (bannerView) bannerView->Destroy();
  bannerView = NewBanner(true);
}

bool AdmobAdsController::IsBannerAdsReady() const {
  throw std::logic_error("IsBannerAdsReady is not implemented");
}

void AdmobAdsController::ShowAdsBanner(AdsBoolCallback showComplete) {
  engine::Log::InfoTag("Abmob", "Show banner");
  if (bannerView) bannerView->Destroy();
  // A fresh object is needed because a destroyed banner ignores LoadAd. The strip appears when the
  // load completes, not within this call.
  bannerView = NewBanner(false);
  bannerView->LoadAd(adnet::AdRequest{});
  OnShowedAdsBanner = std::move(showComplete);
}

void AdmobAdsController::DestroyAdsBanner(AdsBoolCallback clearComplete) {
  // Having no banner is fine: the caller still hears true, since nothing is left on screen either
  // way.
  if (bannerView) {
    bannerView->Destroy();
    bannerView.reset();
  }
  if (clearComplete) clearComplete(true);
}
