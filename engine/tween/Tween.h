// Tweens: values animated over time, ticked in step 5 of the frame after the delayed calls.
//   auto t = Tweens::LocalMove(node, {0, 100}, 0.2f);
//   t->SetEase(Ease::OutQuint)->SetDelay(0.1f)->OnComplete([] { ... });
// A tween captures its start value when it first runs (after its delay), so tweens chained on
// the same property follow on from each other. A tween bound to a target (a node or component)
// ends, without completing, when the target is destroyed; Tweens::Kill(target) ends it early.
// The default ease is OutQuad; sequences run linearly.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

class Node;
class Tween;
class Sequence;
using TweenPtr = std::shared_ptr<Tween>;
using SequencePtr = std::shared_ptr<Sequence>;

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  explicit Tween(float duration) : _duration(duration < 0 ? 0 : duration) {}
  virtual ~Tween() = default;

  TweenPtr SetEase(Ease ease) {
    _ease = ease;
    return shared_from_this();
  }
  TweenPtr SetDelay(float seconds) {
    _delay = seconds < 0 ? 0 : seconds;
    return shared_from_this();
  }
  // Number of plays; -1 repeats for ever. Each loop restarts from the start value.
  TweenPtr SetLoops(int loops) {
    _loops = loops == 0 ? 1 : loops;
    return shared_from_this();
  }
  TweenPtr SetUnscaled(bool unscaled = true) {
    _unscaled = unscaled;
    return shared_from_this();
  }
  TweenPtr OnComplete(std::function<void()> fn) {
    _onComplete = std::move(fn);
    return shared_from_this();
  }
  TweenPtr OnUpdate(std::function<void()> fn) {
    _onUpdate = std::move(fn);
    return shared_from_this();
  }
  TweenPtr SetTarget(const Object* target);

  // Ends the tween; with complete, first jumps to the end and runs the completion callback.
  void Kill(bool complete = false);
  bool IsActive() const { return !_killed && !_completed; }
  bool IsComplete() const { return _completed; }
  bool IsUnscaled() const { return _unscaled; }
  float Duration() const { return _duration; }
  float Delay() const { return _delay; }
  int Loops() const { return _loops; }
  // Delay plus all loops; infinite for endless loops.
  float FullLength() const;
  const void* TargetAddress() const { return _targetAddress; }
  bool TargetGone() const { return _hasTarget && _target.expired(); }

  // Moves to a time measured from the start of the delay; returns true once at the end.
  bool Seek(double timeFromStart);
  // Called for a new loop of a parent sequence.
  virtual void Rewind();

 protected:
  virtual void Capture() {}
  virtual void Apply(float eased) { (void)eased; }
  // Places one loop at local time t in [0, duration].
  virtual void GotoLocal(float t);
  // A new loop begins (sequences re-arm their items).
  virtual void RestartLoop() {}

  Ease _ease = Ease::OutQuad;

 private:
  friend class TweenManager;
  friend class Sequence;
  float _duration;
  float _delay = 0;
  int _loops = 1;
  bool _unscaled = false;
  bool _captured = false;
  bool _completed = false;
  bool _killed = false;
  bool _hasTarget = false;
  bool _nested = false;  // owned by a sequence, not ticked on its own
  double _elapsed = 0;
  int _lastLoop = 0;
  std::weak_ptr<char> _target;
  const void* _targetAddress = nullptr;
  std::function<void()> _onComplete;
  std::function<void()> _onUpdate;
};

// A value tween over any type with Lerp(a, b, t): reads the start from get, writes through set.
template <typename T>
class ValueTween : public Tween {
 public:
  ValueTween(std::function<T()> get, std::function<void(const T&)> set, T end, float duration)
      : Tween(duration), _get(std::move(get)), _set(std::move(set)), _end(end) {}

 protected:
  void Capture() override { _start = _get(); }
  void Apply(float eased) override {
    if (!TargetGone()) _set(Lerp(_start, _end, eased));
  }

 private:
  std::function<T()> _get;
  std::function<void(const T&)> _set;
  T _start{};
  T _end;
};

class Sequence : public Tween {
 public:
  Sequence() : Tween(0) { _ease = Ease::Linear; }
  SequencePtr Append(TweenPtr tween);
  SequencePtr Join(TweenPtr tween);  // starts with the last appended or joined tween
  SequencePtr Insert(float at, TweenPtr tween);
  SequencePtr AppendInterval(float seconds);
  SequencePtr AppendCallback(std::function<void()> fn);
  SequencePtr InsertCallback(float at, std::function<void()> fn);
  void Rewind() override;

 protected:
  void GotoLocal(float t) override;
  void RestartLoop() override;

 private:
  SequencePtr Self() { return std::static_pointer_cast<Sequence>(shared_from_this()); }
  struct Item {
    float at;
    TweenPtr tween;  // null for a callback
    std::function<void()> callback;
    bool fired = false;
  };
  void Add(float at, TweenPtr tween);
  std::vector<Item> _items;
  float _lastStart = 0;
};

class TweenManager {
 public:
  TweenPtr Add(TweenPtr tween);
  // Kills every top-level tween bound to target; returns how many.
  int Kill(const Object* target, bool complete = false);
  void KillAll();
  size_t Count() const;
  void Tick(float scaledDelta, float unscaledDelta);

 private:
  std::vector<TweenPtr> _tweens;
};

// Factories; each tween is registered with the App's tween manager and runs from the next frame.
namespace Tweens {
TweenPtr Move(Node* node, Vec2 worldTarget, float duration);
TweenPtr LocalMove(Node* node, Vec2 target, float duration);
TweenPtr LocalMoveX(Node* node, float x, float duration);
TweenPtr LocalMoveY(Node* node, float y, float duration);
TweenPtr Scale(Node* node, Vec2 target, float duration);
TweenPtr Scale(Node* node, float uniform, float duration);
TweenPtr Rotate(Node* node, float degrees, float duration);
TweenPtr Float(float from, float to, float duration, std::function<void(float)> onValue);
SequencePtr NewSequence();
TweenPtr DelayedCall(float seconds, std::function<void()> fn);
// Any property with a getter and a setter, bound to target (colour, transparency, ...).
template <typename T>
TweenPtr To(const Object* target, std::function<T()> get, std::function<void(const T&)> set, T end,
            float duration);
int Kill(const Object* target, bool complete = false);
TweenManager& Manager();
}  // namespace Tweens

template <typename T>
TweenPtr Tweens::To(const Object* target, std::function<T()> get, std::function<void(const T&)> set,
                    T end, float duration) {
  auto tween = std::make_shared<ValueTween<T>>(std::move(get), std::move(set), end, duration);
  tween->SetTarget(target);
  return Manager().Add(tween);
}

}  // namespace engine
