// Clip sampling and playback.
#include "engine/ui/ClipAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/ui/Motion.h"
#include "engine/ui/Widgets.h"

namespace engine {

// Keys must be in time order, as AnimationClip::Add leaves them. The early returns make sure the
// search below finds a key on either side of time.
float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  float span = b.time - a.time;
  float t = span > 0 ? (time - a.time) / span : 1;
  switch (interp) {
    case CurveInterp::Step:
      return a.value;
    case CurveInterp::Smooth:
      // A quarter of the way from 0 to 10 gives 1.5625 here, against 2.5 when linear.
      t = t * t * (3 - 2 * t);
      break;
    case CurveInterp::Linear:
      break;
  }
  return a.value + (b.value - a.value) * t;
}

AnimationClip& AnimationClip::Add(ClipProperty property, std::vector<Keyframe> keys,
                                  std::string path, CurveInterp interp) {
  // A stable sort keeps keys with equal times in the order given, so such a pair between other
  // keys makes a jump from the first value to the second.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  curves.push_back({std::move(path), property, AnimationCurve{std::move(keys), interp}});
  return *this;
}

// States pair with clips by index, so removing a clip from the middle gives later clips their
// neighbours' states. A pointer got from State should not be kept while the number of clips
// changes.
void ClipAnimation::SyncStates() {
  if (_states.size() != clips.size()) _states.resize(clips.size());
}

AnimationClip& ClipAnimation::AddClip(AnimationClip clip) {
  clips.push_back(std::move(clip));
  SyncStates();
  return clips.back();
}

const AnimationClip* ClipAnimation::GetClip(const std::string& name) const {
  for (const auto& c : clips) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

ClipState* ClipAnimation::State(const std::string& name) {
  SyncStates();
  for (size_t i = 0; i < clips.size(); ++i) {
    if (clips[i].name == name) return &_states[i];
  }
  return nullptr;
}

float ClipAnimation::Length(const std::string& name) const {
  const AnimationClip* c = GetClip(name);
  return c ? c->length : 0;
}

// An unknown name leaves the running clip alone. Otherwise the other clips stop, and the pose at
// time 0 is applied at once rather than on the next Update.
bool ClipAnimation::Play(const std::string& name) {
  ClipState* state = State(name);
  if (!state) return false;
  for (auto& s : _states) s.enabled = s.playing = false;
  state->time = 0;
  state->enabled = state->playing = true;
  Apply(*GetClip(name), 0);
  return true;
}

// The pose stays where it was; _fadeAlpha goes back to 1 because a reduced-motion fade may be part
// way through.
void ClipAnimation::Stop() {
  for (auto& s : _states) s.enabled = s.playing = false;
  _fadeAlpha = 1;
}

bool ClipAnimation::IsPlaying(const std::string& name) const {
  // A const method cannot call SyncStates, so both sizes bound the loop.
  for (size_t i = 0; i < clips.size() && i < _states.size(); ++i) {
    if (clips[i].name == name) return _states[i].playing;
  }
  return false;
}

bool ClipAnimation::IsPlaying() const {
  return std::any_of(_states.begin(), _states.end(), [](const ClipState& s) { return s.playing; });
}

// Finished clips are still enabled, so they are applied too; where two clips drive the same
// property, the later one in the list wins.
void ClipAnimation::Sample() {
  SyncStates();
  for (size_t i = 0; i < clips.size(); ++i) {
    if (_states[i].enabled) Apply(clips[i], _states[i].time);
  }
}

void ClipAnimation::SampleAt(const std::string& name, float time) {
  if (const AnimationClip* c = GetClip(name)) Apply(*c, time);
}

void ClipAnimation::Start() {
  if (!defaultClip.empty()) Play(defaultClip);
}

void ClipAnimation::Update() {
  SyncStates();
  float dt = unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
  for (size_t i = 0; i < clips.size(); ++i) {
    ClipState& s = _states[i];
    if (!s.playing || !s.enabled) continue;
    s.time += dt * s.speed;
    float length = clips[i].length;
    if (s.time >= length) {
      if (clips[i].wrap == ClipWrap::Loop && length > 0) {
        // With length 1, a time of 1.05 carries on at 0.05, so the overshoot is not lost.
        s.time = std::fmod(s.time, length);
      } else {
        // Clamping first makes the Apply below show the exact end pose before the clip stops
        // updating.
        s.time = length;
        s.playing = false;
      }
    }
    Apply(clips[i], s.time);
  }
}

void ClipAnimation::Apply(const AnimationClip& clip, float time) {
  Node* self = GetNode();
  auto moves = [](ClipProperty p) {
    return p == ClipProperty::PositionX || p == ClipProperty::PositionY ||
           p == ClipProperty::ScaleX || p == ClipProperty::ScaleY;
  };
  // Reduced motion: the movement becomes a fade out at the start pose and in at the end pose.
  float moveTime = time;
  _fadeAlpha = 1;
  if (Motion::reduced && std::any_of(clip.curves.begin(), clip.curves.end(),
                                     [&](const ClipCurve& c) { return moves(c.property); })) {
    // A looping clip holds its start pose, having no end pose to fade to. A zero length comes here
    // too, which keeps it out of the division below.
    if (clip.wrap == ClipWrap::Loop || clip.length <= 0) {
      moveTime = 0;
    } else {
      float part = time / clip.length;
      moveTime = Motion::Jumped(part) ? clip.length : 0;
      _fadeAlpha = Motion::Dip(part);
    }
  }
  for (const ClipCurve& c : clip.curves) {
    Node* target = c.path.empty() ? self : self->Find(c.path);
    if (!target) continue;
    // Colour and alpha curves keep the real time; only position and scale use the jumped one.
    float v = c.curve.Evaluate(moves(c.property) ? moveTime : time);
    Color* color = nullptr;
    if (auto* img = target->GetComponent<Image>()) {
      color = &img->color;
    } else if (auto* text = target->GetComponent<Text>()) {
      color = &text->color;
    }
    switch (c.property) {
      case ClipProperty::PositionX:
        target->localPosition.x = v;
        break;
      case ClipProperty::PositionY:
        target->localPosition.y = v;
        break;
      case ClipProperty::ScaleX:
        target->localScale.x = v;
        break;
      case ClipProperty::ScaleY:
        target->localScale.y = v;
        break;
      case ClipProperty::ColorR:
        if (color) color->r = v;
        break;
      case ClipProperty::ColorG:
        if (color) color->g = v;
        break;
      case ClipProperty::ColorB:
        if (color) color->b = v;
        break;
      case ClipProperty::ColorA:
        if (color) color->a = v;
        break;
      case ClipProperty::Alpha:
        // A CanvasGroup takes the alpha ahead of the node's own Image or Text colour; with none of
        // them the curve has no effect.
        if (auto* g = target->GetComponent<CanvasGroup>()) {
          g->alpha = v;
        } else if (color) {
          color->a = v;
        }
        break;
    }
  }
}

}  // namespace engine
