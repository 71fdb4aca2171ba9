// The daily-puzzle calendar's rules: civil dates in local time, the month grid of 42 cells,
// which day is available and which one the page selects, month navigation from August 2021,
// and the pet stages a month's solved days reveal. Plain functions; "now" is passed in.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "profile/DateTime.h"
#include "rewards/ConfigRecords.h"

namespace daily {

constexpr int TOTAL_DATE_NUM = 42;  // cells of the month grid (six weeks)
constexpr int FIRST_YEAR = 2021;    // the calendar starts in August 2021
constexpr int FIRST_MONTH = 8;

int DaysInMonth(int year, int month);
// Sunday 0 ... Saturday 6.
int Weekday(int year, int month, int day);
// The moment of a local civil date and time (the device's current offset).
DateTime FromLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
// Same local time of day on another day of the month (clamped to the month's length).
DateTime WithDay(DateTime moment, int day);
// One month back (-1) or forward (+1): same day number cut to the month's length, same time.
DateTime AddMonths(DateTime moment, int months);
// Calendar date comparison, local time: -1, 0 or 1.
int CompareDates(DateTime a, DateTime b);
// (year, month) comparison: -1, 0 or 1.
int CompareMonths(DateTime a, DateTime b);

// A day is available when it is not after now.
inline bool IsDayAvailable(DateTime day, DateTime now) {
  return day <= now;
}

using SolvedFn = std::function<bool(int year, int month, int day)>;
// The latest day of input's month, from the last day down, that is available and not solved,
// at input's time of day. None: input itself and found = false.
DateTime NearestAvailableDay(DateTime input, DateTime now, const SolvedFn& solved, bool* found);

// Which day of the month each of the 42 cells holds (0: empty cell): cell weekday(day 1) is
// day 1, then day by day.
std::vector<int> MonthCells(int year, int month);

// The previous-month button shows for September 2021 or later (hidden at August 2021).
bool ShowPreviousMonth(int year, int month);
// The next-month button shows while the month shown is before the current one (never past it).
bool ShowNextMonth(DateTime shown, DateTime now);

// "january" ... "december" (lower-cased, first hit in calendar order) -> 1 ... 12; none 0.
int GetMonths(const std::string& input);
// The first pet row whose month title names this month and year ("August 2021"); null when none.
const PetData* PetRowForMonth(const std::vector<PetData>& rows, int year, int month);

struct PetStage {
  int coversOff = 0;     // 0 ... 3: stages uncovered
  int level = 0;         // level recorded on the profile's pet
  bool granted = false;  // the pet is won
};
// The stage rule by solved days in a month of daysInMonth days: fewer than 5 nothing; 5 to 14
// stage 1; 15 up to n - 1 stages 1 and 2; every day all three.
PetStage StageFor(int solvedCount, int daysInMonth);
// The progress slider's value: count / n, or 0.026 when nothing is solved.
float ProgressValue(int solvedCount, int daysInMonth);

// Month names in the device's language (the C library's LC_TIME), 1 ... 12.
std::string FullMonthName(int month);
std::string ShortMonthName(int month);

}  // namespace daily
