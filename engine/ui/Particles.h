// A particle emitter: bursts of particles at set times after Play, plus an optional steady
// rate, over `duration` seconds (looping if asked). Each particle flies out at a random angle
// within the spread and a random speed, falls with gravity, shrinks or grows, and fades out over
// its lifetime. Particles live in the emitter node's local space.
//
// The emitter draws its randomness from its own generator, so effects never shift the game's
// seeded sequence.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

struct ParticleBurst {
  float time = 0;  // seconds after Play
  int count = 10;
};

struct Particle {
  Vec2 position;  // local to the emitter
  Vec2 velocity;  // units per second
  float age = 0;
  float lifetime = 1;
  float startSize = 24;
  float endSize = 24;
  float rotation = 0;  // degrees
};

class ParticleEmitter : public Component {
 public:
  std::string sprite;  // picture path as for Image::sprite; empty: a square
  Color color = Color::White();
  float startSize = 24;       // reference units
  float endSize = -1;         // < 0: same as startSize
  Vec2 lifetime{0.6f, 1.0f};  // seconds, min and max
  Vec2 speed{200, 400};       // units per second, min and max
  float angle = 90;           // direction of emission, degrees counter-clockwise from +x
  float spread = 360;         // full width of the emission cone, degrees
  Vec2 gravity{0, 0};         // units per second squared
  bool fade = true;           // alpha falls to 0 over each particle's life
  float duration = 1;         // seconds of emission
  bool loop = false;
  float rate = 0;  // particles per second while emitting
  std::vector<ParticleBurst> bursts;
  int maxParticles = 500;
  bool playOnEnable = false;
  bool unscaledTime = false;

  // Starts emitting from time 0 (live particles stay); withChildren also plays emitters below.
  void Play(bool withChildren = true);
  // Stops emitting; clear also removes live particles.
  void Stop(bool withChildren = true, bool clear = true);
  void Clear() { _particles.clear(); }
  bool IsPlaying() const { return _playing; }
  // Emitting, or particles still in flight (in this emitter or, withChildren, one below).
  bool IsAlive(bool withChildren = true) const;
  size_t ParticleCount() const { return _particles.size(); }
  const std::vector<Particle>& Particles() const { return _particles; }
  float time = 0;  // seconds since Play

  // Advances the simulation (Update calls it with the frame's delta).
  void Simulate(float dt);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Emit(int count);
  float RandomRange(float a, float b);
  std::vector<Particle> _particles;
  bool _playing = false;
  size_t _nextBurst = 0;
  float _rateCarry = 0;
  uint32_t _rng = 0;
};

}  // namespace engine
