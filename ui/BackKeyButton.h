// Beside a button: the platform back key (Escape, the pad's B) presses it, as a finger would:
// only while a tap at its centre would reach it (not under a pop-up's backdrop), and only one
// back button per press, so closing a dialog does not also close the page beneath it. A button
// that came on screen during the press's own frame does not take it (Escape on the game page
// pauses; it does not pause and resume at once).
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Button;
}

class BackKeyButton : public engine::Component {
 public:
  engine::Ref<engine::Button> button;  // taken from the same node when created

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  long _enabledFrame = -1;
};
