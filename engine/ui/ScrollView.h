// A scrolling view: its content (a child node, usually with a layout that fits its size) moves
// inside the view's rectangle by drag, mouse wheel or code, and is clipped to it. A flick
// coasts and slows down (momentum); past an edge the content follows at a damped rate and
// springs back on release. With snapping, the view comes to rest with an item (an active child
// of the content) at its start edge or centre.
//
// Positions: the content rests at its start (top for vertical, left for horizontal) when the
// scroll position is 0, and at its end when it is ScrollRange().
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Widgets.h"

namespace engine {

enum class SnapAlign { Start, Center };

// A scroll view is a RectMask: its content is drawn and hit only inside its rectangle.
class ScrollView : public RectMask, public PointerHandler {
 public:
  Ref<Node> content;  // the moving child; the first child when unset
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // part of the speed left after one second of coasting
  float elasticity = 0.1f;          // seconds to spring back from past an edge; 0: hard edges
  float wheelStep = 120;            // canvas units per wheel notch
  float wheelSeconds = 0.12f;       // real seconds a wheel step eases over
  bool snap = false;                // rest on an item
  SnapAlign snapAlign = SnapAlign::Start;
  float snapSeconds = 0.25f;             // real seconds of the snap
  std::function<void(Vec2)> onScrolled;  // the scroll position, after it changed in a frame
  std::function<void(int)> onSnapped;    // the item index a snap lands on

  // How far the content is scrolled from its start, per axis (x right, y down), canvas units.
  Vec2 ScrollPosition() const;
  // The largest scroll position (0 on an axis where the content fits).
  Vec2 ScrollRange() const;
  // Sets the scroll position (clamped), stopping any motion.
  void SetScrollPosition(Vec2 position);
  // Scroll position over range, 0..1 per axis (0 where the content fits).
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 normalized);
  // Brings the item to rest where a snap would put it.
  void ScrollToItem(int index, bool immediate = false);
  // Scrolls the least distance that shows `node` (in the content) whole inside the view, its top
  // (left) edge first when it is larger than the view; nothing when it shows already.
  void Reveal(const Node* node, bool immediate = false);
  // The item nearest to where a snap would rest, -1 without items.
  int NearestItem() const;
  int ItemCount() const;
  Vec2 Velocity() const { return _velocity; }  // canvas units per second, content motion
  bool IsDragging() const { return _dragging; }
  // Dragged, coasting, springing back or easing to a target.
  bool IsMoving() const;

  bool WantsDrag() const override { return true; }
  bool WantsDragAlong(Vec2 direction) const override;
  bool AcceptsPointer() const override;
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
  bool WantsScroll() const override { return true; }
  void OnScroll(const PointerEvent& e) override;

 protected:
  void Start() override;  // the content starts at its start (scroll position 0)
  void Update() override;
  void OnDisable() override;

 private:
  Node* Content() const;
  // The content's local position range: x from minPos.x to maxPos.x and so on.
  void Bounds(Vec2& minPos, Vec2& maxPos) const;
  Vec2 Clamp(Vec2 p) const;
  Vec2 ItemRestPosition(int index) const;
  int NearestItemTo(Vec2 contentPosition) const;
  void EaseTo(Vec2 target, float seconds);
  float DragScale() const;

  bool _dragging = false;
  Vec2 _dragStart;     // content position at drag start
  Vec2 _lastPosition;  // content position at the end of the last update
  Vec2 _velocity;
  bool _easing = false;  // moving to _easeTo over _easeSeconds
  Vec2 _easeFrom, _easeTo;
  float _easeTime = 0, _easeSeconds = 0;
  int _easeItem = -1;  // the item a snap eases to
  Vec2 _springVelocity;
  Vec2 _reported{-1e30f, -1e30f};
};

}  // namespace engine
