// What part of the window the player sees, in canvas units, and anchors that pin a node to it.
//
// The canvas is 1080 x 1920 reference units, centred in the window and scaled to fit it whole.
// A window of another shape shows more than the canvas on one axis (a tall phone shows more
// above and below, a wide window more left and right): that whole area is the screen. The safe
// area is the screen less the platform's insets (a notch, rounded corners, the home bar), and
// the content area is the safe area less the banner strip at its bottom (the ads layer sets the
// banner's height while one shows).
//
// Renderers set the screen for the output they draw (Renderer::RenderScene); until one does, the
// screen is the canvas.
#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"

namespace engine {

class App;

class Screen {
 public:
  static Rect CanvasRect();  // the 1080 x 1920 reference canvas
  static Rect Visible() { return _visible; }
  static Rect SafeArea();
  static Rect ContentArea();  // the safe area above the banner strip
  static float BannerHeight() { return _banner; }
  // The screen is wider than it is tall (a phone held sideways, a wide window): pages that
  // have a landscape placement use it (Anchor::landscape).
  static bool Landscape() { return _visible.maxX - _visible.minX > _visible.maxY - _visible.minY; }

  // From the renderer: the canvas-unit rectangle its output shows.
  static void SetVisible(const Rect& visible);
  // From the platform: insets of the safe area from the screen's edges, canvas units.
  static void SetSafeInsets(const Padding& insets);
  // From the ads layer: the banner strip's height (0 while no banner shows).
  static void SetBannerHeight(float units);
  // Back to a plain canvas-shaped screen (a new App, a test).
  static void Reset();
  // Counts every change, so a caller can tell that anchors need placing again.
  static unsigned Revision() { return _revision; }

  // The visible rectangle of a canvas shown whole in an output of w x h pixels.
  static Rect VisibleFor(int pixelWidth, int pixelHeight);

 private:
  static inline Rect _visible{-540, -960, 540, 960};
  static inline Padding _insets;
  static inline float _banner = 0;
  static inline unsigned _revision = 0;
};

// What an anchor measures against.
enum class AnchorTarget {
  Parent,    // the parent node's rectangle (the canvas rectangle for a root)
  Canvas,    // the 1080 x 1920 reference canvas
  Screen,    // everything the window shows
  SafeArea,  // the screen less the platform's insets
  Content,   // the safe area above the banner strip
};

// Where an anchor pins its node: the target, the fractions, the offset and the margins (see
// Anchor).
struct AnchorPlace {
  AnchorTarget target = AnchorTarget::Parent;
  Vec2 min{0.5f, 0.5f};
  Vec2 max{0.5f, 0.5f};
  Vec2 offset;
  Padding margins;
  std::optional<float> scale;  // a landscape placement's scale of the node (else it keeps its own)
};

// Pins the node to its target rectangle, per axis. On an axis where min == max the node keeps
// its size and the point at that fraction of its own rectangle sits at the same fraction of
// the target, moved by offset: min = max = 0 on y puts the node's bottom edge on the target's
// bottom edge. Where min < max the node stretches between those fractions of the target, less
// the margins (left/right on x, bottom/top on y), and offset moves it after that.
// Fractions run from the left and the bottom (y up, as everywhere on the canvas).
//
// The node is placed in Update and again by the renderer before it draws (ApplyAnchors), so a
// change of window shape shows in the same frame. The parent may be moved or scaled, not
// rotated.
//
// On a landscape screen (Screen::Landscape) a node with a `landscape` placement is pinned by
// that one instead. Each placement keeps the node's own size and scale: an axis that one
// stretches gets back the size it had under the other when the screen turns back.
class Anchor : public Component {
 public:
  AnchorTarget target = AnchorTarget::Parent;
  Vec2 min{0.5f, 0.5f};
  Vec2 max{0.5f, 0.5f};
  Vec2 offset;      // canvas units (in the parent's units for AnchorTarget::Parent)
  Padding margins;  // for the stretched axes
  std::optional<AnchorPlace> landscape;

  // Places the node now.
  void Apply();

 protected:
  void Update() override { Apply(); }

 private:
  struct Kept {
    Vec2 size, scale;
  };
  bool _placedLandscape = false;  // which placement the node's size belongs to
  std::optional<Kept> _other;     // the node's size and scale under the other, once known
};

// Places every anchored node under the loaded scenes' roots, parents before children.
void ApplyAnchors(App& app);

}  // namespace engine
