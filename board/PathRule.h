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

#include <bit>
#include <cstdint>
#include <vector>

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

// The four runs of empty cells seen from a cell, as masks: right and left hold x bits of the
// cell's row, up and down y bits of its column.
struct Rays {
  uint64_t right = 0;
  uint64_t left = 0;
  uint64_t up = 0;
  uint64_t down = 0;
  bool Empty() const { return (right | left | up | down) == 0; }
};

// Needs grid.HasMasks(). Defined below, inline.
Rays RaysOf(const BoardGrid& grid, int x, int y);

// True when the cell has at least one ray (an empty neighbour inside the grid). Needs masks.
inline bool HasRays(const BoardGrid& grid, int x, int y) {
  const uint64_t row = grid.RowEmpty(y);
  const uint64_t col = grid.ColEmpty(x);
  // Bit x of (row << 1) is the left neighbour, of (row >> 1) the right one.
  return ((((row << 1) | (row >> 1)) >> x) & 1u) != 0 ||
         ((((col << 1) | (col >> 1)) >> y) & 1u) != 0;
}

// The whole rule for two tiles: kinds, neighbours, then paths.
PathResult CheckPathFast(const BoardGrid& grid, CellPos a, int aKind, CellPos b, int bKind);
// The same question answered by the reference rule (the fallback for grids without masks).
PathResult CheckPathReferenceAt(const BoardGrid& grid, CellPos a, int aKind, CellPos b, int bKind);

// For every pair of rows lo < hi, the AND of the empty masks of the rows strictly between them
// (all ones for neighbouring rows, none for lo == hi: a middle segment needs two rows), kept
// both ways round; the same for columns. Built once per scan when many pairs will be asked, it
// turns the middle-segment test into one look-up.
class LineTables {
 public:
  const LineTables& Build(const BoardGrid& grid);
  // Columns x whose cells strictly between rows y1 and y2 are all empty.
  uint64_t ClearColumns(int y1, int y2) const { return ClearColumnsFrom(y1)[y2]; }
  // Rows y whose cells strictly between columns x1 and x2 are all empty.
  uint64_t ClearRows(int x1, int x2) const { return ClearRowsFrom(x1)[x2]; }
  // ClearColumns(y1, y2) is ClearColumnsFrom(y1)[y2]: a scan that asks for one tile against many
  // looks the row up once.
  const uint64_t* ClearColumnsFrom(int y1) const {
    return _rows.data() + static_cast<size_t>(y1) * static_cast<size_t>(_height);
  }
  const uint64_t* ClearRowsFrom(int x1) const {
    return _cols.data() + static_cast<size_t>(x1) * static_cast<size_t>(_width);
  }

 private:
  int _width = 0;
  int _height = 0;
  std::vector<uint64_t> _rows;
  std::vector<uint64_t> _cols;
};

// The path part only, for two tiles of the same kind that are not side by side, with their rays
// already known (the pair scan caches them). Needs grid.HasMasks(). Defined below, inline, since
// the pair scan calls it in its innermost loop.
PathResult CheckPathRays(const BoardGrid& grid, CellPos a, const Rays& raysA, CellPos b,
                         const Rays& raysB, const LineTables* lines = nullptr);

inline bool AreNearby(CellPos a, CellPos b) {
  const int dx = a.posX - b.posX;
  const int dy = a.posY - b.posY;
  return (dx == 0 && (dy == 1 || dy == -1)) || (dy == 0 && (dx == 1 || dx == -1));
}

// [SECTION] inline core of the rule

namespace detail {

// len bits set from bit lo upward; lo + len <= 64.
inline uint64_t Span(int lo, int len) {
  if (len <= 0) return 0;
  const uint64_t ones = len >= 64 ? ~0ull : ((1ull << len) - 1);
  return ones << lo;
}

inline int Lowest(uint64_t m) {
  return std::countr_zero(m);
}
inline int Highest(uint64_t m) {
  return 63 - std::countl_zero(m);
}

// The run of set bits just above / just below bit `from` (0..63), as a mask. Branch-free: the
// runs are short and their lengths random, so a branch on them is a coin toss.
inline uint64_t RunAbove(uint64_t empty, int from) {
  const uint64_t above = (empty >> from) >> 1;  // bit 63 is clear, so ~above is never 0
  const int len = std::countr_zero(~above);     // 0..63
  return (((1ull << len) - 1) << from) << 1;
}
inline uint64_t RunBelow(uint64_t empty, int from) {
  const uint64_t below = (empty << (63 - from)) << 1;  // bit 0 is clear, so ~below is never 0
  const int len = std::countl_zero(~below);            // 0..from
  return ((1ull << len) - 1) << (from - len);
}

inline PathResult Point(CellPos c1, CellPos c2) {
  PathResult r;
  r.found = true;
  r.c1 = c1;
  r.c2 = c2;
  return r;
}

}  // namespace detail

inline Rays RaysOf(const BoardGrid& grid, int x, int y) {
  const uint64_t row = grid.RowEmpty(y);
  const uint64_t col = grid.ColEmpty(x);
  return Rays{detail::RunAbove(row, x), detail::RunBelow(row, x), detail::RunAbove(col, y),
              detail::RunBelow(col, y)};
}

inline PathResult CheckPathRays(const BoardGrid& grid, CellPos a, const Rays& ra, CellPos b,
                                const Rays& rb, const LineTables* lines) {
  using namespace detail;
  const int ax = a.posX, ay = a.posY, bx = b.posX, by = b.posY;
  const uint64_t rightA = ra.right, leftA = ra.left, upA = ra.up, downA = ra.down;
  const uint64_t rowB = rb.right | rb.left;  // x bits on row by
  const uint64_t colB = rb.up | rb.down;     // y bits on column bx

  // Distance 0: a cell in both ray lists, the earliest in A's order (right, left, up, down).
  const uint64_t rowBOnRowA = (ay == by ? rowB : 0) | (((colB >> ay) & 1) << bx);
  const uint64_t colBOnColA = (ax == bx ? colB : 0) | (((rowB >> ax) & 1) << by);
  if (uint64_t m = rightA & rowBOnRowA) return Point({Lowest(m), ay}, {Lowest(m), ay});
  if (uint64_t m = leftA & rowBOnRowA) return Point({Highest(m), ay}, {Highest(m), ay});
  if (uint64_t m = upA & colBOnColA) return Point({ax, Lowest(m)}, {ax, Lowest(m)});
  if (uint64_t m = downA & colBOnColA) return Point({ax, Highest(m)}, {ax, Highest(m)});

  // A vertical middle segment from A's row runs to B's row runs.
  uint64_t rightH = 0, leftH = 0;
  int distanceH = 0;
  if (ay != by && (rightA | leftA) != 0 && rowB != 0) {
    const int low = ay < by ? ay : by;
    const int high = ay < by ? by : ay;
    uint64_t clear = rowB;
    if (lines) {
      clear &= lines->ClearColumns(low, high);
    } else {
      // Only the columns both row runs reach matter, and they are few: each is asked whether
      // it is empty all the way between.
      const uint64_t between = Span(low + 1, high - low - 1);
      uint64_t kept = 0;
      for (uint64_t m = clear & (rightA | leftA); m != 0; m &= m - 1)
        if ((grid.ColEmpty(Lowest(m)) & between) == between) kept |= m & (~m + 1);
      clear = kept;
    }
    rightH = rightA & clear;
    leftH = leftA & clear;
    distanceH = high - low;
  }
  // A horizontal middle segment from A's column runs to B's column runs.
  uint64_t upV = 0, downV = 0;
  int distanceV = 0;
  if (ax != bx && (upA | downA) != 0 && colB != 0) {
    const int low = ax < bx ? ax : bx;
    const int high = ax < bx ? bx : ax;
    uint64_t clear = colB;
    if (lines) {
      clear &= lines->ClearRows(low, high);
    } else {
      const uint64_t between = Span(low + 1, high - low - 1);
      uint64_t kept = 0;
      for (uint64_t m = clear & (upA | downA); m != 0; m &= m - 1)
        if ((grid.RowEmpty(Lowest(m)) & between) == between) kept |= m & (~m + 1);
      clear = kept;
    }
    upV = upA & clear;
    downV = downA & clear;
    distanceV = high - low;
  }
  const bool hasH = (rightH | leftH) != 0;
  const bool hasV = (upV | downV) != 0;
  if (hasH && (!hasV || distanceH <= distanceV)) {
    const int x = rightH ? Lowest(rightH) : Highest(leftH);
    return Point({x, ay}, {x, by});
  }
  if (hasV) {
    const int y = upV ? Lowest(upV) : Highest(downV);
    return Point({ax, y}, {bx, y});
  }
  return {};
}

}  // namespace board
