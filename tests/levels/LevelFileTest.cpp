// Level files: the reader's outcome (grid or ignored), its error lines, and the orientation of
// the grid (last file line is the bottom row).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "levels/ResourcesManager.h"

namespace {

struct ParseCase {
  const char* name;
  std::string text;
  bool grid;          // a grid comes back
  int w, h;           // out values (checked when the file has 4 lines)
  bool loop, magnet;  // out flags
  std::string error;  // the exact error line, or a prefix ending in "ex" for grid failures
};

// Keeps test names free of the parameter's bytes.
void PrintTo(const ParseCase& c, std::ostream* os) {
  *os << c.name;
}

class LevelFileParse : public testing::TestWithParam<ParseCase> {};

TEST_P(LevelFileParse, OutcomeAndMessage) {
  const ParseCase& c = GetParam();
  engine::LogCapture log;
  int w = -7, h = -7;
  bool loop = false, magnet = false;
  auto grid = ResourcesManager::ParseLevelDesign({"w_1_lvl_9", c.text}, w, h, loop, magnet);
  EXPECT_EQ(grid.has_value(), c.grid);
  EXPECT_EQ(w, c.w);
  EXPECT_EQ(h, c.h);
  EXPECT_EQ(loop, c.loop);
  EXPECT_EQ(magnet, c.magnet);
  if (c.error.empty()) {
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
  } else {
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    if (c.error.ends_with(" ex")) {
      EXPECT_TRUE(log.Lines()[0].text.starts_with(c.error)) << log.Lines()[0].text;
      EXPECT_GT(log.Lines()[0].text.size(), c.error.size());
    } else {
      EXPECT_EQ(log.Lines()[0].text, c.error);
    }
  }
  if (grid) {
    EXPECT_EQ(grid->Width(), c.w);
    EXPECT_EQ(grid->Height(), c.h);
  }
}

const std::string kBad = "Sth went wrong with design file w_1_lvl_9";
const std::string kBadGrid = "Sth went wrong with design file w_1_lvl_9 ex";

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelFileParse,
    testing::Values(
        ParseCase{"Example", "4\n3\ntrue\nfalse\n2\t2\t2\t2\n1\t0\t0\t1\n3\t3\t3\t3", true, 4, 3,
                  true, false, ""},
        ParseCase{"CarriageReturns",
                  "4\r\n3\r\nfalse\r\ntrue\r\n1\t1\t1\t1\r\n1\t1\t1\t1\r\n"
                  "1\t1\t1\t1\r\n",
                  true, 4, 3, false, true, ""},
        ParseCase{"FlagsAnyCase", " 2 \n1\nTrue\n TRUE \n1\t1\n", true, 2, 1, true, true, ""},
        ParseCase{"FlagContainsTrue", "1\n1\nuntrue\nfalse\n1\n", true, 1, 1, true, false, ""},
        ParseCase{"ExtraCellsAndLinesIgnored", "2\n1\nno\nno\n1\t1\t9\t9\njunk\n", true, 2, 1,
                  false, false, ""},
        ParseCase{"ThreeLinesSilent", "4\n3\ntrue", false, -7, -7, false, false, ""},
        // A final line feed starts a fourth (empty) line: the rows are then missing.
        ParseCase{"ThreeLinesAndAFinalNewlineAreFour", "4\n3\ntrue\n", false, 4, 3, true, false,
                  kBadGrid},
        ParseCase{"EmptyFileSilent", "", false, -7, -7, false, false, ""},
        ParseCase{"ZeroWidth", "0\n3\ntrue\nfalse\n", false, 0, 3, true, false, kBad},
        ParseCase{"NegativeHeight", "3\n-2\nfalse\nfalse\n1\t1\t1\n", false, 3, -2, false, false,
                  kBad},
        ParseCase{"UnparsableWidth", "four\n3\nfalse\nfalse\n", false, 0, 3, false, false, kBad},
        ParseCase{"WidthTooLargeForInt", "2147483648\n1\nfalse\nfalse\n1\n", false, 0, 1, false,
                  false, kBad},
        ParseCase{"SecondGridLineShort", "4\n3\nfalse\nfalse\n1\t1\t1\t1\n1\t1\t1\n1\t1\t1\t1\n",
                  false, 4, 3, false, false, kBadGrid},
        ParseCase{"GridLineMissing", "2\n3\nfalse\nfalse\n1\t1\n1\t1\n", false, 2, 3, false, false,
                  kBadGrid},
        ParseCase{"SpacesInsteadOfTabs", "2\n1\nfalse\nfalse\n1 1\n", false, 2, 1, false, false,
                  kBadGrid},
        ParseCase{"HugeSizeFromTinyFile", "100000\n100000\nfalse\nfalse\n1\n", false, 100000,
                  100000, false, false, kBadGrid},
        ParseCase{"WiderThanTheLargestBoard", "63\n1\nfalse\nfalse\n" + std::string(200, '1'),
                  false, 63, 1, false, false, kBadGrid},
        ParseCase{"TallerThanTheLargestBoard", "1\n63\nfalse\nfalse\n1\n", false, 1, 63, false,
                  false, kBadGrid}),
    [](const testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

TEST(LevelFile, GridRowsRunFromTheBottomAndOddCellsAreHoles) {
  int w = 0, h = 0;
  bool loop = false, magnet = false;
  // Top row moves left; middle row has two holes written as "x" and "12" (not a mode) and a
  // padded number; the last file line is the bottom row and moves right.
  auto grid = ResourcesManager::ParseLevelDesign(
      {"w", "4\n3\ntrue\nfalse\n2\t2\t2\t2\n1\tx\t12\t 7 \n3\t3\t3\t-1\n"}, w, h, loop, magnet);
  ASSERT_TRUE(grid);
  const std::vector<std::vector<MoveMode>> rowsTopFirst = {
      {MoveMode::Left, MoveMode::Left, MoveMode::Left, MoveMode::Left},
      {MoveMode::Idle, MoveMode::Empty, MoveMode::Empty, MoveMode::Up_Right},
      {MoveMode::Right, MoveMode::Right, MoveMode::Right, MoveMode::Empty},
  };
  for (int r = 0; r < 3; ++r) {
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ((*grid)(k, 2 - r), rowsTopFirst[r][k]) << "column " << k << " file row " << r;
    }
  }
}

TEST(LevelFile, NameOfTheFile) {
  struct Case {
    MISSION_ID mission;
    int level;
    const char* name;
  };
  for (const Case& c :
       {Case{MISSION_ID::CLASSIC, 12, "w_1_lvl_12"}, Case{MISSION_ID::CLASSIC, 0, "w_1_lvl_0"},
        Case{MISSION_ID::EXTEND_06, 31, "w_7_lvl_31"}}) {
    EXPECT_EQ(ResourcesManager::GetLevelFileName(c.mission, c.level), c.name);
  }
  EXPECT_EQ(ResourcesManager::PathLevelDesign, "LevelDesigns");
}

}  // namespace
