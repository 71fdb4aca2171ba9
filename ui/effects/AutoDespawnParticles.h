// On a pooled effect object: returns the object to the pool once its particles are done
// (WHEN_FINISH) or a set time after it started (TIMER).
#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class ParticleEmitter;
}

enum class DESPAWN_TYPE : int32_t { WHEN_FINISH = 0, TIMER = 1 };

class AutoDespawnParticles : public engine::Component {
 public:
  DESPAWN_TYPE type = DESPAWN_TYPE::WHEN_FINISH;
  float DelayDespawn = 3;                   // seconds, for TIMER
  float timerDespawn = 0;                   // scaled seconds since the effect started
  engine::Ref<engine::ParticleEmitter> ps;  // taken from the same node when created

  void PlayEffect();
  void StopEffect();
  void ResetPar();
  void CleanUp();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Despawn();
};
