// The connection rule as the game runs it: the same answers as board::reference::CheckPath (same
// path points c1 and c2, same none), computed with the grid's empty-cell masks instead of ray
// lists.
//
// Why this is exact. Let RA, RB be the ray lists of A and B. The reference keeps the valid
// (c1 in RA, c2 in RB) with the smallest distance, the earliest c1 in RA order on ties, then the
// earliest c2. A cell in both lists is a valid pair at distance 0, so if any exists the answer is
// the earliest such cell in RA order. When none exists, every valid pair has c1 on A's row runs
// and c2 straight above or below it on B's row runs (distance |ay - by|), or c1 on A's column runs
// and c2 beside it on B's column runs (distance |ax - bx|): any other valid pair would put one
// ray cell on the other's run (a straight empty line from a run's cell continues the run), i.e.
// a shared cell. The row-run candidates come first in RA order, so they win ties; within a kind,
// the first run in RA order and the nearest cell in it wins, and c2 is then fixed by c1.
#pragma once

#include <cstdint>

#include "board/BoardGrid.h"
#include "board/CellData.h"

namespace board {

struct PathResult {
  bool found = false;
  bool nearby = false;  // the tiles are side by side: the two points are the tiles' own cells
  CellPos c1;           // the two path points CheckPath returns, in order
  CellPos c2;
  bool operator==(const PathResult&) const = default;
};

// Lengths of the four runs of empty cells seen from a cell (right, left, up, down).
struct Rays {
  int right = 0;
  int left = 0;
  int up = 0;
  int down = 0;
  bool Empty() const { return (right | left | up | down) == 0; }
};

// Needs grid.HasMasks().
Rays RaysOf(const BoardGrid& grid, int x, int y);

// The whole rule for two tiles: kinds, neighbours, then paths.
PathResult CheckPathFast(const BoardGrid& grid, CellPos a, int aKind, CellPos b, int bKind);

// The path part only, for two tiles of the same kind that are not side by side, with their rays
// already known (the pair scan caches them). Needs grid.HasMasks().
PathResult CheckPathRays(const BoardGrid& grid, CellPos a, const Rays& raysA, CellPos b,
                         const Rays& raysB);

inline bool AreNearby(CellPos a, CellPos b) {
  const int dx = a.posX - b.posX;
  const int dy = a.posY - b.posY;
  return (dx == 0 && (dy == 1 || dy == -1)) || (dy == 0 && (dx == 1 || dx == -1));
}

}  // namespace board
