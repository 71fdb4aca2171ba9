#include "board/PathRule.h"

#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// One row of a table from its neighbour row: to[k] = from[k] & mask for k in [begin, end).
// The rows never overlap: two words at a time with SSE2.
inline void AndRow(uint64_t* __restrict to, const uint64_t* __restrict from, size_t begin,
                   size_t end, uint64_t mask) {
  size_t k = begin;
#if defined(__SSE2__)
  const __m128i m = _mm_set1_epi64x(static_cast<long long>(mask));
  for (; k + 2 <= end; k += 2) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + k));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + k), _mm_and_si128(v, m));
  }
#endif
  for (; k < end; ++k) to[k] = from[k] & mask;
}

// table[lo * size + hi] and table[hi * size + lo]: the AND of masks strictly between lo and hi.
// Every row comes from its neighbour: the part below the diagonal of row r is that of row r - 1
// ANDed with mask r - 1, the part above it that of row r + 1 ANDed with mask r + 1.
void FillBetween(std::vector<uint64_t>& table, int size, const uint64_t* masks) {
  const auto n = static_cast<size_t>(size);
  table.resize(n * n);
  uint64_t* t = table.data();
  for (size_t r = 0; r < n; ++r) {
    uint64_t* row = t + r * n;
    row[r] = 0;
    if (r == 0) continue;
    row[r - 1] = ~0ull;
    AndRow(row, row - n, 0, r - 1, masks[r - 1]);
  }
  for (size_t r = n - 1; r-- > 0;) {
    uint64_t* row = t + r * n;
    row[r + 1] = ~0ull;
    AndRow(row, row + n, r + 2, n, masks[r + 1]);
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
