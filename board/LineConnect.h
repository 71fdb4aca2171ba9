// The connection path on screen, drawn by the engine's line widget (engine::LineRenderer) on the
// same object: LineConnect puts a pair's path into it for a moment; LineAnimator flips its
// texture frame by frame. The line's looks (texture, width, colour) are the designer's.
#pragma once

#include <string>
#include <vector>

#include "board/CellData.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Component.h"

namespace engine {
class LineRenderer;
}

class LineConnect : public engine::Component {
 public:
  Vec3 offset;                             // designer-set: added to the inner points of a path
  engine::LineRenderer* line3D = nullptr;  // found on the same object when unset

  static constexpr float SHOW_SECONDS = 0.2f;

  // Shows the points (first and last as they are, the inner ones moved by offset), then hides
  // the drawer SHOW_SECONDS later. A new path cancels the pending hide of the previous one.
  void DrawLine(const std::vector<CellData>& data);
  void Hide();

 protected:
  void Awake() override;

 private:
  engine::DelayedCallId _hide;
};

class LineAnimator : public engine::Component {
 public:
  engine::LineRenderer* lineRenderer = nullptr;  // found on the same object when unset
  std::vector<std::string> textures;             // designer-set
  int fps = 0;                                   // designer-set; 0 or less: no animation
  int animationStep = 0;
  float fpsCounter = 0;  // seconds

 protected:
  void Awake() override;
  void Update() override;
};
