// What advertising shows over the pages while it works: the wait cover while an ad loads, the
// simulated advertisement and the simulated banner strip. The main scene's top layer is one
// (ui/TopLayerCanvas); advertising finds the running scene's and shows nothing when there is
// none, so this folder never includes the pages.
#pragma once

#include "ads/AdsTypes.h"

class AdsOverlay {
 public:
  // The wait cover (HUD_LOADING).
  virtual void ShowAdsLoading(bool show) = 0;
  // The simulated advertisement of that kind (HUD_SIMULATE_ADS).
  virtual void ShowSimulatedAd(ADSTYPE type, bool show) = 0;
  // The strip that stands for a banner.
  virtual void ShowSimulatedBanner(bool show) = 0;

  // The running scene's overlay, or null.
  static AdsOverlay* Find();

 protected:
  ~AdsOverlay() = default;
};
