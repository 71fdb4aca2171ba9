#include "engine/core/FramePacer.h"

#include <chrono>
#include <thread>
#include <utility>

namespace engine {

FramePacer::FramePacer(double periodSeconds, Now now, Sleep sleep)
    : _period(periodSeconds > 0 ? periodSeconds : kDefaultPeriod),
      _now(std::move(now)),
      _sleep(std::move(sleep)) {}

FramePacer FramePacer::RealTime(double periodSeconds) {
  return FramePacer(
      periodSeconds,
      [] {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
      },
      [](double seconds) {
        if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
      });
}

FramePacer FramePacer::FixedStep(double periodSeconds) {
  FramePacer pacer;
  pacer._period = periodSeconds > 0 ? periodSeconds : kDefaultPeriod;
  pacer._fixed = true;
  return pacer;
}

double FramePacer::BeginFrame() {
  if (_fixed) return _period;
  const double now = _now();
  if (!_started) {
    _started = true;
    _frameStart = now;
    _due = now + _period;
    return _period;
  }
  double elapsed = now - _frameStart;
  if (elapsed < 0) elapsed = 0;  // a clock that steps back never runs the game backwards
  _frameStart = now;
  return elapsed;
}

void FramePacer::EndFrame() {
  if (_fixed) return;
  double now = _now();
  if (now > _due) {
    ++_lateFrames;
  } else {
    // The sleep may end early (a signal) or late (the scheduler); wake until the due time.
    for (int tries = 0; now < _due && tries < 8; ++tries) {
      _sleep(_due - now);
      now = _now();
    }
  }
  if (now - _due > _period) {
    // Far behind (a stall, a stopped process, a slow machine): start a fresh schedule rather
    // than running the missed frames back to back.
    ++_resyncs;
    _due = now + _period;
  } else {
    // On time, or a little late: the next frame comes a period after this one was due, so the
    // cadence holds.
    _due += _period;
  }
}

}  // namespace engine
