#include "board/PairScan.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "board/PathReference.h"

namespace board {

PathResult CheckPathReference(const BoardGrid& grid, const TileRecord& a, const TileRecord& b) {
  return CheckPathReferenceAt(grid, {a.posX, a.posY}, a.cellType, {b.posX, b.posY}, b.cellType);
}

std::optional<PairHit> FindFirstPairReference(const BoardGrid& grid,
                                              std::span<const TileRecord> tiles) {
  const int n = static_cast<int>(tiles.size());
  for (int i = 0; i < n - 1; ++i) {
    for (int j = i + 1; j < n; ++j) {
      const PathResult r = CheckPathReference(grid, tiles[i], tiles[j]);
      if (r.found) return PairHit{i, j, r};
    }
  }
  return std::nullopt;
}

std::vector<PairHit> AllPairsReference(const BoardGrid& grid, std::span<const TileRecord> tiles) {
  std::vector<PairHit> hits;
  const int n = static_cast<int>(tiles.size());
  for (int i = 0; i < n - 1; ++i) {
    for (int j = i + 1; j < n; ++j) {
      const PathResult r = CheckPathReference(grid, tiles[i], tiles[j]);
      if (r.found) hits.push_back(PairHit{i, j, r});
    }
  }
  return hits;
}

namespace {

// The fast scan works in two phases. It starts walking pairs plainly (most live boards give up
// their first pair within a few tiles, and then any set-up would cost more than it saves); once
// it has looked at about two pairs per tile without success it sorts the remaining tiles into
// one bucket per kind, so each tile meets only its own kind, and caches rays per tile.
constexpr int KIND_TABLE = 128;  // a power of two: entries below are split with a mask

// A tile with rays, in its kind's bucket.
struct Entry {
  int index;  // in the tile list
  int16_t x;
  int16_t y;
  bool open;
};

// Kept between scans (one per thread) so a warmed-up scan allocates nothing.
struct Scratch {
  std::vector<Entry> bucket;
  std::vector<int> slot;      // tile index -> its place in bucket
  std::vector<Rays> rays;     // by place in bucket
  std::vector<uint8_t> open;  // tile index -> has rays
  std::vector<int> cellTile;  // cell -> the tile standing on it, -1 for none
  LineTables lines;
};

Scratch& ScratchFor(size_t n, size_t cells) {
  thread_local Scratch scratch;
  if (scratch.slot.size() < n) {
    scratch.bucket.resize(n);
    scratch.slot.resize(n);
    scratch.rays.resize(n);
    scratch.open.resize(n);
  }
  if (scratch.cellTile.size() < cells) scratch.cellTile.resize(cells);
  return scratch;
}

inline PathResult Nearby(CellPos a, CellPos b) {
  PathResult r;
  r.found = true;
  r.nearby = true;
  r.c1 = a;
  r.c2 = b;
  return r;
}

inline bool Adjacent(int dx, int dy) {
  return dx * dx + dy * dy == 1;
}

// Pairs (i, j) for i from `from` on, plainly; stops before a tile once more than `budget` pairs
// were looked at. Returns the tile it stopped before (n when done), or -1 when onHit said stop.
template <typename OnHit>
long PlainPairs(const BoardGrid& grid, std::span<const TileRecord> tiles, size_t from,
                size_t budget, OnHit& onHit) {
  const size_t n = tiles.size();
  const TileRecord* t = tiles.data();
  size_t visited = 0;
  for (size_t i = from; i + 1 < n; ++i) {
    if (visited > budget) return static_cast<long>(i);
    visited += n - 1 - i;
    const int kind = t[i].cellType;
    const int ax = t[i].posX, ay = t[i].posY;
    Rays ra;
    int open = -1;  // not known yet
    for (size_t j = i + 1;; ++j) {
      while (j < n && t[j].cellType != kind) ++j;
      if (j >= n) break;
      const int bx = t[j].posX, by = t[j].posY;
      if (Adjacent(bx - ax, by - ay)) {
        if (!onHit(PairHit{int(i), int(j), Nearby({ax, ay}, {bx, by})})) return -1;
        continue;
      }
      if (open < 0) {
        ra = RaysOf(grid, ax, ay);
        open = ra.Empty() ? 0 : 1;
      }
      if (!open || !HasRays(grid, bx, by)) continue;
      const PathResult r = CheckPathRays(grid, {ax, ay}, ra, {bx, by}, RaysOf(grid, bx, by));
      if (r.found && !onHit(PairHit{int(i), int(j), r})) return -1;
    }
  }
  return static_cast<long>(n);
}

// Walks pairs in scan order; onHit returns false to stop. `plainBudget`: how many pairs to look
// at plainly before the indexed phase.
//
// The indexed phase rests on two facts: a tile with no ray can only pair with a neighbour, and
// neighbours are found by cell. So every tile looks up its four neighbour cells, and only tiles
// with rays are sorted into per-kind buckets and tried against each other with the rule.
template <typename OnHit>
void Scan(const BoardGrid& grid, std::span<const TileRecord> tiles, size_t plainBudget,
          OnHit&& onHit) {
  const size_t n = tiles.size();
  if (n < 2) return;
  long stopped = PlainPairs(grid, tiles, 0, plainBudget, onHit);
  if (stopped < 0 || static_cast<size_t>(stopped) + 1 >= n) return;
  const size_t from = static_cast<size_t>(stopped);
  const int width = grid.Width();
  const int height = grid.Height();

  // The cells that have at least one empty neighbour inside the grid, row by row.
  std::array<uint64_t, BoardGrid::MAX_MASK_SIZE> openRow;
  for (int y = 0; y < height; ++y) {
    const uint64_t row = grid.RowEmpty(y);
    uint64_t near = (row << 1) | (row >> 1);
    if (y > 0) near |= grid.RowEmpty(y - 1);
    if (y + 1 < height) near |= grid.RowEmpty(y + 1);
    openRow[static_cast<size_t>(y)] = near;
  }

  // Which tiles have rays, and how many of each kind (all tiles, and those with rays).
  Scratch& s = ScratchFor(n, static_cast<size_t>(width + 2) * static_cast<size_t>(height + 2));
  uint8_t* openTile = s.open.data();
  std::array<int, KIND_TABLE> start{};
  std::array<int, KIND_TABLE> startOpen{};
  int maxKind = 0;
  size_t openCount = 0;
  for (size_t k = from; k < n; ++k) {
    const TileRecord& t = tiles[k];
    if (t.cellType < 0 || t.cellType >= KIND_TABLE) {
      PlainPairs(grid, tiles, from, SIZE_MAX, onHit);  // kinds the table cannot hold
      return;
    }
    const bool open = (openRow[static_cast<size_t>(t.posY)] >> t.posX) & 1u;
    openTile[k] = open;
    openCount += open;
    ++start[static_cast<size_t>(t.cellType)];
    startOpen[static_cast<size_t>(t.cellType)] += open;
    maxKind = t.cellType > maxKind ? t.cellType : maxKind;
  }
  // Mostly closed tiles (full and dead boards): neighbours by cell look-up, buckets of open tiles
  // only. Otherwise every tile goes in its bucket and neighbours show up in the walk.
  const bool byLookup = openCount * 2 < n - from;
  if (byLookup) start = startOpen;
  int sum = 0;
  for (int kind = 0; kind <= maxKind; ++kind) {
    const int count = start[static_cast<size_t>(kind)];
    start[static_cast<size_t>(kind)] = sum;
    sum += count;
  }
  // The cell table has a border of "none" so neighbours need no bounds test; an entry holds
  // index * KIND_TABLE + kind, so one load answers "same kind, later tile?".
  const int stride = width + 2;
  int* cellTile = s.cellTile.data();
  auto cellAt = [&](int x, int y) -> int& { return cellTile[(y + 1) * stride + (x + 1)]; };
  if (byLookup)
    std::fill_n(cellTile, static_cast<size_t>(stride) * static_cast<size_t>(height + 2), -1);
  Entry* bucket = s.bucket.data();
  Rays* rays = s.rays.data();
  int* slot = s.slot.data();
  for (size_t k = from; k < n; ++k) {
    const TileRecord& t = tiles[k];
    if (byLookup) {
      int& here = cellAt(t.posX, t.posY);
      if (here >= 0) {
        // Two tiles on one cell (a shift in progress can do that): walk the rest plainly.
        PlainPairs(grid, tiles, from, SIZE_MAX, onHit);
        return;
      }
      here = static_cast<int>(k) * KIND_TABLE + t.cellType;
      if (!openTile[k]) continue;
    }
    const int at = start[static_cast<size_t>(t.cellType)]++;
    bucket[at] = Entry{static_cast<int>(k), static_cast<int16_t>(t.posX),
                       static_cast<int16_t>(t.posY), openTile[k] != 0};
    if (openTile[k]) rays[at] = RaysOf(grid, t.posX, t.posY);
    slot[k] = at;
  }
  // start[kind] is now the end of that kind's bucket. The middle-segment tables pay off only
  // when many pairs will be tried.
  const bool useTables = n - from > 64;
  const LineTables* lines = nullptr;
  if (!byLookup) {
    for (size_t i = from; i + 1 < n; ++i) {
      const int end = start[static_cast<size_t>(tiles[i].cellType)];
      const int self = slot[i];
      const Entry a = bucket[self];
      for (int q = self + 1; q < end; ++q) {
        const Entry& b = bucket[q];
        if (Adjacent(b.x - a.x, b.y - a.y)) {
          if (!onHit(PairHit{int(i), b.index, Nearby({a.x, a.y}, {b.x, b.y})})) return;
          continue;
        }
        if (!(a.open && b.open)) continue;
        if (!lines && useTables) lines = &s.lines.Build(grid);
        const PathResult r =
            CheckPathRays(grid, {a.x, a.y}, rays[self], {b.x, b.y}, rays[q], lines);
        if (r.found && !onHit(PairHit{int(i), b.index, r})) return;
      }
    }
    return;
  }
  for (size_t i = from; i + 1 < n; ++i) {
    const TileRecord& t = tiles[i];
    const int kind = t.cellType;
    const CellPos a{t.posX, t.posY};
    // Neighbours of the same kind later in the list, in list order.
    int near[4];
    int nearCount = 0;
    const int later = (static_cast<int>(i) + 1) * KIND_TABLE;
    auto look = [&](int x, int y) {
      const int entry = cellAt(x, y);
      if (entry >= later && (entry & (KIND_TABLE - 1)) == kind) {
        const int j = entry >> 7;  // entry / KIND_TABLE
        int p = nearCount++;
        while (p > 0 && near[p - 1] > j) {
          near[p] = near[p - 1];
          --p;
        }
        near[p] = j;
      }
    };
    look(a.posX + 1, a.posY);
    look(a.posX - 1, a.posY);
    look(a.posX, a.posY + 1);
    look(a.posX, a.posY - 1);
    int nextNear = 0;
    auto emitNearUpTo = [&](int limit) {
      while (nextNear < nearCount && near[nextNear] < limit) {
        const TileRecord& b = tiles[static_cast<size_t>(near[nextNear])];
        if (!onHit(PairHit{int(i), near[nextNear], Nearby(a, {b.posX, b.posY})})) return false;
        ++nextNear;
      }
      return true;
    };
    if (openTile[i]) {
      const int self = slot[i];
      const int end = start[static_cast<size_t>(kind)];
      for (int q = self + 1; q < end; ++q) {
        const Entry& b = bucket[q];
        if (!emitNearUpTo(b.index)) return;
        if (Adjacent(b.x - a.posX, b.y - a.posY)) continue;  // reported as a neighbour
        if (!lines && useTables) lines = &s.lines.Build(grid);
        const PathResult r = CheckPathRays(grid, a, rays[self], {b.x, b.y}, rays[q], lines);
        if (r.found && !onHit(PairHit{int(i), b.index, r})) return;
      }
    }
    if (!emitNearUpTo(INT_MAX)) return;
  }
}

}  // namespace

std::optional<PairHit> FindFirstPair(const BoardGrid& grid, std::span<const TileRecord> tiles) {
  if (!grid.HasMasks()) return FindFirstPairReference(grid, tiles);
  std::optional<PairHit> first;
  // About four pairs per tile before indexing: live boards rarely get that far.
  Scan(grid, tiles, 4 * tiles.size() + 128, [&](const PairHit& hit) {
    first = hit;
    return false;
  });
  return first;
}

bool AnyPair(const BoardGrid& grid, std::span<const TileRecord> tiles) {
  const size_t n = tiles.size();
  if (n < 2) return false;
  if (!grid.HasMasks()) return FindFirstPairReference(grid, tiles).has_value();
  // The first tile against the rest, plainly: on a live board that is often enough.
  bool found = false;
  auto stop = [&](const PairHit&) {
    found = true;
    return false;
  };
  if (PlainPairs(grid, tiles, 0, 0, stop) < 0 || found) return true;

  // Order does not matter here, so the rest is two plain questions over the whole board.
  // 1. Two tiles of one kind side by side, through a cell table of kinds. Tiles that share a cell
  //    (a shift in progress) fall back to the ordered scan.
  const int width = grid.Width();
  const int height = grid.Height();
  Scratch& s = ScratchFor(n, static_cast<size_t>(width + 2) * static_cast<size_t>(height + 2));
  const int stride = width + 2;
  int* cellKind = s.cellTile.data();
  std::fill_n(cellKind, static_cast<size_t>(stride) * static_cast<size_t>(height + 2), INT_MIN);
  // INT_MIN marks a cell without a tile (a tile of that kind, never seen in play, falls back).
  // Each tile looks at its four neighbour cells as it is written: a side-by-side pair is seen
  // when the second of its two tiles goes in.
  for (const TileRecord& t : tiles) {
    int* here = cellKind + (t.posY + 1) * stride + (t.posX + 1);
    const int kind = t.cellType;
    if (*here != INT_MIN || kind == INT_MIN) return FindFirstPair(grid, tiles).has_value();
    if (here[-1] == kind || here[1] == kind || here[-stride] == kind || here[stride] == kind)
      return true;
    *here = kind;
  }
  // 2. A path needs rays at both ends: only tiles with an empty neighbour can connect, each
  //    with the open tiles of its own kind.
  std::array<uint64_t, BoardGrid::MAX_MASK_SIZE> openRow;
  for (int y = 0; y < height; ++y) {
    const uint64_t row = grid.RowEmpty(y);
    uint64_t near = (row << 1) | (row >> 1);
    if (y > 0) near |= grid.RowEmpty(y - 1);
    if (y + 1 < height) near |= grid.RowEmpty(y + 1);
    openRow[static_cast<size_t>(y)] = near;
  }
  std::array<int, KIND_TABLE + 1> start{};
  Entry* bucket = s.bucket.data();
  int* openIndex = s.slot.data();
  size_t openCount = 0;
  for (size_t k = 0; k < n; ++k) {
    const TileRecord& t = tiles[k];
    if (!((openRow[static_cast<size_t>(t.posY)] >> t.posX) & 1u)) continue;
    if (t.cellType < 0 || t.cellType >= KIND_TABLE) return FindFirstPair(grid, tiles).has_value();
    ++start[static_cast<size_t>(t.cellType) + 1];
    openIndex[openCount++] = static_cast<int>(k);
  }
  if (openCount < 2) return false;
  for (size_t kind = 1; kind <= KIND_TABLE; ++kind) start[kind] += start[kind - 1];
  Rays* rays = s.rays.data();
  for (size_t q = 0; q < openCount; ++q) {
    const TileRecord& t = tiles[static_cast<size_t>(openIndex[q])];
    const int at = start[static_cast<size_t>(t.cellType)]++;
    bucket[at] =
        Entry{openIndex[q], static_cast<int16_t>(t.posX), static_cast<int16_t>(t.posY), true};
    rays[at] = RaysOf(grid, t.posX, t.posY);
  }
  // start[kind] is now the end of that kind's group; groups follow each other from 0.
  int begin = 0;
  for (int kind = 0; kind < KIND_TABLE; ++kind) {
    const int end = start[static_cast<size_t>(kind)];
    for (int p = begin; p + 1 < end; ++p) {
      for (int q = p + 1; q < end; ++q) {
        if (CheckPathRays(grid, {bucket[p].x, bucket[p].y}, rays[p], {bucket[q].x, bucket[q].y},
                          rays[q])
                .found)
          return true;
      }
    }
    begin = end;
  }
  return false;
}

std::optional<PairHit> FindFirstPairIndexed(const BoardGrid& grid,
                                            std::span<const TileRecord> tiles) {
  if (!grid.HasMasks()) return FindFirstPairReference(grid, tiles);
  std::optional<PairHit> first;
  Scan(grid, tiles, 0, [&](const PairHit& hit) {
    first = hit;
    return false;
  });
  return first;
}

std::vector<PairHit> AllPairs(const BoardGrid& grid, std::span<const TileRecord> tiles) {
  if (!grid.HasMasks()) return AllPairsReference(grid, tiles);
  std::vector<PairHit> hits;
  // Very small boards are quicker to walk than to bucket.
  hits.reserve(tiles.size());
  Scan(grid, tiles, tiles.size() <= 16 ? SIZE_MAX : 0, [&](const PairHit& hit) {
    hits.push_back(hit);
    return true;
  });
  return hits;
}

}  // namespace board
