// Managers for a test, made the way start-up makes them: on one "Managers" node of the App,
// in the order given. A manager is never made by asking for it, so a test that needs one says
// so here.
#pragma once

#include "engine/core/App.h"
#include "engine/scene/Node.h"

namespace testsupport {

// Adds each manager not yet in the App, in order, to the App's "Managers" node (made when the
// running scene has none).
template <typename... M>
engine::Node* Managers(engine::App& app) {
  engine::Node* node = nullptr;
  if (auto* scene = app.Scenes().ActiveScene()) node = scene->FindRoot("Managers");
  if (!node) node = app.CreateNode("Managers");
  ((app.FindAnyComponent<M>() ? void() : void(node->AddComponent<M>())), ...);
  return node;
}

}  // namespace testsupport
