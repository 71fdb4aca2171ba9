// Fitting the board's frame around its tiles.
#include "ui/effects/SizeFitter.h"

#include <algorithm>
#include <cmath>

#include "core/DebugBuild.h"
#include "engine/platform/Input.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widgets.h"

void SizeFitter::CheckForChanges() {
  engine::Node* self = GetNode();
  // Every node has a rectangle here, so the container is this object itself.
  engine::Node* container = self;
  float xMin = self->localPosition.x, xMax = xMin;
  float yMin = self->localPosition.y, yMax = yMin;
  for (size_t i = 0; i < container->ChildCount(); ++i) {
    engine::Node* c = container->Child(i);
    if (counts && !counts(*c)) continue;
    engine::Vec2 p = c->localPosition;
    engine::Vec2 half = c->size * 0.5f;
    xMin = std::min(xMin, p.x - half.x);
    xMax = std::max(xMax, p.x + half.x);
    yMin = std::min(yMin, p.y - half.y);
    yMax = std::max(yMax, p.y + half.y);
  }
  float w = xMax - xMin, h = yMax - yMin;
  self->size = {w, h};

  float canvasW = engine::kCanvasWidth, canvasH = engine::kCanvasHeight;
  for (engine::Node* n = self->Parent(); n; n = n->Parent()) {
    if (n->GetComponent<engine::Canvas>()) {
      canvasW = n->size.x;
      canvasH = n->size.y;
      break;
    }
  }
  // An empty direction cannot constrain the fit; with neither, the thickness stays as it is.
  float fit = INFINITY;
  if (w > 0) fit = std::min(fit, (canvasW - offsetX) / w);
  if (h > 0) fit = std::min(fit, (canvasH - offsetY) / h);
  if (engine::LineRenderer* line = lineRenderer.Get(); line && std::isfinite(fit)) {
    line->width = 5 * fit;
  }

  if (engine::Node* grid = gridParent.Get()) {
    float gx = xMax + xMin == 0 ? 0 : -0.5f * (xMax - std::abs(xMin));
    float gy = yMax + yMin == 0 ? 0 : -0.5f * (yMax - std::abs(yMin));
    grid->localPosition = {gx, gy};
  }
}

void SizeFitter::Update() {
  if (kDebugBuild && engine::Input::GetKeyDown(engine::Key::Q)) CheckForChanges();
}
