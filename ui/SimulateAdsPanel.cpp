/*
 * Builds a dark full-screen panel that shows the name of an ad type. CreateDefault makes it
 * hidden, and PreInit fills in the text from the first panel argument.
 */
#include "ui/SimulateAdsPanel.h"

#include "ads/AdsTypes.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widgets.h"

void SimulateAdsPanel::PreInit(const PanelArgs& args) {
  UIPanel::PreInit(args);
  if (args.empty()) return;
  const ADSTYPE* type = std::any_cast<ADSTYPE>(&args[0]);
  // Missing arguments or a first one of another type leave the text as it was.
  if (!type) return;
  if (engine::Text* text = txtAdstype.Get()) text->text = ToString(*type);
}

SimulateAdsPanel* SimulateAdsPanel::CreateDefault(engine::Node* parent) {
  engine::Node* node = parent->CreateChild("SimulateAdsPanel");
  node->size = {1080, 1920};
  auto* back = node->AddComponent<engine::Image>();
  back->color = engine::Color{0, 0, 0, 0.85f};  // takes every tap while shown
  engine::Node* textNode = node->CreateChild("txtAdstype");
  textNode->size = {1000, 200};
  auto* text = textNode->AddComponent<engine::Text>();
  text->fontSize = 72;
  text->color = engine::Color{1, 1, 1, 1};
  auto* panel = node->AddComponent<SimulateAdsPanel>();
  // PreInit writes through this reference.
  panel->txtAdstype = text;
  node->SetActive(false);
  return panel;
}
