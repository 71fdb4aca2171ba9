// A generic on/off button: a picture shows while it is off, and a callback hears each state.
#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/PageField.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

class ToggleButton : public engine::Component, public engine::PageFieldOwner {
 public:
  engine::Ref<engine::Button> _button;
  engine::PageField<engine::Node> _disableImg{this, "_disableImg"};  // shown while off
  std::function<void(bool)> _OnToggleChanged;
  bool _isEnable = false;

  void Initialize(bool isEnable);
  void ClickButton();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Apply();
  int _clickHandler = 0;  // id of our handler on _button
};
