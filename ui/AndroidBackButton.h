// Beside a button: the platform back key (Escape) presses it. Every active back button on
// screen fires.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Button;
}

class AndroidBackButton : public engine::Component {
 public:
  engine::Ref<engine::Button> button;  // taken from the same node when created

 protected:
  void Awake() override;
  void Update() override;
};
