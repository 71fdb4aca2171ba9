// A sliding on/off switch: an on/off button (ToggleButton) whose knob slides to the right while
// on and whose grey track (the button's "off" picture) covers the lit one while off. Every
// switch of the game's pages is one.
#pragma once

#include <functional>

#include "engine/ui/PageField.h"
#include "ui/effects/ToggleButton.h"

class Switch : public ToggleButton {
 public:
  static constexpr float KNOB_X = 29;            // the knob's local x while on (minus while off)
  static constexpr float SLIDE_SECONDS = 0.25f;  // unscaled: it slides on a paused page too

  engine::PageField<engine::Node> knob{this, "knob"};
  std::function<void(bool on)> onChanged;  // a press, with the new state

  bool IsOn() const { return _isEnable; }
  // Shows a state without telling onChanged (a page opening with the stored value).
  void Show(bool on);

 protected:
  void Awake() override;

 private:
  void Slide(bool on, float seconds);
};
