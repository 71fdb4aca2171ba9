// The ad-network provider: drives the network's client (our stand-in, AdNetworkClient.h)
// with the build's unit ids. One interstitial and one rewarded object live for the whole run;
// the interstitial is reloaded after every close, the rewarded video only on request. Each
// kind holds at most one pending completion: a second showing while one is up replaces it,
// the newer caller hears the result and the older one is told false (so no screen waits for
// ever). A rewarded video always pays 100, whatever the network reports.
#pragma once

#include <memory>
#include <string>

#include "ads/AdNetworkClient.h"
#include "ads/AdsProvider.h"

class NetworkAdsController : public AdsProvider {
 public:
  // Test units of the network; kept for reference, nothing uses them.
  static constexpr const char* TEST_INTERSTITIAL_UNIT = "twinpath-test/interstitial";
  static constexpr const char* TEST_REWARDED_UNIT = "twinpath-test/rewarded";
  static constexpr const char* TEST_BANNER_UNIT = "twinpath-test/banner";

  NetworkAdsController();  // the build's unit ids
  NetworkAdsController(std::string interstitialUnit, std::string rewardedUnit,
                       std::string bannerUnit);

  bool _isCloseAds = false;  // set when a full-screen advertisement closes; nothing reads it
  std::shared_ptr<adnet::InterstitialAd> interstitial;
  std::shared_ptr<adnet::RewardedAd> rewardBasedVideo;
  std::shared_ptr<adnet::BannerView> bannerView;  // the banner created last
  AdsBoolCallback onShowAdComplete;
  AdsBoolCallback onLoadInterstitialComplete;
  AdsRewardCallback _OnRewardVideoValidated;
  AdsBoolCallback _OnRewardVideoLoadComplete;
  AdsBoolCallback OnLoadedAdsBanner;  // nothing sets it
  AdsBoolCallback OnShowedAdsBanner;  // kept by ShowAdsBanner; nothing calls it

  void Init() override;
  void LoadInterstitial(AdsBoolCallback loadComplete) override;
  void ShowInterstitial(AdsBoolCallback showComplete) override;
  bool IsInterstitialReady() const override;
  void LoadRewardVideo(AdsBoolCallback loadComplete) override;
  void ShowRewardVideo(AdsRewardCallback showComplete) override;
  bool IsRewardVideoReady() const override;
  void RequestAdsBanner(AdsBoolCallback loadComplete) override;
  bool IsBannerAdsReady() const override;
  void ShowAdsBanner(AdsBoolCallback showComplete) override;
  void DestroyAdsBanner(AdsBoolCallback clearComplete) override;

  // Network events.
  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(const std::string& error);
  void HandleAdOpened();
  void HandleAdClosed();
  void HandleRewardBasedVideoLoaded();
  void HandleRewardBasedVideoFailedToLoad(const std::string& error);
  void HandleRewardBasedVideoStarted();
  void HandleRewardBasedVideoRewarded(const adnet::Reward& reward);
  void HandleRewardBasedVideoClosed();

 private:
  std::shared_ptr<adnet::BannerView> NewBanner(bool withHandlers) const;

  std::string _interstitialUnit;
  std::string _rewardedUnit;
  std::string _bannerUnit;
};
