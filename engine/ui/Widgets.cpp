#include "engine/ui/Widgets.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace engine {

int Button::AddOnClick(std::function<void()> handler) {
  int id = _nextId++;
  _handlers.emplace_back(id, std::move(handler));
  return id;
}

void Button::RemoveOnClick(int id) {
  std::erase_if(_handlers, [id](const auto& h) { return h.first == id; });
}

bool Button::Click() {
  if (!interactable || !IsActiveAndEnabled() || !GroupsAllowInput(GetNode())) return false;
  // Copy: a handler may change the list (or close the page this button is on).
  auto handlers = _handlers;
  for (auto& [id, fn] : handlers) {
    if (fn) fn();
  }
  return true;
}

float EffectiveAlpha(const Node* node) {
  float alpha = 1;
  for (const Node* n = node; n; n = n->Parent()) {
    if (auto* g = n->GetComponent<CanvasGroup>(); g && g->Enabled()) {
      alpha *= g->alpha;
      if (g->ignoreParentGroups) break;
    }
  }
  return alpha;
}

bool GroupsAllowInput(const Node* node) {
  for (const Node* n = node; n; n = n->Parent()) {
    if (auto* g = n->GetComponent<CanvasGroup>(); g && g->Enabled()) {
      if (!g->interactable || !g->blocksRaycasts) return false;
      if (g->ignoreParentGroups) break;
    }
  }
  return true;
}

}  // namespace engine
