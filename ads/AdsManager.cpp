/*
 * Passes the screens' ad requests to the first provider in the list, which Initialize or
 * InstallProvider has to put there. Interstitials and the banner first check the remove-ads flag
 * in the saved profile; rewarded videos skip that check, but their result goes to the interstitial
 * policy before the caller hears it. When no rewarded video is ready, a routine requests one and
 * polls for it under the wait cover until a time limit. Handlers that may run later hold a Ref to
 * the manager, since it can be gone by then.
 */
#include "ads/AdsManager.h"

#include "ads/AdsLogicController.h"
#include "ads/AdsOverlay.h"
#include "ads/NetworkAdsController.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "profile/SaveManager.h"

void AdsManager::Awake() {
  instance = this;
}

// The provider is shared and may outlive this manager, whose address is the key of the handlers,
// so they are taken off here.
void AdsManager::OnDisable() {
  if (AdsProvider* provider = GetAdsProvider()) Unsubscribe(*provider);
}

void AdsManager::OnDestroy() {
  // Cleared only if it still points here: another manager may have set itself in Awake, and its
  // entry must stay.
  if (instance.Get() == this) instance = engine::Ref<AdsManager>();
}

// The pointer is borrowed from the list and InstallProvider can end its life, so code that runs
// later asks again instead of keeping it.
AdsProvider* AdsManager::GetAdsProvider() const {
  return _listAdsProvider.empty() ? nullptr : _listAdsProvider.front().get();
}

void AdsManager::Initialize() {
  engine::Log::Info("Ads Initialize!!!");
  auto provider = std::make_shared<NetworkAdsController>();
  // Runs before the handlers are subscribed, so an event raised inside Init is not logged.
  provider->Init();
  InstallProvider(std::move(provider));
}

// A null provider leaves none installed: interstitials then report true at once, and rewarded
// requests wait out the limit and report (false, -1).
void AdsManager::InstallProvider(std::shared_ptr<AdsProvider> provider) {
  for (const auto& old : _listAdsProvider) {
    if (old) Unsubscribe(*old);
  }
  _listAdsProvider.clear();
  if (provider) {
    Subscribe(*provider);
    _listAdsProvider.push_back(std::move(provider));
  }
  // A request made to the old provider may never be answered; clearing the flag keeps it from
  // blocking the next one.
  performCallWatchAds = false;
}

void AdsManager::Subscribe(AdsProvider& provider) {
  // Keyed by this manager: subscribing again replaces the earlier subscription.
  provider.OnInterstitialLoadComplete.Subscribe(this, [](bool success) {
    engine::Log::InfoTag("Ads", engine::Format("InterstitialLoadComplete {0}", AdsFlag(success)));
  });
  provider.OnInterstitialShowComplete.Subscribe(this, [](bool success) {
    engine::Log::InfoTag("Ads", engine::Format("InterstitialShowComplete {0}", AdsFlag(success)));
  });
  provider.OnRewardLoadComplete.Subscribe(this, [](bool success) {
    engine::Log::InfoTag("Ads", engine::Format("RewardLoadComplete {0}", AdsFlag(success)));
  });
  provider.OnRewardShowComplete.Subscribe(this, [](bool success, float amount) {
    engine::Log::InfoTag("Ads",
                         engine::Format("RewardShowComplete {0} - {1}", AdsFlag(success), amount));
  });
}

void AdsManager::Unsubscribe(AdsProvider& provider) {
  provider.OnInterstitialLoadComplete.Unsubscribe(this);
  provider.OnInterstitialShowComplete.Unsubscribe(this);
  provider.OnRewardLoadComplete.Unsubscribe(this);
  provider.OnRewardShowComplete.Unsubscribe(this);
}

bool AdsManager::RemoveAdsSet() {
  return SaveManager::Instance()->Data.MetaData.IsRemoveAds;
}

void AdsManager::ShowLoading(bool show) {
  // The cover belongs to the main scene; a scene without one shows none.
  if (AdsOverlay* overlay = AdsOverlay::Find()) overlay->ShowAdsLoading(show);
}

// [SECTION] interstitial

void AdsManager::ShowAdsInterstitial(AdsBoolCallback showComplete) {
  // Three outcomes: false at once when ads are removed, the provider's result when an ad is ready,
  // and true at once when none is. In the first and last, showComplete runs before this call
  // returns.
  if (RemoveAdsSet()) {
    engine::Log::Error("Block Show Interstital => remove Ads!!!");
    if (showComplete) showComplete(false);
    return;
  }
  AdsProvider* provider = GetAdsProvider();
  if (provider && provider->IsInterstitialReady()) {
    engine::Log::Info("Start show interstital!");
    engine::Ref<AdsManager> self(this);
    // The caller's handler may destroy the manager or change the provider, so both are looked up
    // again before the next ad is loaded.
    provider->ShowInterstitial([self, showComplete](bool success) {
      ShowLoading(false);
      if (showComplete) showComplete(success);
      if (AdsManager* manager = self.Get()) {
        if (AdsProvider* p = manager->GetAdsProvider()) p->LoadInterstitial(nullptr);
      }
    });
    return;
  }
  // Nothing loaded: the flow goes on as if shown, and the next one is fetched.
  ShowLoading(false);
  if (showComplete) showComplete(true);
  if (provider) provider->LoadInterstitial(nullptr);
}

// [SECTION] rewarded video

void AdsManager::ShowAdsReward(AdsRewardCallback showComplete) {
  // Both paths below use this wrapper. The policy is updated first, so a caller that asks it from
  // showComplete already meets the new quiet time.
  AdsRewardCallback completion = [showComplete = std::move(showComplete)](bool success,
                                                                          float amount) {
    AdsLogicController::Instance()->ResetAfterWatchedReward(success);
    if (showComplete) showComplete(success, amount);
  };
  AdsProvider* provider = GetAdsProvider();
  if (provider && provider->IsRewardVideoReady()) {
    provider->ShowRewardVideo(std::move(completion));
    return;
  }
  StartRoutine(WaitForRewardVideo(std::move(completion)));
}

// completion is taken by value because it has to live in the coroutine across its suspensions; a
// reference could dangle after the first.
engine::Routine AdsManager::WaitForRewardVideo(AdsRewardCallback completion) {
  float waited = 0;
  // The player sees the wait (the game's top layer), not a screen that seems stuck.
  ShowLoading(true);
  // The destructor takes the cover down on each way out, including when the routine is destroyed
  // while it waits.
  struct HideWhenDone {
    ~HideWhenDone() { ShowLoading(false); }
  } hide;
  if (AdsProvider* provider = GetAdsProvider()) provider->LoadRewardVideo(nullptr);
  // Checked first in the frame of the request, then once a frame on the scaled game clock.
  for (;;) {
    // Tested before the frame's time is added. With frames of 0.5 s, a total of exactly 10 still
    // gets one more look for a video; at 10.5 the next pass gives up. A clock scaled to 0 stops
    // the count.
    if (waited > REWARD_WAIT_SECONDS) {
      completion(false, -1);
      co_return;
    }
    waited += engine::Time::DeltaTime();
    // Fetched anew each frame, since InstallProvider may replace the provider during the wait.
    AdsProvider* provider = GetAdsProvider();
    if (provider && provider->IsRewardVideoReady()) {
      provider->ShowRewardVideo(std::move(completion));
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

void AdsManager::ShowAdsRewardWithNotify(std::function<void()> onSuccess) {
  if (performCallWatchAds) return;
  performCallWatchAds = true;
  ShowLoading(true);
  engine::Ref<AdsManager> self(this);
  ShowAdsReward([self, onSuccess = std::move(onSuccess)](bool success, float) {
    engine::Log::Info(engine::Format("ShowAdsRewardWithNotify result {0}", AdsFlag(success)));
    // Runs while performCallWatchAds is still set, so another ShowAdsRewardWithNotify made from
    // inside onSuccess is ignored.
    if (success && onSuccess) onSuccess();
    if (AdsManager* manager = self.Get()) manager->performCallWatchAds = false;
    ShowLoading(false);
  });
}

// [SECTION] banner and loads

void AdsManager::ShowAdsBanner(AdsBoolCallback showComplete) {
  // With ads removed this also takes down a banner that was already showing.
  if (RemoveAdsSet()) {
    if (showComplete) showComplete(false);
    HideAdsBanner([](bool) {});
    return;
  }
  if (AdsProvider* provider = GetAdsProvider()) provider->ShowAdsBanner(std::move(showComplete));
}

// Without a provider hideComplete is not called.
void AdsManager::HideAdsBanner(AdsBoolCallback hideComplete) {
  if (AdsProvider* provider = GetAdsProvider()) provider->DestroyAdsBanner(std::move(hideComplete));
}

void AdsManager::LoadAdsInterstitial(AdsBoolCallback loadComplete) {
  if (AdsProvider* provider = GetAdsProvider()) provider->LoadInterstitial(std::move(loadComplete));
}

void AdsManager::LoadAdsReward(AdsBoolCallback loadComplete) {
  if (AdsProvider* provider = GetAdsProvider()) provider->LoadRewardVideo(std::move(loadComplete));
}
