// Behaviour of the basic widgets: click and value handlers, the pressed look, group rules,
// rectangles and the order roots are drawn in.
#include "engine/ui/Widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/render/Pictures.h"
#include "engine/render/TextMetrics.h"
#include "engine/scene/Node.h"

namespace engine {

// Implements the widgets' state changes and the tree walks that decide how a node looks and
// whether it takes input. A pointer event or a call from code reaches a setter, which stores the
// value, brings the child graphics in line and then runs a copy of the handler list. Whether input
// is accepted depends on the widget's own flags and on the enabled groups from its node up to the
// root. Sizes and hits are measured in local space with the origin at the node's centre.
bool Image::SetNativeSize() {
  auto size = PictureSize(sprite);
  if (!size) return false;
  GetNode()->size = *size;
  return true;
}

bool Image::PictureReady() const {
  // A picture that is not async counts as ready without a request being made.
  return !async || RequestPicture(sprite) == PictureState::Ready;
}

float Text::DrawnFontSize() const {
  const float wanted = sizeScale > 0 ? fontSize * sizeScale : fontSize;
  if (text.empty() || (!shrinkToFit && wanted <= fontSize)) return wanted;
  // The larger size gives way to the box, but only down to the size the page was laid out for;
  // below that only a shrink-to-fit text goes on shrinking.
  const float floor = shrinkToFit ? std::min(minFontSize, wanted) : std::min(fontSize, wanted);
  const Node* n = GetNode();
  Vec2 box = n ? n->size : Vec2{};
  const float scale = TextPixelScale();  // what fits depends on the pixels it is drawn at
  // The last fit is reused while all its inputs are the same. Anything new that affects the fit
  // must join this comparison, or a stale size is returned.
  if (_fitFor == wanted && _fitFloor == floor && _fitBox.x == box.x && _fitBox.y == box.y &&
      _fitText == text && _fitScale == scale) {
    return _fitResult;
  }
  _fitResult = FitFontSize(text, wanted, floor, box);
  _fitScale = scale;
  _fitFor = wanted;
  _fitFloor = floor;
  _fitBox = box;
  _fitText = text;
  return _fitResult;
}

Vec2 Text::PreferredSize() const {
  const Node* n = GetNode();
  return MeasureText(text, DrawnFontSize(), n ? n->size.x : 0).size;
}

// [Selectable]

Color Selectable::CurrentTint() const {
  // Disabled wins over pressed. Only interactable is asked of the groups, so one that merely lets
  // the pointer through does not change the tint.
  if (!interactable || !GroupsInteractable(GetNode())) return disabledTint;
  return pressed ? pressedTint : normalTint;
}

bool Selectable::AcceptsPointer() const {
  return interactable && IsActiveAndEnabled() && GroupsAllowInput(GetNode());
}

void Selectable::OnPointerDown(const PointerEvent&) {
  pressed = true;
}
void Selectable::OnPointerUp(const PointerEvent&) {
  pressed = false;
}

// [Button]

int Button::AddOnClick(std::function<void()> handler) {
  int id = _nextId++;
  _handlers.emplace_back(id, std::move(handler));
  return id;
}

void Button::RemoveOnClick(int id) {
  std::erase_if(_handlers, [id](const auto& h) { return h.first == id; });
}

bool Button::Click() {
  // Checked here as well as in pointer handling, so a click made from code obeys the same rules.
  // True means the click was accepted, even when there are no handlers.
  if (!interactable || !IsActiveAndEnabled() || !GroupsAllowInput(GetNode())) return false;
  // Copy: a handler may change the list (or close the page this button is on).
  auto handlers = _handlers;
  // A handler removed by an earlier one still runs for this click, since the copy holds it.
  for (auto& [id, fn] : handlers) {
    if (fn) fn();
  }
  return true;
}

// [Toggle]

int Toggle::AddOnValueChanged(std::function<void(bool)> handler) {
  int id = _nextId++;
  _handlers.emplace_back(id, std::move(handler));
  return id;
}

void Toggle::SetIsOn(bool on) {
  // Setting the present value again notifies nobody, which also ends the recursion when a handler
  // sets the same state.
  if (isOn == on) return;
  isOn = on;
  SyncGraphic();
  auto handlers = _handlers;
  for (auto& [id, fn] : handlers) {
    if (fn) fn(isOn);
  }
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn = on;
  SyncGraphic();
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (AcceptsPointer()) SetIsOn(!isOn);
}

void Toggle::SyncGraphic() {
  if (Node* g = graphic.Get(); g && g->ActiveSelf() != isOn) g->SetActive(isOn);
}

// [Slider]

int Slider::AddOnValueChanged(std::function<void(float)> handler) {
  int id = _nextId++;
  _handlers.emplace_back(id, std::move(handler));
  return id;
}

void Slider::SetValue(float v) {
  // Infinity and NaN both become 0, while finite values beyond the ends are clamped.
  v = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
  if (v == value) return;
  value = v;
  SyncVisual();
  auto handlers = _handlers;
  for (auto& [id, fn] : handlers) {
    if (fn) fn(value);
  }
}

void Slider::SetValueWithoutNotify(float v) {
  value = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
  SyncVisual();
}

void Slider::OnPointerDown(const PointerEvent& e) {
  Selectable::OnPointerDown(e);
  // The value jumps to the pressed point at once, before any drag.
  SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
  SetFromPointer(e.position);
}

void Slider::SetFromPointer(Vec2 canvasPoint) {
  Node* n = GetNode();
  // A zero width would divide by zero below.
  if (!n || n->size.x <= 0) return;
  Vec2 local = n->WorldToLocal(canvasPoint);
  // The origin is the centre, so half the width is added: at width 200, local x 50 gives 150 / 200
  // = 0.75. Points past the ends are clamped by SetValue.
  SetValue((local.x + n->size.x / 2) / n->size.x);
}

void Slider::SyncVisual() {
  Node* n = GetNode();
  if (Node* f = fill.Get()) {
    if (auto* img = f->GetComponent<Image>()) {
      img->type = ImageType::Filled;
      img->fillAmount = value;
    }
  }
  // The inverse of SetFromPointer: value 0.75 at width 200 puts the handle at x 50.
  if (Node* h = handle.Get(); h && n) h->localPosition.x = -n->size.x / 2 + value * n->size.x;
}

// [Groups]

float EffectiveAlpha(const Node* node) {
  float alpha = 1;
  for (const Node* n = node; n; n = n->Parent()) {
    if (auto* g = n->GetComponent<CanvasGroup>(); g && g->Enabled()) {
      // Alphas multiply up the tree, 0.5 inside 0.8 giving 0.4. A group that ignores its parents
      // still applies its own alpha before the walk stops.
      alpha *= g->alpha;
      if (g->ignoreParentGroups) break;
    }
  }
  return alpha;
}

bool GroupsAllowInput(const Node* node) {
  // Two separate walks, because ignoreParentGroups ends only the interactable one.
  return GroupsBlockRaycasts(node) && GroupsInteractable(node);
}

bool GroupsBlockRaycasts(const Node* node) {
  // Unlike interactable, ignoreParentGroups does not stop the walk: a group that lets the
  // pointer through lets it through for everything below.
  for (const Node* n = node; n; n = n->Parent()) {
    if (auto* g = n->GetComponent<CanvasGroup>(); g && g->Enabled() && !g->blocksRaycasts) {
      return false;
    }
  }
  return true;
}

bool GroupsInteractable(const Node* node) {
  for (const Node* n = node; n; n = n->Parent()) {
    if (auto* g = n->GetComponent<CanvasGroup>(); g && g->Enabled()) {
      if (!g->interactable) return false;
      if (g->ignoreParentGroups) break;
    }
  }
  return true;
}

bool RectContains(const Node* node, Vec2 canvasPoint) {
  if (!node) return false;
  Vec2 local = node->WorldToLocal(canvasPoint);
  // WorldToLocal undoes the node's own scale, so compare with the unscaled size.
  return std::abs(local.x) <= node->size.x / 2 && std::abs(local.y) <= node->size.y / 2;
}

Rect Rect::Intersect(const Rect& o) const {
  Rect r{std::max(minX, o.minX), std::max(minY, o.minY), std::min(maxX, o.maxX),
         std::min(maxY, o.maxY)};
  // Rectangles that do not meet give zero size, not a negative one: 0..10 with 20..30 becomes
  // 20..20.
  if (r.maxX < r.minX) r.maxX = r.minX;
  if (r.maxY < r.minY) r.maxY = r.minY;
  return r;
}

Rect WorldBounds(const Node* node) {
  Vec2 h = node->size / 2;
  Vec2 corners[4] = {node->LocalToWorld({-h.x, -h.y}), node->LocalToWorld({h.x, -h.y}),
                     node->LocalToWorld({h.x, h.y}), node->LocalToWorld({-h.x, h.y})};
  // Starts from a real corner; starting from zeros would stretch the bounds to include the origin.
  // All four corners count because a rotated node can have its extremes at any of them.
  Rect r{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (Vec2 c : corners) {
    r.minX = std::min(r.minX, c.x);
    r.minY = std::min(r.minY, c.y);
    r.maxX = std::max(r.maxX, c.x);
    r.maxY = std::max(r.maxY, c.y);
  }
  return r;
}

std::vector<Node*> RootsInDrawOrder(App& app) {
  struct Entry {
    Node* node;
    int order;
  };
  std::vector<Entry> entries;
  app.Scenes().ForEachScene([&](Scene& scene) {
    for (size_t i = 0; i < scene.RootCount(); ++i) {
      Node* root = scene.Root(i);
      auto* canvas = root->GetComponent<Canvas>();
      entries.push_back({root, canvas ? canvas->sortingOrder : 0});
    }
  });
  // The sort must be stable: roots with equal order, including those without a Canvas at 0, keep
  // their scene and root order.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.order < b.order; });
  std::vector<Node*> out;
  out.reserve(entries.size());
  for (auto& e : entries) out.push_back(e.node);
  return out;
}

}  // namespace engine
