// Our ad-network client (see AdNetworkClient.h).
#include "ads/AdNetworkClient.h"

#include <cstdlib>
#include <random>

#include "ads/AdNetworkViews.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace adnet {
namespace {

constexpr const char* TAG = "AdNetwork";

ClientSettings settings;
// The fixed seed makes runs repeatable: with a failRate between 0 and 1, the same order of loads
// fails in the same places until SeedFailures restarts the sequence.
std::mt19937 failures(20261223u);
bool initialized = false;

// Events reach the game on the main thread, in real time (a network does not slow down with
// the game's clock).
engine::DelayedCallId Deliver(float seconds, std::function<void()> event) {
  engine::App* app = engine::App::TryCurrent();
  // Without a current App there is nothing to schedule on, so the event is dropped and the caller
  // gets a default id.
  if (!app) return {};
  return app->DelayedCalls().After(seconds < 0 ? 0 : seconds, std::move(event), true);
}

void Cancel(engine::DelayedCallId id) {
  if (!id.Valid()) return;
  // Destroy on an ad can also run when no App is current; there is then no schedule to cancel in.
  if (engine::App* app = engine::App::TryCurrent()) app->DelayedCalls().Cancel(id);
}

bool DrawFailure() {
  const float rate = settings.failRate;
  // Written as a negation so that NaN also counts as no failures. The ends of the range answer
  // without a draw and leave the random sequence where it was. In between, a rate of 0.25 fails a
  // load when the draw is below 0.25, about one in four.
  if (!(rate > 0)) return false;
  if (rate >= 1) return true;
  return std::uniform_real_distribution<float>(0, 1)(failures) < rate;
}

}  // namespace

ClientSettings& Settings() {
  return settings;
}

bool ApplyMode(std::string_view mode) {
  // Each mode starts from the defaults, not from the settings in force, so "instant" after "fail"
  // also brings failRate back to 0. An unknown word returns before the assignment below.
  ClientSettings next;
  if (mode == "normal") {
  } else if (mode == "instant") {
    next.loadSeconds = 0;
    next.rewardSeconds = 0;
    next.closeButtonSeconds = 0;
    // With the zero delays above, an interstitial closes in its first Update, and a rewarded video
    // pays and closes within one Update.
    next.autoClose = true;
  } else if (mode == "fail") {
    next.failRate = 1;
  } else {
    return false;
  }
  settings = next;
  return true;
}

void ApplyEnvironment() {
  const char* mode = std::getenv("TWINPATH_ADS");
  // An empty variable counts as unset, so it brings no warning.
  if (!mode || !*mode) return;
  if (ApplyMode(mode)) {
    engine::Log::InfoTag(TAG, std::string("mode ") + mode);
  } else {
    engine::Log::WarningTag(
        TAG, std::string("TWINPATH_ADS must be normal, instant or fail, not '") + mode + "'");
  }
}

void SeedFailures(uint32_t seed) {
  failures.seed(seed);
}

// [SECTION] MobileAds

void MobileAds::Initialize(const std::string& applicationId,
                           std::function<void(const std::string& status)> onInitComplete) {
  const std::string status = applicationId.empty() ? "Failed: no application id" : "Ready";
  Deliver(0, [status, onInitComplete = std::move(onInitComplete)] {
    // Set before the callback runs, so IsInitialized already answers for the new status inside it.
    initialized = status == "Ready";
    if (onInitComplete) onInitComplete(status);
  });
}

bool MobileAds::IsInitialized() {
  return initialized;
}

void MobileAds::Reset() {
  initialized = false;
}

// [SECTION] FullScreenAd

FullScreenAd::FullScreenAd(Format format, std::string adUnitId)
    : _format(format), _adUnitId(std::move(adUnitId)) {}

FullScreenAd::~FullScreenAd() {
  // Pending loads hold this object weakly and end with it; an overlay still up goes quietly.
  if (FullScreenAdView* view = _view.Get()) view->Dismiss();
}

void FullScreenAd::LoadAd(const AdRequest&) {
  if (_destroyed) return;
  // A new request replaces the one still waiting, so two quick calls give one result. An
  // advertisement loaded earlier stays showable until that result arrives.
  Cancel(_pendingLoad);
  std::weak_ptr<FullScreenAd> weak = weak_from_this();
  _pendingLoad = Deliver(settings.loadSeconds, [weak] {
    // The locked pointer keeps the object alive while its handler runs, even if the handler drops
    // the owner's last reference.
    std::shared_ptr<FullScreenAd> self = weak.lock();
    if (!self || self->_destroyed) return;
    // Cleared before the handlers: one that calls LoadAd again stores a new id, which clearing
    // afterwards would lose.
    self->_pendingLoad = {};
    if (DrawFailure()) {
      self->_loaded = false;
      if (self->OnAdFailedToLoad) self->OnAdFailedToLoad("No fill");
      return;
    }
    self->_loaded = true;
    if (self->OnAdLoaded) self->OnAdLoaded();
  });
}

bool FullScreenAd::IsShowing() const {
  return _view.Get() != nullptr;
}

FullScreenAdView* FullScreenAd::View() const {
  return _view.Get();
}

void FullScreenAd::Show() {
  if (_destroyed) return;
  if (!_loaded) {
    engine::Log::WarningTag(TAG, "Show called on " + _adUnitId + " with nothing loaded");
    return;
  }
  // Cleared before the overlay opens, so each load serves one showing and a LoadAd made during the
  // showing can set it again.
  _loaded = false;
  if (FullScreenAdView* old = _view.Get()) old->Dismiss();
  // The view gets its own copy, so changing Settings() while it is up does not alter this showing.
  FullScreenAdView::Options options;
  options.rewarded = _format == Format::Rewarded;
  options.rewardSeconds = settings.rewardSeconds;
  options.closeButtonSeconds = settings.closeButtonSeconds;
  options.autoClose = settings.autoClose;
  options.pauseGame = settings.pauseGameWhileShowing;
  std::weak_ptr<FullScreenAd> weak = weak_from_this();
  FullScreenAdView* view = FullScreenAdView::Open(
      options,
      [weak] {
        std::shared_ptr<FullScreenAd> self = weak.lock();
        if (self && !self->_destroyed && self->OnUserEarnedReward)
          self->OnUserEarnedReward(RewardedAd::HouseReward());
      },
      [weak] {
        if (std::shared_ptr<FullScreenAd> self = weak.lock()) self->Closed(true);
      });
  // Stored before OnAdOpening, so IsShowing is already true in that handler.
  _view = view;
  if (OnAdOpening) OnAdOpening();
}

void FullScreenAd::Closed(bool) {
  // Cleared first, so OnAdClosed sees nothing showing and may call Show again.
  _view = {};
  if (!_destroyed && OnAdClosed) OnAdClosed();
}

void FullScreenAd::Destroy() {
  // Never set back: from here LoadAd and Show return at once, and late view callbacks raise no
  // events.
  _destroyed = true;
  _loaded = false;
  Cancel(_pendingLoad);
  _pendingLoad = {};
  if (FullScreenAdView* view = _view.Get()) view->Dismiss();
  _view = {};
}

// [SECTION] BannerView

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : _adUnitId(std::move(adUnitId)), _size(size), _position(position) {}

BannerView::~BannerView() {
  if (engine::Node* strip = _strip.Get()) strip->Destroy();
}

void BannerView::LoadAd(const AdRequest&) {
  if (_destroyed) return;
  Cancel(_pendingLoad);
  std::weak_ptr<BannerView> weak = weak_from_this();
  _pendingLoad = Deliver(settings.loadSeconds, [weak] {
    std::shared_ptr<BannerView> self = weak.lock();
    if (!self || self->_destroyed) return;
    self->_pendingLoad = {};
    if (DrawFailure()) {
      if (self->OnAdFailedToLoad) self->OnAdFailedToLoad("No fill");
      return;
    }
    // A repeated load keeps the strip that is already up and only raises OnAdLoaded again.
    if (!self->_strip.Get()) {
      // Scales with the requested height: 50 gives 1080 * 50 / 320 = 168.75 units, 100 would give
      // 337.5.
      const float height = BANNER_STRIP_HEIGHT * static_cast<float>(self->_size.height) / 50.0f;
      self->_strip = BuildBannerStrip(height, self->_position == AdPosition::Top);
    }
    if (self->OnAdLoaded) self->OnAdLoaded();
  });
}

void BannerView::Destroy() {
  _destroyed = true;
  Cancel(_pendingLoad);
  _pendingLoad = {};
  if (engine::Node* strip = _strip.Get()) strip->Destroy();
  _strip = {};
}

bool BannerView::IsShown() const {
  engine::Node* strip = _strip.Get();
  // A node marked for destruction may still be reachable through the reference, so it is counted
  // as gone here.
  return strip && !strip->IsDestroyPending();
}

}  // namespace adnet
