// Keyboard and gamepad focus, the plain half: the commands a player gives with keys or a pad,
// focus regions (a part of a page that moves its own cursor, like the board), the reading order
// and the directional choice over rectangles, the focus ring's state and looks, and pressing a
// control the way a tap does. engine/platform/Focus.h turns keys into these commands and walks
// the pages; engine/render draws the ring over everything.
//
// A focus stop is either a control (Selectable) that a tap could reach, or an enabled
// FocusRegion. Controls inside a region's subtree are the region's own business: the ring
// skips them.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Widgets.h"

namespace engine {

// What a key or a gamepad button asks of the focus.
enum class NavCommand { Next, Previous, Up, Down, Left, Right, Press };

// A part of a page that takes the navigation keys while it has the focus (the board's cell
// cursor). OnNavigate returns false for a command it leaves to the page: an arrow with nothing
// further that way moves the focus on to the nearest control in that direction.
class FocusRegion : public Component {
 public:
  // False while there is nothing to move over (no board in play): the ring passes it by.
  virtual bool Navigable() const { return true; }
  // The rectangle the ring is drawn around, canvas units (default: the node's box).
  virtual Rect FocusRect() const;
  virtual bool OnNavigate(NavCommand) { return false; }
  // The ring arrived (true) or left (false).
  virtual void OnFocusChanged(bool) {}
  // Whether the focus starts here rather than on the page's first control when it comes to a
  // page afresh (the board: a player opens a level to play it).
  virtual bool TakesFirstFocus() const { return false; }
};

// Presses a control as a tap at its centre would: pointer down, up and click, so a button's
// press feedback, a toggle's switch and a slider's jump all happen as they do for a finger.
// False when the control takes no input.
bool PressControl(Selectable& control);

// The order a reader's eye takes: rows from top to bottom, left to right within a row. Two
// boxes share a row when the centre of one lies within the other's height. Returns indices.
std::vector<size_t> ReadingOrder(const std::vector<Rect>& boxes);

// The box an arrow leads to from boxes[from]: the nearest centre in that direction, a step off
// the line counting twice a step along it. Nothing when no box lies that way.
std::optional<size_t> NearestInDirection(const std::vector<Rect>& boxes, size_t from, Vec2 dir);

Vec2 Centre(const Rect& r);

// The focus itself: one per run, shared by the platform's navigation and the renderer.
struct FocusState {
  Ref<Component> current;  // a Selectable or a FocusRegion; empty when nothing has the focus
  bool visible = false;    // shown after a navigation key, hidden once a pointer is used

  // The looks of the ring: a light band inside a dark one, so it shows on light and dark pages.
  static constexpr Color RING_COLOR{1.0f, 0.78f, 0.0f, 1};
  static constexpr Color RING_EDGE_COLOR{0.08f, 0.1f, 0.25f, 0.9f};
  static constexpr float RING_WIDTH = 10;  // reference units
  static constexpr float RING_EDGE_WIDTH = 18;
  static constexpr float RING_MARGIN = 8;  // around the control's box

  // The rectangle to draw the ring around now, when the ring is shown and its owner is live.
  std::optional<Rect> RingRect() const;
};

FocusState& SharedFocus();

}  // namespace engine
