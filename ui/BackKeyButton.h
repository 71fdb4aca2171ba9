// Beside a button: the platform back key (Escape, the pad's B) presses it. Every active back
// button on screen fires, except one that came on screen during the press's own frame: the page
// the key opened does not take the same press (Escape on the game page pauses; it does not
// pause and resume at once).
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
