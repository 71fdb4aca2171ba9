// Clip animation: named clips of a given length, each a set of curves that drive a property of
// the node or of a descendant (by path) — position, scale, colour, transparency. A clip is
// sampled at a time; playing advances that time each frame and samples.
//
// A caller that steps a clip by hand (as page show and hide clips do, in real time) enables its
// state, moves state->time, calls Sample(), and disables it again.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Node;

enum class CurveInterp { Linear, Smooth, Step };

struct Keyframe {
  float time = 0;  // seconds from the start of the clip
  float value = 0;
};

// Keys sorted by time; before the first and after the last the value holds.
struct AnimationCurve {
  std::vector<Keyframe> keys;
  CurveInterp interp = CurveInterp::Linear;
  float Evaluate(float time) const;
};

enum class ClipProperty {
  PositionX,
  PositionY,  // local position
  ScaleX,
  ScaleY,  // local scale
  ColorR,
  ColorG,
  ColorB,
  ColorA,  // the Image's colour, else the Text's
  Alpha,   // the CanvasGroup's alpha, else the Image's or Text's colour alpha
};

struct ClipCurve {
  std::string path;  // empty: the animated node itself; else a child path ("Panel/Title")
  ClipProperty property = ClipProperty::PositionX;
  AnimationCurve curve;
};

enum class ClipWrap { Once, Loop };

struct AnimationClip {
  std::string name;
  float length = 1;  // seconds
  ClipWrap wrap = ClipWrap::Once;
  std::vector<ClipCurve> curves;

  AnimationClip& Add(ClipProperty property, std::vector<Keyframe> keys, std::string path = {},
                     CurveInterp interp = CurveInterp::Linear);
};

struct ClipState {
  float time = 0;  // seconds into the clip
  float speed = 1;
  bool enabled = false;  // sampled by Sample()
  bool playing = false;  // advanced by the component each frame
};

class ClipAnimation : public Component {
 public:
  std::vector<AnimationClip> clips;
  std::string defaultClip;    // played when the component starts, if set
  bool unscaledTime = false;  // advance in real time (runs at time scale 0)

  AnimationClip& AddClip(AnimationClip clip);
  const AnimationClip* GetClip(const std::string& name) const;
  ClipState* State(const std::string& name);
  float Length(const std::string& name) const;

  // Starts a clip from 0 (stopping the others) and samples it there; false when unknown.
  bool Play(const std::string& name);
  void Stop();
  bool IsPlaying(const std::string& name) const;
  bool IsPlaying() const;

  // Applies every enabled clip at its state's time.
  void Sample();
  // Applies one clip at a time, whatever its state (a show clip jumped to its end).
  void SampleAt(const std::string& name, float time);

  // Under reduced motion (engine/ui/Motion.h) a clip that moves or scales does not: its
  // positions and scales hold their start values for the first half of the clip and their end
  // values after, while the node fades out and back in by this factor (the renderer multiplies
  // it into the node's transparency). 1 otherwise. Looping clips hold their first pose.
  float FadeAlpha() const { return _fadeAlpha; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void Apply(const AnimationClip& clip, float time);
  std::vector<ClipState> _states;  // parallel to clips
  float _fadeAlpha = 1;
  void SyncStates();
};

}  // namespace engine
