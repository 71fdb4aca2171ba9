#include "ads/SimulateAdsController.h"

#include <stdexcept>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "ui/TopLayerCanvas.h"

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
TopLayerCanvas* TopLayer() {
  return TopLayerCanvas::HasInstance() ? TopLayerCanvas::Instance() : nullptr;
}
}  // namespace

void SimulateAdsController::LoadRewardVideo(AdsBoolCallback loadComplete) {
  engine::Log::InfoTag(TAG, "LoadRewardVideo");
  if (loadComplete) loadComplete(true);
}

void SimulateAdsController::ShowInterstitial(AdsBoolCallback showComplete) {
  engine::Log::InfoTag(TAG, "ShowInterstitial");
  if (TopLayerCanvas* top = TopLayer())
    top->ShowHUD(EnumHUD::HUD_SIMULATE_ADS, {ADSTYPE::ADS_INTERSTITIAL});
  After(INTERSTITIAL_SECONDS, [showComplete = std::move(showComplete)] {
    if (TopLayerCanvas* top = TopLayer()) top->HideHUD(EnumHUD::HUD_SIMULATE_ADS);
    if (showComplete) showComplete(true);
  });
}

void SimulateAdsController::ShowRewardVideo(AdsRewardCallback showComplete) {
  engine::Log::InfoTag(TAG, "ShowRewardVideo");
  if (TopLayerCanvas* top = TopLayer())
    top->ShowHUD(EnumHUD::HUD_SIMULATE_ADS, {ADSTYPE::ADS_REWARD});
  After(REWARD_SECONDS, [showComplete = std::move(showComplete)] {
    if (TopLayerCanvas* top = TopLayer()) top->HideHUD(EnumHUD::HUD_SIMULATE_ADS);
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
  if (showComplete) showComplete(true);
  if (TopLayerCanvas* top = TopLayer()) top->EnableSimuateAdsBanner(true);
}

void SimulateAdsController::DestroyAdsBanner(AdsBoolCallback clearComplete) {
  if (clearComplete) clearComplete(true);
  if (TopLayerCanvas* top = TopLayer()) top->EnableSimuateAdsBanner(false);
}

void SimulateAdsController::HideAdsBanner(AdsBoolCallback hideComplete) {
  DestroyAdsBanner(std::move(hideComplete));
}
