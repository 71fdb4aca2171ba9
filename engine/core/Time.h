// Frame time, advanced once at the start of every frame by the frame loop.
#pragma once

namespace engine {

class Time {
 public:
  static float DeltaTime() { return _deltaTime; }                  // scaled seconds this frame
  static float UnscaledDeltaTime() { return _unscaledDeltaTime; }  // real seconds, clamped
  static float TimeScale() { return _timeScale; }                  // default 1
  static void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
  static double TimeSinceStart() { return _time; }  // scaled seconds since start
  static double UnscaledTimeSinceStart() { return _unscaledTime; }
  static long FrameCount() { return _frameCount; }
  // Largest real delta a frame may take (seconds, default 1/3): a stall does not jump the game.
  static float MaximumDeltaTime() { return _maxDelta; }
  static void SetMaximumDeltaTime(float seconds) { _maxDelta = seconds; }

  // Called by the frame loop.
  static void Advance(float realDeltaSeconds);
  static void Reset();

 private:
  static inline float _deltaTime = 0;
  static inline float _unscaledDeltaTime = 0;
  static inline float _timeScale = 1;
  static inline double _time = 0;
  static inline double _unscaledTime = 0;
  static inline long _frameCount = 0;
  static inline float _maxDelta = 1.0f / 3.0f;
};

}  // namespace engine
