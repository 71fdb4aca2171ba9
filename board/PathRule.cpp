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
// The masks are read from a plain array (no call per mask), and each row of the table is filled
// from the one above: the AND strictly between lo and hi is the AND strictly between lo + 1 and
// hi, and mask lo + 1.
void FillBetween(std::vector<uint64_t>& table, int size, const uint64_t* masks) {
  const auto n = static_cast<size_t>(size);
  table.resize(n * n);
  uint64_t* t = table.data();
  for (size_t lo = n; lo-- > 0;) {
    uint64_t* row = t + lo * n;
    row[lo] = 0;
    if (lo + 1 < n) {
      row[lo + 1] = ~0ull;
      const uint64_t* next = row + n;  // the row of lo + 1
      const uint64_t between = masks[lo + 1];
      for (size_t hi = lo + 2; hi < n; ++hi) row[hi] = next[hi] & between;
    }
    for (size_t hi = lo + 1; hi < n; ++hi) t[hi * n + lo] = row[hi];
  }
}

}  // namespace

const LineTables& LineTables::Build(const BoardGrid& grid) {
  _width = grid.Width();
  _height = grid.Height();
  uint64_t rows[BoardGrid::MAX_MASK_SIZE];
  uint64_t cols[BoardGrid::MAX_MASK_SIZE];
  for (int y = 0; y < _height; ++y) rows[y] = grid.RowEmpty(y);
  for (int x = 0; x < _width; ++x) cols[x] = grid.ColEmpty(x);
  FillBetween(_rows, _height, rows);
  FillBetween(_cols, _width, cols);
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
