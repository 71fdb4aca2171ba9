// Keyboard and gamepad navigation over the pages: the focus ring moves over every control a tap
// could reach, in reading order (Tab / Shift-Tab, the shoulder buttons) or by direction (the
// arrows, the d-pad, the left stick); Enter, Space and the pad's A press the focused control the
// way a tap does. A FocusRegion (the board) takes the keys while it has the focus. The back key
// stays with the pages (Input::BackKeyDown).
//
// The ring shows after a navigation key and hides as soon as a pointer is used; the first key
// after that only brings it back where it was. When the focused control goes away or is covered
// (a page changes), the focus moves to the first stop of what is on top now.
//
// A stop is reachable when a tap at its centre would reach it (Input::ControlAt): controls
// under a dialog's backdrop, masked out, hidden or not interactable are passed over, so what the
// keys reach is exactly what a finger reaches.
#pragma once

#include <vector>

#include "engine/ui/Focus.h"

namespace engine {

class App;
class Component;

class Focus {
 public:
  // The focused control or region, or null.
  static Component* Current();
  static bool RingVisible();
  // Gives the focus to a control or region (null clears it); the ring's visibility is kept.
  static void SetCurrent(Component* stop);
  // Shows or hides the ring (a screenshot, a test).
  static void SetRingVisible(bool visible);

  // The reachable stops of what is on screen, in reading order.
  static std::vector<Component*> Stops(App& app);
  // Where the focus lands on the page as it stands: a region that asks for it, else the page's
  // main control, else the first stop in reading order (null when there is none).
  static Component* StartStop(App& app);
  static bool Reachable(App& app, Component* stop);

  // One command, as a key would give it.
  static void Navigate(App& app, NavCommand command);
  // The frame's step: run by Input::ProcessFrame after the frame's events are applied.
  static void ProcessFrame(App& app);
  static void Reset();

  static inline float sliderStep = 0.1f;  // a slider's change per arrow press
};

}  // namespace engine
