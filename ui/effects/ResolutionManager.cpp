#include "ui/effects/ResolutionManager.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widgets.h"

void ResolutionManager::Update() {
  engine::Image* image = go.Get();
  if (!image) return;
  engine::Node* n = image->GetNode();
  float width = n->size.x;
  if (width <= 0) return;
  const float screenW = engine::kCanvasWidth, screenH = engine::kCanvasHeight;
  orthographicSize = width * screenH / screenW * 0.5f;
  // A camera of that size shows screenH / (2 * size) canvas units per picture unit.
  float scale = screenH / (2 * orthographicSize);
  n->localScale = {scale, scale};
}
