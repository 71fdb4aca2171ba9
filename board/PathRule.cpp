/*
 * Decides whether two tiles connect, cheapest test first: kinds, then side-by-side cells, then
 * paths through the grid's empty-cell masks, or the reference rule when the grid has no masks. It
 * also fills the line tables that let the path step test a middle segment with one look-up. The
 * tables are a snapshot, so a changed grid needs a new Build.
 */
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

namespace {}  // namespace

const LineTables& LineTables::Build(const BoardGrid& grid) {
  _width = grid.Width();
  _height = grid.Height();
  _rows.resize(static_cast<size_t>(_height) * static_cast<size_t>(_height));
  _cols.resize(static_cast<size_t>(_width) * static_cast<size_t>(_width));
  for (int lo = 0; lo < _height; ++lo) {
    uint64_t acc = ~0ull;
    for (int hi = lo + 1; hi < _height; ++hi) {
      _rows[static_cast<size_t>(lo * _height + hi)] = acc;
      // Folded in after the store, so row hi stays out of its own entry: for lo = 2, entry 3 is
      // all ones, entry 4 is row 3, entry 5 is row 3 & row 4.
      acc &= grid.RowEmpty(hi);
    }
  }
  for (int lo = 0; lo < _width; ++lo) {
    uint64_t acc = ~0ull;
    for (int hi = lo + 1; hi < _width; ++hi) {
      _cols[static_cast<size_t>(lo * _width + hi)] = acc;
      acc &= grid.ColEmpty(hi);
    }
  }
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
