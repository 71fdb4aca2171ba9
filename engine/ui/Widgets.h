// The basic widgets as components. They hold what a renderer needs to draw them and what input
// needs to hit them; the renderer draws them in node order (engine/render), input hits them in
// reverse draw order (engine/platform/Input.h).
//
// Index: [Pointer] PointerEvent, PointerHandler  [Graphics] Image, Text, LineRenderer,
// CurvedText  [Controls] Selectable, Button, Toggle, Slider  [Groups] CanvasGroup, Canvas,
// RectMask, draw order.
//
// A node's rectangle is centred on its position: size x scale around WorldPosition(). Canvas
// coordinates run in reference units with (0, 0) at the centre of the 1080 x 1920 canvas, y up.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class App;
class Node;

// [Pointer]

struct PointerEvent {
  int pointerId = 0;   // 0 for the mouse, the finger id for touches
  Vec2 position;       // canvas units
  Vec2 pressPosition;  // where this pointer went down
  Vec2 delta;          // movement since the previous event
  Vec2 wheel;          // OnScroll: wheel notches; y > 0 turned away from the player, x > 0 right
};

// Mixed into components that take pointer events. Input finds the first handler on the hit node
// or above it; a handler that does not accept the pointer swallows the press (it still blocks).
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual bool AcceptsPointer() const { return true; }
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  // Handlers that want drags get them once the pointer has moved past the drag threshold; a
  // press on a child control is then cancelled (no click), as in a scrolling list.
  virtual bool WantsDrag() const { return false; }
  // Asked when a drag begins, with the direction the pointer moved: a horizontal list inside a
  // vertical one lets the vertical drags go on to the outer list.
  virtual bool WantsDragAlong(Vec2 /*direction*/) const { return WantsDrag(); }
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
  // The mouse wheel over the handler's node (the first handler that wants it, going up).
  virtual bool WantsScroll() const { return false; }
  virtual void OnScroll(const PointerEvent&) {}
};

// [Graphics]

enum class ImageType { Simple, Filled };  // Filled: drawn from the left up to fillAmount

// A picture, tinted by colour. sprite is a packaged path without extension ("Images/bg_1"),
// "emoji:<utf-8>" for an emoji drawn from the colour emoji font, "file:<path>" for a file on
// disk (downloaded pictures), "mem:<name>" for a picture registered from bytes
// (engine/render/Pictures.h), or empty for a plain rectangle of the colour.
class Image : public Component {
 public:
  std::string sprite;
  Color color = Color::White();
  bool raycastTarget = true;  // takes pointer hits (for buttons under or on it)
  bool preserveAspect = false;
  ImageType type = ImageType::Simple;
  float fillAmount = 1;  // 0..1, for ImageType::Filled
  // Decode the picture off the main thread; until it is ready (or when it cannot be read) the
  // placeholder is drawn instead: a picture, or a plain rectangle of placeholderColor.
  bool async = false;
  std::string placeholder;
  Color placeholderColor{0.5f, 0.5f, 0.5f, 0.35f};

  // False while an async picture is still being decoded or could not be read.
  bool PictureReady() const;
  // Sets the node's size to the picture's own size in pixels; false (size kept) when the
  // picture cannot be read.
  bool SetNativeSize();

 protected:
  // An async picture starts decoding as soon as its node is live, drawn or not; any other
  // image has nothing to do in a frame (set async before the image's first frame, or call
  // ResumeUpdates after).
  void Update() override {
    if (async) {
      PictureReady();
    } else {
      StopUpdates();
    }
  }
};

enum class TextAlign { Left, Center, Right };

// Text in its node's rectangle, wrapped at the rectangle's width and centred vertically.
// Characters the text font lacks come from the fallback fonts (engine/render/TextMetrics.h).
class Text : public Component {
 public:
  std::string text;
  float fontSize = 48;  // reference units
  Color color = Color::Black();
  TextAlign align = TextAlign::Center;
  bool shadow = false;
  Color shadowColor{0, 0, 0, 0.5f};
  Vec2 shadowOffset{3, -3};  // reference units
  float outlineWidth = 0;    // reference units around every glyph; 0: none
  Color outlineColor = Color::Black();
  // Draws at the largest size up to fontSize (not below minFontSize) at which the text fits
  // the rectangle without splitting a word.
  bool shrinkToFit = false;
  float minFontSize = 16;
  bool raycastTarget = false;

  // Larger text, for the whole game: every text asks for sizeScale times its fontSize (1, or
  // LARGER_TEXT_SCALE, one step of the type scale, with the player's larger-text switch) and is
  // shrunk back to fit its rectangle where the larger size would overflow; a text that fits at
  // fontSize is never drawn smaller than fontSize for it.
  static inline float sizeScale = 1;
  static constexpr float LARGER_TEXT_SCALE = 1.25f;

  // The size the text is drawn at: fontSize x sizeScale, made smaller to fit as said above
  // and, with shrinkToFit, down to minFontSize.
  float DrawnFontSize() const;
  // The text's own size at the drawn font size, wrapped at the rectangle's width.
  Vec2 PreferredSize() const;

 private:
  // The last fit, kept while the text, size and rectangle stay the same.
  mutable std::string _fitText;
  mutable float _fitFor = -1, _fitFloor = -1, _fitResult = 0, _fitScale = -1;
  mutable Vec2 _fitBox;
};

enum class LineTextureMode { Stretch, Tile };

// A polyline through points in the node's local space, drawn as a strip of the given width with
// mitred corners. With a texture, Stretch maps it once along the whole line; Tile repeats it
// every tileLength units.
class LineRenderer : public Component {
 public:
  std::vector<Vec2> points;
  float width = 10;  // reference units
  Color color = Color::White();
  std::string texture;  // picture path as for Image::sprite; empty draws a solid strip
  LineTextureMode textureMode = LineTextureMode::Stretch;
  float tileLength = 64;
  bool loop = false;  // joins the last point back to the first
};

// Characters laid on a circular arc through the node's position. arcDegrees is the angle the
// whole text spans: positive bends it like a rainbow, negative like a smile, 0 is straight.
class CurvedText : public Component {
 public:
  std::string text;
  float fontSize = 64;
  Color color = Color::Black();
  float arcDegrees = 60;
  bool shadow = false;
  Color shadowColor{0, 0, 0, 0.5f};
  Vec2 shadowOffset{3, -3};
};

// [Controls]

// Base of the controls: interactable state, the pressed look, and the tint a renderer applies
// to an Image on the same node.
class Selectable : public Component, public PointerHandler {
 public:
  bool interactable = true;
  bool pressed = false;  // held down right now (drawn darker)
  // The page's main control: the focus ring lands here when the page comes, rather than on the
  // first control in reading order (often a close button at the top).
  bool firstFocus = false;
  Color normalTint = Color::White();
  Color pressedTint{0.78f, 0.78f, 0.78f, 1};
  Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

  Color CurrentTint() const;
  bool AcceptsPointer() const override;
  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;

 protected:
  void OnDisable() override { pressed = false; }
};

// A clickable widget. Click() runs the handlers in the order they were added (only when
// interactable and active).
class Button : public Selectable {
 public:
  // Returns an id for RemoveOnClick.
  int AddOnClick(std::function<void()> handler);
  void RemoveOnClick(int id);
  void RemoveAllOnClick() { _handlers.clear(); }
  size_t OnClickCount() const { return _handlers.size(); }
  // A click from input or a test; false when it was ignored.
  bool Click();

  void OnPointerClick(const PointerEvent&) override { Click(); }

 private:
  std::vector<std::pair<int, std::function<void()>>> _handlers;
  int _nextId = 1;
};

// An on/off switch. graphic (a check mark, a knob) is active exactly while isOn.
class Toggle : public Selectable {
 public:
  bool isOn = false;
  Ref<Node> graphic;

  int AddOnValueChanged(std::function<void(bool)> handler);
  void RemoveAllOnValueChanged() { _handlers.clear(); }
  // Changes the state; handlers run only when it really changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  void OnPointerClick(const PointerEvent&) override;

 protected:
  void OnEnable() override { SyncGraphic(); }
  void Update() override { SyncGraphic(); }

 private:
  void SyncGraphic();
  std::vector<std::pair<int, std::function<void(bool)>>> _handlers;
  int _nextId = 1;
};

// A horizontal slider over 0..1. fill is a node with a Filled Image (its fillAmount follows the
// value); handle, if set, moves across the slider's width. Pressing or dragging sets the value.
class Slider : public Selectable {
 public:
  float value = 0;  // 0..1
  Ref<Node> fill;
  Ref<Node> handle;

  int AddOnValueChanged(std::function<void(float)> handler);
  void SetValue(float v);  // clamped; handlers run when it changes
  void SetValueWithoutNotify(float v);

  bool WantsDrag() const override { return true; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;

 protected:
  void Update() override { SyncVisual(); }

 private:
  void SetFromPointer(Vec2 canvasPoint);
  void SyncVisual();
  std::vector<std::pair<int, std::function<void(float)>>> _handlers;
  int _nextId = 1;
};

// [Groups]

// Transparency for a whole subtree; multiplies with ancestors' groups. A group that does not
// block raycasts lets the pointer through to what lies below (set it on a faded-out page); one
// that is not interactable keeps its controls from taking presses but still blocks.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

// On a root node: where its tree is drawn among the other roots (higher on top). Roots without
// one count as 0; ties keep scene order (the active scene first, then the persistent one).
class Canvas : public Component {
 public:
  int sortingOrder = 0;
};

// Clips the drawing and the hit area of the node's descendants to its rectangle (the
// axis-aligned box around it when rotated).
class RectMask : public Component {};

// The product of every group's alpha from this node up (1 without groups).
float EffectiveAlpha(const Node* node);
// False when a group on the way up is not interactable or does not block raycasts.
bool GroupsAllowInput(const Node* node);
// False when a group on the way up does not block raycasts (the pointer passes through).
bool GroupsBlockRaycasts(const Node* node);
// False when a group on the way up is not interactable.
bool GroupsInteractable(const Node* node);

// True when a canvas point lies inside the node's rectangle (rotation and scale included).
bool RectContains(const Node* node, Vec2 canvasPoint);

struct Rect {
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool Contains(Vec2 p) const { return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY; }
  Rect Intersect(const Rect& o) const;
  bool operator==(const Rect&) const = default;
};
// The axis-aligned canvas box around the node's rectangle.
Rect WorldBounds(const Node* node);

// The roots of every loaded scene in draw order (see Canvas).
std::vector<Node*> RootsInDrawOrder(App& app);

}  // namespace engine
