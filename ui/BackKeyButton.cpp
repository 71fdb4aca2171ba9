#include "ui/BackKeyButton.h"

#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widgets.h"

void BackKeyButton::Awake() {
  button = GetNode()->GetComponent<engine::Button>();
}

void BackKeyButton::OnEnable() {
  _enabledFrame = engine::Time::FrameCount();
}

void BackKeyButton::Update() {
  if (!engine::Input::BackKeyDown() || _enabledFrame == engine::Time::FrameCount()) return;
  // Through Click, so a button that cannot be pressed by hand is not pressed by the key either.
  if (engine::Button* b = button.Get()) b->Click();
}
