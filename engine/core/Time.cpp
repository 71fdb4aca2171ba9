/*
 * Clamps each real frame delta, then scales it, so scaled and unscaled time advance together once
 * per frame.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::Advance(float realDeltaSeconds) {
  if (!(realDeltaSeconds > 0)) realDeltaSeconds = 0;  // also catches NaN
  if (realDeltaSeconds > _maxDelta) realDeltaSeconds = _maxDelta;
  _unscaledDeltaTime = realDeltaSeconds;
  _deltaTime = realDeltaSeconds * _timeScale;
  _unscaledTime += _unscaledDeltaTime;
  _time += _deltaTime;
  ++_frameCount;
}

// The maximum delta keeps whatever value was set.
void Time::Reset() {
  _deltaTime = _unscaledDeltaTime = 0;
  _timeScale = 1;
  _time = _unscaledTime = 0;
  _frameCount = 0;
}

}  // namespace engine
