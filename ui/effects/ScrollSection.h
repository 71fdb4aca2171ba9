// A vertically scrolling section: its node is the viewport (put a RectMask on it), `content`
// a child as wide as the viewport whose height is the list's. Dragging moves the content and
// lets it glide on with the release speed, slowing by `deceleration` a second; the content
// stays between its top at the viewport's top and its bottom at the viewport's bottom.
// Scroll(units) moves it as a mouse wheel would. Presses on buttons inside still click unless
// the pointer was dragged.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Widgets.h"

class ScrollSection : public engine::Component, public engine::PointerHandler {
 public:
  engine::Ref<engine::Node> content;
  float deceleration = 0.135f;  // share of the speed kept after one second
  float wheelStep = 120;        // units a wheel notch moves

  // 0 at the top, MaxOffset() at the bottom.
  float Offset() const { return _offset; }
  float MaxOffset() const;
  void SetOffset(float offset);
  float Velocity() const { return _velocity; }
  // Wheel notches: positive scrolls down the list.
  void Scroll(float notches);
  // Puts the content at its top (after a rebuild).
  void ScrollToTop() { SetOffset(0); }

  bool WantsDrag() const override { return true; }
  void OnBeginDrag(const engine::PointerEvent& e) override;
  void OnDrag(const engine::PointerEvent& e) override;
  void OnEndDrag(const engine::PointerEvent& e) override;

 protected:
  void Update() override;

 private:
  void Place();
  float _offset = 0;
  float _velocity = 0;  // units a second, positive down the list
  bool _dragging = false;
  float _dragSpeed = 0;
};
