// Reading order, the directional choice, pressing a control and the ring's rectangle.
#include "engine/ui/Focus.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/scene/Node.h"

namespace engine {

Vec2 Centre(const Rect& r) {
  return {(r.minX + r.maxX) / 2, (r.minY + r.maxY) / 2};
}

Rect FocusRegion::FocusRect() const {
  return WorldBounds(GetNode());
}

bool PressControl(Selectable& control) {
  // Every refusal happens before any event is sent, so false means the control's handlers saw
  // nothing.
  if (!control.Enabled() || control.IsDestroyPending() || !control.AcceptsPointer()) return false;
  Node* node = control.GetNode();
  if (!node || !node->ActiveInHierarchy()) return false;
  Vec2 at = Centre(WorldBounds(node));
  PointerEvent e;
  // Equal press and current positions describe a tap that has not moved since it went down.
  e.position = e.pressPosition = at;
  // A handler may hide or destroy the control; the lifetime token tells.
  Ref<Component> alive(&control);
  control.OnPointerDown(e);
  if (alive.Get()) control.OnPointerUp(e);
  if (alive.Get()) control.OnPointerClick(e);
  // True says the press was accepted; a handler that destroyed the control partway still gives
  // true, though no click followed.
  return true;
}

std::vector<size_t> ReadingOrder(const std::vector<Rect>& boxes) {
  std::vector<size_t> byTop(boxes.size());
  std::iota(byTop.begin(), byTop.end(), size_t{0});
  // Y grows upwards, so the larger centre comes first; the stable sort keeps input order for equal
  // heights.
  std::stable_sort(byTop.begin(), byTop.end(),
                   [&](size_t a, size_t b) { return Centre(boxes[a]).y > Centre(boxes[b]).y; });
  std::vector<size_t> out;
  out.reserve(boxes.size());
  size_t i = 0;
  while (i < byTop.size()) {
    // A row: the highest box left and every box whose centre lies within its height, or whose
    // height holds its centre.
    const Rect& head = boxes[byTop[i]];
    // Boxes are compared with the row's head, not with their neighbour, so a staircase does not
    // merge into one row. With a head spanning 80 to 120, a box centred at 85 joins, but one
    // spanning 60 to 80 starts the next row.
    float headY = Centre(head).y;
    size_t end = i + 1;
    while (end < byTop.size()) {
      const Rect& r = boxes[byTop[end]];
      float y = Centre(r).y;
      bool sameRow = (y >= head.minY && y <= head.maxY) || (headY >= r.minY && headY <= r.maxY);
      if (!sameRow) break;
      ++end;
    }
    std::stable_sort(byTop.begin() + static_cast<std::ptrdiff_t>(i),
                     byTop.begin() + static_cast<std::ptrdiff_t>(end),
                     [&](size_t a, size_t b) { return Centre(boxes[a]).x < Centre(boxes[b]).x; });
    for (size_t k = i; k < end; ++k) out.push_back(byTop[k]);
    i = end;
  }
  return out;
}

std::optional<size_t> NearestInDirection(const std::vector<Rect>& boxes, size_t from, Vec2 dir) {
  if (from >= boxes.size()) return std::nullopt;
  float len = dir.Length();
  // A zero direction has no unit vector, and dividing by its length would spoil the scores.
  if (len <= 0) return std::nullopt;
  Vec2 d = dir / len;
  Vec2 origin = Centre(boxes[from]);
  std::optional<size_t> best;
  float bestScore = 0;
  for (size_t i = 0; i < boxes.size(); ++i) {
    if (i == from) continue;
    Vec2 v = Centre(boxes[i]) - origin;
    // The dot product gives the distance along the arrow and the cross product below the distance
    // off its line.
    float along = v.x * d.x + v.y * d.y;
    if (along <= 0.5f) continue;  // not that way
    float across = std::abs(v.x * d.y - v.y * d.x);
    float score = along + 2 * across;
    // The lowest score wins and a tie keeps the lower index. Going right, a box at (100, 0) scores
    // 100 and beats one at (60, 30), which scores 60 + 2 * 30 = 120.
    if (!best || score < bestScore) {
      best = i;
      bestScore = score;
    }
  }
  return best;
}

std::optional<Rect> FocusState::RingRect() const {
  if (!visible) return std::nullopt;
  Component* c = current.Get();
  if (!c || c->IsDestroyPending() || !c->Enabled()) return std::nullopt;
  Node* node = c->GetNode();
  if (!node || !node->ActiveInHierarchy()) return std::nullopt;
  if (auto* region = dynamic_cast<FocusRegion*>(c)) {
    if (!region->Navigable()) return std::nullopt;
    // A region's rectangle is used as it is, without the margin added to controls below.
    return region->FocusRect();
  }
  Rect r = WorldBounds(node);
  r.minX -= RING_MARGIN;
  r.minY -= RING_MARGIN;
  r.maxX += RING_MARGIN;
  r.maxY += RING_MARGIN;
  return r;
}

FocusState& SharedFocus() {
  static FocusState state;
  return state;
}

}  // namespace engine
