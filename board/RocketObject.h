// A rocket that flies from a paired rocket tile (or the rocket button) to a target tile: it turns
// towards its target and fades in while it waits, then, once launched, flies there and fades out
// back into the pool. Rockets are pooled instances of the "Rocket" template (BuildRocket);
// GameController spawns them with SpawnRocket.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class Node;
}  // namespace engine

class RocketObject : public engine::Component {
 public:
  static constexpr const char* TEMPLATE_NAME = "Rocket";
  static constexpr float APPEAR_TIME = 0.5f;   // fade-in and grow, seconds
  static constexpr float APPEAR_SCALE = 0.3f;  // scale it grows from
  static constexpr float LAUNCH_DELAY = 0.1f;  // seconds between Launch and lift-off
  static constexpr float VANISH_TIME = 0.2f;   // fade-out on arrival, seconds

  engine::CanvasGroup* _canvasGroup = nullptr;  // found on the node when not set
  engine::Ref<engine::Node> _target;            // the target tile's node
  bool _isLaunched = false;

  // Aims at target (turned by the angle from the rocket to it), shrinks to APPEAR_SCALE and
  // transparency 0, then grows and fades in over APPEAR_TIME.
  void Initialize(engine::Node* target);
  // After LAUNCH_DELAY flies to where the target is now over timeLaunch - LAUNCH_DELAY (in-out
  // quintic); on arrival calls callback (when given) and fades out into the pool.
  void Launch(float timeLaunch, std::function<void()> callback);

  // Where the rocket flies to: the target's world position when Initialize or Launch last saw it.
  engine::Vec2 TargetPosition() const { return _targetPosition; }

 protected:
  void Awake() override;

 private:
  void FindGroup();
  void StopTweens();

  engine::Vec2 _targetPosition;
  engine::TweenPtr _appearAlpha;
};

namespace board {
// Builds one rocket (picture, group transparency, RocketObject) under parent: the pool template.
engine::Node* BuildRocket(engine::Node* parent);
// A rocket from the pool at a world position under parent, unrotated (the template is
// registered on first use).
RocketObject* SpawnRocket(engine::Vec2 worldPosition, engine::Node* parent);
}  // namespace board
