// On a button: the picture sinks while the button is held and rises again when released.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Node;
class Button;
class Image;
}  // namespace engine

class ButtonAnimationController : public engine::Component {
 public:
  engine::Ref<engine::Node> buttonImg;  // the moving picture
  float imgHeight = 0;                  // its raised height, canvas units

  void OnPointerDown();
  void OnPointerUp();

 protected:
  void Awake() override;
  // Follows the button's pressed state, so the button keeps its own pointer handling.
  void Update() override;
  engine::Ref<engine::Button> _button;

 private:
  bool _wasPressed = false;
};

// The sound toggle: shows whether the audio is muted, and a click mutes or unmutes music and
// effects together.
class ToggleAnimation : public ButtonAnimationController {
 public:
  std::string activeSprite;
  std::string deactiveSprite;
  engine::Ref<engine::Image> targetImage;

  void OnClick();
  void Refresh();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  int _clickHandler = 0;  // id of our handler on _button
};
