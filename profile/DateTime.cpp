// Stored date-time texts and the conversions between ticks, Unix seconds and civil dates.
#include "profile/DateTime.h"

#include <charconv>
#include <cmath>

#include "engine/core/Clock.h"

namespace {

// Converts moments between UTC ticks, Unix seconds, local civil dates and the stored number text.
// Steps that involve local time use the device's offset at the moment of the call, so an
// unspecified stored time can name a different instant once that offset changes. ToDateTimeText
// and ParseDateTimeText are a pair and must agree on the kind bits and on how ticks before year 1
// are wrapped.
constexpr int64_t DAYS_FROM_YEAR_1_TO_1970 = 719'162;
constexpr int64_t KIND_SHIFT_LIMIT = int64_t{1} << 62;  // ticks live below this
// This is also the sign bit of the signed 64-bit value, which is why a stored local moment prints
// as a negative number.
constexpr uint64_t KIND_LOCAL_BIT = uint64_t{1} << 63;
constexpr int64_t TICKS_MASK = KIND_SHIFT_LIMIT - 1;

int64_t OffsetTicks() {
  return engine::Clock::LocalOffset().count() * DateTime::TICKS_PER_SECOND;
}

// C++ division cuts towards zero, which would round moments before the epoch up. Here -5 / 10
// gives 0 with a remainder and differing signs, so the result is lowered to -1.
int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

}  // namespace

DateTime DateTime::UtcNow() {
  return FromTimePoint(engine::Clock::UtcNow());
}

DateTime DateTime::FromTimePoint(std::chrono::system_clock::time_point utc) {
  using Ticks100ns = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
  return DateTime{UNIX_EPOCH_TICKS +
                  std::chrono::floor<Ticks100ns>(utc.time_since_epoch()).count()};
}

// Ticks can be negative: with an offset of +2 hours this gives -72,000,000,000, the instant at
// which local clocks would show the start of year 1.
DateTime DateTime::Earliest() {
  return DateTime{0 - OffsetTicks()};
}

int64_t DateTime::UnixSeconds() const {
  return FloorDiv(Ticks - UNIX_EPOCH_TICKS, TICKS_PER_SECOND);
}

DateTime DateTime::AddSeconds(double seconds) const {
  double delta = seconds * static_cast<double>(TICKS_PER_SECOND);
  // Far beyond any representable moment either way; keeps the sum inside 64 bits.
  constexpr double LIMIT = 4.0e18;
  // NaN fails both comparisons below, so it would get past the limits and reach llround, which has
  // no defined result for it.
  if (std::isnan(delta)) return *this;
  if (delta > LIMIT) delta = LIMIT;
  if (delta < -LIMIT) delta = -LIMIT;
  int64_t result = Ticks + static_cast<int64_t>(std::llround(delta));
  // A day of slack is left at both ends because the UTC ticks of a valid local moment can lie
  // outside 0..MAX_TICKS by the offset.
  if (result > MAX_TICKS + TICKS_PER_DAY) result = MAX_TICKS;
  if (result < -TICKS_PER_DAY) result = 0;
  return DateTime{result};
}

int64_t CivilTicks(int year, int month, int day, int hour, int minute, int second) {
  using namespace std::chrono;
  sys_days date =
      year_month_day{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                     std::chrono::day(static_cast<unsigned>(day))};
  // For 1970-01-01 the first part is 0, so days is 719,162, and times TICKS_PER_DAY that is
  // exactly UNIX_EPOCH_TICKS.
  int64_t days = date.time_since_epoch().count() + DAYS_FROM_YEAR_1_TO_1970;
  return days * DateTime::TICKS_PER_DAY +
         (int64_t{hour} * 3600 + int64_t{minute} * 60 + second) * DateTime::TICKS_PER_SECOND;
}

LocalDate ToLocalDate(DateTime moment) {
  using namespace std::chrono;
  int64_t local = moment.Ticks + OffsetTicks();
  // Rounding down keeps the remainder below from going negative when the local time falls before
  // year 1.
  int64_t days = FloorDiv(local, DateTime::TICKS_PER_DAY);
  int64_t secondsOfDay = (local - days * DateTime::TICKS_PER_DAY) / DateTime::TICKS_PER_SECOND;
  year_month_day ymd{sys_days{std::chrono::days{days - DAYS_FROM_YEAR_1_TO_1970}}};
  LocalDate out;
  out.year = static_cast<int>(ymd.year());
  out.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  out.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  out.hour = static_cast<int>(secondsOfDay / 3600);
  out.minute = static_cast<int>(secondsOfDay / 60 % 60);
  out.second = static_cast<int>(secondsOfDay % 60);
  return out;
}

std::string ToDateTimeText(DateTime moment) {
  int64_t ticks = moment.Ticks;
  // A local moment just after year 1 can have an instant before it; the stored form wraps such
  // ticks into the top of the range, and the reader unwraps them.
  if (ticks < 0) ticks += KIND_SHIFT_LIMIT;
  if (ticks < 0) ticks = 0;
  if (ticks > TICKS_MASK) ticks = TICKS_MASK;
  uint64_t stored = static_cast<uint64_t>(ticks) | KIND_LOCAL_BIT;
  return std::to_string(static_cast<int64_t>(stored));
}

std::optional<DateTime> ParseDateTimeText(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  uint64_t bits = static_cast<uint64_t>(value);
  int64_t ticks = static_cast<int64_t>(bits & static_cast<uint64_t>(TICKS_MASK));
  if (bits & KIND_LOCAL_BIT) {
    // Local (kinds 2 and 3): UTC ticks, possibly wrapped (see ToDateTimeText).
    if (ticks > KIND_SHIFT_LIMIT - DateTime::TICKS_PER_DAY) ticks -= KIND_SHIFT_LIMIT;
    int64_t local = ticks + OffsetTicks();
    // The local time, not the UTC ticks, must fall in years 1 to 9999, so negative ticks pass when
    // the offset brings them back to 0 or more.
    if (local < 0 || local > DateTime::MAX_TICKS) return std::nullopt;
    return DateTime{ticks};
  }
  if (ticks > DateTime::MAX_TICKS) return std::nullopt;
  // With bit 63 already ruled out, the top two bits are either 1 for UTC or 0 for unspecified, so
  // a stored "0" falls through and equals Earliest().
  if ((bits >> 62) == 1) return DateTime{ticks};  // UTC
  return DateTime{ticks - OffsetTicks()};         // unspecified: a local wall-clock time
}

DateTime ParseDateTimeTextOr(std::string_view text, DateTime fallback) {
  return ParseDateTimeText(text).value_or(fallback);
}
