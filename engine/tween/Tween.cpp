/*
 * Advances tweens and sequences from TweenManager::Tick, which adds the frame's delta to each
 * top-level tween and passes the total to Seek. Seek takes off the delay, picks the loop and calls
 * GotoLocal, which applies an eased value or, in a sequence, seeks the children at their own
 * offsets. A tween put in a sequence is marked nested, so the manager lets go of it and the
 * sequence drives it. Set its delay and loops before that, since its length is read when it is
 * added.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace engine {

// The weak life token tells when the target is gone; the address is for matching in
// TweenManager::Kill. Null unbinds the tween, which then never counts as gone.
TweenPtr Tween::SetTarget(const Object* target) {
  _hasTarget = target != nullptr;
  _target = target ? target->LifeToken() : std::weak_ptr<char>{};
  _targetAddress = target;
  return shared_from_this();
}

void Tween::Kill(bool complete) {
  if (!IsActive()) return;
  if (complete) {
    Seek(FullLength() == std::numeric_limits<float>::infinity() ? _delay + _duration
                                                                : FullLength());
    // Callbacks run during Seek may have completed the tween already. The flag is set before
    // _onComplete, so a Kill from inside that callback returns at once.
    if (!_completed) {
      _completed = true;
      if (_onComplete) _onComplete();
    }
  }
  _killed = true;
}

float Tween::FullLength() const {
  if (_loops < 0) return std::numeric_limits<float>::infinity();
  return _delay + _duration * static_cast<float>(_loops);
}

void Tween::GotoLocal(float t) {
  // The start value is read once, at the first step past the delay. If the target is already gone
  // it is not read, as the getter may use the dead node.
  if (!_captured) {
    if (TargetGone()) return;
    Capture();
    _captured = true;
  }
  Apply(Evaluate(_ease, _duration > 0 ? t / _duration : 1.0f));
}

// _captured stays set, so a replay starts from the first captured value, not from where the last
// loop ended.
void Tween::Rewind() {
  _completed = false;
  _lastLoop = 0;
  _elapsed = 0;
}

bool Tween::Seek(double timeFromStart) {
  // Frame deltas are summed, so times are compared with a little slack.
  constexpr double kSlack = 1e-5;
  if (timeFromStart + kSlack < _delay) return false;
  double t = std::max(0.0, timeFromStart - _delay);
  bool atEnd = false;
  float local;
  // GotoLocal treats a zero duration as progress 1, so such a tween jumps straight to its end
  // value.
  if (_duration <= 0) {
    local = 0;
    atEnd = true;
  } else if (_loops >= 0 && t + kSlack >= _duration * static_cast<double>(_loops)) {
    local = _duration;
    atEnd = true;
  } else {
    // With duration 0.5 and time 0.6 the loop is 1 and local comes out as 0.1.
    int loop = static_cast<int>(std::floor((t + kSlack) / _duration));
    if (loop != _lastLoop) {
      // A restart: finish the old loop's last step first so nothing is skipped, then rewind.
      GotoLocal(_duration);
      _lastLoop = loop;
      RestartLoop();
    }
    local = static_cast<float>(std::max(0.0, t - static_cast<double>(loop) * _duration));
  }
  GotoLocal(local);
  if (_onUpdate) _onUpdate();
  return atEnd;
}

// [Sequence]

void Sequence::Add(float at, TweenPtr tween) {
  if (!tween) return;
  tween->_nested = true;
  float end = at + tween->FullLength();
  if (std::isinf(end)) {
    Log::Warning("Tween with endless loops put in a sequence; it plays once there");
    tween->_loops = 1;
    end = at + tween->FullLength();
  }
  _items.push_back(Item{at, std::move(tween), nullptr});
  _duration = std::max(_duration, end);
}

// After an Append of 0.2 at the start, a Join of 0.5 also starts at 0, and the next Append starts
// at 0.5. Intervals and callbacks do not move _lastStart.
SequencePtr Sequence::Append(TweenPtr tween) {
  _lastStart = _duration;
  Add(_duration, std::move(tween));
  return Self();
}

SequencePtr Sequence::Join(TweenPtr tween) {
  Add(_lastStart, std::move(tween));
  return Self();
}

SequencePtr Sequence::Insert(float at, TweenPtr tween) {
  Add(at, std::move(tween));
  return Self();
}

SequencePtr Sequence::AppendInterval(float seconds) {
  _duration += std::max(0.0f, seconds);
  return Self();
}

SequencePtr Sequence::AppendCallback(std::function<void()> fn) {
  _items.push_back(Item{_duration, nullptr, std::move(fn)});
  return Self();
}

SequencePtr Sequence::InsertCallback(float at, std::function<void()> fn) {
  _items.push_back(Item{at, nullptr, std::move(fn)});
  _duration = std::max(_duration, at);
  return Self();
}

void Sequence::Rewind() {
  Tween::Rewind();
  RestartLoop();
}

void Sequence::RestartLoop() {
  for (auto& item : _items) {
    item.fired = false;
    if (item.tween) item.tween->Rewind();
  }
}

void Sequence::GotoLocal(float t) {
  // Items are visited in insertion order; a callback fires once when its time is reached.
  for (size_t i = 0; i < _items.size(); ++i) {
    Item& item = _items[i];
    if (t + 1e-5f < item.at || item.fired) continue;
    if (!item.tween) {
      item.fired = true;
      if (item.callback) item.callback();
      continue;
    }
    Tween& child = *item.tween;
    if (child._killed) continue;
    // Child time counts from item.at and is capped at the child's length: at t = 0.8, a child of
    // length 0.2 placed at 0.5 is sought at 0.2 and finishes.
    if (child.Seek(
            std::min(static_cast<double>(t) - item.at, static_cast<double>(child.FullLength())))) {
      item.fired = true;
      child._completed = true;
      if (child._onComplete) child._onComplete();
    }
  }
}

// [Manager]

TweenPtr TweenManager::Add(TweenPtr tween) {
  _tweens.push_back(tween);
  return tween;
}

int TweenManager::Kill(const Object* target, bool complete) {
  int n = 0;
  size_t count = _tweens.size();
  for (size_t i = 0; i < count; ++i) {
    auto tween = _tweens[i];
    // A null target matches every top-level tween that has none, including unbound sequences and
    // delayed calls.
    if (tween->_nested || !tween->IsActive() || tween->_targetAddress != target) continue;
    tween->Kill(complete);
    ++n;
  }
  return n;
}

// No callbacks run; the entries leave the list at the end of the next Tick.
void TweenManager::KillAll() {
  for (auto& t : _tweens) t->_killed = true;
}

size_t TweenManager::Count() const {
  return static_cast<size_t>(std::count_if(_tweens.begin(), _tweens.end(), [](const TweenPtr& t) {
    return !t->_nested && t->IsActive();
  }));
}

void TweenManager::Tick(float scaledDelta, float unscaledDelta) {
  size_t count = _tweens.size();
  for (size_t i = 0; i < count; ++i) {
    TweenPtr tween = _tweens[i];  // a copy: callbacks may add tweens and move the vector
    if (tween->_nested || !tween->IsActive()) continue;
    if (tween->TargetGone()) {
      tween->_killed = true;
      continue;
    }
    // A callback that throws stops its own tween (logged), not the frame and every tween after it.
    try {
      tween->_elapsed += tween->_unscaled ? unscaledDelta : scaledDelta;
      // IsActive is checked again because a callback inside Seek may have killed the tween, and a
      // killed one must not complete.
      if (tween->Seek(tween->_elapsed) && tween->IsActive()) {
        tween->_completed = true;
        if (tween->_onComplete) tween->_onComplete();
      }
    } catch (const std::exception& e) {
      tween->_killed = true;
      Log::Error(std::string("Tween stopped by an exception: ") + e.what());
    } catch (...) {
      tween->_killed = true;
      Log::Error("Tween stopped by an exception");
    }
  }
  // Erasing waits until the loop is over, so indices hold while callbacks run. Nested tweens leave
  // too; their sequence has its own pointer.
  std::erase_if(_tweens, [](const TweenPtr& t) { return t->_nested || !t->IsActive(); });
}

// [Factories]

namespace Tweens {

TweenManager& Manager() {
  return App::Current().TweenSystem();
}

namespace {
// The lambdas hold a raw node pointer, so the node must also be the target: GotoLocal and Apply
// check that it is alive before calling them.
TweenPtr NodeTween(Node* node, std::function<Vec2()> get, std::function<void(const Vec2&)> set,
                   Vec2 end, float duration) {
  return To<Vec2>(node, std::move(get), std::move(set), end, duration);
}
}  // namespace

TweenPtr Move(Node* node, Vec2 worldTarget, float duration) {
  return NodeTween(
      node, [node] { return node->WorldPosition(); },
      [node](const Vec2& v) { node->SetWorldPosition(v); }, worldTarget, duration);
}

TweenPtr LocalMove(Node* node, Vec2 target, float duration) {
  return NodeTween(
      node, [node] { return node->localPosition; },
      [node](const Vec2& v) { node->localPosition = v; }, target, duration);
}

TweenPtr LocalMoveX(Node* node, float x, float duration) {
  return To<float>(
      node, [node] { return node->localPosition.x; },
      [node](const float& v) { node->localPosition.x = v; }, x, duration);
}

TweenPtr LocalMoveY(Node* node, float y, float duration) {
  return To<float>(
      node, [node] { return node->localPosition.y; },
      [node](const float& v) { node->localPosition.y = v; }, y, duration);
}

TweenPtr Scale(Node* node, Vec2 target, float duration) {
  return NodeTween(
      node, [node] { return node->localScale; }, [node](const Vec2& v) { node->localScale = v; },
      target, duration);
}

TweenPtr Scale(Node* node, float uniform, float duration) {
  return Scale(node, Vec2{uniform, uniform}, duration);
}

// Plain degrees are interpolated with no wrap at 360: from 350 to 10 the node turns back through
// 340.
TweenPtr Rotate(Node* node, float degrees, float duration) {
  return To<float>(
      node, [node] { return node->localRotation; },
      [node](const float& v) { node->localRotation = v; }, degrees, duration);
}

TweenPtr Float(float from, float to, float duration, std::function<void(float)> onValue) {
  return To<float>(
      nullptr, [from] { return from; }, [fn = std::move(onValue)](const float& v) { fn(v); }, to,
      duration);
}

// Fill the sequence before the next Tick: an empty one with no delay has zero length and completes
// there.
SequencePtr NewSequence() {
  auto seq = std::make_shared<Sequence>();
  Manager().Add(seq);
  return seq;
}

// The zero-length tween does nothing until Seek reaches the delay, then completes and runs fn.
// Killing it without complete cancels the call.
TweenPtr DelayedCall(float seconds, std::function<void()> fn) {
  auto t = std::make_shared<Tween>(0.0f);
  t->SetDelay(seconds);
  t->OnComplete(std::move(fn));
  return Manager().Add(t);
}

int Kill(const Object* target, bool complete) {
  return Manager().Kill(target, complete);
}

}  // namespace Tweens
}  // namespace engine
