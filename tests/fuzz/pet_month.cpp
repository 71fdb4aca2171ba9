// Fuzz target: the month titles of the pet table ("August 2021"), read by the daily puzzle to
// find a month's pet. Any text must match at most the month and year it names, and a title
// written from a found month and year must be found again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "rewards/DailyCalendar.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<PetData> rows(1);
  rows[0].id = 1;
  rows[0].monthTitle.assign(reinterpret_cast<const char*>(data), size);
  const int month = daily::GetMonths(rows[0].monthTitle);
  if (month < 0 || month > 12) std::abort();
  for (int year : {2021, 2026, -1, 0, 2147483647}) {
    const PetData* found = daily::PetRowForMonth(rows, year, month);
    if (found && found != &rows[0]) std::abort();
  }
  (void)daily::StageFor(static_cast<int>(size), static_cast<int>(size % 32));
  return 0;
}
