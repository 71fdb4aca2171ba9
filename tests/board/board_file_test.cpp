// Board files and the twinpath-lab tool on them.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "board/BoardFile.h"
#include "tests/support/Processes.h"

namespace {

TEST(BoardFile, ReadsTopRowFirstWithHolesAndComments) {
  board::BoardFile f;
  board::BoardFileError e;
  ASSERT_TRUE(board::ParseBoardFile("# c\n\n2 2\r\n3 #\n. 110\n# trailing\n", f, e)) << e.Text();
  EXPECT_EQ(f.W, 2);
  EXPECT_EQ(f.grid.Width(), 4);
  ASSERT_EQ(f.tiles.size(), 2u);
  EXPECT_EQ(f.tiles[0].posX, 1);
  EXPECT_EQ(f.tiles[0].posY, 2);
  EXPECT_EQ(f.tiles[0].cellType, 3);
  EXPECT_EQ(f.tiles[1].cellType, 110);
  EXPECT_TRUE(f.grid.IsEmpty(2, 2));  // the hole
  EXPECT_EQ(f.holes[1 + 1 * 2], MoveMode::Empty);
}

TEST(BoardFile, MalformedFilesNameTheLine) {
  struct Case {
    const char* text;
    int line;
  };
  const Case cases[] = {
      {"", 1},
      {"# only a comment\n", 1},
      {"2\n", 1},
      {"2 x\n", 1},
      {"0 3\n", 1},
      {"63 2\n", 1},
      {"2 2\n1 1\n", 2},         // a row missing at the end
      {"2 2\n1 1\n1\n", 3},      // too few cells
      {"2 2\n1 1\n1 1 1\n", 3},  // too many
      {"2 1\n1 111\n", 2},       // kind out of range
      {"2 1\n1 -1\n", 2},
      {"2 1\n1 1\n2 2\n", 3},  // more rows than the height
      {"1 2\n# 1\n1\n", 2},    // inside the rows "#" is a hole: "# 1" has two cells
  };
  for (const Case& c : cases) {
    board::BoardFile f;
    board::BoardFileError e;
    EXPECT_FALSE(board::ParseBoardFile(c.text, f, e)) << c.text;
    EXPECT_EQ(e.line, c.line) << c.text << " -> " << e.Text();
    EXPECT_FALSE(e.message.empty());
  }
}

struct LabRun {
  int status;
  std::string out;
};

LabRun Lab(const std::string& args) {
  const std::string command = std::string(TWINPATH_BINARY_DIR) + "/twinpath-lab " + args + " 2>&1";
  const support::CommandResult r = support::RunCommand(command);
  return LabRun{r.status, r.out};
}

const std::string kSmall = std::string(TWINPATH_TEST_DATA) + "/board/small_4x3.txt";
const std::string kDead = std::string(TWINPATH_SHARED_DIR) + "/boards/dead_16x12.txt";

TEST(Lab, PairsHintAndDead) {
  TWINPATH_SKIP_WITHOUT_PROCESSES();
  const LabRun pairs = Lab("pairs " + kSmall);
  EXPECT_EQ(pairs.status, 0);
  // Draw order: (1,3) (4,3) (1,2) (3,2) (4,2) (2,1) (3,1). A straight line ends at the cell
  // next to the first tile; (4,3)-(3,1) goes round through the ring column; (1,3)-(3,1) would
  // need four segments; neighbours give their own cells.
  EXPECT_EQ(pairs.out,
            "1,3 4,3 path 2,3 2,3\n"
            "1,3 2,1 path 2,3 2,3\n"
            "4,3 2,1 path 2,3 2,3\n"
            "4,3 3,1 path 5,3 5,1\n"
            "1,2 3,2 path 2,2 2,2\n"
            "2,1 3,1 path 2,1 3,1\n"
            "pairs: 6\n");
  EXPECT_EQ(Lab("hint " + kSmall).out, "1,3 4,3\n");
  EXPECT_EQ(Lab("dead " + kSmall).out, "alive\n");
  EXPECT_EQ(Lab("dead " + kDead).out, "dead\n");
  EXPECT_EQ(Lab("hint " + kDead).out, "none\n");
  EXPECT_EQ(Lab("pairs " + kDead).out, "pairs: 0\n");
}

TEST(Lab, ErrorsExitWithTwo) {
  TWINPATH_SKIP_WITHOUT_PROCESSES();
  const std::string bad = std::string(TWINPATH_BINARY_DIR) + "/lab_bad_board.txt";
  FILE* f = fopen(bad.c_str(), "w");
  ASSERT_NE(f, nullptr);
  fputs("3 2\n1 2 3\n1 2\n", f);
  fclose(f);
  const LabRun run = Lab("pairs " + bad);
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.out.find("line 3: expected 3 cells, got 2"), std::string::npos) << run.out;
  EXPECT_EQ(Lab("pairs /nonexistent/board.txt").status, 2);
  EXPECT_EQ(Lab("shuffle " + kSmall).status, 2);
  EXPECT_EQ(Lab("").status, 2);
  std::remove(bad.c_str());
}

}  // namespace
