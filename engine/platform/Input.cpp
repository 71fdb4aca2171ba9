// Input state, the event queue, hit testing and pointer dispatch.
#include "engine/platform/Input.h"

#include <array>
#include <map>
#include <vector>

#include "engine/core/App.h"
#include "engine/platform/Focus.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widgets.h"

namespace engine {
namespace {

enum class EventKind { Down, Move, Up, Wheel, KeyDown, KeyUp, CancelAll };

// Position is used by the pointer and wheel kinds, key by the two key kinds and wheel by Wheel
// alone; CancelAll carries nothing.
struct QueuedEvent {
  EventKind kind;
  Vec2 position;
  int id = 0;
  Key key = Key::Unknown;
  Vec2 wheel;
};

// One entry exists per held pointer id, from PointerDown until PointerUp. The controls are kept as
// Refs and looked up again through HandlerOf at each use, since a control can be disabled or
// marked for destruction between events.
struct PointerState {
  Vec2 position;
  Vec2 pressPosition;
  Ref<Component> press;  // the control that took the press
  Ref<Component> drag;   // the first drag handler above the hit, if any
  Ref<Node> hit;         // the node the press landed on
  bool dragging = false;
};

// The held keys and the pointers last from frame to frame; down, up, pointerWentDown and
// pointerUsed describe one frame and are cleared at the start of ProcessFrame.
struct State {
  std::vector<QueuedEvent> queue;
  std::array<bool, static_cast<size_t>(Key::Count)> held{};
  std::array<bool, static_cast<size_t>(Key::Count)> down{};
  std::array<bool, static_cast<size_t>(Key::Count)> up{};
  std::map<int, PointerState> pointers;
  bool pointerWentDown = false;
  bool pointerUsed = false;
  Vec2 lastPosition;
};

State& S() {
  static State s;
  return s;
}

// A value outside the enum shares slot 0 with Key::Unknown, so a stray cast cannot index past the
// arrays.
size_t Index(Key k) {
  size_t i = static_cast<size_t>(k);
  return i < static_cast<size_t>(Key::Count) ? i : 0;
}

// This does not ask AcceptsPointer: a control that is enabled but refuses input still comes back,
// and the callers decide what that means.
PointerHandler* AsHandler(Component* c) {
  if (!c || c->IsDestroyPending() || !c->Enabled()) return nullptr;
  return dynamic_cast<PointerHandler*>(c);
}

PointerHandler* HandlerOf(const Ref<Component>& ref) {
  return AsHandler(ref.Get());
}

// Asks only whether the node can be hit at all; HitWalk tests the rectangle, and HitTest later
// drops nodes whose control refuses input.
bool TakesHits(const Node& n) {
  for (const auto& comp : n.Components()) {
    Component* c = comp.get();
    if (c->IsDestroyPending() || !c->Enabled()) continue;
    if (auto* img = dynamic_cast<Image*>(c); img && img->raycastTarget) return true;
    if (auto* text = dynamic_cast<Text*>(c); text && text->raycastTarget) return true;
    if (dynamic_cast<PointerHandler*>(c)) return true;
  }
  return false;
}

Component* FirstHandler(Node* n, bool wantsDrag);

// Collects every node under the point that takes hits, in draw order.
void HitWalk(Node& n, Vec2 p, std::vector<Node*>& hits) {
  // Checking the node alone is enough, because the walk comes down from the root and never gets
  // below a hidden ancestor.
  if (!n.ActiveSelf()) return;
  for (const auto& comp : n.Components()) {
    if (auto* g = dynamic_cast<CanvasGroup*>(comp.get());
        g && g->Enabled() && !g->IsDestroyPending() && !g->blocksRaycasts) {
      return;  // the whole subtree lets the pointer through
    }
  }
  // A node goes in before its children, so the backward scan in HitTest meets the children first.
  // The children are walked even when the point misses this rectangle, as they may reach outside
  // it.
  if (TakesHits(n) && RectContains(&n, p)) hits.push_back(&n);
  if (n.GetComponent<RectMask>() && !WorldBounds(&n).Contains(p)) return;
  for (size_t i = 0; i < n.ChildCount(); ++i) HitWalk(*n.Child(i), p, hits);
}

// The first control on the node or above it.
Component* FirstHandler(Node* n, bool wantsDrag) {
  for (; n; n = n->Parent()) {
    for (const auto& comp : n->Components()) {
      PointerHandler* h = AsHandler(comp.get());
      if (!h) continue;
      // For a press the nearest handler is returned even if it refuses input, so HitTest can tell
      // a refusing control from a bare picture. A drag search skips refusing handlers and goes on
      // upward.
      if (!wantsDrag) return comp.get();
      if (h->WantsDrag() && h->AcceptsPointer()) return comp.get();
    }
  }
  return nullptr;
}

// Gives null for a null node, which happens when the node under the press has gone since;
// PointerMove then keeps the handler found at the press.
Component* FirstDragAlong(Node* n, Vec2 direction) {
  for (; n; n = n->Parent()) {
    for (const auto& comp : n->Components()) {
      PointerHandler* h = AsHandler(comp.get());
      if (h && h->WantsDrag() && h->AcceptsPointer() && h->WantsDragAlong(direction)) {
        return comp.get();
      }
    }
  }
  return nullptr;
}

// One handler gets the wheel and the walk ends there, so of two nested lists only the inner one
// scrolls.
void Wheel(App& app, Vec2 p, Vec2 notches) {
  for (Node* n = Input::HitTest(app, p); n; n = n->Parent()) {
    for (const auto& comp : n->Components()) {
      PointerHandler* h = AsHandler(comp.get());
      if (h && h->WantsScroll() && h->AcceptsPointer()) {
        PointerEvent e{0, p, p, {}, notches};
        h->OnScroll(e);
        return;
      }
    }
  }
}

// The caller must have stored the new position already: with previous (10, 5) and position (14, 5)
// the delta is (4, 0).
PointerEvent MakeEvent(int id, const PointerState& ps, Vec2 previous) {
  return PointerEvent{id, ps.position, ps.pressPosition, ps.position - previous, {}};
}

void PointerDown(App& app, Vec2 p, int id) {
  State& s = S();
  s.pointerWentDown = true;
  PointerState ps;
  ps.position = ps.pressPosition = p;
  if (Node* hit = Input::HitTest(app, p)) {
    Component* press = FirstHandler(hit, false);
    if (press && AsHandler(press)->AcceptsPointer()) ps.press = press;
    // May be the same component as the press, such as a control that is dragged itself, or a list
    // further up.
    ps.drag = FirstHandler(hit, true);
    ps.hit = hit;
  }
  // Stored before the handler runs, so PointerHeld is already true inside OnPointerDown.
  s.pointers[id] = ps;
  if (PointerHandler* h = HandlerOf(s.pointers[id].press)) h->OnPointerDown(MakeEvent(id, ps, p));
}

void PointerMove(Vec2 p, int id) {
  State& s = S();
  auto it = s.pointers.find(id);
  // A pointer that is not pressed has no entry, so plain mouse movement ends here.
  if (it == s.pointers.end()) return;
  PointerState& ps = it->second;
  Vec2 previous = ps.position;
  ps.position = p;
  PointerHandler* drag = HandlerOf(ps.drag);
  if (!drag) return;
  // Measured from the press, not from the last move, so slow movement adds up. With a threshold of
  // 12, a press at (100, 100) becomes a drag at (108, 109), about 12.04 away.
  if (!ps.dragging && (p - ps.pressPosition).Length() >= Input::dragThreshold) {
    ps.dragging = true;
    // The drag goes to the first handler that wants this direction (a horizontal list in a
    // vertical one passes vertical drags on), else to the one found at the press.
    if (Component* along = FirstDragAlong(ps.hit.Get(), p - ps.pressPosition)) {
      ps.drag = along;
      drag = AsHandler(along);
    }
    // A drag taken by a list above the pressed control cancels the press: no click.
    if (ps.press.Get() != ps.drag.Get()) {
      if (PointerHandler* press = HandlerOf(ps.press))
        press->OnPointerUp(MakeEvent(id, ps, previous));
      // Emptied so that PointerUp neither sends a second OnPointerUp nor makes a click.
      ps.press = Ref<Component>();
    }
    drag->OnBeginDrag(MakeEvent(id, ps, previous));
  }
  // The move that starts the drag is delivered twice, as OnBeginDrag and then OnDrag, both with
  // the delta of this last step only.
  if (ps.dragging) drag->OnDrag(MakeEvent(id, ps, previous));
}

void PointerUp(App& app, Vec2 p, int id, bool cancelled) {
  State& s = S();
  auto it = s.pointers.find(id);
  if (it == s.pointers.end()) return;
  // The release position counts as a last move: a jump past the threshold here still becomes a
  // drag and rules out the click.
  if (!cancelled) PointerMove(p, id);
  // Copied because the erase below invalidates the iterator. Erasing before the callbacks means
  // handlers already see this pointer as released.
  PointerState ps = it->second;
  s.pointers.erase(id);
  PointerEvent e = MakeEvent(id, ps, ps.position);
  if (PointerHandler* press = HandlerOf(ps.press)) {
    press->OnPointerUp(e);
    // A click needs the release over the same control that took the press.
    if (!cancelled && !ps.dragging) {
      // Tested after OnPointerUp has run, so whatever that handler hid or moved is taken into
      // account.
      Node* hit = Input::HitTest(app, ps.position);
      if (hit && FirstHandler(hit, false) == ps.press.Get() && press->AcceptsPointer()) {
        press->OnPointerClick(e);
      }
    }
  }
  // A cancelled drag gets its OnEndDrag too, after any OnPointerUp.
  if (ps.dragging) {
    if (PointerHandler* drag = HandlerOf(ps.drag)) drag->OnEndDrag(e);
  }
}

}  // namespace

bool Input::GetKeyDown(Key key) {
  return S().down[Index(key)];
}
bool Input::GetKey(Key key) {
  return S().held[Index(key)];
}
bool Input::GetKeyUp(Key key) {
  return S().up[Index(key)];
}
bool Input::PointerWentDown() {
  return S().pointerWentDown;
}
bool Input::PointerUsed() {
  return S().pointerUsed;
}
bool Input::PointerHeld() {
  return !S().pointers.empty();
}
Vec2 Input::PointerPosition() {
  return S().lastPosition;
}

void Input::QueuePointerDown(Vec2 p, int id) {
  S().queue.push_back({EventKind::Down, p, id, Key::Unknown, {}});
}
void Input::QueuePointerMove(Vec2 p, int id) {
  S().queue.push_back({EventKind::Move, p, id, Key::Unknown, {}});
}
void Input::QueuePointerUp(Vec2 p, int id) {
  S().queue.push_back({EventKind::Up, p, id, Key::Unknown, {}});
}
// Both events are applied in the same ProcessFrame, so afterwards PointerWentDown is true while
// this pointer is no longer held.
void Input::QueueClick(Vec2 p, int id) {
  QueuePointerDown(p, id);
  QueuePointerUp(p, id);
}
void Input::QueueWheel(Vec2 p, Vec2 notches) {
  S().queue.push_back({EventKind::Wheel, p, 0, Key::Unknown, notches});
}
void Input::QueueKeyDown(Key key) {
  S().queue.push_back({EventKind::KeyDown, {}, 0, key, {}});
}
void Input::QueueKeyUp(Key key) {
  S().queue.push_back({EventKind::KeyUp, {}, 0, key, {}});
}
void Input::QueueCancelAll() {
  S().queue.push_back({EventKind::CancelAll, {}, 0, Key::Unknown, {}});
}

void Input::ProcessFrame(App& app) {
  State& s = S();
  s.down.fill(false);
  s.up.fill(false);
  s.pointerWentDown = false;
  s.pointerUsed = false;
  // Handlers may queue more events (a test helper, a synthetic click): those wait a frame.
  std::vector<QueuedEvent> events;
  events.swap(s.queue);
  for (const QueuedEvent& e : events) {
    switch (e.kind) {
      case EventKind::KeyDown:
        // A repeated KeyDown for a held key does not count as a new press. A key pressed and
        // released within one frame reports both down and up, though it is no longer held.
        if (!s.held[Index(e.key)]) s.down[Index(e.key)] = true;
        s.held[Index(e.key)] = true;
        break;
      case EventKind::KeyUp:
        if (s.held[Index(e.key)]) s.up[Index(e.key)] = true;
        s.held[Index(e.key)] = false;
        break;
      case EventKind::Down:
        s.pointerUsed = true;
        s.lastPosition = e.position;
        // A second Down for an id still held first ends the old press without a click; overwriting
        // the entry would leave the old control without its OnPointerUp.
        if (s.pointers.count(e.id)) PointerUp(app, e.position, e.id, true);
        PointerDown(app, e.position, e.id);
        break;
      case EventKind::Move:
        // A Move that repeats the last position does not count as use of the pointer.
        s.pointerUsed = s.pointerUsed || e.position != s.lastPosition;
        s.lastPosition = e.position;
        PointerMove(e.position, e.id);
        break;
      case EventKind::Up:
        s.pointerUsed = true;
        s.lastPosition = e.position;
        PointerUp(app, e.position, e.id, false);
        break;
      case EventKind::Wheel:
        Wheel(app, e.position, e.wheel);
        break;
      case EventKind::CancelAll: {
        // The ids are collected first because PointerUp erases from the map being walked.
        std::vector<int> ids;
        for (auto& [id, ps] : s.pointers) ids.push_back(id);
        for (int id : ids) PointerUp(app, s.pointers[id].position, id, true);
        // Keys dropped here are not reported by GetKeyUp, and a KeyUp arriving later for one of
        // them is ignored.
        s.held.fill(false);
        break;
      }
    }
  }
  // Runs last, when all of this frame's key and pointer events have been applied.
  Focus::ProcessFrame(app);
}

void Input::Attach(App& app) {
  auto previous = app.inputHook;
  // The earlier hook is captured by value since the assignment replaces it; the App is captured by
  // reference and must outlive the hook.
  app.inputHook = [previous, &app] {
    if (previous) previous();
    ProcessFrame(app);
  };
}

void Input::Reset() {
  // Pressed controls are simply forgotten and get no OnPointerUp.
  S() = State{};
  Focus::Reset();
}

Component* Input::ControlAt(App& app, Vec2 p) {
  Node* hit = HitTest(app, p);
  return hit ? FirstHandler(hit, false) : nullptr;
}

Node* Input::HitTest(App& app, Vec2 p) {
  std::vector<Node*> hits;
  for (Node* root : RootsInDrawOrder(app)) HitWalk(*root, p, hits);
  for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
    // A control that takes no input (not interactable, or in a group that is not) is passed
    // over, with the pictures that belong to it; a picture with no control above it blocks.
    Component* control = FirstHandler(*it, false);
    // AsHandler cannot be null here, as FirstHandler returns only components that pass it.
    // Skipping lets the press reach what lies beneath.
    if (control && !AsHandler(control)->AcceptsPointer()) continue;
    return *it;
  }
  return nullptr;
}

}  // namespace engine
