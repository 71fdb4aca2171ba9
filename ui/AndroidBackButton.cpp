#include "ui/AndroidBackButton.h"

#include "engine/platform/Input.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widgets.h"

void AndroidBackButton::Awake() {
  button = GetNode()->GetComponent<engine::Button>();
}

void AndroidBackButton::Update() {
  if (!engine::Input::BackKeyDown()) return;
  // Through Click, so a button that cannot be pressed by hand is not pressed by the key either.
  if (engine::Button* b = button.Get()) b->Click();
}
