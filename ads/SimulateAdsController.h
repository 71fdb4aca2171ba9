// A provider that imitates an ad network where none is available: always ready; an
// interstitial shows the simulated overlay (HUD_SIMULATE_ADS) for 2 s and a rewarded video for
// 3 s, both then reporting success; the banner is the top layer's placeholder strip. Nothing in
// the game installs it (AdsManager::InstallProvider does, for tools and tests). Its four
// events are never raised.
#pragma once

#include "ads/AdsProvider.h"

class SimulateAdsController : public AdsProvider {
 public:
  static constexpr float INTERSTITIAL_SECONDS = 2;
  static constexpr float REWARD_SECONDS = 3;

  bool _isInterstitialReady = true;
  bool _isRewardReady = true;

  void Init() override {}
  void LoadInterstitial(AdsBoolCallback loadComplete) override;
  void ShowInterstitial(AdsBoolCallback showComplete) override;
  bool IsInterstitialReady() const override { return _isInterstitialReady; }
  void LoadRewardVideo(AdsBoolCallback loadComplete) override;
  void ShowRewardVideo(AdsRewardCallback showComplete) override;
  bool IsRewardVideoReady() const override { return _isRewardReady; }
  void RequestAdsBanner(AdsBoolCallback loadComplete) override;
  bool IsBannerAdsReady() const override;
  void ShowAdsBanner(AdsBoolCallback showComplete) override;
  void DestroyAdsBanner(AdsBoolCallback clearComplete) override;
  void HideAdsBanner(AdsBoolCallback hideComplete);
};
