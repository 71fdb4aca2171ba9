// The interface an advertisement source implements (the ad-network provider, the simulated
// one). What the manager relies on:
//   - IsInterstitialReady / IsRewardVideoReady are true when an advertisement is loaded and
//     can be shown at once;
//   - ShowInterstitial calls its callback with true once the advertisement has been closed;
//   - ShowRewardVideo calls its callback with (true, amount) when the reward was earned, with
//     (false, -1) when nothing was ready, and not at all when the video is closed early;
//   - the loads accept an empty callback and only start loading;
//   - ShowAdsBanner loads and displays a banner at the bottom; DestroyAdsBanner removes it and
//     reports true.
#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "ads/AdsTypes.h"

// An event a provider raises. Subscribers are keyed by their owner, so a subscriber can take
// its handler away again (and subscribing twice under one owner keeps only the newer handler).
template <typename... Args>
class AdsEvent {
 public:
  using Handler = std::function<void(Args...)>;

  void Subscribe(const void* owner, Handler handler) {
    Unsubscribe(owner);
    _handlers.emplace_back(owner, std::move(handler));
  }
  void Unsubscribe(const void* owner) {
    std::erase_if(_handlers, [owner](const auto& entry) { return entry.first == owner; });
  }
  // Handlers added or removed by a handler take effect from the next raise.
  void Raise(Args... args) const {
    const auto handlers = _handlers;
    for (const auto& entry : handlers) {
      if (entry.second) entry.second(args...);
    }
  }
  size_t Count() const { return _handlers.size(); }

 private:
  std::vector<std::pair<const void*, Handler>> _handlers;
};

class AdsProvider {
 public:
  virtual ~AdsProvider() = default;

  AdsEvent<bool> OnInterstitialShowComplete;
  AdsEvent<bool> OnInterstitialLoadComplete;
  AdsEvent<bool, float> OnRewardShowComplete;
  AdsEvent<bool> OnRewardLoadComplete;

  virtual void Init() = 0;
  virtual void LoadInterstitial(AdsBoolCallback loadComplete) = 0;  // loadComplete may be empty
  virtual void ShowInterstitial(AdsBoolCallback showComplete) = 0;
  virtual bool IsInterstitialReady() const = 0;
  virtual void LoadRewardVideo(AdsBoolCallback loadComplete) = 0;  // loadComplete may be empty
  virtual void ShowRewardVideo(AdsRewardCallback showComplete) = 0;
  virtual bool IsRewardVideoReady() const = 0;
  virtual void RequestAdsBanner(AdsBoolCallback loadComplete) = 0;
  // Not supported by the providers we have: throws std::logic_error. Nothing in the game asks.
  virtual bool IsBannerAdsReady() const = 0;
  virtual void ShowAdsBanner(AdsBoolCallback showComplete) = 0;
  virtual void DestroyAdsBanner(AdsBoolCallback clearComplete) = 0;
};
