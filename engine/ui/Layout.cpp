// Grid, vertical and horizontal layouts.
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

int GridLayout::ColumnCount() const {
  if (columns > 0) return columns;
  const Node* n = GetNode();
  float inner = n->size.x - padding.left - padding.right;
  float step = cellSize.x + spacing.x;
  // Negative spacing can cancel the cell width, and the division below needs a positive step.
  if (step <= 0) return 1;
  // N columns have only N - 1 gaps, so one spacing is added to the width first. An inner width of
  // 320 with cells of 100 and spacing 10 gives 330 / 110 = 3 columns. The minimum of 1 also keeps
  // Rebuild() from dividing by zero.
  return std::max(1, static_cast<int>(std::floor((inner + spacing.x) / step)));
}

void GridLayout::Rebuild() {
  Node* n = GetNode();
  int cols = ColumnCount();
  std::vector<Node*> cells;
  for (size_t i = 0; i < n->ChildCount(); ++i) {
    if (n->Child(i)->ActiveSelf()) cells.push_back(n->Child(i));
  }
  // A grid with fewer cells than columns is centred by the columns it fills, not by the full
  // count.
  int usedCols = std::min<int>(cols, static_cast<int>(cells.size()));
  // Rounds up, so a part-filled row counts: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows.
  int rows = cells.empty() ? 0 : (static_cast<int>(cells.size()) + cols - 1) / cols;
  float blockW = usedCols * cellSize.x + std::max(0, usedCols - 1) * spacing.x;
  float blockH = rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
  float innerW = n->size.x - padding.left - padding.right;
  float innerH = n->size.y - padding.top - padding.bottom;
  float left = -n->size.x / 2 + padding.left;
  float top = n->size.y / 2 - padding.top;
  // Both centred alignments shift the block sideways; only MiddleCenter also shifts it down. A
  // block larger than the inner area gives a negative shift and overhangs both sides equally.
  if (alignment != GridAlign::UpperLeft) left += (innerW - blockW) / 2;
  if (alignment == GridAlign::MiddleCenter) top -= (innerH - blockH) / 2;
  for (size_t i = 0; i < cells.size(); ++i) {
    int col = static_cast<int>(i) % cols;
    int row = static_cast<int>(i) / cols;
    cells[i]->size = cellSize;
    // Positions are cell centres, hence the half cell; rows go down by subtracting, as y grows
    // upwards.
    cells[i]->localPosition = {left + col * (cellSize.x + spacing.x) + cellSize.x / 2,
                               top - row * (cellSize.y + spacing.y) - cellSize.y / 2};
  }
}

void VerticalLayout::Rebuild() {
  Node* n = GetNode();
  std::vector<Node*> items;
  for (size_t i = 0; i < n->ChildCount(); ++i) {
    if (n->Child(i)->ActiveSelf()) items.push_back(n->Child(i));
  }
  float content = padding.top + padding.bottom;
  for (size_t i = 0; i < items.size(); ++i) {
    // Heights count as scaled, and the gap is added before every item but the first.
    content += items[i]->size.y * items[i]->localScale.y + (i ? spacing : 0);
  }
  // The height must be settled before y is taken from the node's top edge below.
  if (fitHeight) n->size.y = content;
  float innerW = n->size.x - padding.left - padding.right;
  float y = n->size.y / 2 - padding.top;
  for (Node* item : items) {
    // Sets the unscaled width, before w is measured, so a child with scale 0.5 covers half the
    // inner width.
    if (controlChildWidth) item->size.x = innerW;
    float w = item->size.x * item->localScale.x;
    float h = item->size.y * item->localScale.y;
    float x = 0;
    switch (alignment) {
      case HorizontalAlign::Left:
        x = -n->size.x / 2 + padding.left + w / 2;
        break;
      case HorizontalAlign::Center:
        // The middle of the padded area: left 20 and right 0 move the centre to x = 10.
        x = (padding.left - padding.right) / 2;
        break;
      case HorizontalAlign::Right:
        x = n->size.x / 2 - padding.right - w / 2;
        break;
    }
    item->localPosition = {x, y - h / 2};
    y -= h + spacing;
  }
}

void HorizontalLayout::Rebuild() {
  Node* n = GetNode();
  std::vector<Node*> items;
  for (size_t i = 0; i < n->ChildCount(); ++i) {
    if (n->Child(i)->ActiveSelf()) items.push_back(n->Child(i));
  }
  float content = padding.left + padding.right;
  for (size_t i = 0; i < items.size(); ++i) {
    content += items[i]->size.x * items[i]->localScale.x + (i ? spacing : 0);
  }
  // Comes before x is worked out, because the left edge moves when the width changes.
  if (fitWidth) n->size.x = content;
  float innerH = n->size.y - padding.top - padding.bottom;
  float x = -n->size.x / 2 + padding.left;
  for (Node* item : items) {
    if (controlChildHeight) item->size.y = innerH;
    float w = item->size.x * item->localScale.x;
    float h = item->size.y * item->localScale.y;
    float y = 0;
    switch (alignment) {
      case VerticalAlign::Top:
        y = n->size.y / 2 - padding.top - h / 2;
        break;
      case VerticalAlign::Middle:
        // The signs follow upward y: top 20 and bottom 0 put the centre at -10.
        y = (padding.bottom - padding.top) / 2;
        break;
      case VerticalAlign::Bottom:
        y = -n->size.y / 2 + padding.bottom + h / 2;
        break;
    }
    item->localPosition = {x + w / 2, y};
    x += w + spacing;
  }
}

}  // namespace engine
