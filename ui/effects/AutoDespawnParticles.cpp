/*
 * Checks the emitter on its own node each frame and hands the node back to the pool when the
 * condition chosen by type is met. The timer is cleared on enable as well as in Awake, so each new
 * activation of a reused object counts from zero.
 */
#include "ui/effects/AutoDespawnParticles.h"

#include "engine/core/App.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/ui/Particles.h"

void AutoDespawnParticles::Awake() {
  ps = GetNode()->GetComponent<engine::ParticleEmitter>();
  timerDespawn = 0;
}

void AutoDespawnParticles::OnEnable() {
  timerDespawn = 0;
}

void AutoDespawnParticles::Despawn() {
  engine::App::Current().Pool().Return(GetNode());
}

void AutoDespawnParticles::Update() {
  engine::ParticleEmitter* p = ps.Get();
  // Without an emitter neither mode runs, so even TIMER does not return the node.
  if (!p) return;
  if (type == DESPAWN_TYPE::WHEN_FINISH) {
    if (!p->IsAlive(true)) Despawn();
    return;
  }
  timerDespawn += engine::Time::DeltaTime();
  if (timerDespawn >= DelayDespawn) {
    timerDespawn = 0;
    Despawn();
  }
}

void AutoDespawnParticles::PlayEffect() {
  timerDespawn = 0;
  if (engine::ParticleEmitter* p = ps.Get()) {
    // Stopped first, so the effect starts over instead of carrying on from a burst still running.
    p->Stop(true, true);
    p->Play(true);
  }
}

void AutoDespawnParticles::StopEffect() {
  if (engine::ParticleEmitter* p = ps.Get()) {
    p->time = 0;
    p->Stop(true, true);
  }
  timerDespawn = 0;
}

void AutoDespawnParticles::ResetPar() {
  timerDespawn = 0;
}

// Returns the node at once, whichever type is set.
void AutoDespawnParticles::CleanUp() {
  if (engine::ParticleEmitter* p = ps.Get()) {
    p->time = 0;
    p->Stop(true, true);
  }
  Despawn();
}
