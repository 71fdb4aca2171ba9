// The connection path on screen: LineConnect shows a pair's path for a moment; LineAnimator
// flips the line's texture frame by frame; LineRenderer is the line's drawable state (the points
// and the texture the renderer draws).
#pragma once

#include <string>
#include <vector>

#include "board/CellData.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Component.h"

// A polyline in the board's local space. FIXME(render): move to engine/ui once the render layer
// has its own line renderer; the board only fills these fields.
class LineRenderer : public engine::Component {
 public:
  std::vector<Vec3> positions;
  std::string mainTexture;  // packaged picture path
  float widthMultiplier = 12;
};

class LineConnect : public engine::Component {
 public:
  Vec3 offset;                     // designer-set: added to the inner points of a path
  LineRenderer* line3D = nullptr;  // found on the same object when unset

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
  LineRenderer* lineRenderer = nullptr;  // found on the same object when unset
  std::vector<std::string> textures;     // designer-set
  int fps = 0;                           // designer-set; 0 or less: no animation
  int animationStep = 0;
  float fpsCounter = 0;  // seconds

 protected:
  void Awake() override;
  void Update() override;
};
