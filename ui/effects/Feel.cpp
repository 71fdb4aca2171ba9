/*
 * Drives short effects from elapsed time. Show and Reveal store a starting state and set a running
 * flag; each Update then works out the whole pose from the time passed, so uneven frames do not
 * distort it, and clears the flag at the end. Celebration keeps no state and only restarts the
 * emitters below its node.
 */
#include "ui/effects/Feel.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/ui/Motion.h"
#include "engine/ui/Particles.h"
#include "engine/ui/Widgets.h"

namespace {

// Fast at first, then slowing: 0.5 gives 0.75.
float EaseOut(float t) {
  return 1 - (1 - t) * (1 - t);
}

}  // namespace

// [SECTION] ScorePopup

void ScorePopup::Show(int points) {
  if (auto* text = GetNode()->GetComponent<engine::Text>())
    text->text = "+" + std::to_string(points);
  // The rise is measured from here, so the node must be placed before Show is called.
  _from = GetNode()->localPosition;
  _t = 0;
  _running = true;
  // Poses the node at once; a reused one would otherwise keep the zero alpha its last run ended
  // with.
  Update();
}

void ScorePopup::Update() {
  if (!_running) return;
  _t += engine::Time::DeltaTime();
  const float k = std::min(1.0f, _t / SECONDS);
  engine::Node* node = GetNode();
  float alpha = 1;
  if (engine::Motion::reduced) {
    alpha = k < 0.25f ? k / 0.25f : 1 - (k - 0.25f) / 0.75f;
    node->localPosition = _from;
    node->localScale = {1, 1};
  } else {
    alpha = k < 0.6f ? 1 : 1 - (k - 0.6f) / 0.4f;
    node->localPosition = {_from.x, _from.y + RISE * EaseOut(k)};
    // Scale goes from 0.7 to 1.3 by k = 0.15 (0.12 s), then back to 1 by k = 0.3 (0.24 s).
    const float pop = k < 0.15f  ? 0.7f + 0.6f * k / 0.15f
                      : k < 0.3f ? 1.3f - 0.3f * (k - 0.15f) / 0.15f
                                 : 1;
    node->localScale = {pop, pop};
  }
  if (auto* text = node->GetComponent<engine::Text>()) text->color.a = alpha;
  if (k >= 1) {
    // Cleared before the node goes back, so the pooled pop-up stays idle until the next Show.
    _running = false;
    engine::App::Current().Pool().Return(node);
  }
}

engine::Node* BuildScorePopup(engine::Node* parent) {
  engine::Node* node = parent->CreateChild(ScorePopup::TEMPLATE_NAME);
  node->size = {220, 90};
  auto* text = node->AddComponent<engine::Text>();
  text->text = "+10";
  text->fontSize = 64;
  text->color = {1.0f, 0.86f, 0.25f, 1};
  text->shadow = true;
  text->shadowColor = {0.35f, 0.18f, 0, 0.8f};
  text->raycastTarget = false;
  node->AddComponent<ScorePopup>();
  return node;
}

// [SECTION] StarReveal

void StarReveal::Reveal(int earned) {
  // With three stars, 5 becomes 3 and -1 becomes 0; with none earned the next Update simply stops.
  _earned = std::clamp(earned, 0, static_cast<int>(stars.size()));
  _arrived = 0;
  _t = 0;
  _running = true;
  for (engine::Image* star : stars) {
    if (!star) continue;
    star->sprite = off;
    star->color.a = 1;
    star->GetNode()->localScale = {1, 1};
  }
}

void StarReveal::Update() {
  if (!_running) return;
  _t += engine::Time::DeltaTime();
  bool settled = true;
  for (int i = 0; i < _earned; ++i) {
    engine::Image* star = stars[static_cast<size_t>(i)];
    // Stars start at 0.35, 0.70 and 1.05 s, each settling in 0.3 s, before the next begins.
    const float start = FIRST + GAP * static_cast<float>(i);
    if (_t < start) {
      settled = false;
      continue;
    }
    // Lets each star arrive once. A long frame may bring in several, still in order, and a null
    // star still gets its onStar call.
    if (i >= _arrived) {
      _arrived = i + 1;
      if (star) star->sprite = on;
      if (onStar) onStar(i);
    }
    if (!star) continue;
    const float p = std::min(1.0f, (_t - start) / POP);
    settled = settled && p >= 1;
    if (engine::Motion::reduced) {
      star->color.a = p;
      star->GetNode()->localScale = {1, 1};
    } else {
      const float s = p < 0.6f ? 1.3f * EaseOut(p / 0.6f) : 1.3f - 0.3f * (p - 0.6f) / 0.4f;
      star->GetNode()->localScale = {s, s};
      star->color.a = 1;
    }
  }
  if (settled) _running = false;
}

// [SECTION] Celebration

void Celebration::OnEnable() {
  for (auto* emitter : GetNode()->GetComponentsInChildren<engine::ParticleEmitter>()) {
    // Stopped first, so that showing the node again starts the burst over.
    emitter->Stop(false, true);
    emitter->Play(false);
  }
}

void SetUpCelebrationConfetti(engine::ParticleEmitter& emitter) {
  emitter.sprite = "Images/UI/star";
  emitter.startSize = 58;
  emitter.endSize = 20;
  emitter.lifetime = {0.7f, 1.2f};
  emitter.speed = {320, 720};
  emitter.angle = 90;
  emitter.spread = 150;
  emitter.gravity = {0, -900};
  emitter.duration = 0.2f;
  emitter.bursts = {engine::ParticleBurst{0, 22}};
}

engine::PageNode CelebrationBurst(engine::Vec2 at) {
  return engine::PageNode("Confetti")
      .At(at.x, at.y)
      .Size(40, 40)
      .Add<engine::ParticleEmitter>()
      .Configure<engine::ParticleEmitter>(&SetUpCelebrationConfetti);
}
