// twinpath-lab's hint and dead answers against its own pairs listing, on random board files:
// hint is the first pair listed (or "none"), and dead means tiles and no pair at all.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "tests/support/Processes.h"

namespace {

std::string RunLab(const std::string& args) {
  const std::string command = std::string(TWINPATH_BINARY_DIR) + "/twinpath-lab " + args + " 2>&1";
  const support::CommandResult r = support::RunCommand(command);
  return r.status < 0 && r.out.empty() ? "popen failed" : r.out;
}

// A W x H board file: few kinds so pairs are common, some empty cells and holes.
std::string RandomBoardFile(std::mt19937& rng, int& tiles) {
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const int w = pick(1, 10), h = pick(1, 8);
  const int kinds = pick(1, 12);
  const int emptyPercent = pick(0, 90);
  std::ostringstream text;
  text << w << " " << h << "\n";
  tiles = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int roll = pick(0, 99);
      if (roll < emptyPercent) {
        text << (roll % 5 == 0 ? "# " : ". ");
      } else {
        text << pick(0, kinds - 1) << " ";
        ++tiles;
      }
    }
    text << "\n";
  }
  return text.str();
}

}  // namespace

TEST(LabAgreement, HintAndDeadFollowThePairsListing) {
  TWINPATH_SKIP_WITHOUT_PROCESSES();
  std::mt19937 rng(5);
  const std::string path = std::string(TWINPATH_BINARY_DIR) + "/lab_agreement_board.txt";
  int deadBoards = 0, liveBoards = 0;
  for (int round = 0; round < 60; ++round) {
    int tiles = 0;
    const std::string text = RandomBoardFile(rng, tiles);
    std::ofstream(path, std::ios::trunc) << text;
    const std::string pairs = RunLab("pairs " + path);
    const std::string hint = RunLab("hint " + path);
    const std::string dead = RunLab("dead " + path);
    const bool none = pairs.rfind("pairs: 0\n", 0) == 0;
    if (none) {
      EXPECT_EQ(hint, "none\n") << text;
    } else {
      // "x1,y1 x2,y2 path ..." -> "x1,y1 x2,y2"
      const std::string first = pairs.substr(0, pairs.find('\n'));
      EXPECT_EQ(hint, first.substr(0, first.find(" path")) + "\n") << text;
    }
    EXPECT_EQ(dead, tiles > 0 && none ? "dead\n" : "alive\n") << text;
    (tiles > 0 && none ? deadBoards : liveBoards) += 1;
  }
  EXPECT_GT(deadBoards, 0);
  EXPECT_GT(liveBoards, 0);
  std::remove(path.c_str());
}
