// Frame pacing for the main loop: how much time each frame steps, and how long to sleep before
// the next one. Time is pushed into the game from here, never read by it.
//
// Two modes:
//   - Real time (every ordinary run, windowed or headless): a frame steps by the real time since
//     the previous frame (Time clamps it to its maximum, 1/3 s, so a stall costs the game at most
//     that); the loop sleeps until the next frame is due; a frame that ends later than a whole
//     frame past its due time resyncs the schedule to now, so a stopped or slow process never
//     replays the frames it missed.
//   - Fixed step (runs with --frames N: tests, the demo, screenshots): every frame steps exactly
//     the frame period and nothing waits, so a run is reproducible to the frame.
//
// The clock and the sleep are injected, so a test drives the pacer with a fake clock.
#pragma once

#include <functional>

namespace engine {

class FramePacer {
 public:
  using Now = std::function<double()>;             // monotonic seconds
  using Sleep = std::function<void(double secs)>;  // sleeps about that long (may return early)

  static constexpr double kDefaultPeriod = 1.0 / 60.0;  // seconds per frame

  // Real-time pacing on the given clock and sleep.
  FramePacer(double periodSeconds, Now now, Sleep sleep);
  // Real-time pacing on the steady clock and the thread's sleep.
  static FramePacer RealTime(double periodSeconds = kDefaultPeriod);
  // Fixed steps, no waiting.
  static FramePacer FixedStep(double periodSeconds = kDefaultPeriod);

  bool Fixed() const { return _fixed; }
  double Period() const { return _period; }

  // Called at the start of a frame: the seconds this frame steps (real time since the previous
  // frame began; the period for the very first frame and in fixed mode). Not clamped here: the
  // caller's Time clamps it, so the loop reports what really happened.
  double BeginFrame();
  // Called at the end of a frame: sleeps until the next frame is due (real time only). A frame
  // that ran more than one period past its due time resyncs the schedule to now.
  void EndFrame();

  // [Diagnostics] frames whose end found them past their due time, and how many resyncs.
  long LateFrames() const { return _lateFrames; }
  long Resyncs() const { return _resyncs; }

 private:
  FramePacer() = default;

  double _period = kDefaultPeriod;
  bool _fixed = false;
  Now _now;
  Sleep _sleep;
  bool _started = false;
  double _frameStart = 0;  // when the current frame began
  double _due = 0;         // when the next frame should begin
  long _lateFrames = 0;
  long _resyncs = 0;
};

}  // namespace engine
