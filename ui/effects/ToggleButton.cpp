/*
 * Keeps the on/off state in _isEnable and sends both Initialize and a click through Apply, which
 * updates the picture first and then calls the callback.
 */
#include "ui/effects/ToggleButton.h"

#include "engine/scene/Node.h"
#include "engine/ui/Widgets.h"

void ToggleButton::Awake() {
  if (!_button) _button = GetNode()->GetComponent<engine::Button>();
  if (engine::Button* b = _button.Get()) {
    // Drops the click handlers already on the button, so others must add theirs after this Awake.
    b->RemoveAllOnClick();
    // Held weakly and removed with this component: the button may outlive it.
    engine::Ref<ToggleButton> self(this);
    _clickHandler = b->AddOnClick([self] {
      if (ToggleButton* toggle = self.Get()) toggle->ClickButton();
    });
  }
}

void ToggleButton::OnDestroy() {
  if (engine::Button* b = _button.Get(); b && _clickHandler) b->RemoveOnClick(_clickHandler);
  _clickHandler = 0;
}

void ToggleButton::Apply() {
  if (engine::Node* img = _disableImg.Get()) img->SetActive(!_isEnable);
  if (_OnToggleChanged) _OnToggleChanged(_isEnable);
}

void ToggleButton::Initialize(bool isEnable) {
  _isEnable = isEnable;
  // The callback runs here too, even when the state has not changed.
  Apply();
}

void ToggleButton::ClickButton() {
  _isEnable = !_isEnable;
  Apply();
}
