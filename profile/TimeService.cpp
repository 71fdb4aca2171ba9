// Time stamps, date parsing and countdown texts (see TimeService.h).
#include "profile/TimeService.h"

#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <optional>

#include "engine/core/Clock.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace {

// Turns clock readings, date texts and second counts into Unix stamps, moments and short countdown
// texts. Local time here is UTC plus OffsetTicks, so code that works on the local calendar adds it
// first and subtracts it before producing a stamp. ParseDate runs one DateCursor over the text,
// first through ParseDatePart, then ParseTimePart, both filling a shared Parsed; ranges of the
// date are checked only once the whole text is consumed. The countdown formatters share ToSpan,
// which clamps and splits the seconds, and differ only in layout.
int64_t OffsetTicks() {
  return engine::Clock::LocalOffset().count() * DateTime::TICKS_PER_SECOND;
}

// ---- date parsing ---------------------------------------------------------------------------

class DateCursor {
 public:
  explicit DateCursor(std::string_view text) : _text(text) {}

  bool AtEnd() const { return _pos >= _text.size(); }
  // The end reads as '\0', so Take and the separator tests need no bounds check of their own.
  char Peek() const { return AtEnd() ? '\0' : _text[_pos]; }
  bool Take(char c) {
    if (Peek() != c) return false;
    ++_pos;
    return true;
  }
  bool SkipSpaces() {
    size_t start = _pos;
    while (!AtEnd() && std::isspace(static_cast<unsigned char>(Peek()))) ++_pos;
    return _pos > start;
  }
  // 1 to maxDigits decimal digits; the count read goes to *digits.
  bool Number(int& out, int maxDigits, int* digits = nullptr) {
    int n = 0, value = 0;
    while (!AtEnd() && std::isdigit(static_cast<unsigned char>(Peek())) && n < maxDigits) {
      value = value * 10 + (Peek() - '0');
      ++_pos, ++n;
    }
    // A further digit after maxDigits fails the read instead of being left over: "123" read with a
    // limit of 2 is refused, not taken as 12. On failure the cursor may have moved, but out and
    // *digits are unset.
    if (n == 0 || (!AtEnd() && std::isdigit(static_cast<unsigned char>(Peek())))) return false;
    if (digits) *digits = n;
    out = value;
    return true;
  }
  // Lower-cases as it reads, which makes month names, AM/PM and the "z" marker case-insensitive.
  // Returns an empty string without moving when no letter is next.
  std::string Word() {
    std::string word;
    while (!AtEnd() && std::isalpha(static_cast<unsigned char>(Peek()))) {
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(Peek())));
      ++_pos;
    }
    return word;
  }
  size_t Position() const { return _pos; }
  void Rewind(size_t pos) { _pos = pos; }

 private:
  std::string_view _text;
  size_t _pos = 0;
};

int MonthFromName(const std::string& word) {
  static constexpr std::array<const char*, 12> NAMES = {
      "january", "february", "march",     "april",   "may",      "june",
      "july",    "august",   "september", "october", "november", "december"};
  // Returns 1 to 12, or 0 for no match. Accepted are full names, three-letter forms and "sept";
  // other shortenings such as "janu" give 0.
  if (word.size() < 3) return 0;
  for (size_t i = 0; i < NAMES.size(); ++i) {
    std::string_view name = NAMES[i];
    if (word == name || (word.size() == 3 && name.substr(0, 3) == word) ||
        (word == "sept" && i == 8))
      return static_cast<int>(i) + 1;
  }
  return 0;
}

int TwoDigitYear(int yy) {
  // Pivots at 30: 29 becomes 2029 and 30 becomes 1930.
  return yy < 30 ? 2000 + yy : 1900 + yy;
}

bool ValidDate(int year, int month, int day) {
  using namespace std::chrono;
  // The bounds are checked before the casts to unsigned; ok() then settles month lengths and leap
  // years, so 29 February passes in 2028 but not in 2026.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  return year_month_day{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                        std::chrono::day(static_cast<unsigned>(day))}
      .ok();
}

struct Parsed {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  bool utc = false;
};

// Picks the layout from the first character, the length of the first number and the separator
// after it. It only fills p; month and day ranges are left to ValidDate.
bool ParseDatePart(DateCursor& in, Parsed& p) {
  if (std::isdigit(static_cast<unsigned char>(in.Peek()))) {
    int first, digits;
    if (!in.Number(first, 4, &digits)) return false;
    if (digits == 4 && (in.Peek() == '-' || in.Peek() == '/')) {
      // The same separator must appear twice, so "2026-12/22" is refused.
      char sep = in.Peek();
      in.Take(sep);
      p.year = first;
      return in.Number(p.month, 2) && in.Take(sep) && in.Number(p.day, 2);
    }
    if (digits <= 2 && in.Take('/')) {  // month first
      p.month = first;
      int yearDigits;
      if (!in.Number(p.day, 2) || !in.Take('/') || !in.Number(p.year, 4, &yearDigits)) return false;
      if (yearDigits == 2) p.year = TwoDigitYear(p.year);
      // Number also accepts one or three digits, which are no year here.
      return yearDigits == 2 || yearDigits == 4;
    }
    if (digits <= 2) {  // "22 December 2026"
      p.day = first;
      in.SkipSpaces();
      p.month = MonthFromName(in.Word());
      in.Take('.');
      in.SkipSpaces();
      int yearDigits;
      return p.month != 0 && in.Number(p.year, 4, &yearDigits) && yearDigits == 4;
    }
    return false;
  }
  // "December 22, 2026"
  p.month = MonthFromName(in.Word());
  if (p.month == 0) return false;
  in.Take('.');
  in.SkipSpaces();
  if (!in.Number(p.day, 2)) return false;
  in.Take(',');
  in.SkipSpaces();
  int yearDigits;
  return in.Number(p.year, 4, &yearDigits) && yearDigits == 4;
}

bool ParseTimePart(DateCursor& in, Parsed& p) {
  if (!in.Number(p.hour, 2) || !in.Take(':') || !in.Number(p.minute, 2)) return false;
  if (in.Take(':')) {
    if (!in.Number(p.second, 2)) return false;
    if (in.Take('.')) {
      int fraction;
      if (!in.Number(fraction, 7)) return false;  // fractions of a second are dropped
    }
  }
  // Remembered for two uses: to tell whether "z" touches the time, and to step back when no marker
  // follows.
  size_t before = in.Position();
  in.SkipSpaces();
  std::string marker = in.Word();
  if (marker == "am" || marker == "pm") {
    if (p.hour < 1 || p.hour > 12) return false;
    // The remainder maps 12 to 0 before the afternoon shift: 12 AM is 0, 12 PM is 12 and 2 PM is
    // 14.
    p.hour = p.hour % 12 + (marker == "pm" ? 12 : 0);
  } else if (marker == "z" && in.Position() == before + 1) {
    p.utc = true;  // "14:05:09Z"
  } else if (!marker.empty()) {
    return false;
  } else {
    in.Rewind(before);
  }
  return p.hour < 24 && p.minute < 60 && p.second < 60;
}

std::optional<Parsed> ParseDateText(std::string_view text) {
  DateCursor in(text);
  in.SkipSpaces();
  Parsed p;
  if (!ParseDatePart(in, p)) return std::nullopt;
  // Trailing spaces also set this, hence the AtEnd test below: "2026-12-22 " stays a plain date at
  // midnight instead of failing for lack of a time.
  bool separated = in.SkipSpaces() || in.Take('T');
  if (separated && !in.AtEnd()) {
    if (!ParseTimePart(in, p)) return std::nullopt;
  } else if (in.Take('Z')) {
    p.utc = true;
  }
  in.SkipSpaces();
  // Leftover text refuses the whole input, so a valid date followed by other words is not
  // accepted.
  if (!in.AtEnd() || !ValidDate(p.year, p.month, p.day)) return std::nullopt;
  return p;
}

// The date-time as the log line shows it: "12/22/2026 3:04:05 PM".
std::string ShowDateTime(const Parsed& p) {
  // Hours 0 and 12 both show as 12, told apart by AM and PM.
  int hour12 = p.hour % 12 == 0 ? 12 : p.hour % 12;
  char minutes[8], seconds[8];
  std::snprintf(minutes, sizeof minutes, "%02d", p.minute);
  std::snprintf(seconds, sizeof seconds, "%02d", p.second);
  return engine::Format("{0}/{1}/{2} {3}:{4}:{5} {6}", p.month, p.day, p.year, hour12, minutes,
                        seconds, p.hour < 12 ? "AM" : "PM");
}

std::string Padded(int value) {
  std::string text = value < 10 ? "0" : "";
  text += std::to_string(value);
  return text;
}

}  // namespace

int64_t TimeService::GetCurrentTimeStamp() {
  return GetLocalTimeStamp();
}

int64_t TimeService::GetLocalTimeStamp() {
  return DateTime::UtcNow().UnixSeconds();
}

int64_t TimeService::GetTimeStampBeginDay() {
  int64_t local = DateTime::UtcNow().Ticks + OffsetTicks();
  // The doubled remainder keeps the time of day between 0 and one day less a tick even if local is
  // negative, so midnight never lands after local.
  int64_t midnight = local - ((local % DateTime::TICKS_PER_DAY) + DateTime::TICKS_PER_DAY) %
                                 DateTime::TICKS_PER_DAY;
  return DateTime{midnight - OffsetTicks()}.UnixSeconds();
}

int64_t TimeService::ParseDate(std::string_view text) {
  std::optional<Parsed> parsed = ParseDateText(text);
  if (!parsed) {
    engine::Log::Error("Unable to convert '" + std::string(text) + "' to a date.");
    return -1;
  }
  engine::Log::Info(engine::Format("Converted '{0}' to {1}.", text, ShowDateTime(*parsed)));
  int64_t ticks = CivilTicks(parsed->year, parsed->month, parsed->day, parsed->hour, parsed->minute,
                             parsed->second);
  // The fields were read as local time, so the offset comes off to reach UTC; a text marked "Z" is
  // UTC already.
  if (!parsed->utc) ticks -= OffsetTicks();
  return DateTime{ticks}.UnixSeconds();
}

TimeService::Span TimeService::ToSpan(double seconds) {
  // The longest span the formatters take (a time span's range); beyond it, and for NaN, the
  // parts saturate rather than overflow.
  constexpr double LIMIT = 922'337'203'685.0;
  // NaN and infinities must be gone before the cast below, since converting a double outside the
  // int64_t range is undefined.
  if (std::isnan(seconds)) seconds = 0;
  if (seconds > LIMIT) seconds = LIMIT;
  if (seconds < -LIMIT) seconds = -LIMIT;
  int64_t ticks = static_cast<int64_t>(seconds * static_cast<double>(DateTime::TICKS_PER_SECOND));
  int64_t whole = ticks / DateTime::TICKS_PER_SECOND;  // truncated toward zero
  Span span;
  // Each part is a remainder of the whole seconds: 93784 gives 1 day, 2 hours, 3 minutes and 4
  // seconds. For a negative span the non-zero parts are all negative.
  span.days = whole / 86'400;
  span.hours = static_cast<int>(whole / 3600 % 24);
  span.minutes = static_cast<int>(whole / 60 % 60);
  span.seconds = static_cast<int>(whole % 60);
  return span;
}

std::string TimeService::FormatTimeSpan(double seconds) {
  Span s = ToSpan(seconds);
  if (s.days > 0) return engine::Format("{0}d : {1}h", s.days, s.hours);
  // Only the two largest units are shown, so 93784 gives "1d : 2h" and 306 gives "5m : 6s". A span
  // of zero or less than an hour lands here.
  if (s.hours <= 0) return engine::Format("{0}m : {1}s", s.minutes, s.seconds);
  return engine::Format("{0}h : {1}m", s.hours, s.minutes);
}

std::string TimeService::FormatTimeSpanModify(double seconds) {
  Span s = ToSpan(seconds);
  if (s.days > 0) return engine::Format("{0}d:{1}h", s.days, s.hours);
  if (s.hours > 0) return engine::Format("{0}h:{1}m", s.hours, s.minutes);
  // Under an hour both parts take two digits, so 306 gives "05:06".
  return Padded(s.minutes) + ":" + Padded(s.seconds);
}

std::string TimeService::FormatTimeSpanModify2(double seconds) {
  Span s = ToSpan(seconds);
  if (s.days > 0) return engine::Format("{0}d:{1}h", s.days, s.hours);
  if (s.hours > 0)
    return std::to_string(s.hours) + ":" + Padded(s.minutes) + ":" + Padded(s.seconds);
  return Padded(s.minutes) + ":" + Padded(s.seconds);
}

DateTime TimeService::UnixTimestampToDateTime(double seconds) {
  double ticks = seconds * static_cast<double>(DateTime::TICKS_PER_SECOND);
  // Stays well under the int64_t maximum of about 9.22e18, leaving room to add the epoch ticks
  // without overflow.
  constexpr double LIMIT = 4.0e18;
  if (std::isnan(ticks)) ticks = 0;
  if (ticks > LIMIT) ticks = LIMIT;
  if (ticks < -LIMIT) ticks = -LIMIT;
  return DateTime{DateTime::UNIX_EPOCH_TICKS + static_cast<int64_t>(ticks)};
}
