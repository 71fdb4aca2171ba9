// Small celebrations around a pair and a finished level: the "+10" over a pair's tiles, the
// stars of the complete page arriving one by one, and a burst of confetti when a banner or a
// reward pop-up shows. None of them changes a score or a timing; under reduced motion each one
// shows as a short fade (engine/ui/Motion.h).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Page.h"
#include "engine/ui/PageField.h"

namespace engine {
class Image;
class ParticleEmitter;
}  // namespace engine

// The score a pair earns, shown over its tiles: it pops in, rises a little and fades out, then
// goes back to the object pool. Under reduced motion it stays where it appeared and fades in
// and out.
class ScorePopup : public engine::Component {
 public:
  static constexpr float SECONDS = 0.8f;
  static constexpr float RISE = 70;  // layout units over the pop-up's time
  static constexpr const char* TEMPLATE_NAME = "ScorePopup";

  // Starts it from where its node stands now, showing "+<points>".
  void Show(int points);
  bool Running() const { return _running; }

 protected:
  void Update() override;

 private:
  engine::Vec2 _from{};
  float _t = 0;
  bool _running = false;
};

// The pool template of a score pop-up: a text node with a ScorePopup.
engine::Node* BuildScorePopup(engine::Node* parent);

// The earned stars of a finished level arriving one by one: after a short wait each pops in
// (grows past its size and settles) with onStar called for its sound; the rest stay empty.
// Under reduced motion a star fades in where it is instead of growing.
class StarReveal : public engine::Component, public engine::PageFieldOwner {
 public:
  static constexpr float FIRST = 0.35f;  // seconds before the first star
  static constexpr float GAP = 0.35f;    // between stars
  static constexpr float POP = 0.3f;     // one star's arrival

  engine::PageFieldList<engine::Image> stars{this, "stars"};
  std::string on, off;  // sprites of an earned and an empty star
  std::function<void(int index)> onStar;

  // Shows every star empty and starts bringing in the first `earned`.
  void Reveal(int earned);
  int Arrived() const { return _arrived; }

 protected:
  void Update() override;

 private:
  float _t = 0;
  int _earned = 0;
  int _arrived = 0;
  bool _running = false;
};

// A burst of confetti each time its node shows: every particle emitter under it plays (the
// emitters themselves follow reduced motion: one still glow that fades).
class Celebration : public engine::Component {
 protected:
  void OnEnable() override;
};

// A confetti emitter for a Celebration: stars flung up and out.
void SetUpCelebrationConfetti(engine::ParticleEmitter& emitter);
// A page node holding such an emitter, at a place in its parent.
engine::PageNode CelebrationBurst(engine::Vec2 at);
