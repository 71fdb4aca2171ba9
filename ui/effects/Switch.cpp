/*
 * Runs the sliding knob of an on/off switch. A change heard through _OnToggleChanged, which Awake
 * sets, glides the knob and then tells onChanged; Show sets the state, the off picture and the
 * knob at once and tells nobody.
 */
#include "ui/effects/Switch.h"

#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"

void Switch::Awake() {
  ToggleButton::Awake();
  engine::Ref<Switch> self(this);
  _OnToggleChanged = [self](bool on) {
    Switch* s = self.Get();
    if (!s) return;
    s->Slide(on, SLIDE_SECONDS);
    if (s->onChanged) s->onChanged(on);
  };
}

void Switch::Show(bool on) {
  _isEnable = on;
  if (engine::Node* off = _disableImg.Get()) off->SetActive(!on);
  Slide(on, 0);
}

void Switch::Slide(bool on, float seconds) {
  engine::Node* k = knob.Get();
  if (!k) return;
  // A slide still under way would go on moving the knob after it was placed or sent the other way.
  engine::Tweens::Kill(k);
  const float x = on ? KNOB_X : -KNOB_X;
  if (seconds <= 0) {
    k->localPosition.x = x;
  } else {
    engine::Tweens::LocalMoveX(k, x, seconds)->SetUnscaled();
  }
}
