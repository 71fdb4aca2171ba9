// What a tap does, on boards drawn as text (the lab's format: top row first, "." empty), without
// an App: the events the board is told, written out one a line.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <variant>

#include "board/BoardFile.h"
#include "board/TapRule.h"

namespace {

// Writes a cell as column, then row. Both count from 1 and rows go upwards, so "1,2" is the
// top-left tile of kBoard and "1,3" lies in the empty ring above it.
std::string Cell(CellPos c) {
  return std::to_string(c.posX) + "," + std::to_string(c.posY);
}

// Each event ends in a newline whichever type it holds, so comparing the whole text checks the
// number and order of events as well as their contents. An event of a type not handled here would
// leave a blank line and fail the comparison.
std::string Describe(const std::vector<board::BoardEvent>& events) {
  std::string out;
  for (const board::BoardEvent& e : events) {
    if (const auto* s = std::get_if<board::Selected>(&e)) out += "Selected " + Cell(s->cell);
    if (const auto* d = std::get_if<board::Deselected>(&e)) out += "Deselected " + Cell(d->cell);
    if (const auto* p = std::get_if<board::Paired>(&e)) {
      out +=
          "Paired " + Cell(p->a) + " " + Cell(p->b) + " kind " + std::to_string(p->kind) + " path";
      // The path is written point by point with repeats kept. Neighbours therefore show four
      // points, "2,1 2,1 3,1 3,1", where the two corners fall on the tiles themselves.
      for (CellPos c : p->path) out += " " + Cell(c);
    }
    out += "\n";
  }
  return out;
}

// (1,2) and (3,2) hold 1s that only the empty ring above joins; the 2s at (2,2) and (1,1) cannot
// be joined at all; the 3s stand side by side.
constexpr const char* kBoard =
    "3 2\n"
    "1 2 1\n"
    "2 3 3\n";

// The name also becomes the test's suffix, so it must be unique and hold only letters and digits.
struct TapCase {
  const char* name;
  std::optional<CellPos> selected;
  CellPos tapped;
  const char* told;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of TapCase.
void PrintTo(const TapCase& c, std::ostream* os) {
  *os << c.name;
}

class TapRule : public testing::TestWithParam<TapCase> {};

TEST_P(TapRule, TellsWhatTheTapDid) {
  board::BoardFile file;
  board::BoardFileError error;
  ASSERT_TRUE(board::ParseBoardFile(kBoard, file, error)) << error.Text();
  const TapCase& c = GetParam();
  auto tile = [&](CellPos p) {
    const bool on = file.grid.Contains(p.posX, p.posY);
    // A cell off the grid has no type to read, so it is given kind 1. That matches the selected 1
    // at (1,2) in the last case, so a difference of kind cannot be what stops the pairing with
    // (9,9).
    return board::TapTile{p, on ? file.grid.Type(p.posX, p.posY) : 1};
  };
  std::optional<board::TapTile> open;
  // Left empty when the case has no selection, which is how the rule is told that this is the
  // first tap.
  if (c.selected) open = tile(*c.selected);
  EXPECT_EQ(Describe(board::Tap(file.grid, open, tile(c.tapped))), c.told);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, TapRule,
    testing::Values(TapCase{"FirstTileIsChosen", std::nullopt, {1, 2}, "Selected 1,2\n"},
                    TapCase{"SameTileAgainLetsGo", CellPos{1, 2}, {1, 2}, "Deselected 1,2\n"},
                    TapCase{"NeighboursPairOnTheirOwnCells",
                            CellPos{2, 1},
                            {3, 1},
                            "Paired 2,1 3,1 kind 3 path 2,1 2,1 3,1 3,1\n"},
                    TapCase{"ThePathRunsThroughTheRing",
                            CellPos{1, 2},
                            {3, 2},
                            "Paired 1,2 3,2 kind 1 path 1,2 1,3 3,3 3,2\n"},
                    TapCase{"SameKindWithNoPathTakesTheSelectionOver",
                            CellPos{2, 2},
                            {1, 1},
                            "Deselected 2,2\nSelected 1,1\n"},
                    TapCase{"AnotherKindTakesTheSelectionOver",
                            CellPos{1, 2},
                            {2, 2},
                            "Deselected 1,2\nSelected 2,2\n"},
                    TapCase{"ATileOffTheGridPairsWithNothing",
                            CellPos{1, 2},
                            {9, 9},
                            "Deselected 1,2\nSelected 9,9\n"}),
    [](const testing::TestParamInfo<TapCase>& info) { return std::string(info.param.name); });

}  // namespace
