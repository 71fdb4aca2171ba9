/*
 * Gives the current time in UTC and local form, from the system clock or from a fake one that
 * moves only when told to. Both readings and the offset consult the same fake state, so they
 * switch over together.
 */
#include "engine/core/Clock.h"

#include <ctime>
#include <optional>

namespace engine {
namespace {
struct FakeState {
  bool active = false;
  Clock::TimePoint now{};
  std::chrono::seconds offset{0};
};
FakeState& Fake() {
  static FakeState state;
  return state;
}
}  // namespace

Clock::TimePoint Clock::UtcNow() {
  if (Fake().active) return Fake().now;
  return std::chrono::system_clock::now();
}

Clock::TimePoint Clock::LocalNow() {
  // The offset is added to the time point itself, so its calendar fields read as local time but it
  // no longer marks the true instant.
  return UtcNow() + LocalOffset();
}

std::chrono::seconds Clock::LocalOffset() {
  if (Fake().active) return Fake().offset;
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return std::chrono::seconds(local.tm_gmtoff);
}

void Clock::SetFake(TimePoint utcNow, std::chrono::seconds localOffset) {
  Fake() = FakeState{true, utcNow, localOffset};
}

void Clock::Advance(std::chrono::system_clock::duration by) {
  if (Fake().active) Fake().now += by;
}

void Clock::ClearFake() {
  Fake() = FakeState{};
}

bool Clock::IsFake() {
  return Fake().active;
}

Clock::TimePoint MakeUtc(int year, int month, int day, int hour, int minute, int second) {
  using namespace std::chrono;
  sys_days date =
      year_month_day{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                     std::chrono::day(static_cast<unsigned>(day))};
  // Hours, minutes and seconds are added as durations, so excess carries over: hour 25 gives 01:00
  // on the next day.
  return time_point_cast<system_clock::duration>(date + hours(hour) + minutes(minute) +
                                                 seconds(second));
}

}  // namespace engine
