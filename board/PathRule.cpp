#include "board/PathRule.h"

#include <bit>

#include "board/PathReference.h"

namespace board {

PathResult CheckPathReferenceAt(const BoardGrid& grid, CellPos a, int aKind, CellPos b, int bKind) {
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

namespace {

// table[lo * size + hi] and table[hi * size + lo]: the AND of masks strictly between lo and hi.
void FillBetween(std::vector<uint64_t>& table, int size, uint64_t (BoardGrid::*mask)(int) const,
                 const BoardGrid& grid) {
  table.resize(static_cast<size_t>(size) * static_cast<size_t>(size));
  const auto n = static_cast<size_t>(size);
  for (size_t lo = 0; lo < n; ++lo) {
    table[lo * n + lo] = 0;
    uint64_t acc = ~0ull;
    for (size_t hi = lo + 1; hi < n; ++hi) {
      table[lo * n + hi] = table[hi * n + lo] = acc;
      acc &= (grid.*mask)(static_cast<int>(hi));
    }
  }
}

}  // namespace

const LineTables& LineTables::Build(const BoardGrid& grid) {
  _width = grid.Width();
  _height = grid.Height();
  FillBetween(_rows, _height, &BoardGrid::RowEmpty, grid);
  FillBetween(_cols, _width, &BoardGrid::ColEmpty, grid);
  return *this;
}

PathResult CheckPathFast(const BoardGrid& grid, CellPos a, int aKind, CellPos b, int bKind) {
  if (aKind != bKind) return {};
  if (AreNearby(a, b)) {
    PathResult r = detail::Point(a, b);
    r.nearby = true;
    return r;
  }
  if (!grid.HasMasks()) return CheckPathReferenceAt(grid, a, aKind, b, bKind);
  return CheckPathRays(grid, a, RaysOf(grid, a.posX, a.posY), b, RaysOf(grid, b.posX, b.posY));
}

}  // namespace board
