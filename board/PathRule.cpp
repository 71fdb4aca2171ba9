#include "board/PathRule.h"

#include <bit>

#include "board/PathReference.h"

namespace board {
namespace {

// len bits set from bit lo upward; lo + len <= 64.
inline uint64_t Span(int lo, int len) {
  if (len <= 0) return 0;
  const uint64_t ones = len >= 64 ? ~0ull : ((1ull << len) - 1);
  return ones << lo;
}

inline int Lowest(uint64_t m) { return std::countr_zero(m); }
inline int Highest(uint64_t m) { return 63 - std::countl_zero(m); }

inline int RunUp(uint64_t empty, int from) {
  return from + 1 < 64 ? std::countr_one(empty >> (from + 1)) : 0;
}
inline int RunDown(uint64_t empty, int from) {
  return from > 0 ? std::countl_one(empty << (64 - from)) : 0;
}

PathResult Point(CellPos c1, CellPos c2) {
  PathResult r;
  r.found = true;
  r.c1 = c1;
  r.c2 = c2;
  return r;
}

PathResult FromReference(const BoardGrid& grid, CellPos a, int aKind, CellPos b, int bKind) {
  const CellData cellA(a.posX, a.posY, aKind, grid(a.posX, a.posY).posWord);
  const CellData cellB(b.posX, b.posY, bKind, grid(b.posX, b.posY).posWord);
  const auto path = reference::CheckPath(grid, cellA, cellB);
  PathResult r;
  if (!path) return r;
  r.found = true;
  r.nearby = reference::CheckNearby(cellA, cellB);
  r.c1 = {(*path)[0].posX, (*path)[0].posY};
  r.c2 = {(*path)[1].posX, (*path)[1].posY};
  return r;
}

}  // namespace

Rays RaysOf(const BoardGrid& grid, int x, int y) {
  const uint64_t row = grid.RowEmpty(y);
  const uint64_t col = grid.ColEmpty(x);
  return Rays{RunUp(row, x), RunDown(row, x), RunUp(col, y), RunDown(col, y)};
}

PathResult CheckPathRays(const BoardGrid& grid, CellPos a, const Rays& ra, CellPos b,
                         const Rays& rb) {
  const int ax = a.posX, ay = a.posY, bx = b.posX, by = b.posY;
  const uint64_t rightA = Span(ax + 1, ra.right);
  const uint64_t leftA = Span(ax - ra.left, ra.left);
  const uint64_t upA = Span(ay + 1, ra.up);
  const uint64_t downA = Span(ay - ra.down, ra.down);
  const uint64_t rowB = Span(bx + 1, rb.right) | Span(bx - rb.left, rb.left);  // x on row by
  const uint64_t colB = Span(by + 1, rb.up) | Span(by - rb.down, rb.down);     // y on column bx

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
    for (int y = low + 1; y < high && clear != 0; ++y) clear &= grid.RowEmpty(y);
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
    for (int x = low + 1; x < high && clear != 0; ++x) clear &= grid.ColEmpty(x);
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

PathResult CheckPathFast(const BoardGrid& grid, CellPos a, int aKind, CellPos b, int bKind) {
  if (aKind != bKind) return {};
  if (AreNearby(a, b)) {
    PathResult r = Point(a, b);
    r.nearby = true;
    return r;
  }
  if (!grid.HasMasks()) return FromReference(grid, a, aKind, b, bKind);
  return CheckPathRays(grid, a, RaysOf(grid, a.posX, a.posY), b, RaysOf(grid, b.posX, b.posY));
}

}  // namespace board
