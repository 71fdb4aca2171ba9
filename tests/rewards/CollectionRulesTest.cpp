// The collection, calendar and level-list rules that need no window.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Clock.h"
#include "rewards/CollectionRules.h"
#include "rewards/DailyCalendar.h"
#include "screens/LevelScreens.h"

namespace {

// Checks layout, lookup and calendar arithmetic by passing literal input to free and static
// functions and comparing the results, with no App involved. The first tests size grids and lists,
// match reward text to pictures, pick chapter rows and split levels into pages. The calendar tests
// share a fixture that pins the clock to one local afternoon, so "today" gives the same answers on
// every run. They mostly convert a DateTime to a LocalDate before checking its fields, which makes
// the two-hour offset part of what is tested.
TEST(CollectionSections, BackgroundGridCellAndHeight) {
  // 1000 wide, margins 10 + 10, spacing 20: (1000 - 20 - 80) / 3 = 300, 9:16 cells.
  const collections::CellSize cell =
      collections::BackgroundCell(1000, 10, 10, 20, 3, {300, 533.33f});
  EXPECT_FLOAT_EQ(cell.width, 300);
  EXPECT_NEAR(cell.height, 533.33f, 0.01f);
  // 7 backgrounds in 3 columns: 7 div 3 + 7 mod 3 = 3 rows of (spacing + height).
  EXPECT_FLOAT_EQ(collections::GridSectionHeight(7, 3, 30, 500), 3 * 530);
  EXPECT_FLOAT_EQ(collections::GridSectionHeight(0, 3, 30, 500), 0);
  // The sticker list keeps room for one more item below the last.
  EXPECT_FLOAT_EQ(collections::ListSectionHeight(6, 420, 30), 7 * 450);
  // Three pets of 300 leave 100 of the 1000 width, shared by four gaps: two between the pets and
  // one at each edge, 25 apiece.
  EXPECT_FLOAT_EQ(collections::PetSpacingX(1000, 300, 3), 25);
}

TEST(CollectionSections, BoosterNamedInRewardText) {
  struct Case {
    const char* text;
    int index;
  };
  // The booster word is found anywhere in the text and in any letter case. Text naming none gives
  // -1, and when Search and Rocket both appear, Search wins.
  for (Case c : {Case{"Search", 0}, Case{"Rocket x1", 2}, Case{"one SHUFFLE please", 1},
                 Case{"", -1}, Case{"Coins", -1}, Case{"search and rocket", 0}}) {
    EXPECT_EQ(collections::BoosterPictureIndex(c.text), c.index) << c.text;
  }
}

TEST(CollectionSections, PetPictureFollowsTheStageReached) {
  PetData pet;
  pet.level1Pet = "egg";
  pet.level2Pet = "young";
  pet.level3Pet = "grown";
  EXPECT_EQ(collections::PetPictureForLevel(pet, 0), "egg");
  EXPECT_EQ(collections::PetPictureForLevel(pet, 1), "young");
  // Stages 1 and 2 share a picture; the grown one appears at stage 3.
  EXPECT_EQ(collections::PetPictureForLevel(pet, 2), "young");
  EXPECT_EQ(collections::PetPictureForLevel(pet, 3), "grown");
}

TEST(ChapterTable, TheLastRowOfTheChapterCounts) {
  std::vector<ChapterRewardData> rows = {
      {1, 10, 50, 3, 0, "Search"}, {2, 10, 100, 4, 0, "Shuffle"}, {2, 10, 150, 5, 60, "Rocket x1"}};
  // The results follow whole division by the ten levels of a chapter: 20 gives chapter 2, 19 still
  // gives chapter 1, and 30 gives chapter 3, which has no row and so yields null. Chapter 2 has
  // two rows, and the later one with 150 coins is returned.
  const ChapterRewardData* row = collections::ChapterRowFor(rows, 20);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->coinReward, 150);
  EXPECT_EQ(collections::ChapterRowFor(rows, 19)->chapterID, 1);
  EXPECT_EQ(collections::ChapterRowFor(rows, 30), nullptr);
}

TEST(LevelList, PagesOfTwelveWithoutAnEmptyPage) {
  EXPECT_EQ(LevelPanel::PageSizes(25, 12), (std::vector<int>{12, 12, 1}));
  // An exact multiple is the edge case: 24 fills two pages and must not add a third of size zero.
  EXPECT_EQ(LevelPanel::PageSizes(24, 12), (std::vector<int>{12, 12}));
  EXPECT_EQ(LevelPanel::PageSizes(1, 12), (std::vector<int>{1}));
  EXPECT_TRUE(LevelPanel::PageSizes(0, 12).empty());
}

TEST(LevelList, NumbersHaveAtLeastTwoDigits) {
  // The argument is a zero-based index and the text shows one more, padded to two digits but not
  // cut at three.
  EXPECT_EQ(LevelItem::LevelNumberText(0), "01");
  EXPECT_EQ(LevelItem::LevelNumberText(11), "12");
  EXPECT_EQ(LevelItem::LevelNumberText(99), "100");
}

// [Section] Calendar ----------------------------------------------------------------------------

class Calendar : public ::testing::Test {
 protected:
  // Now: 2026-12-23 15:30 local, two hours east of UTC.
  engine::ScopedFakeClock clock{engine::MakeUtc(2026, 12, 23, 13, 30), std::chrono::hours(2)};
  // Returns the UTC instant, 13:30; the 15:30 seen in the tests appears after conversion to local
  // time.
  DateTime Now() const { return DateTime::UtcNow(); }
};

TEST_F(Calendar, MonthGridStartsOnTheWeekdayOfTheFirst) {
  EXPECT_EQ(daily::Weekday(2026, 12, 1), 2);  // a Tuesday
  EXPECT_EQ(daily::Weekday(2021, 8, 1), 0);   // a Sunday
  // The grid is six weeks of seven cells starting on Sunday, with 0 for a blank. December 1 is a
  // Tuesday, weekday 2, so day d sits at index d + 1: day 31 is in cell 32 and the cells after it
  // are blank.
  const std::vector<int> cells = daily::MonthCells(2026, 12);
  ASSERT_EQ(cells.size(), 42u);
  EXPECT_EQ(cells[1], 0);
  EXPECT_EQ(cells[2], 1);
  EXPECT_EQ(cells[32], 31);
  EXPECT_EQ(cells[33], 0);
  EXPECT_EQ(daily::DaysInMonth(2024, 2), 29);
  // 2100 divides by 100 but not by 400, so it is not a leap year.
  EXPECT_EQ(daily::DaysInMonth(2100, 2), 28);
}

TEST_F(Calendar, LocalDatesAndMonthSteps) {
  const LocalDate now = ToLocalDate(Now());
  EXPECT_EQ(now.day, 23);
  EXPECT_EQ(now.hour, 15);
  // A month step keeps the time of day and cuts the day to the month's length.
  const DateTime march31 = daily::FromLocal(2026, 3, 31, 15, 30);
  // February 2026 has no 31st, so the day becomes 28 while the hour stays 15.
  const LocalDate feb = ToLocalDate(daily::AddMonths(march31, -1));
  EXPECT_EQ((std::tuple(feb.year, feb.month, feb.day, feb.hour)), std::tuple(2026, 2, 28, 15));
  const LocalDate jan = ToLocalDate(daily::AddMonths(Now(), 1));
  EXPECT_EQ((std::tuple(jan.year, jan.month, jan.day)), std::tuple(2027, 1, 23));
  // Only the local date is compared: 00:01 and 15:30 on the 23rd are equal, yet 23:59 on the 22nd
  // is earlier.
  EXPECT_EQ(daily::CompareDates(daily::FromLocal(2026, 12, 23, 0, 1), Now()), 0);
  EXPECT_EQ(daily::CompareDates(daily::FromLocal(2026, 12, 22, 23, 59), Now()), -1);
}

TEST_F(Calendar, TheLatestUnsolvedDayNotInTheFutureIsChosen) {
  std::set<int> solved;
  // The set is captured by reference, so later changes to it reach the search. Days outside
  // December 2026 count as unsolved, so a search that strayed into November would find one and
  // fail the "nothing left" check below.
  const auto isSolved = [&solved](int y, int m, int d) {
    return y == 2026 && m == 12 && solved.count(d) > 0;
  };
  bool found = false;
  LocalDate d = ToLocalDate(daily::NearestAvailableDay(Now(), Now(), isSolved, &found));
  EXPECT_TRUE(found);
  EXPECT_EQ(d.day, 23);
  // Today solved, yesterday not: yesterday.
  solved = {23};
  d = ToLocalDate(daily::NearestAvailableDay(Now(), Now(), isSolved, &found));
  EXPECT_TRUE(found);
  EXPECT_EQ(d.day, 22);
  EXPECT_EQ(d.hour, 15);  // the time of day is kept
  // Every day up to today solved: nothing, and the input comes back.
  for (int day = 1; day <= 23; ++day) solved.insert(day);
  // Days 24 to 31 are still unsolved here, but they lie after today and must not be offered.
  const DateTime none = daily::NearestAvailableDay(Now(), Now(), isSolved, &found);
  EXPECT_FALSE(found);
  EXPECT_EQ(none, Now());
  // A future month has nothing available.
  daily::NearestAvailableDay(daily::AddMonths(Now(), 1), Now(), isSolved, &found);
  EXPECT_FALSE(found);
}

TEST_F(Calendar, MonthNavigationLimits) {
  EXPECT_FALSE(daily::ShowPreviousMonth(2021, 8));
  EXPECT_TRUE(daily::ShowPreviousMonth(2021, 9));
  // January has a lower month number than August, so the year has to be weighed before the month.
  EXPECT_TRUE(daily::ShowPreviousMonth(2022, 1));
  // Forward up to the current month, whatever the year.
  EXPECT_TRUE(daily::ShowNextMonth(daily::AddMonths(Now(), -1), Now()));
  // Forty months back is August 2023, which checks that the limit holds across years.
  EXPECT_TRUE(daily::ShowNextMonth(daily::AddMonths(Now(), -40), Now()));
  EXPECT_FALSE(daily::ShowNextMonth(Now(), Now()));
  EXPECT_FALSE(daily::ShowNextMonth(daily::AddMonths(Now(), 1), Now()));
}

TEST_F(Calendar, MonthNamesAndPetRows) {
  EXPECT_EQ(daily::GetMonths("August 2021"), 8);
  EXPECT_EQ(daily::GetMonths("DECEMBER"), 12);
  // "Smarch" contains "march", and matching ignores case, so it gives 3; text without a month name
  // gives 0.
  EXPECT_EQ(daily::GetMonths("Smarch"), 3);  // a name anywhere in the text
  EXPECT_EQ(daily::GetMonths("Winter"), 0);
  EXPECT_EQ(daily::FullMonthName(8), "August");  // the C locale of the tests
  EXPECT_EQ(daily::ShortMonthName(12), "Dec");
  std::vector<PetData> rows(3);
  rows[0].id = 1;
  rows[0].monthTitle = "August 2021";
  rows[1].id = 2;
  rows[1].monthTitle = "December  2026";  // a second space: the year piece is empty
  rows[2].id = 3;
  rows[2].monthTitle = "December 2026 ";
  ASSERT_NE(daily::PetRowForMonth(rows, 2021, 8), nullptr);
  // Splitting at each space puts an empty piece where row 2 should have its year, so that row is
  // passed over. The trailing space in row 3 comes after the year and does no harm.
  EXPECT_EQ(daily::PetRowForMonth(rows, 2026, 12)->id, 3);
  // The month matches row 1, but its year is 2021, so no row is returned.
  EXPECT_EQ(daily::PetRowForMonth(rows, 2022, 8), nullptr);
}

TEST_F(Calendar, PetStagesBySolvedDays) {
  struct Case {
    int solved, days, coversOff, level;
    bool granted;
  };
  // The stage rises at 5 solved days, at 15 and when the whole month is solved. The last step
  // depends on the month's length: 30 of 31 stays at stage 2, while 28 of 28 reaches stage 3.
  for (Case c : {Case{0, 31, 0, 0, false}, Case{4, 31, 0, 0, false}, Case{5, 31, 1, 1, true},
                 Case{14, 31, 1, 1, true}, Case{15, 31, 2, 2, true}, Case{30, 31, 2, 2, true},
                 Case{31, 31, 3, 3, true}, Case{28, 28, 3, 3, true}}) {
    const daily::PetStage s = daily::StageFor(c.solved, c.days);
    EXPECT_EQ(s.coversOff, c.coversOff) << c.solved << "/" << c.days;
    EXPECT_EQ(s.level, c.level) << c.solved << "/" << c.days;
    EXPECT_EQ(s.granted, c.granted) << c.solved << "/" << c.days;
  }
  // With nothing solved the bar still shows a small filled part, 0.026 instead of 0.
  EXPECT_FLOAT_EQ(daily::ProgressValue(0, 31), 0.026f);
  EXPECT_FLOAT_EQ(daily::ProgressValue(31, 31), 1);
}

}  // namespace
