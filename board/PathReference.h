// The connection rule written the plain way, step by step as the game defines it: rays of A
// times rays of B, the straight-line test, the strictly shorter middle segment wins. It is slow
// (ray lists are built afresh for every call) and it is kept on purpose: it is the yardstick the
// fast rule (PathRule.h) is tested and benchmarked against, and GameController's own CheckNearby,
// GetCellsEnableFromCell, CheckPathLine and Distance are these functions.
#pragma once

#include <optional>
#include <vector>

#include "board/BoardGrid.h"
#include "board/CellData.h"

namespace board::reference {

// Side by side: same column and rows one apart, or same row and columns one apart.
bool CheckNearby(const CellData& first, const CellData& second);

// The empty cells seen from `from` in a straight line: right, left, up, down, nearest first,
// each run ending at the first non-empty cell or the grid's edge (the ring is inside the grid).
std::vector<CellData> GetCellsEnableFromCell(const BoardGrid& grid, const CellData& from);

// Every cell between the two (both ends included, `to` itself excepted) is empty; cells that
// share neither row nor column fail; equal cells pass.
bool CheckPathLine(const BoardGrid& grid, const CellData& to, const CellData& from);

// Euclidean distance between the grid coordinates, in floats.
float Distance(const CellData& first, const CellData& second);

// None, or the two path points [c1, c2] ([A, B] for neighbours).
std::optional<std::vector<CellData>> CheckPath(const BoardGrid& grid, const CellData& a,
                                               const CellData& b);

}  // namespace board::reference
