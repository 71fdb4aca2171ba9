// On a button: its click plays "button". On a toggle: each time it shows, the toggle shows
// whether the audio is muted.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Toggle;
}

class ButtonSound : public engine::Component {
 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::Ref<engine::Toggle> _toggle;
};
