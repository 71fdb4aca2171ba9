// Particle emission and simulation.
#include "engine/ui/Particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/ui/Motion.h"

namespace engine {
namespace {
// Runs a particle emitter: Simulate ages and moves the live particles, drops the expired ones,
// then emits what falls due in the step. Play rewinds the clock and sorts the bursts by time; the
// _nextBurst cursor depends on that order, since it stops at the first burst not yet due. After
// Stop, particles that weren't cleared go on flying through later Simulate calls. Random values
// come from a generator state held per emitter and seeded on first use.
uint32_t NextSeed() {
  static uint32_t counter = 0x9E3779B9u;
  counter += 0x6D2B79F5u;
  // The low bit keeps the seed nonzero: xorshift maps 0 to 0, so a zero state would never change.
  return counter | 1u;
}
}  // namespace

float ParticleEmitter::RandomRange(float a, float b) {
  if (_rng == 0) _rng = NextSeed();
  // xorshift32
  _rng ^= _rng << 13;
  _rng ^= _rng >> 17;
  _rng ^= _rng << 5;
  // The top 24 bits fit a float exactly, so unit stays in [0, 1) and cannot round up to 1.
  float unit = static_cast<float>(_rng >> 8) / static_cast<float>(1u << 24);
  return a + (b - a) * unit;
}

void ParticleEmitter::Play(bool withChildren) {
  time = 0;
  _nextBurst = 0;
  _rateCarry = 0;
  _playing = true;
  std::stable_sort(bursts.begin(), bursts.end(),
                   [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
  if (withChildren) {
    for (auto* e : GetNode()->GetComponentsInChildren<ParticleEmitter>()) {
      if (e != this) e->Play(false);
    }
  }
  // Bursts at time 0 come out at once, so an effect shows on the frame it was started.
  Simulate(0);
}

void ParticleEmitter::Stop(bool withChildren, bool clear) {
  _playing = false;
  time = 0;
  if (clear) _particles.clear();
  if (withChildren) {
    for (auto* e : GetNode()->GetComponentsInChildren<ParticleEmitter>(true)) {
      if (e != this) e->Stop(false, clear);
    }
  }
}

bool ParticleEmitter::IsAlive(bool withChildren) const {
  if (_playing || !_particles.empty()) return true;
  if (!withChildren) return false;
  for (auto* e : GetNode()->GetComponentsInChildren<ParticleEmitter>()) {
    if (e != this && e->IsAlive(false)) return true;
  }
  return false;
}

void ParticleEmitter::Emit(int count) {
  if (Motion::reduced) {
    // No flight: one glow where the burst starts, fading out briefly.
    if (count <= 0 || static_cast<int>(_particles.size()) >= maxParticles) return;
    Particle p;
    p.lifetime = std::max(0.01f, std::min(Motion::BURST_FADE_SECONDS, lifetime.y));
    // Taking the larger size also covers a negative endSize, which stands for startSize.
    p.startSize = p.endSize = std::max(startSize, endSize) * 2;
    _particles.push_back(p);
    return;
  }
  float half = spread / 2;
  for (int i = 0; i < count && static_cast<int>(_particles.size()) < maxParticles; ++i) {
    Particle p;
    float deg = angle + RandomRange(-half, half);
    float rad = deg * std::numbers::pi_v<float> / 180.0f;
    float v = RandomRange(speed.x, speed.y);
    p.velocity = {std::cos(rad) * v, std::sin(rad) * v};
    p.lifetime = std::max(0.01f, RandomRange(lifetime.x, lifetime.y));
    p.startSize = startSize;
    p.endSize = endSize < 0 ? startSize : endSize;
    p.rotation = RandomRange(0, 360);
    _particles.push_back(p);
  }
}

void ParticleEmitter::Simulate(float dt) {
  if (dt < 0 || !std::isfinite(dt)) dt = 0;
  for (auto& p : _particles) {
    p.age += dt;
    if (Motion::reduced) continue;  // still
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  // Expired particles go before anything is emitted, which frees room under maxParticles for this
  // step's bursts.
  std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!_playing) return;
  float before = time;
  time += dt;
  while (_nextBurst < bursts.size() && bursts[_nextBurst].time <= time) {
    Emit(bursts[_nextBurst].count);
    ++_nextBurst;
  }
  if (rate > 0 && !Motion::reduced) {
    // Only the part of the step inside the duration counts. With duration 1, a step from 0.9 to
    // 1.1 spans 0.1; at rate 25 that adds 2.5, so two particles come out and 0.5 is carried to the
    // next step.
    float span = std::min(time, duration) - std::min(before, duration);
    _rateCarry += std::max(0.0f, span) * rate;
    int n = static_cast<int>(_rateCarry);
    _rateCarry -= n;
    Emit(n);
  }
  if (time >= duration) {
    if (loop && duration > 0) {
      // A time of 1.1 with duration 1 wraps to 0.1, and bursts due by then come out in this same
      // step.
      time = std::fmod(time, duration);
      _nextBurst = 0;
      while (_nextBurst < bursts.size() && bursts[_nextBurst].time <= time) {
        Emit(bursts[_nextBurst].count);
        ++_nextBurst;
      }
    } else {
      _playing = false;
    }
  }
}

void ParticleEmitter::OnEnable() {
  if (playOnEnable) Play(false);
}

void ParticleEmitter::Update() {
  Simulate(unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

}  // namespace engine
