// The scroll view's dragging, coasting, spring-back, wheel steps and snapping.
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/tween/Ease.h"

namespace engine {
namespace {

// Moves a content node inside a view in answer to drags, wheel steps and requests for an item or a
// node. Bounds gives the range of resting positions and Clamp holds a position to it on the
// enabled axes. Update runs one mode per frame: a drag measures speed, an ease interpolates to its
// target, and otherwise the content coasts or springs back. EaseTo starts the eases; callers set
// _easeItem first, since it decides whether onSnapped fires. Scrolling forward lowers the
// content's x but raises its y.
constexpr float kStopSpeed = 1;  // canvas units per second below which coasting stops

// How far the content follows a pointer dragged `over` units past an edge of a view `extent`
// long: less and less the further it goes, never more than the view's length.
float Rubber(float over, float extent) {
  if (extent <= 0) return 0;
  // Pulling 1000 units past the edge of a 1000-unit view gives k = 1 - 1/1.55, about 0.355, so the
  // content follows by about 355.
  float k = 1 - 1 / (std::abs(over) * 0.55f / extent + 1);
  return std::copysign(k * extent, over);
}

// A critically damped approach of target over about `seconds`.
float SmoothDamp(float current, float target, float& velocity, float seconds, float dt) {
  seconds = std::max(0.0001f, seconds);
  float omega = 2 / seconds;
  float x = omega * dt;
  float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  return target + (change + temp) * decay;
}

}  // namespace

// The fallback to the first child is looked up on each call and not stored, so callers have to
// handle null when there are no children.
Node* ScrollView::Content() const {
  if (Node* c = content.Get()) return c;
  Node* n = GetNode();
  return n && n->ChildCount() > 0 ? n->Child(0) : nullptr;
}

void ScrollView::Bounds(Vec2& minPos, Vec2& maxPos) const {
  Node* c = Content();
  Node* n = GetNode();
  if (!c || !n) {
    minPos = maxPos = {};
    return;
  }
  Vec2 view = n->size;
  Vec2 size{c->size.x * c->localScale.x, c->size.y * c->localScale.y};
  float left = -view.x / 2 + size.x / 2;    // content's left edge on the view's
  float right = view.x / 2 - size.x / 2;    // content's right edge on the view's
  float top = view.y / 2 - size.y / 2;      // content's top edge on the view's
  float bottom = -view.y / 2 + size.y / 2;  // content's bottom edge on the view's
  // Positions are centres. Content 1000 long in a view of 400 gives -300 to 300 on both axes,
  // resting at x = 300 and y = -300 when unscrolled. Content only 200 long gives -100 twice on x
  // and 100 twice on y, which pins it to the left and top edges.
  minPos = {std::min(left, right), top};
  maxPos = {left, std::max(top, bottom)};
}

Vec2 ScrollView::Clamp(Vec2 p) const {
  Vec2 lo, hi;
  Bounds(lo, hi);
  if (horizontal) p.x = std::clamp(p.x, lo.x, hi.x);
  if (vertical) p.y = std::clamp(p.y, lo.y, hi.y);
  return p;
}

// Measured from the left and top rests, so it is 0 there and goes negative while the content is
// pulled past them.
Vec2 ScrollView::ScrollPosition() const {
  Node* c = Content();
  if (!c) return {};
  Vec2 lo, hi;
  Bounds(lo, hi);
  return {horizontal ? hi.x - c->localPosition.x : 0, vertical ? c->localPosition.y - lo.y : 0};
}

Vec2 ScrollView::ScrollRange() const {
  Vec2 lo, hi;
  Bounds(lo, hi);
  return {horizontal ? hi.x - lo.x : 0, vertical ? hi.y - lo.y : 0};
}

// Jumps without easing and cancels whatever motion was under way, including a drag: later OnDrag
// calls are ignored until a new drag begins. A coordinate that isn't finite leaves its axis where
// it is, apart from the clamp.
void ScrollView::SetScrollPosition(Vec2 position) {
  Node* c = Content();
  if (!c) return;
  Vec2 lo, hi;
  Bounds(lo, hi);
  Vec2 p = c->localPosition;
  if (horizontal && std::isfinite(position.x)) p.x = hi.x - position.x;
  if (vertical && std::isfinite(position.y)) p.y = lo.y + position.y;
  c->localPosition = Clamp(p);
  _lastPosition = c->localPosition;
  _velocity = _springVelocity = {};
  _easing = _dragging = false;
}

Vec2 ScrollView::NormalizedPosition() const {
  Vec2 range = ScrollRange(), pos = ScrollPosition();
  // An axis with no room to scroll reports 0, which also avoids dividing by zero.
  return {range.x > 0 ? pos.x / range.x : 0, range.y > 0 ? pos.y / range.y : 0};
}

void ScrollView::SetNormalizedPosition(Vec2 normalized) {
  Vec2 range = ScrollRange();
  SetScrollPosition({normalized.x * range.x, normalized.y * range.y});
}

int ScrollView::ItemCount() const {
  Node* c = Content();
  if (!c) return 0;
  int count = 0;
  for (size_t i = 0; i < c->ChildCount(); ++i) count += c->Child(i)->ActiveSelf() ? 1 : 0;
  return count;
}

// The content position that puts item `index` (among the active children) at the snap point,
// before clamping.
Vec2 ScrollView::ItemRestPosition(int index) const {
  Node* c = Content();
  Node* n = GetNode();
  if (!c || !n) return {};
  Node* item = nullptr;
  int seen = 0;
  for (size_t i = 0; i < c->ChildCount() && !item; ++i) {
    if (!c->Child(i)->ActiveSelf()) continue;
    if (seen++ == index) item = c->Child(i);
  }
  // An index with no active child behind it yields the current position, so easing to it goes
  // nowhere.
  if (!item) return c->localPosition;
  Vec2 at{item->localPosition.x * c->localScale.x, item->localPosition.y * c->localScale.y};
  Vec2 half{item->size.x * item->localScale.x * c->localScale.x / 2,
            item->size.y * item->localScale.y * c->localScale.y / 2};
  Vec2 p = c->localPosition;
  if (snapAlign == SnapAlign::Center) {
    if (horizontal) p.x = -at.x;
    if (vertical) p.y = -at.y;
  } else {
    // In a view 400 wide, an item centred at -350 with half width 50 gives -200 + 350 + 50 = 200;
    // its left edge then lies at 200 - 350 - 50 = -200, the view's left edge.
    if (horizontal) p.x = -n->size.x / 2 - at.x + half.x;
    if (vertical) p.y = n->size.y / 2 - at.y - half.y;
  }
  return p;
}

int ScrollView::NearestItemTo(Vec2 contentPosition) const {
  int count = ItemCount();
  int best = -1;
  float bestDistance = std::numeric_limits<float>::max();
  for (int i = 0; i < count; ++i) {
    Vec2 d = Clamp(ItemRestPosition(i)) - contentPosition;
    float distance = (horizontal ? std::abs(d.x) : 0) + (vertical ? std::abs(d.y) : 0);
    // Several items near the end can clamp to the same rest position. The small margin makes the
    // first of them win, so rounding noise doesn't pick a later one.
    if (distance < bestDistance - 0.01f) {
      bestDistance = distance;
      best = i;
    }
  }
  return best;
}

int ScrollView::NearestItem() const {
  Node* c = Content();
  return c ? NearestItemTo(c->localPosition) : -1;
}

// The target is used as given, so callers clamp it beforehand. With no duration the content jumps
// and onSnapped runs before this returns, which is why _easeItem must already be set.
void ScrollView::EaseTo(Vec2 target, float seconds) {
  Node* c = Content();
  if (!c) return;
  _velocity = _springVelocity = {};
  if (seconds <= 0) {
    c->localPosition = target;
    _easing = false;
    if (_easeItem >= 0 && onSnapped) onSnapped(_easeItem);
    return;
  }
  _easing = true;
  _easeFrom = c->localPosition;
  _easeTo = target;
  _easeTime = 0;
  _easeSeconds = seconds;
}

void ScrollView::ScrollToItem(int index, bool immediate) {
  int count = ItemCount();
  if (count == 0) return;
  _easeItem = std::clamp(index, 0, count - 1);
  _dragging = false;
  EaseTo(Clamp(ItemRestPosition(_easeItem)), immediate ? 0 : snapSeconds);
}

void ScrollView::Reveal(const Node* node, bool immediate) {
  Node* c = Content();
  Node* self = GetNode();
  if (!c || !node || !self || !(node == c || node->IsDescendantOf(c))) return;
  const Rect view = WorldBounds(self);
  const Rect box = WorldBounds(node);
  // How far the content must move, canvas units.
  auto along = [](float lo, float hi, float viewLo, float viewHi, bool topFirst) {
    // A box larger than the view cannot fit, so its top or left edge is lined up. Otherwise it
    // moves by the least amount: in a view from -200 to 200, a box from 150 to 260 gives -60.
    if (hi - lo > viewHi - viewLo) return topFirst ? viewHi - hi : viewLo - lo;
    if (hi > viewHi) return viewHi - hi;
    if (lo < viewLo) return viewLo - lo;
    return 0.0f;
  };
  Vec2 move{horizontal ? along(box.minX, box.maxX, view.minX, view.maxX, false) : 0,
            vertical ? along(box.minY, box.maxY, view.minY, view.maxY, true) : 0};
  if (move.x == 0 && move.y == 0) return;
  const Vec2 scale = self->WorldScale();
  // The boxes are in world units while the content's position is in the view's local units, hence
  // the division. A near-zero scale is skipped to avoid a huge move.
  if (std::abs(scale.x) > 1e-6f) move.x /= scale.x;
  if (std::abs(scale.y) > 1e-6f) move.y /= scale.y;
  // No item is being sought, so the ease must end without calling onSnapped.
  _easeItem = -1;
  _dragging = false;
  EaseTo(Clamp(c->localPosition + move), immediate ? 0 : snapSeconds);
}

bool ScrollView::IsMoving() const {
  if (_dragging || _easing) return true;
  if (_velocity.x != 0 || _velocity.y != 0) return true;
  Node* c = Content();
  if (!c) return false;
  // Content resting outside its bounds counts as moving, because Update will still bring it back.
  Vec2 p = c->localPosition, q = Clamp(p);
  return p.x != q.x || p.y != q.y;
}

bool ScrollView::AcceptsPointer() const {
  return IsActiveAndEnabled() && GroupsAllowInput(GetNode());
}

bool ScrollView::WantsDragAlong(Vec2 d) const {
  if (horizontal && vertical) return true;
  // With one scroll axis, a drag is wanted only when it runs at least as far along that axis as
  // across it; an exact diagonal is accepted.
  if (horizontal) return std::abs(d.x) >= std::abs(d.y);
  if (vertical) return std::abs(d.y) >= std::abs(d.x);
  return false;
}

float ScrollView::DragScale() const {
  float s = GetNode()->WorldScale().y;
  if (horizontal && !vertical) s = GetNode()->WorldScale().x;
  return std::abs(s) > 1e-6f ? std::abs(s) : 1;
}

void ScrollView::OnBeginDrag(const PointerEvent&) {
  Node* c = Content();
  if (!c) return;
  _dragging = true;
  _easing = false;
  _easeItem = -1;
  _dragStart = c->localPosition;
  _lastPosition = c->localPosition;
  _velocity = _springVelocity = {};
}

void ScrollView::OnDrag(const PointerEvent& e) {
  Node* c = Content();
  if (!c || !_dragging) return;
  // The offset is taken from the press point and added to _dragStart, not to the current position.
  // Adding to a position already damped by Rubber would compound the damping with each event.
  Vec2 moved = (e.position - e.pressPosition) / DragScale();
  Vec2 p = c->localPosition;
  if (horizontal) p.x = _dragStart.x + moved.x;
  if (vertical) p.y = _dragStart.y + moved.y;
  Vec2 q = Clamp(p);
  Vec2 view = GetNode()->size;
  if (elasticity > 0) {
    p.x = q.x + Rubber(p.x - q.x, view.x);
    p.y = q.y + Rubber(p.y - q.y, view.y);
  } else {
    p = q;
  }
  c->localPosition = p;
}

void ScrollView::OnEndDrag(const PointerEvent&) {
  Node* c = Content();
  if (!c || !_dragging) return;
  _dragging = false;
  // Without snapping, _velocity is left as it is for Update to coast with.
  if (!snap || ItemCount() == 0) return;
  // Rest where the flick would have coasted to, on the nearest item there.
  Vec2 projected = c->localPosition;
  if (inertia && decelerationRate > 0 && decelerationRate < 1) {
    // Speed decays as v * r^t, which adds up to a distance of v * (-1 / ln r). With r = 0.135 that
    // factor is about 0.5, so a release at 1000 units per second is projected about 500 units on.
    // The range check on r keeps the logarithm negative and finite.
    projected = projected + _velocity * (-1 / std::log(decelerationRate));
  }
  ScrollToItem(NearestItemTo(Clamp(projected)));
}

void ScrollView::OnScroll(const PointerEvent& e) {
  Node* c = Content();
  if (!c || _dragging) return;
  // Turning the wheel towards the player moves on through the list.
  float forwardY = -e.wheel.y;  // vertical lists
  float forwardX = horizontal && !vertical ? e.wheel.x - e.wheel.y : e.wheel.x;
  if (snap && ItemCount() > 0) {
    // While easing to an item, steps count from that item and not from the nearest one, so quick
    // wheel turns add up.
    int from = _easing && _easeItem >= 0 ? _easeItem : NearestItem();
    float notches = vertical ? forwardY : forwardX;
    int steps = static_cast<int>(std::lround(notches));
    // A fine wheel may send 0.3 of a notch, which rounds to 0; it still moves one item in its
    // direction.
    if (steps == 0 && notches != 0) steps = notches > 0 ? 1 : -1;
    _easeItem = std::clamp(from + steps, 0, ItemCount() - 1);
    EaseTo(Clamp(ItemRestPosition(_easeItem)), snapSeconds);
    return;
  }
  // Starting from the pending target lets successive wheel events accumulate instead of restarting
  // from a half-finished ease.
  Vec2 base = _easing ? _easeTo : Clamp(c->localPosition);
  if (vertical) base.y += forwardY * wheelStep;
  if (horizontal) base.x -= forwardX * wheelStep;
  _easeItem = -1;
  EaseTo(Clamp(base), wheelSeconds);
}

void ScrollView::Start() {
  SetScrollPosition({0, 0});
}

void ScrollView::Update() {
  Node* c = Content();
  if (!c) return;
  float dt = Time::UnscaledDeltaTime();
  Vec2 p = c->localPosition;
  if (_dragging) {
    if (dt > 0) {
      Vec2 now = (p - _lastPosition) / dt;
      // Blends the new speed in by frame time: a frame of 0.02 s takes a fifth of it, and one of
      // 0.1 s or longer takes it whole. This evens out jittery pointer samples before release.
      _velocity = Lerp(_velocity, now, std::min(1.0f, dt * 10));
    }
  } else if (_easing) {
    _easeTime += dt;
    float t = _easeSeconds > 0 ? std::min(1.0f, _easeTime / _easeSeconds) : 1;
    p = Lerp(_easeFrom, _easeTo, Evaluate(Ease::OutCubic, t));
    if (t >= 1) {
      p = _easeTo;
      // Cleared before the callback, so an ease started from inside onSnapped stays active.
      _easing = false;
      if (_easeItem >= 0 && onSnapped) onSnapped(_easeItem);
    }
  } else if (dt > 0) {
    Vec2 q = Clamp(p);
    auto axis = [&](bool on, float& pos, float target, float& velocity, float& spring) {
      if (!on) {
        velocity = 0;
        return;
      }
      if (pos != target) {
        // Past an edge: spring back, carrying the speed it went past with.
        if (elasticity > 0) {
          // The coasting speed passes to the spring once. Zeroing it keeps later frames from
          // overwriting the spring's own decaying speed.
          if (velocity != 0) {
            spring = velocity;
            velocity = 0;
          }
          pos = SmoothDamp(pos, target, spring, elasticity, dt);
          // The spring only closes in gradually, so the last half unit is jumped; otherwise
          // IsMoving would stay true for much longer.
          if (std::abs(pos - target) < 0.5f) {
            pos = target;
            spring = 0;
          }
        } else {
          pos = target;
          velocity = spring = 0;
        }
      } else if (inertia && velocity != 0) {
        // Raising the rate to dt makes the decay independent of frame rate: at 0.25 per second,
        // two half-second steps each keep half the speed, the same as one full second.
        velocity *= std::pow(decelerationRate, dt);
        if (std::abs(velocity) < kStopSpeed) velocity = 0;
        pos += velocity * dt;
      } else {
        velocity = 0;
      }
    };
    axis(horizontal, p.x, q.x, _velocity.x, _springVelocity.x);
    axis(vertical, p.y, q.y, _velocity.y, _springVelocity.y);
    // With no elasticity the coast may have run past an edge in this frame, so it is cut back and
    // the speed on that axis dropped.
    if (elasticity <= 0) {
      Vec2 r = Clamp(p);
      if (r.x != p.x) _velocity.x = 0;
      if (r.y != p.y) _velocity.y = 0;
      p = r;
    }
  }
  // Written before ScrollPosition is called, because that reads the node. The result also depends
  // on the sizes, so resizing the content or the view can trigger onScrolled without any movement.
  c->localPosition = p;
  _lastPosition = p;
  Vec2 pos = ScrollPosition();
  if (onScrolled && (pos.x != _reported.x || pos.y != _reported.y)) onScrolled(pos);
  _reported = pos;
}

void ScrollView::OnDisable() {
  _dragging = _easing = false;
  _velocity = _springVelocity = {};
  // Puts content that was pulled past an edge back within its bounds at once, without waiting for
  // the spring in Update.
  if (Node* c = Content()) c->localPosition = Clamp(c->localPosition);
}

}  // namespace engine
