// The vertically scrolling section (see ScrollSection.h).
#include "ui/effects/ScrollSection.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/Node.h"

float ScrollSection::MaxOffset() const {
  const engine::Node* c = content.Get();
  if (!c) return 0;
  return std::max(0.0f, c->size.y - GetNode()->size.y);
}

void ScrollSection::SetOffset(float offset) {
  _offset = std::clamp(offset, 0.0f, MaxOffset());
  Place();
}

void ScrollSection::Place() {
  engine::Node* c = content.Get();
  if (!c) return;
  // The content's top edge sits at the viewport's top edge, moved up by the offset.
  const float top = GetNode()->size.y / 2;
  c->localPosition.y = top - c->size.y / 2 + _offset;
}

void ScrollSection::Scroll(float notches) {
  _velocity = 0;
  SetOffset(_offset + notches * wheelStep);
}

void ScrollSection::OnBeginDrag(const engine::PointerEvent&) {
  _dragging = true;
  _velocity = 0;
  _dragSpeed = 0;
}

void ScrollSection::OnDrag(const engine::PointerEvent& e) {
  // Dragging up (positive delta y) brings later items into view.
  SetOffset(_offset + e.delta.y);
  const float dt = std::max(engine::Time::UnscaledDeltaTime(), 1.0f / 240);
  _dragSpeed = 0.6f * _dragSpeed + 0.4f * (e.delta.y / dt);
}

void ScrollSection::OnEndDrag(const engine::PointerEvent&) {
  _dragging = false;
  _velocity = _dragSpeed;
}

void ScrollSection::Update() {
  if (!_dragging && std::abs(_velocity) > 1) {
    const float dt = engine::Time::UnscaledDeltaTime();
    SetOffset(_offset + _velocity * dt);
    _velocity *= std::pow(deceleration, dt);
    if (_offset <= 0 || _offset >= MaxOffset()) _velocity = 0;
  } else if (!_dragging) {
    _velocity = 0;
    Place();  // follows a content that changed height
  }
}
