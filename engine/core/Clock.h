// Wall-clock "now" for the whole game. Game code never reads the system clock directly: it asks
// Clock, which tests replace with a fixed, steppable time (ScopedFakeClock).
#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

class Clock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static TimePoint UtcNow();
  // Local time as a UTC-like time point: UtcNow() + LocalOffset().
  static TimePoint LocalNow();
  // Offset of local time from UTC, in seconds (east positive).
  static std::chrono::seconds LocalOffset();

  // Test hooks: freeze "now" at a moment and a local offset; Advance moves the frozen clock.
  static void SetFake(TimePoint utcNow, std::chrono::seconds localOffset);
  static void Advance(std::chrono::system_clock::duration by);
  static void ClearFake();
  static bool IsFake();
};

// Freezes the clock for a scope; restores the real clock afterwards.
class ScopedFakeClock {
 public:
  explicit ScopedFakeClock(Clock::TimePoint utcNow,
                           std::chrono::seconds localOffset = std::chrono::seconds(0)) {
    Clock::SetFake(utcNow, localOffset);
  }
  ~ScopedFakeClock() { Clock::ClearFake(); }
  ScopedFakeClock(const ScopedFakeClock&) = delete;
  ScopedFakeClock& operator=(const ScopedFakeClock&) = delete;
  void Advance(std::chrono::system_clock::duration by) { Clock::Advance(by); }
};

// Builds a UTC time point from a civil date and time (proleptic Gregorian calendar).
Clock::TimePoint MakeUtc(int year, int month, int day, int hour = 0, int minute = 0,
                         int second = 0);

}  // namespace engine
