/*
 * Runs a rocket's life on tweens: SpawnRocket takes it from the pool, Initialize turns it and
 * starts the fade-in, Launch moves it, and arrival fades it out and returns its node. Scale and
 * move tweens belong to the node and alpha tweens to the CanvasGroup, so StopTweens has to clear
 * both. Initialize must come before Launch, since it aims the rocket and resets what an earlier
 * use left behind.
 */
#include "board/RocketObject.h"

#include <cmath>
#include <numbers>

#include "engine/core/App.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widgets.h"

void RocketObject::Awake() {
  FindGroup();
}

// Does nothing once the group is known, so Awake, Initialize and Launch can all call it first and
// then rely on _canvasGroup.
void RocketObject::FindGroup() {
  if (_canvasGroup) return;
  if (engine::Node* node = GetNode()) {
    _canvasGroup = node->GetComponent<engine::CanvasGroup>();
    if (!_canvasGroup) _canvasGroup = node->AddComponent<engine::CanvasGroup>();
  }
}

void RocketObject::StopTweens() {
  engine::Node* node = GetNode();
  if (node) engine::Tweens::Kill(node);
  if (_canvasGroup) engine::Tweens::Kill(_canvasGroup);
  _appearAlpha.reset();
}

void RocketObject::Initialize(engine::Node* target) {
  FindGroup();
  StopTweens();
  engine::Node* node = GetNode();
  _target = target;
  // Without a target the last stored position stands, and the angle is taken from that.
  if (target) _targetPosition = target->WorldPosition();
  const engine::Vec2 from = node->WorldPosition();
  const float angle = std::atan2(_targetPosition.y - from.y, _targetPosition.x - from.x);
  // atan2 gives radians and the rotation is set in degrees: an offset of (0, 100) gives pi/2, so
  // 90.
  node->localRotation = angle * 180.0f / std::numbers::pi_v<float>;
  node->localScale = {APPEAR_SCALE, APPEAR_SCALE};
  _canvasGroup->alpha = 0;
  engine::CanvasGroup* group = _canvasGroup;
  _appearAlpha = engine::Tweens::To<float>(
                     group, [group] { return group->alpha; },
                     [group](const float& a) { group->alpha = a; }, 1.0f, APPEAR_TIME)
                     ->SetEase(engine::Ease::Linear);
  engine::Tweens::Scale(node, 1.0f, APPEAR_TIME)->SetEase(engine::Ease::Linear);
  _isLaunched = false;
}

void RocketObject::Launch(float timeLaunch, std::function<void()> callback) {
  FindGroup();
  engine::Node* node = GetNode();
  // Where the target stands now; a target that has gone since keeps its last known place.
  if (engine::Node* target = _target.Get()) _targetPosition = target->WorldPosition();
  _isLaunched = true;
  // The delay is part of timeLaunch: 0.7 gives 0.1 of waiting and 0.6 of flight. At 0.1 or less
  // the flight time is 0, and the delay still runs.
  const float flight = timeLaunch - LAUNCH_DELAY > 0 ? timeLaunch - LAUNCH_DELAY : 0;
  engine::Ref<RocketObject> self(this);
  engine::Tweens::Move(node, _targetPosition, flight)
      ->SetDelay(LAUNCH_DELAY)
      ->SetEase(engine::Ease::InOutQuint)
      ->OnComplete([self, callback = std::move(callback)] {
        RocketObject* rocket = self.Get();
        // A rocket that is gone before it lands gets neither fade-out nor callback.
        if (!rocket) return;
        // A short flight can land before the fade-in has finished: the fade-out takes over.
        if (rocket->_appearAlpha) rocket->_appearAlpha->Kill();
        engine::CanvasGroup* group = rocket->_canvasGroup;
        engine::Ref<engine::Node> node(rocket->GetNode());
        engine::Tweens::To<float>(
            group, [group] { return group->alpha; }, [group](const float& a) { group->alpha = a; },
            0.0f, VANISH_TIME)
            ->SetEase(engine::Ease::Linear)
            ->OnComplete([node] {
              if (engine::Node* n = node.Get()) engine::App::Current().Pool().Return(n);
            });
        // Called as the fade-out starts; the node goes back to the pool only when that fade ends.
        if (callback) callback();
      });
}

namespace board {

engine::Node* BuildRocket(engine::Node* parent) {
  engine::Node* node = parent->CreateChild(RocketObject::TEMPLATE_NAME);
  node->size = {120, 60};
  auto* image = node->AddComponent<engine::Image>();
  image->sprite = "emoji:\xF0\x9F\x9A\x80";  // a rocket
  image->raycastTarget = false;
  auto* rocket = node->AddComponent<RocketObject>();
  rocket->_canvasGroup = node->AddComponent<engine::CanvasGroup>();
  rocket->_canvasGroup->blocksRaycasts = false;
  return node;
}

RocketObject* SpawnRocket(engine::Vec2 worldPosition, engine::Node* parent) {
  engine::ObjectPool& pool = engine::App::Current().Pool();
  if (!pool.HasTemplate(RocketObject::TEMPLATE_NAME)) {
    pool.RegisterTemplate(RocketObject::TEMPLATE_NAME, BuildRocket);
  }
  engine::Node* node = pool.Get(RocketObject::TEMPLATE_NAME, parent);
  if (!node) return nullptr;
  node->SetWorldPosition(worldPosition);
  // Clears the angle of an earlier flight; scale and alpha are left to Initialize.
  node->localRotation = 0;
  return node->GetComponent<RocketObject>();
}

}  // namespace board
