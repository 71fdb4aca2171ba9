/*
 * Turns the network client's events into answers for whoever asked for an advertisement. Init
 * creates the ad objects, connects their events to the Handle methods and starts the first loads.
 * A show request stores its completion in a member and calls Show; the close event (interstitial)
 * or the reward event (video) later takes it out and calls it. Init has to come first: until then
 * the ad pointers are null, so a load request only stores its completion and a show request is
 * answered with false.
 */
#include "ads/NetworkAdsController.h"

#include <stdexcept>

#include "ads/AdsBuildSettings.h"
#include "engine/core/Log.h"

namespace {

constexpr const char* TAG = "Admob";

// The network's reward amount as text: "10", "2.5".
std::string AmountText(double amount) {
  // Used for the log line of a reward only; the amount paid out does not come from here.
  std::string text = engine::ToText(amount);
  return text;
}

}  // namespace

NetworkAdsController::NetworkAdsController()
    : NetworkAdsController(AdsBuildSettings::InterstitialUnitId(),
                           AdsBuildSettings::RewardedUnitId(), AdsBuildSettings::BannerUnitId()) {}

NetworkAdsController::NetworkAdsController(std::string interstitialUnit, std::string rewardedUnit,
                                           std::string bannerUnit)
    : _interstitialUnit(std::move(interstitialUnit)),
      _rewardedUnit(std::move(rewardedUnit)),
      _bannerUnit(std::move(bannerUnit)) {}

void NetworkAdsController::Init() {
  adnet::ApplyEnvironment();  // TWINPATH_ADS for manual runs
  adnet::MobileAds::Initialize(AdsBuildSettings::ApplicationId(), [](const std::string& status) {
    engine::Log::InfoTag(TAG, "Init status " + status);
  });

  // The objects are ours alone: their events stop when this provider goes.
  interstitial = std::make_shared<adnet::InterstitialAd>(_interstitialUnit);
  // The handlers are attached before the loads at the end of Init, so the outcome of the first
  // load cannot arrive while nobody listens.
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

  // Created but not loaded: LoadAd is called in ShowAdsBanner, on a view of its own.
  bannerView = NewBanner(true);

  // Nobody waits for these first loads, hence nullptr; the load handlers skip an empty completion,
  // and screens learn the outcome through the Is...Ready methods.
  LoadRewardVideo(nullptr);
  LoadInterstitial(nullptr);
}

// The handlers only log and capture nothing, so a banner's events do not depend on this provider.
// The view comes back without any advertisement requested; the caller decides whether to load it.
std::shared_ptr<adnet::BannerView> NetworkAdsController::NewBanner(bool withHandlers) const {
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

void NetworkAdsController::LoadInterstitial(AdsBoolCallback loadComplete) {
  engine::Log::InfoTag(TAG, "called LoadInterstitial!");
  // Stored before LoadAd, so an outcome delivered during that call already finds it. Passing
  // nullptr clears the completion of an earlier request.
  onLoadInterstitialComplete = std::move(loadComplete);
  if (interstitial) interstitial->LoadAd(adnet::AdRequest{});
}

void NetworkAdsController::HandleInterstitialLoaded() {
  engine::Log::Info("Interstitial_OnAdLoaded");
  // Called in place, not taken out: the completion stays registered until the next
  // LoadInterstitial replaces it.
  if (onLoadInterstitialComplete) onLoadInterstitialComplete(true);
}

void NetworkAdsController::HandleInterstitialFailedToLoad(const std::string&) {
  if (onLoadInterstitialComplete) onLoadInterstitialComplete(false);
}

// The null test covers calls made before Init.
bool NetworkAdsController::IsInterstitialReady() const {
  return interstitial && interstitial->IsLoaded();
}

void NetworkAdsController::ShowInterstitial(AdsBoolCallback showComplete) {
  if (IsInterstitialReady()) {
    engine::Log::InfoTag(TAG, "Interstitial is Ready. Start show");
    // Only the newer caller hears how this showing ends; the one it replaces hears false now.
    AdsBoolCallback older = interstitial->IsShowing() ? std::move(onShowAdComplete) : nullptr;
    // The older completion has to be moved out before this assignment overwrites it. Example: A's
    // advertisement is up when B asks; older becomes A, the member becomes B, A hears false at
    // once, and the close event later tells B true.
    onShowAdComplete = std::move(showComplete);
    if (older) older(false);
    interstitial->Show();
    return;
  }
  engine::Log::InfoTag(TAG, "Interstitial Not Ready. on fail");
  // A refused request is never stored, so a completion already pending stays untouched. The caller
  // hears false first, then the listeners of the shared event.
  if (showComplete) showComplete(false);
  OnInterstitialShowComplete.Raise(false);
}

void NetworkAdsController::HandleAdOpened() {
  engine::Log::Info("HandleAdOpened event received");
}

void NetworkAdsController::HandleAdClosed() {
  _isCloseAds = true;
  engine::Log::Info("HandleAdClosed event received");
  // Taken out before it is called, because the completion may ask for another showing, and
  // clearing the member afterwards would wipe the completion that request has just stored.
  AdsBoolCallback done = std::move(onShowAdComplete);
  // A moved-from std::function has an unspecified value, so the member is emptied explicitly.
  onShowAdComplete = nullptr;
  if (done) done(true);
  OnInterstitialShowComplete.Raise(true);
  engine::Log::Info("HandleAdClosed started load new ads");
  // Fetches the interstitial for the next showing. The nullptr also drops the last load
  // completion, so this background load does not report to an earlier caller.
  LoadInterstitial(nullptr);
}

// [SECTION] rewarded video

void NetworkAdsController::LoadRewardVideo(AdsBoolCallback loadComplete) {
  engine::Log::InfoTag(TAG, "called LoadRewardVideo");
  // The same order as in LoadInterstitial: the completion is in place before the load starts.
  _OnRewardVideoLoadComplete = std::move(loadComplete);
  if (rewardBasedVideo) rewardBasedVideo->LoadAd(adnet::AdRequest{});
}

void NetworkAdsController::HandleRewardBasedVideoLoaded() {
  engine::Log::Info("RewardBasedVideo_OnAdLoaded event received");
  if (_OnRewardVideoLoadComplete) _OnRewardVideoLoadComplete(true);
}

void NetworkAdsController::HandleRewardBasedVideoFailedToLoad(const std::string&) {
  if (_OnRewardVideoLoadComplete) _OnRewardVideoLoadComplete(false);
}

bool NetworkAdsController::IsRewardVideoReady() const {
  return rewardBasedVideo && rewardBasedVideo->IsLoaded();
}

void NetworkAdsController::ShowRewardVideo(AdsRewardCallback showComplete) {
  if (IsRewardVideoReady()) {
    engine::Log::InfoTag(TAG, "reward ads ready ==>");
    // Replaces a pending completion the way ShowInterstitial does: move the older one out, store
    // the newer one, then tell the older caller. An amount of -1 accompanies each failure in this
    // method.
    AdsRewardCallback older =
        rewardBasedVideo->IsShowing() ? std::move(_OnRewardVideoValidated) : nullptr;
    _OnRewardVideoValidated = std::move(showComplete);
    if (older) older(false, -1);
    rewardBasedVideo->Show();
    return;
  }
  engine::Log::Error("<>== reward ads not ready ==>");
  if (showComplete) showComplete(false, -1);
  OnRewardShowComplete.Raise(false, -1);
}

void NetworkAdsController::HandleRewardBasedVideoStarted() {
  engine::Log::Info("HandleRewardBasedVideoStarted event received");
}

void NetworkAdsController::HandleRewardBasedVideoRewarded(const adnet::Reward& reward) {
  engine::Log::Info("HandleRewardBasedVideoRewarded event received for " +
                    AmountText(reward.Amount) + " " + reward.Type);
  // The first reward event empties the member below, so a repeated event for the same showing ends
  // here and pays nothing more.
  if (!_OnRewardVideoValidated) return;
  engine::Log::Info("HandleRewardBasedVideoClosed callback");
  // Cleared before the call: the completion may ask for the next video at once.
  AdsRewardCallback done = std::move(_OnRewardVideoValidated);
  _OnRewardVideoValidated = nullptr;
  // The reported amount goes to the log alone: for a reported 2.5 the log says 2.5, while the
  // completion and the listeners get 100.
  done(true, 100);
  OnRewardShowComplete.Raise(true, 100);
}

void NetworkAdsController::HandleRewardBasedVideoClosed() {
  _isCloseAds = true;
  engine::Log::Info("HandleRewardBasedVideoClosed event received");
}

// [SECTION] banner

void NetworkAdsController::RequestAdsBanner(AdsBoolCallback) {
  // The old view is destroyed explicitly before its pointer is overwritten, since afterwards this
  // provider has no way to reach it.
  if (bannerView) bannerView->Destroy();
  bannerView = NewBanner(true);
}

bool NetworkAdsController::IsBannerAdsReady() const {
  throw std::logic_error("IsBannerAdsReady is not implemented");
}

void NetworkAdsController::ShowAdsBanner(AdsBoolCallback showComplete) {
  engine::Log::InfoTag("Abmob", "Show banner");
  if (bannerView) bannerView->Destroy();
  // Every call starts from a fresh view, this time without the logging handlers, and requests its
  // advertisement straight away.
  bannerView = NewBanner(false);
  bannerView->LoadAd(adnet::AdRequest{});
  OnShowedAdsBanner = std::move(showComplete);
}

void NetworkAdsController::DestroyAdsBanner(AdsBoolCallback clearComplete) {
  if (bannerView) {
    // Resetting after Destroy leaves null behind, so a second call skips this block and still
    // reports true.
    bannerView->Destroy();
    bannerView.reset();
  }
  if (clearComplete) clearComplete(true);
}
