/*
 * Turns the button's pressed flag into movement: Update compares it with the value last seen and
 * starts a tween only on a change. ToggleAnimation adds a click handler that flips the audio's
 * mute state and then picks the sprite from that state, so it keeps no copy of its own.
 */
#include "ui/effects/ButtonAnimationController.h"

#include "audio/AudioManager.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widgets.h"

namespace {
constexpr float kPressSeconds = 0.2f;
}

void ButtonAnimationController::Awake() {
  _button = GetNode()->GetComponent<engine::Button>();
}

void ButtonAnimationController::OnPointerDown() {
  if (engine::Node* img = buttonImg.Get()) {
    // Ends a rise still under way, so two tweens do not pull the picture to different heights.
    engine::Tweens::Kill(img);
    engine::Tweens::LocalMove(img, {0, 0}, kPressSeconds);
  }
}

void ButtonAnimationController::OnPointerUp() {
  if (engine::Node* img = buttonImg.Get()) {
    engine::Tweens::Kill(img);
    engine::Tweens::LocalMove(img, {0, imgHeight}, kPressSeconds);
  }
}

void ButtonAnimationController::Update() {
  engine::Button* b = _button.Get();
  // A missing button counts as released.
  bool pressed = b && b->pressed;
  if (pressed == _wasPressed) return;
  _wasPressed = pressed;
  if (pressed) {
    OnPointerDown();
  } else {
    OnPointerUp();
  }
}

void ToggleAnimation::Awake() {
  // The base fetches _button, which the click handler below is added to.
  ButtonAnimationController::Awake();
  // Held weakly and removed with this component: the button may outlive it.
  engine::Ref<ToggleAnimation> self(this);
  if (engine::Button* b = _button.Get()) {
    _clickHandler = b->AddOnClick([self] {
      if (ToggleAnimation* toggle = self.Get()) toggle->OnClick();
    });
  }
}

void ToggleAnimation::OnDestroy() {
  // An id of 0 means no handler was added.
  if (engine::Button* b = _button.Get(); b && _clickHandler) b->RemoveOnClick(_clickHandler);
  _clickHandler = 0;
}

void ToggleAnimation::OnEnable() {
  // The mute state may have changed elsewhere while this was inactive.
  Refresh();
}

void ToggleAnimation::Refresh() {
  if (engine::Image* img = targetImage.Get()) {
    img->sprite = AudioManager::Instance()->IsMute() ? deactiveSprite : activeSprite;
  }
}

void ToggleAnimation::OnClick() {
  AudioManager* audio = AudioManager::Instance();
  audio->Mute(!audio->IsMute());
  Refresh();
}
