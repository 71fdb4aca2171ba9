// The simulated advertisement's overlay (HUD_SIMULATE_ADS): names the kind being "shown".
#pragma once

#include "engine/scene/Object.h"
#include "ui/UIPanel.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

class SimulateAdsPanel : public UIPanel {
 public:
  engine::Ref<engine::Text> txtAdstype;

  // args[0]: the ADSTYPE; its name goes into txtAdstype.
  void PreInit(const PanelArgs& args) override;

  // A ready-made overlay under parent (a dark full-screen backdrop and the text), hidden.
  static SimulateAdsPanel* CreateDefault(engine::Node* parent);
};
