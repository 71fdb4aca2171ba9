// Moments as the profile stores them, converted in this one place.
//
// A stored date-time text is the decimal form of a signed 64-bit value: bits 0-61 count
// 100-nanosecond ticks from 0001-01-01 00:00, bits 62-63 give the kind (0 unspecified, 1 UTC,
// 2 local). We always write local moments: the ticks of the UTC instant with kind 2, so the
// number is negative. "0" (unspecified, tick 0) is the earliest moment.
//
// In memory a moment is a DateTime: UTC ticks from 0001-01-01. Ticks are used rather than a
// std::chrono time point because a system_clock time point cannot reach back to year 1. "Now"
// comes from engine::Clock, so tests can freeze and step it.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct DateTime {
  static constexpr int64_t TICKS_PER_SECOND = 10'000'000;
  static constexpr int64_t TICKS_PER_DAY = 86'400 * TICKS_PER_SECOND;
  static constexpr int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;  // 1970-01-01
  static constexpr int64_t MAX_TICKS = 3'155'378'975'999'999'999;       // 9999-12-31 end

  int64_t Ticks = 0;  // UTC, 100 ns units from 0001-01-01 00:00

  static DateTime UtcNow();
  static DateTime FromTimePoint(std::chrono::system_clock::time_point utc);
  static DateTime FromUnixSeconds(int64_t seconds) {
    return DateTime{UNIX_EPOCH_TICKS + seconds * TICKS_PER_SECOND};
  }
  // The earliest moment the profile can hold: "0" read back with the current local offset.
  static DateTime Earliest();

  int64_t UnixSeconds() const;  // floor division
  DateTime AddSeconds(double seconds) const;
  DateTime AddMinutes(double minutes) const { return AddSeconds(minutes * 60.0); }
  // Seconds from `earlier` to this moment (negative when this one is earlier).
  double SecondsSince(DateTime earlier) const {
    return static_cast<double>(Ticks - earlier.Ticks) / TICKS_PER_SECOND;
  }

  auto operator<=>(const DateTime&) const = default;
};

// Civil date of a moment in local time (the device's current offset).
struct LocalDate {
  int year = 1, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
};
LocalDate ToLocalDate(DateTime moment);
// Ticks of a civil date and time counted as if it were UTC (proleptic Gregorian).
int64_t CivilTicks(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// The stored text of a moment (kind 2, local).
std::string ToDateTimeText(DateTime moment);
// The moment a stored text names; none when the text is not a 64-bit integer or names no
// representable moment.
std::optional<DateTime> ParseDateTimeText(std::string_view text);
// As above with a fallback for texts that name no moment (empty, damaged).
DateTime ParseDateTimeTextOr(std::string_view text, DateTime fallback);

inline constexpr const char* EARLIEST_DATE_TIME_TEXT = "0";
