// The screen's rectangles and the anchor placement.
#include "engine/ui/Screen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/App.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
// Keeps the visible area as shared static values in canvas units, centred on the origin, and pins
// nodes to it. The setters store the visible rectangle, insets and banner height; the safe and
// content areas are worked out from these at each call, so the setters may run in any order.
// Placing an anchor converts its target to the parent's local units, then writes the node's size
// and position. That reads the parent's size and scale, so parents must be placed before their
// children.
constexpr float kCanvasW = 1080, kCanvasH = 1920;

bool SameRect(const Rect& a, const Rect& b) {
  return a.minX == b.minX && a.minY == b.minY && a.maxX == b.maxX && a.maxY == b.maxY;
}
}  // namespace

Rect Screen::CanvasRect() {
  return {-kCanvasW / 2, -kCanvasH / 2, kCanvasW / 2, kCanvasH / 2};
}

Rect Screen::SafeArea() {
  Rect r{_visible.minX + _insets.left, _visible.minY + _insets.bottom,
         _visible.maxX - _insets.right, _visible.maxY - _insets.top};
  // Insets wider than the screen would turn the rectangle inside out, so crossed edges meet
  // halfway: 100 and 60 both become 80.
  if (r.maxX < r.minX) r.maxX = r.minX = (r.minX + r.maxX) / 2;
  if (r.maxY < r.minY) r.maxY = r.minY = (r.minY + r.maxY) / 2;
  return r;
}

Rect Screen::ContentArea() {
  Rect r = SafeArea();
  // A banner taller than the safe area leaves a content area of zero height at its top edge.
  r.minY = std::min(r.maxY, r.minY + std::max(0.0f, _banner));
  return r;
}

void Screen::SetVisible(const Rect& visible) {
  if (SameRect(visible, _visible)) return;
  _visible = visible;
  ++_revision;
}

void Screen::SetSafeInsets(const Padding& insets) {
  auto clean = [](float v) { return std::isfinite(v) ? std::max(0.0f, v) : 0.0f; };
  _insets = {clean(insets.left), clean(insets.right), clean(insets.top), clean(insets.bottom)};
  ++_revision;
}

void Screen::SetBannerHeight(float units) {
  // Cleaned before the compare, because NaN equals nothing and would count as a change at every
  // call.
  float h = std::isfinite(units) ? std::max(0.0f, units) : 0.0f;
  if (h == _banner) return;
  _banner = h;
  ++_revision;
}

void Screen::Reset() {
  _visible = CanvasRect();
  _insets = {};
  _banner = 0;
  ++_revision;
}

Rect Screen::VisibleFor(int pixelWidth, int pixelHeight) {
  if (pixelWidth <= 0 || pixelHeight <= 0) return CanvasRect();
  // The smaller ratio shows the canvas whole: 1080 x 2400 pixels give scale 1 and a visible height
  // of 2400 units, 240 extra above and below.
  float scale = std::min(pixelWidth / kCanvasW, pixelHeight / kCanvasH);
  float halfW = pixelWidth / scale / 2, halfH = pixelHeight / scale / 2;
  return {-halfW, -halfH, halfW, halfH};
}

void Anchor::Apply() {
  Node* n = GetNode();
  if (!n) return;
  const bool turned = landscape && Screen::Landscape();
  if (turned != _placedLandscape) {
    const Kept left{n->size, n->localScale};
    // On the first turn nothing is remembered yet, so the node goes on with its present size and
    // scale. Later turns swap the two sets, and a landscape scale, applied afterwards, wins over
    // the remembered one.
    if (_other) {
      n->size = _other->size;
      n->localScale = _other->scale;
    }
    if (turned && landscape->scale) n->localScale = {*landscape->scale, *landscape->scale};
    _other = left;
    _placedLandscape = turned;
  }
  const AnchorPlace place =
      turned ? *landscape : AnchorPlace{target, min, max, offset, margins, std::nullopt};
  Node* parent = n->Parent();
  // The target in the parent's local units (for a root, local is canvas).
  Rect t;
  if (place.target == AnchorTarget::Parent) {
    Vec2 h = parent ? parent->size / 2 : Vec2{kCanvasW / 2, kCanvasH / 2};
    t = {-h.x, -h.y, h.x, h.y};
  } else {
    Rect world = place.target == AnchorTarget::Canvas     ? Screen::CanvasRect()
                 : place.target == AnchorTarget::Screen   ? Screen::Visible()
                 : place.target == AnchorTarget::SafeArea ? Screen::SafeArea()
                                                          : Screen::ContentArea();
    if (parent) {
      Vec2 a = parent->WorldToLocal({world.minX, world.minY});
      Vec2 b = parent->WorldToLocal({world.maxX, world.maxY});
      // A negative parent scale swaps the converted corners, so the edges are sorted again.
      t = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    } else {
      t = world;
    }
  }
  // Offsets given in canvas units become parent units when the parent is scaled.
  Vec2 unit{1, 1};
  if (parent && place.target != AnchorTarget::Parent) {
    Vec2 s = parent->WorldScale();
    // Under a parent scaled by 2, an offset of 30 canvas units becomes 15 local ones.
    unit = {s.x != 0 ? 1 / std::abs(s.x) : 1, s.y != 0 ? 1 / std::abs(s.y) : 1};
  }
  auto fit = [](float lo, float hi, float aMin, float aMax, float off, float marginLo,
                float marginHi, float scale, float& size, float& pos) {
    float extent = hi - lo;
    if (aMax > aMin) {
      // A target from -540 to 540, stretched 0 to 1 with margins 20 and 40, gives edges -520 and
      // 500: size 1020, position -10.
      float a = lo + aMin * extent + marginLo * scale;
      float b = lo + aMax * extent - marginHi * scale;
      size = std::max(0.0f, b - a);
      pos = (a + b) / 2 + off * scale;
    } else {
      // The point at fraction aMin of the node sits at fraction aMin of the target.
      pos = lo + aMin * extent + (0.5f - aMin) * size + off * scale;
    }
  };
  Vec2 scaledSize{n->size.x * n->localScale.x, n->size.y * n->localScale.y};
  float sizeX = scaledSize.x, sizeY = scaledSize.y;
  float x = n->localPosition.x, y = n->localPosition.y;
  const Vec2 pmin = place.min, pmax = place.max, off = place.offset;
  const Padding& m = place.margins;
  fit(t.minX, t.maxX, pmin.x, pmax.x, off.x, m.left, m.right, unit.x, sizeX, x);
  fit(t.minY, t.maxY, pmin.y, pmax.y, off.y, m.bottom, m.top, unit.y, sizeY, y);
  // The fit worked with the scaled size, so the scale is divided out again; an axis scaled to 0
  // keeps its size.
  if (pmax.x > pmin.x && n->localScale.x != 0) n->size.x = sizeX / n->localScale.x;
  if (pmax.y > pmin.y && n->localScale.y != 0) n->size.y = sizeY / n->localScale.y;
  n->localPosition = {x, y};
}

void ApplyAnchors(App& app) {
  for (Node* root : RootsInDrawOrder(app)) {
    root->Walk(false, [](Node& n) {
      if (auto* a = n.GetComponent<Anchor>(); a && a->Enabled() && !a->IsDestroyPending()) {
        a->Apply();
      }
      return true;
    });
  }
}

}  // namespace engine
