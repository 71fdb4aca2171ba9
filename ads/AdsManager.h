// The advertising front door every screen calls: installs the ad-network provider at start-up,
// shows interstitials (after the policy allowed them, see AdsLogicController) and rewarded
// videos, shows and hides the banner, and honours the player's remove-ads flag (interstitials
// and banner only; rewarded videos are always offered). It also fills the boosters' rewarded
// video seam while it lives.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "ads/AdsProvider.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class AdsManager : public engine::Component {
 public:
  // Seconds of scaled game time the rewarded fallback waits for a video to load.
  static constexpr float REWARD_WAIT_SECONDS = 10;

  // The manager, set when the component is created; every caller reaches it through this.
  static inline engine::Ref<AdsManager> instance;

  std::vector<std::shared_ptr<AdsProvider>> _listAdsProvider;  // the first one is active
  bool performCallWatchAds = false;  // a ShowAdsRewardWithNotify request is under way

  // The active provider; null when none is installed.
  AdsProvider* GetAdsProvider() const;

  // Start-up, right after the profile is loaded: installs the ad-network provider.
  void Initialize();
  // Installs provider as the only one and subscribes the log handlers (Initialize does this
  // with the ad-network provider; tests and tools may pass the simulated one).
  void InstallProvider(std::shared_ptr<AdsProvider> provider);

  // Callers ask AdsLogicController.CheckShowInterstitial first. showComplete may be empty.
  void ShowAdsInterstitial(AdsBoolCallback showComplete = nullptr);
  // (success, amount): act on success alone; amount is 100 when earned, -1 when nothing could
  // be shown within REWARD_WAIT_SECONDS. A video closed before the reward calls nothing.
  void ShowAdsReward(AdsRewardCallback showComplete);
  // One request at a time behind the loading overlay; a call while one is under way is ignored.
  void ShowAdsRewardWithNotify(std::function<void()> onSuccess);
  void ShowAdsBanner(AdsBoolCallback showComplete = nullptr);
  void HideAdsBanner(AdsBoolCallback hideComplete = nullptr);
  void LoadAdsInterstitial(AdsBoolCallback loadComplete = nullptr);
  void LoadAdsReward(AdsBoolCallback loadComplete = nullptr);

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine WaitForRewardVideo(AdsRewardCallback completion);
  void Subscribe(AdsProvider& provider);
  void Unsubscribe(AdsProvider& provider);
  static bool RemoveAdsSet();
  static void ShowLoading(bool show);
};
