// Time helpers: Unix time stamps, the start of the local day, date parsing, and the short
// countdown texts of the lives display, the lives screens, the in-game clock and the reward
// screens. "Now" is engine::Clock's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "profile/DateTime.h"

class TimeService {
 public:
  static constexpr float MIN_SEC = 60.0f;
  static constexpr float HOUR_SEC = 3600.0f;
  static constexpr float DAY_SEC = 86400.0f;
  static constexpr float FRAME_SEC = 0.02f;

  // Seconds since 1970-01-01 00:00 UTC of now (both the same).
  static int64_t GetCurrentTimeStamp();
  static int64_t GetLocalTimeStamp();
  // Unix seconds of today's local midnight.
  static int64_t GetTimeStampBeginDay();
  // Unix seconds of a date text read as local time, or -1 (logged) when it is no date.
  // Accepted: "2026-12-22", "2026/12/22", "12/22/2026" (month first), "December 22, 2026",
  // "22 December 2026", each optionally followed by a time "14:05", "14:05:09", "2:05 PM"
  // (after a space, or "T" for the first two); a trailing "Z" marks UTC.
  static int64_t ParseDate(std::string_view text);

  // Countdowns from a number of seconds (parts truncated toward zero, as a time span has them).
  static std::string FormatTimeSpan(double seconds);         // "1d : 2h", "3h : 4m", "5m : 6s"
  static std::string FormatTimeSpanModify(double seconds);   // "1d:2h", "3h:4m", "05:06"
  static std::string FormatTimeSpanModify2(double seconds);  // "1d:2h", "3:04:05", "05:06"

  // The UTC moment 1970-01-01 plus `seconds` (ticks truncated toward zero).
  static DateTime UnixTimestampToDateTime(double seconds);

  // The parts of a span of seconds, as the formatters use them.
  struct Span {
    int64_t days = 0;
    int hours = 0, minutes = 0, seconds = 0;
  };
  static Span ToSpan(double seconds);
};
