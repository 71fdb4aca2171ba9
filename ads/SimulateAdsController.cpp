/*
 * Plays the part of an ad network with the engine's delayed calls as its clock. Load requests are
 * answered with true inside the call. A show request puts the overlay up, queues a closing step
 * and returns at once; that step takes the overlay down and then reports success. The queued steps
 * capture the completion but not the provider, so they do not need it to be alive.
 */
#include "ads/SimulateAdsController.h"

#include <stdexcept>

#include "ads/AdsOverlay.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"

namespace {
constexpr const char* TAG = "SimulateAds";

void After(float seconds, std::function<void()> call) {
  engine::App::Current().DelayedCalls().After(seconds, std::move(call));
}
}  // namespace

void SimulateAdsController::LoadInterstitial(AdsBoolCallback loadComplete) {
  engine::Log::InfoTag(TAG, "LoadInterstitial");
  if (loadComplete) loadComplete(true);
}

namespace {
// The simulated ad's cover on the main scene's top layer; a scene without one shows none.
AdsOverlay* TopLayer() {
  // Looked up on each use and not kept, as the scene may change between the start and the end of a
  // showing.
  return AdsOverlay::Find();
}
}  // namespace

void SimulateAdsController::LoadRewardVideo(AdsBoolCallback loadComplete) {
  engine::Log::InfoTag(TAG, "LoadRewardVideo");
  if (loadComplete) loadComplete(true);
}

void SimulateAdsController::ShowInterstitial(AdsBoolCallback showComplete) {
  engine::Log::InfoTag(TAG, "ShowInterstitial");
  if (AdsOverlay* top = TopLayer()) top->ShowSimulatedAd(ADSTYPE::ADS_INTERSTITIAL, true);
  After(INTERSTITIAL_SECONDS, [showComplete = std::move(showComplete)] {
    // The overlay goes down before the completion runs; the other way round, an advertisement
    // started by the completion would have its cover removed by this line.
    if (AdsOverlay* top = TopLayer()) top->ShowSimulatedAd(ADSTYPE::ADS_INTERSTITIAL, false);
    if (showComplete) showComplete(true);
  });
}

void SimulateAdsController::ShowRewardVideo(AdsRewardCallback showComplete) {
  engine::Log::InfoTag(TAG, "ShowRewardVideo");
  if (AdsOverlay* top = TopLayer()) top->ShowSimulatedAd(ADSTYPE::ADS_REWARD, true);
  After(REWARD_SECONDS, [showComplete = std::move(showComplete)] {
    if (AdsOverlay* top = TopLayer()) top->ShowSimulatedAd(ADSTYPE::ADS_REWARD, false);
    // The same fixed amount the network provider pays, so callers see equal rewards from both.
    if (showComplete) showComplete(true, 100);
  });
}

void SimulateAdsController::RequestAdsBanner(AdsBoolCallback loadComplete) {
  if (loadComplete) loadComplete(true);
}

bool SimulateAdsController::IsBannerAdsReady() const {
  throw std::logic_error("IsBannerAdsReady is not implemented");
}

void SimulateAdsController::ShowAdsBanner(AdsBoolCallback showComplete) {
  // Reported before the strip appears, and also when the scene has no overlay to show it on.
  if (showComplete) showComplete(true);
  if (AdsOverlay* top = TopLayer()) top->ShowSimulatedBanner(true);
}

void SimulateAdsController::DestroyAdsBanner(AdsBoolCallback clearComplete) {
  if (clearComplete) clearComplete(true);
  if (AdsOverlay* top = TopLayer()) top->ShowSimulatedBanner(false);
}

void SimulateAdsController::HideAdsBanner(AdsBoolCallback hideComplete) {
  // Hiding and destroying are the same here: the strip is a mere placeholder.
  DestroyAdsBanner(std::move(hideComplete));
}
