/*
 * Turns advertising's requests into overlay visibility: each names a kind, the table is searched
 * for it, and the panel found takes its arguments before it is shown.
 */
#include "ui/TopLayerCanvas.h"

#include "engine/scene/Node.h"

UIPanel* TopLayerCanvas::Find(EnumHUD hud) const {
  for (const EnumPanel& e : _listPanels) {
    // The first match ends the search even when its panel is null, which callers treat as no
    // overlay.
    if (e.enumHUD == hud) return e.panel.Get();
  }
  return nullptr;
}

void TopLayerCanvas::ShowHUD(EnumHUD hud, const PanelArgs& params) {
  if (UIPanel* p = Find(hud)) {
    p->PreInit(params);
    p->SetVisible(true, false);
  }
}

void TopLayerCanvas::HideHUD(EnumHUD hud) {
  if (UIPanel* p = Find(hud)) p->SetVisible(false, false);
}

void TopLayerCanvas::EnableSimulateAdsBanner(bool enable) {
  if (engine::Node* n = bannerAds.Get()) n->SetActive(enable);
}

void TopLayerCanvas::ShowAdsLoading(bool show) {
  if (show) {
    ShowHUD(EnumHUD::HUD_LOADING);
  } else {
    HideHUD(EnumHUD::HUD_LOADING);
  }
}

void TopLayerCanvas::ShowSimulatedAd(ADSTYPE type, bool show) {
  if (show) {
    ShowHUD(EnumHUD::HUD_SIMULATE_ADS, {type});
  } else {
    HideHUD(EnumHUD::HUD_SIMULATE_ADS);
  }
}
