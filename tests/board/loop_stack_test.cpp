// A loop shift whose region ends inside the board (against a hole) never stacks two tiles on a
// cell, shift after shift; a closed rotation still turns as before.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "board/Shifting.h"

namespace {

using board::BoardTile;

std::vector<BoardTile> LoopShifts(std::vector<BoardTile> tiles, const MoveMatrix& matrix, int W,
                                  int H, int shifts) {
  BoardGrid grid(W + 2, H + 2);
  for (int s = 0; s < shifts; ++s) {
    board::SortByDrawOrder(tiles);
    const board::ShiftBoard board{grid, matrix};
    board::MoveBoardsLoopVertical(board, tiles);
    board::SortByDrawOrder(tiles);
    board::MoveBoardsLoopHorizontal(board, tiles);
    std::set<std::pair<int, int>> cells;
    for (const BoardTile& t : tiles) {
      EXPECT_TRUE(cells.insert({t.posX, t.posY}).second)
          << "two tiles on " << t.posX << "," << t.posY << " after shift " << s + 1;
    }
  }
  return tiles;
}

}  // namespace

TEST(LoopShiftStacking, ARegionEndingAtAHoleStopsInsteadOfStacking) {
  // One row, all Left but a hole at x = 3: C steps into the hole and stays there (a hole has no
  // steps), so the next step onto it is taken back.
  MoveMatrix row(4, 1, MoveMode::Left);
  row(2, 0) = MoveMode::Empty;
  LoopShifts({{1, 1, 'A'}, {2, 1, 'B'}, {4, 1, 'C'}}, row, 4, 1, 6);

  // A column of Up_Right cells with holes in two corners, as a level file lays them out.
  MoveMatrix corners(4, 6, MoveMode::Up_Right);
  corners(3, 5) = MoveMode::Empty;
  corners(0, 0) = MoveMode::Empty;
  std::vector<BoardTile> tiles;
  char kind = 'a';
  for (int y = 1; y <= 6; ++y)
    for (int x = 1; x <= 4; ++x)
      if (corners(x - 1, y - 1) != MoveMode::Empty && (x + y) % 3 != 0)
        tiles.push_back({x, y, kind++});
  LoopShifts(tiles, corners, 4, 6, 10);
}

TEST(LoopShiftStacking, AClosedRotationStillTurns) {
  const MoveMatrix row(4, 1, MoveMode::Left);
  const auto after = LoopShifts({{1, 1, 'A'}, {2, 1, 'B'}, {3, 1, 'C'}, {4, 1, 'D'}}, row, 4, 1, 1);
  std::vector<std::pair<int, int>> where;
  for (const BoardTile& t : after) where.emplace_back(t.cellType, t.posX);
  std::sort(where.begin(), where.end());
  EXPECT_EQ(where, (std::vector<std::pair<int, int>>{{'A', 4}, {'B', 1}, {'C', 2}, {'D', 3}}));
}
