// The debug panel's advertising entries (see AdsDebug.h).
#include "app/AdsDebug.h"

#include "ads/AdsManager.h"
#include "core/DebugPanelModel.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace {
// Capitalised, unlike AdsFlag, which gives "true" and "false".
const char* TrueFalse(bool value) {
  return value ? "True" : "False";
}
// Asked for on each press and not when the entries are added, so an entry uses the manager of that
// moment; with none, the press does nothing.
AdsManager* Ads() {
  return AdsManager::instance.Get();
}
}  // namespace

void AddAdsDebugEntries(DebugPanelModel& panel) {
  panel.AddAction("ShowAdsReward", "ADS", std::nullopt, [] {
    if (AdsManager* ads = Ads()) {
      // The result is logged from the completion, so the line may appear well after the press.
      ads->ShowAdsReward([](bool success, float amount) {
        engine::Log::Info(engine::Format("ShowAdsReward {0} - {1}", TrueFalse(success), amount));
      });
    }
  });
  panel.AddAction("ShowAdsInterstitial", "ADS", std::nullopt, [] {
    if (AdsManager* ads = Ads()) {
      ads->ShowAdsInterstitial([](bool shown) {
        engine::Log::Info(engine::Format("ShowAdsInterstitial {0}  ", TrueFalse(shown)));
      });
    }
  });
  panel.AddAction("HideAdsBanner", "ADS", std::nullopt, [] {
    // No completion is passed here, so unlike the other three entries this one logs no result.
    if (AdsManager* ads = Ads()) ads->HideAdsBanner();
  });
  panel.AddAction("ShowAdsBanner", "ADS", std::nullopt, [] {
    if (AdsManager* ads = Ads()) {
      ads->ShowAdsBanner([](bool shown) {
        engine::Log::Info(engine::Format("ShowAdsBanner {0}  ", TrueFalse(shown)));
      });
    }
  });
}
