// The daily-puzzle calendar's rules (see DailyCalendar.h).
#include "rewards/DailyCalendar.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <ctime>
#include <sstream>

#include "engine/core/Clock.h"

namespace daily {

namespace {

int64_t OffsetTicks() {
  // Added to stored ticks this gives local time; subtracted from local ticks it gives the stored
  // form.
  return static_cast<int64_t>(engine::Clock::LocalOffset().count()) * DateTime::TICKS_PER_SECOND;
}

std::string Trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return s.substr(a, b - a);
}

std::string MonthName(int month, const char* format) {
  // Months outside 1 to 12 give an empty name and never reach strftime with a bad tm_mon.
  if (month < 1 || month > 12) return {};
  std::tm tm{};
  // Year and day are only filler for a valid date; the two formats used, %B and %b, depend on the
  // month alone.
  tm.tm_year = 2021 - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = 1;
  char buf[64];
  const size_t n = std::strftime(buf, sizeof buf, format, &tm);
  return std::string(buf, n);
}

}  // namespace

int DaysInMonth(int year, int month) {
  static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  // So 2024 and 2000 are leap years, while 1900 is not.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : DAYS[month - 1];
}

int Weekday(int year, int month, int day) {
  // 0001-01-01 was a Monday.
  const int64_t days = CivilTicks(year, month, day) / DateTime::TICKS_PER_DAY;
  // Day count 0 is that Monday and must give 1, hence the + 1; six days later (6 + 1) % 7 gives 0,
  // Sunday.
  return static_cast<int>((days + 1) % 7);
}

DateTime FromLocal(int year, int month, int day, int hour, int minute, int second) {
  return DateTime{CivilTicks(year, month, day, hour, minute, second) - OffsetTicks()};
}

DateTime WithDay(DateTime moment, int day) {
  const LocalDate d = ToLocalDate(moment);
  // Day 31 in a 30-day month becomes 30, and 0 or less becomes 1.
  day = std::clamp(day, 1, DaysInMonth(d.year, d.month));
  // The offset goes in before the remainder so that the time counts from local midnight: 23:30 at
  // offset zero is 01:30 on the next local day at +2 hours, which leaves 1.5 hours.
  const int64_t timeOfDay = (moment.Ticks + OffsetTicks()) % DateTime::TICKS_PER_DAY;
  return DateTime{CivilTicks(d.year, d.month, day) - OffsetTicks() + timeOfDay};
}

DateTime AddMonths(DateTime moment, int months) {
  const LocalDate d = ToLocalDate(moment);
  // Months are counted from zero in one number so that year ends carry over: December 2021 plus 1
  // is 2021 x 12 + 11 + 1 = 24264, which splits into year 2022 and index 0, January.
  int index = d.year * 12 + (d.month - 1) + months;
  const int year = index / 12;
  const int month = index % 12 + 1;
  // 31 January plus one month becomes 28 or 29 February. The cut day is not restored by going
  // back: the return trip gives 28 or 29 January.
  const int day = std::min(d.day, DaysInMonth(year, month));
  const int64_t timeOfDay = (moment.Ticks + OffsetTicks()) % DateTime::TICKS_PER_DAY;
  return DateTime{CivilTicks(year, month, day) - OffsetTicks() + timeOfDay};
}

int CompareDates(DateTime a, DateTime b) {
  const LocalDate x = ToLocalDate(a), y = ToLocalDate(b);
  // Tuples compare the year first, then month, then day; the time of day plays no part.
  const auto kx = std::tuple(x.year, x.month, x.day), ky = std::tuple(y.year, y.month, y.day);
  return kx < ky ? -1 : kx > ky ? 1 : 0;
}

int CompareMonths(DateTime a, DateTime b) {
  const LocalDate x = ToLocalDate(a), y = ToLocalDate(b);
  const auto kx = std::pair(x.year, x.month), ky = std::pair(y.year, y.month);
  return kx < ky ? -1 : kx > ky ? 1 : 0;
}

DateTime NearestAvailableDay(DateTime input, DateTime now, const SolvedFn& solved, bool* found) {
  const LocalDate d = ToLocalDate(input);
  for (int day = DaysInMonth(d.year, d.month); day >= 1; --day) {
    const DateTime candidate = WithDay(input, day);
    // Availability compares full moments: with now at 09:00 on the 10th and input at 12:00, the
    // 10th is still ahead and the search goes on to the 9th. An empty solved function counts every
    // day as unsolved, and found may be null.
    if (IsDayAvailable(candidate, now) && !(solved && solved(d.year, d.month, day))) {
      if (found) *found = true;
      return candidate;
    }
  }
  if (found) *found = false;
  return input;
}

std::vector<int> MonthCells(int year, int month) {
  std::vector<int> cells(TOTAL_DATE_NUM, 0);
  const int first = Weekday(year, month, 1);
  const int n = DaysInMonth(year, month);
  // August 2021 starts on a Sunday, so day 1 is in cell 0 and day 31 in cell 30. The latest
  // possible end is 6 + 31 = 37 cells, within the grid.
  for (int day = 1; day <= n && first + day - 1 < TOTAL_DATE_NUM; ++day)
    cells[static_cast<size_t>(first + day - 1)] = day;
  return cells;
}

bool ShowPreviousMonth(int year, int month) {
  // The year test covers January to August of later years, such as January 2022, which the month
  // test alone would hide.
  return month >= 9 || year > FIRST_YEAR;
}

bool ShowNextMonth(DateTime shown, DateTime now) {
  return CompareMonths(shown, now) < 0;
}

int GetMonths(const std::string& input) {
  static const char* const NAMES[] = {"january",   "february", "march",    "april",
                                      "may",       "june",     "july",     "august",
                                      "september", "october",  "november", "december"};
  std::string lower = input;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Looks for the full English name anywhere in the text, so "August 2021" gives 8 but "Aug" gives
  // 0.
  for (int i = 0; i < 12; ++i)
    if (lower.find(NAMES[i]) != std::string::npos) return i + 1;
  return 0;
}

const PetData* PetRowForMonth(const std::vector<PetData>& rows, int year, int month) {
  for (const PetData& row : rows) {
    std::vector<std::string> pieces;
    std::string piece;
    std::istringstream in(row.monthTitle);
    while (std::getline(in, piece, ' ')) pieces.push_back(piece);
    // Titles with fewer than two pieces are passed over; pieces after the second are ignored.
    if (pieces.size() < 2 || GetMonths(pieces[0]) != month) continue;
    // std::from_chars does not skip leading white space, and any trailing character, such as a
    // carriage return, would fail the end check below.
    const std::string y = Trim(pieces[1]);
    int value = 0;
    const auto [end, ec] = std::from_chars(y.data(), y.data() + y.size(), value);
    if (ec == std::errc() && end == y.data() + y.size() && !y.empty() && value == year) return &row;
  }
  return nullptr;
}

PetStage StageFor(int solvedCount, int daysInMonth) {
  PetStage s;
  // The full month is tested first because it also meets the lower limits. In a 28-day month, 28
  // solved days give level 3 and 27 give level 2.
  if (daysInMonth > 0 && solvedCount >= daysInMonth) {
    s = {3, 3, true};
  } else if (solvedCount >= 15) {
    s = {2, 2, true};
  } else if (solvedCount >= 5) {
    s = {1, 1, true};
  }
  return s;
}

float ProgressValue(int solvedCount, int daysInMonth) {
  // Also keeps a zero month length out of the division; 15 of 30 days gives 0.5.
  if (solvedCount <= 0 || daysInMonth <= 0) return 0.026f;
  return static_cast<float>(solvedCount) / static_cast<float>(daysInMonth);
}

std::string FullMonthName(int month) {
  return MonthName(month, "%B");
}

std::string ShortMonthName(int month) {
  return MonthName(month, "%b");
}

}  // namespace daily
