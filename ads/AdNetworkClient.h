// Our stand-in for the ad network's client library (the real one is not on these machines).
// It behaves like a network with no traffic: every advertisement is one of our own house ads.
//   - Loads complete after ClientSettings::loadSeconds (0.5 s) and fail at failRate (0).
//   - An interstitial is a full-screen "Twinpath" card whose close button appears after
//     closeButtonSeconds (3 s).
//   - A rewarded video is a full-screen card with a visible countdown (rewardSeconds, 5 s); the
//     reward is earned when it reaches 0; closing before that earns nothing.
//   - A banner is a strip across the bottom of the canvas, BANNER_STRIP_HEIGHT units tall, that
//     the screens leave room for.
// Every event is delivered on the main thread (through the App's delayed calls, or from the
// overlay's own update). While a full-screen advertisement is up the game's clock stands still,
// as a game does while the network's own screen covers it on a phone.
//
// The environment variable TWINPATH_ADS picks a mode for manual runs: "normal" (the defaults),
// "instant" (no delays; advertisements close by themselves once they may) or "fail" (every
// load fails).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Scheduler.h"
#include "engine/scene/Object.h"

namespace engine {
class Node;
}

namespace adnet {

struct ClientSettings {
  float loadSeconds = 0.5f;           // real seconds a load takes
  float failRate = 0;                 // 0..1: share of loads that fail
  float rewardSeconds = 5;            // real seconds a rewarded video runs before the reward
  float closeButtonSeconds = 3;       // real seconds before an interstitial may be closed
  bool autoClose = false;             // a full-screen ad closes itself as soon as it may
  bool pauseGameWhileShowing = true;  // time scale 0 while a full-screen ad is up
};

// The settings in force (process-wide; tests set them, start-up may apply TWINPATH_ADS).
ClientSettings& Settings();
// "normal", "instant" or "fail" (see above). False, settings unchanged, for another word.
bool ApplyMode(std::string_view mode);
// Applies TWINPATH_ADS when set; logs and ignores a value it does not know.
void ApplyEnvironment();
// Seeds the draws that decide which loads fail.
void SeedFailures(uint32_t seed);

struct AdRequest {};  // an empty request: no targeting, no keywords

struct Reward {
  std::string Type;
  double Amount = 0;
};

struct AdSize {
  int width = 320;  // density-independent pixels
  int height = 50;
  static AdSize Banner() { return {320, 50}; }
};
enum class AdPosition { Top, Bottom };

// Height of a standard banner stretched across the 1080-unit canvas.
inline constexpr float BANNER_STRIP_HEIGHT = 1080.0f * 50.0f / 320.0f;

class MobileAds {
 public:
  // Starts the client; onInitComplete gets a status text ("Ready", or why not) on the main
  // thread a frame later.
  static void Initialize(const std::string& applicationId,
                         std::function<void(const std::string& status)> onInitComplete);
  static bool IsInitialized();
  static void Reset();  // tests
};

class FullScreenAdView;

// An interstitial or a rewarded video unit. Create with std::make_shared (events are delivered
// only while the object lives).
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  enum class Format { Interstitial, Rewarded };
  FullScreenAd(Format format, std::string adUnitId);
  virtual ~FullScreenAd();
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;

  void LoadAd(const AdRequest& request);
  bool IsLoaded() const { return _loaded; }
  bool IsShowing() const;
  // Shows the loaded advertisement; one shown is no longer loaded. Showing while another
  // showing of this unit is up replaces it (the old one ends without events).
  void Show();
  void Destroy();
  const std::string& AdUnitId() const { return _adUnitId; }
  Format AdFormat() const { return _format; }
  FullScreenAdView* View() const;

  std::function<void()> OnAdLoaded;
  std::function<void(const std::string& error)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;
  std::function<void()> OnAdClosed;
  std::function<void(const Reward& reward)> OnUserEarnedReward;  // rewarded videos only

 private:
  void Closed(bool fromView);
  Format _format;
  std::string _adUnitId;
  bool _loaded = false;
  bool _destroyed = false;
  engine::DelayedCallId _pendingLoad;
  engine::Ref<FullScreenAdView> _view;
};

class InterstitialAd : public FullScreenAd {
 public:
  explicit InterstitialAd(std::string adUnitId)
      : FullScreenAd(Format::Interstitial, std::move(adUnitId)) {}
};

class RewardedAd : public FullScreenAd {
 public:
  explicit RewardedAd(std::string adUnitId) : FullScreenAd(Format::Rewarded, std::move(adUnitId)) {}
  // What the network reports as earned (our house videos give 10 "coins").
  static Reward HouseReward() { return {"coins", 10}; }
};

class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  BannerView(std::string adUnitId, AdSize size, AdPosition position);
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  // Loads and, once loaded, shows the strip.
  void LoadAd(const AdRequest& request);
  void Destroy();
  bool IsShown() const;
  const std::string& AdUnitId() const { return _adUnitId; }

  std::function<void()> OnAdLoaded;
  std::function<void(const std::string& error)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;
  std::function<void()> OnAdClosed;

 private:
  std::string _adUnitId;
  AdSize _size;
  AdPosition _position;
  bool _destroyed = false;
  engine::DelayedCallId _pendingLoad;
  engine::Ref<engine::Node> _strip;  // the strip's root node
};

}  // namespace adnet
