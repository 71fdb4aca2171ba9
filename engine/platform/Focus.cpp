// The focus walk over the pages, the keys that drive it and reachability through hit tests.
#include "engine/platform/Focus.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/App.h"
#include "engine/platform/Input.h"
#include "engine/scene/Node.h"
#include "engine/ui/ScrollView.h"

namespace engine {
namespace {

bool Live(const Component* c) {
  return c && !c->IsDestroyPending() && c->Enabled() && c->GetNode() &&
         c->GetNode()->ActiveInHierarchy();
}

// A list whose content is longer than its window, with content beyond the reach of its own
// controls (its items hold none, or only some of them do): a stop of its own, whose arrows
// scroll it, so the keys reach what lies there. A list of buttons needs none: the focus
// scrolls each button into view.
bool KeysNeedList(const ScrollView& view) {
  const Vec2 range = view.ScrollRange();
  const bool vertical = view.vertical && range.y > 0.5f;
  const bool horizontal = view.horizontal && range.x > 0.5f;
  if (!vertical && !horizontal) return false;
  Node* content = view.content.Get();
  if (!content && view.GetNode()->ChildCount() > 0) content = view.GetNode()->Child(0);
  if (!content) return false;
  const Rect all = WorldBounds(content);
  std::optional<Rect> reached;
  content->Walk(false, [&](Node& n) {
    for (const auto& comp : n.Components()) {
      auto* s = dynamic_cast<Selectable*>(comp.get());
      if (!s || !s->Enabled() || s->IsDestroyPending() || !s->AcceptsPointer()) continue;
      const Rect box = WorldBounds(&n);
      if (!reached) {
        reached = box;
      } else {
        reached->minX = std::min(reached->minX, box.minX);
        reached->minY = std::min(reached->minY, box.minY);
        reached->maxX = std::max(reached->maxX, box.maxX);
        reached->maxY = std::max(reached->maxY, box.maxY);
      }
    }
    return true;
  });
  if (!reached) return true;
  constexpr float SLACK = 60;  // a list's padding and an item's margins
  if (vertical && (reached->minY - all.minY > SLACK || all.maxY - reached->maxY > SLACK))
    return true;
  return horizontal && (reached->minX - all.minX > SLACK || all.maxX - reached->maxX > SLACK);
}

// Every live control, region and overflowing list of the tree in draw order, with each node's
// place in it.
struct Walk {
  std::vector<Component*> candidates;
  std::unordered_map<const Node*, int> order;
  int next = 0;

  void Visit(Node& n, bool insideRegion) {
    if (!n.ActiveSelf()) return;
    for (const auto& comp : n.Components()) {
      auto* g = dynamic_cast<CanvasGroup*>(comp.get());
      if (g && g->Enabled() && !g->IsDestroyPending() && !g->blocksRaycasts) return;
    }
    order[&n] = next++;
    bool region = false;
    for (const auto& comp : n.Components()) {
      Component* c = comp.get();
      if (c->IsDestroyPending() || !c->Enabled()) continue;
      if (auto* r = dynamic_cast<FocusRegion*>(c)) {
        if (!insideRegion && r->Navigable()) candidates.push_back(c);
        region = true;
      } else if (!insideRegion && dynamic_cast<Selectable*>(c)) {
        candidates.push_back(c);
      } else if (auto* view = dynamic_cast<ScrollView*>(c);
                 view && !insideRegion && KeysNeedList(*view)) {
        candidates.push_back(c);
      }
    }
    for (size_t i = 0; i < n.ChildCount(); ++i) Visit(*n.Child(i), insideRegion || region);
  }

  // The last place taken by the node's subtree.
  int SubtreeEnd(const Node& n) const {
    int end = order.count(&n) ? order.at(&n) : -1;
    for (size_t i = 0; i < n.ChildCount(); ++i) end = std::max(end, SubtreeEnd(*n.Child(i)));
    return end;
  }
};

Walk WalkAll(App& app) {
  Walk w;
  for (Node* root : RootsInDrawOrder(app)) w.Visit(*root, false);
  return w;
}

bool InsideRegion(const Node* n) {
  for (const Node* p = n ? n->Parent() : nullptr; p; p = p->Parent()) {
    for (const auto& comp : p->Components()) {
      auto* r = dynamic_cast<FocusRegion*>(comp.get());
      if (r && r->Enabled() && !r->IsDestroyPending()) return true;
    }
  }
  return false;
}

// Where a stop stands for the reading order and the arrows. A list stands as a strip along its
// top edge: it comes before its own items, and the arrows lead into it from above.
Rect BoxOf(Component* c) {
  if (auto* r = dynamic_cast<FocusRegion*>(c)) return r->FocusRect();
  Rect box = WorldBounds(c->GetNode());
  if (dynamic_cast<ScrollView*>(c)) {
    box.minY = box.maxY;
    box.maxY += 2;
  }
  return box;
}

// A region is reachable when nothing drawn over it takes a tap at its ring's centre.
bool RegionReachable(App& app, FocusRegion& region, const Walk* walk) {
  if (!region.Navigable()) return false;
  Node* hit = Input::HitTest(app, Centre(region.FocusRect()));
  Node* node = region.GetNode();
  if (!hit || hit == node || hit->IsDescendantOf(node)) return true;
  Walk local;
  if (!walk) {
    local = WalkAll(app);
    walk = &local;
  }
  auto at = walk->order.find(hit);
  return at != walk->order.end() && at->second < walk->SubtreeEnd(*node);
}

// The nearest scroll view the node scrolls in, or null.
ScrollView* ViewAround(const Node* n) {
  for (const Node* p = n ? n->Parent() : nullptr; p; p = p->Parent()) {
    auto* view = p->GetComponent<ScrollView>();
    if (view && view->Enabled() && !view->IsDestroyPending()) return view;
  }
  return nullptr;
}

bool ControlReachable(App& app, Selectable& s) {
  if (!s.AcceptsPointer() || InsideRegion(s.GetNode())) return false;
  const Vec2 centre = Centre(WorldBounds(s.GetNode()));
  if (Input::ControlAt(app, centre) == &s) return true;
  // Scrolled out of its list: reachable when the list is, since the focus scrolls it in.
  ScrollView* view = ViewAround(s.GetNode());
  if (!view) return false;
  const Rect box = WorldBounds(view->GetNode());
  if (box.Contains(centre)) return false;  // in the list's window, yet covered
  Node* hit = Input::HitTest(app, Centre(box));
  return hit && (hit == view->GetNode() || hit->IsDescendantOf(view->GetNode()));
}

// A list is reachable when a tap in its window's middle lands in it.
bool ListReachable(App& app, ScrollView& view) {
  Node* node = view.GetNode();
  Node* hit = Input::HitTest(app, Centre(WorldBounds(node)));
  return hit && (hit == node || hit->IsDescendantOf(node));
}

bool ReachableWith(App& app, Component* stop, const Walk* walk) {
  if (!Live(stop)) return false;
  if (auto* v = dynamic_cast<ScrollView*>(stop)) return ListReachable(app, *v);
  if (auto* r = dynamic_cast<FocusRegion*>(stop)) return RegionReachable(app, *r, walk);
  if (auto* s = dynamic_cast<Selectable*>(stop)) return ControlReachable(app, *s);
  return false;
}

// Where the focus lands on a page it comes to afresh: a region that asks for it, else the
// page's main control, else the first stop in reading order.
Component* FirstStop(const std::vector<Component*>& stops) {
  for (Component* c : stops) {
    if (auto* r = dynamic_cast<FocusRegion*>(c); r && r->TakesFirstFocus()) return c;
  }
  for (Component* c : stops) {
    if (auto* s = dynamic_cast<Selectable*>(c); s && s->firstFocus) return c;
  }
  return stops.empty() ? nullptr : stops.front();
}

void Give(Component* stop) {
  FocusState& f = SharedFocus();
  Component* old = f.current.Get();
  if (old == stop) return;
  f.current = stop;
  if (auto* r = dynamic_cast<FocusRegion*>(old); r && Live(r)) r->OnFocusChanged(false);
  if (auto* r = dynamic_cast<FocusRegion*>(stop)) r->OnFocusChanged(true);
  // A control in a list scrolls into view (the list scrolls with the keys).
  if (stop && dynamic_cast<Selectable*>(stop)) {
    if (ScrollView* view = ViewAround(stop->GetNode())) view->Reveal(stop->GetNode());
  }
}

// An arrow along a focused list scrolls it most of a window; false at its end that way (the
// arrow then moves the focus on) and for other commands.
bool ScrollStep(ScrollView& view, NavCommand command) {
  const Rect box = WorldBounds(view.GetNode());
  Vec2 step;
  if (view.vertical && command == NavCommand::Down) step = {0, 1};
  if (view.vertical && command == NavCommand::Up) step = {0, -1};
  if (view.horizontal && command == NavCommand::Right) step = {1, 0};
  if (view.horizontal && command == NavCommand::Left) step = {-1, 0};
  if (step.x == 0 && step.y == 0) return command == NavCommand::Press;
  const Vec2 before = view.ScrollPosition();
  const float page = 0.75f * (step.y != 0 ? box.maxY - box.minY : box.maxX - box.minX);
  view.SetScrollPosition(before + step * page);
  const Vec2 after = view.ScrollPosition();
  return std::abs(after.x - before.x) > 0.5f || std::abs(after.y - before.y) > 0.5f;
}

}  // namespace

Component* Focus::Current() {
  Component* c = SharedFocus().current.Get();
  return Live(c) ? c : nullptr;
}

bool Focus::RingVisible() {
  return SharedFocus().visible;
}

void Focus::SetCurrent(Component* stop) {
  Give(stop);
}

void Focus::SetRingVisible(bool visible) {
  SharedFocus().visible = visible;
}

std::vector<Component*> Focus::Stops(App& app) {
  Walk w = WalkAll(app);
  std::vector<Component*> reachable;
  std::vector<Rect> boxes;
  for (Component* c : w.candidates) {
    if (!ReachableWith(app, c, &w)) continue;
    reachable.push_back(c);
    boxes.push_back(BoxOf(c));
  }
  std::vector<Component*> out;
  out.reserve(reachable.size());
  for (size_t i : ReadingOrder(boxes)) out.push_back(reachable[i]);
  return out;
}

Component* Focus::StartStop(App& app) {
  return FirstStop(Stops(app));
}

bool Focus::Reachable(App& app, Component* stop) {
  return ReachableWith(app, stop, nullptr);
}

void Focus::Navigate(App& app, NavCommand command) {
  FocusState& f = SharedFocus();
  Component* current = Current();
  bool wasVisible = f.visible;
  f.visible = true;
  if (!current || !Reachable(app, current)) {
    // Nothing focused yet, or the page changed under the focus: start at the top.
    Give(FirstStop(Stops(app)));
    return;
  }
  if (!wasVisible) return;  // the first key only brings the ring back
  if (auto* region = dynamic_cast<FocusRegion*>(current)) {
    if (region->OnNavigate(command)) return;
  }
  if (auto* slider = dynamic_cast<Slider*>(current)) {
    if (command == NavCommand::Left || command == NavCommand::Right) {
      float step = command == NavCommand::Left ? -sliderStep : sliderStep;
      if (slider->AcceptsPointer()) slider->SetValue(slider->value + step);
      return;
    }
  }
  if (auto* view = dynamic_cast<ScrollView*>(current); view && ScrollStep(*view, command)) return;
  if (command == NavCommand::Press) {
    if (auto* control = dynamic_cast<Selectable*>(current)) PressControl(*control);
    return;
  }
  std::vector<Component*> stops = Stops(app);
  auto it = std::find(stops.begin(), stops.end(), current);
  if (it == stops.end()) return;
  size_t index = static_cast<size_t>(it - stops.begin());
  size_t n = stops.size();
  switch (command) {
    case NavCommand::Next:
      Give(stops[(index + 1) % n]);
      return;
    case NavCommand::Previous:
      Give(stops[(index + n - 1) % n]);
      return;
    default:
      break;
  }
  Vec2 dir = command == NavCommand::Up     ? Vec2{0, 1}
             : command == NavCommand::Down ? Vec2{0, -1}
             : command == NavCommand::Left ? Vec2{-1, 0}
                                           : Vec2{1, 0};
  // From an item of a list, the arrows go to other stops, not to the list's own stop.
  ScrollView* around = ViewAround(current->GetNode());
  std::vector<Rect> boxes;
  std::vector<size_t> at;
  size_t from = 0;
  for (size_t i = 0; i < n; ++i) {
    if (around && stops[i] == around) continue;
    if (i == index) from = boxes.size();
    at.push_back(i);
    boxes.push_back(BoxOf(stops[i]));
  }
  if (auto to = NearestInDirection(boxes, from, dir)) Give(stops[at[*to]]);
}

void Focus::ProcessFrame(App& app) {
  FocusState& f = SharedFocus();
  if (Input::PointerUsed()) f.visible = false;
  // In a fixed order, so a frame with several keys does the same thing every time.
  struct Binding {
    Key key;
    NavCommand command;
  };
  static constexpr Binding kBindings[] = {
      {Key::Up, NavCommand::Up},
      {Key::Down, NavCommand::Down},
      {Key::Left, NavCommand::Left},
      {Key::Right, NavCommand::Right},
      {Key::GamepadLeftShoulder, NavCommand::Previous},
      {Key::GamepadRightShoulder, NavCommand::Next},
      {Key::Return, NavCommand::Press},
      {Key::Space, NavCommand::Press},
      {Key::GamepadA, NavCommand::Press},
  };
  // The back key is a key too: the page it leads to shows the ring on its first stop.
  if (Input::BackKeyDown()) f.visible = true;
  bool any = false;
  if (Input::GetKeyDown(Key::Tab)) {
    Navigate(app, Input::ShiftHeld() ? NavCommand::Previous : NavCommand::Next);
    any = true;
  }
  for (const Binding& b : kBindings) {
    if (!Input::GetKeyDown(b.key)) continue;
    if (b.key == Key::Space && Input::ShiftHeld()) continue;  // Shift+Space is a debug key
    Navigate(app, b.command);
    any = true;
  }
  // The focused stop covered or gone while the ring shows: it moves to what is on top now.
  if (!any && f.visible) {
    Component* current = Current();
    if (!current || !Reachable(app, current)) Give(FirstStop(Stops(app)));
  }
}

void Focus::Reset() {
  SharedFocus() = FocusState{};
}

}  // namespace engine
