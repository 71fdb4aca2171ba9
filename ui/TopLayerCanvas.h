// The overlays drawn over every page: the advertisement wait and the simulated advertisement,
// and the rectangle that stands for a banner when advertisements are simulated.
#pragma once

#include <cstdint>
#include <vector>

#include "ads/AdsOverlay.h"
#include "core/SingletonComponent.h"
#include "engine/scene/Object.h"
#include "ui/UIPanel.h"

enum class EnumHUD : int32_t { NONE = 0, HUD_LOADING = 1, HUD_SIMULATE_ADS = 2 };

struct EnumPanel {
  EnumHUD enumHUD = EnumHUD::NONE;
  engine::Ref<UIPanel> panel;
};

class TopLayerCanvas : public SingletonComponent<TopLayerCanvas, Lifetime::Scene>,
                       public AdsOverlay {
 public:
  std::vector<EnumPanel> _listPanels;
  engine::Ref<engine::Node> bannerAds;

  // The first overlay of that kind gets its arguments, then is shown.
  void ShowHUD(EnumHUD hud, const PanelArgs& params = {});
  void HideHUD(EnumHUD hud);
  void EnableSimulateAdsBanner(bool enable);

  // What advertising shows (ads/AdsOverlay.h).
  void ShowAdsLoading(bool show) override;
  void ShowSimulatedAd(ADSTYPE type, bool show) override;
  void ShowSimulatedBanner(bool show) override { EnableSimulateAdsBanner(show); }

 private:
  UIPanel* Find(EnumHUD hud) const;
};
