// On the board's frame: sizes the frame to the tiles it holds, centres the tile grid, and sets
// the connection line's thickness from how much the board had to shrink to fit the canvas.
#pragma once

#include <functional>

#include "board/BoardFitter.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class LineRenderer;
class Node;
}  // namespace engine

class SizeFitter : public engine::Component, public BoardFitter {
 public:
  engine::Ref<engine::LineRenderer> lineRenderer;  // the connection line
  engine::Ref<engine::Node> gridParent;            // the board's tile grid
  float offsetX = 100;                             // canvas units kept free across
  float offsetY = 550;                             // and down
  // Which children are measured (all when unset): the board leaves out what is not one of its
  // tiles, such as a tile of the last board still fading out or a burst still playing.
  std::function<bool(const engine::Node&)> counts;

  // Called by the board once it has built a level (on the tile parent, it is found there).
  void CheckForChanges() override;

 protected:
  void Update() override;  // debug builds: Q fits again
};
