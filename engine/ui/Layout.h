// Layout groups (grid, vertical, horizontal): they place their node's active children every frame
// (and on Rebuild()). Positions are local to the layout's node, whose rectangle is centred on its
// position.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

enum class GridAlign { UpperLeft, UpperCenter, MiddleCenter };

// Cells of cellSize, filled row by row from the top left, `columns` to a row (0: as many as fit
// the width). Children get the cell size.
class GridLayout : public Component {
 public:
  Padding padding;
  Vec2 spacing{0, 0};
  Vec2 cellSize{100, 100};
  int columns = 0;
  GridAlign alignment = GridAlign::UpperLeft;

  void Rebuild();
  // Column count in use (the fixed count, or what fits); at least 1.
  int ColumnCount() const;

 protected:
  void Update() override { Rebuild(); }
};

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// Children stacked from the top down, each with its own height, `spacing` apart.
class VerticalLayout : public Component {
 public:
  Padding padding;
  float spacing = 0;
  HorizontalAlign alignment = HorizontalAlign::Center;
  bool controlChildWidth = false;  // children take the inner width
  bool fitHeight = false;          // the node's height follows its content

  void Rebuild();

 protected:
  void Update() override { Rebuild(); }
};

// Children side by side from the left, each with its own width, `spacing` apart.
class HorizontalLayout : public Component {
 public:
  Padding padding;
  float spacing = 0;
  VerticalAlign alignment = VerticalAlign::Middle;
  bool controlChildHeight = false;  // children take the inner height
  bool fitWidth = false;            // the node's width follows its content

  void Rebuild();

 protected:
  void Update() override { Rebuild(); }
};

}  // namespace engine
