// The guide's reading of a path: how many times it turns, from the points the connection rule
// gives (the tiles' cells at both ends, the turning cells between, which may repeat an end).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/FirstLevelGuide.h"

namespace {

struct TurnCase {
  const char* name;
  std::vector<CellPos> points;
  int turns;
};
void PrintTo(const TurnCase& c, std::ostream* os) {
  *os << c.name;
}
class PathTurns : public ::testing::TestWithParam<TurnCase> {};

TEST_P(PathTurns, CountsTheChangesOfDirection) {
  EXPECT_EQ(session::PathTurns(GetParam().points), GetParam().turns);
}

INSTANTIATE_TEST_SUITE_P(, PathTurns,
                         ::testing::Values(
                             // Side by side: the rule gives the two cells again as its points.
                             TurnCase{"Neighbours", {{1, 1}, {1, 1}, {2, 1}, {2, 1}}, 0},
                             TurnCase{"StraightAcrossAGap", {{1, 1}, {1, 1}, {4, 1}, {4, 1}}, 0},
                             TurnCase{
                                 "StraightWithAPointOnTheWay", {{1, 1}, {2, 1}, {3, 1}, {4, 1}}, 0},
                             TurnCase{"OneCorner", {{1, 1}, {1, 3}, {1, 3}, {4, 3}}, 1},
                             TurnCase{"OverTheRing", {{1, 2}, {1, 3}, {4, 3}, {4, 2}}, 2},
                             TurnCase{"RoundTheSide", {{1, 2}, {0, 2}, {0, 1}, {1, 1}}, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
