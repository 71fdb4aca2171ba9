#include "board/PairScan.h"

#include <array>
#include <cstdint>
#include <unordered_map>

#include "board/PathReference.h"

namespace board {

PathResult CheckPathReference(const BoardGrid& grid, const TileRecord& a, const TileRecord& b) {
  const CellData cellA(a.posX, a.posY, a.cellType, grid(a.posX, a.posY).posWord);
  const CellData cellB(b.posX, b.posY, b.cellType, grid(b.posX, b.posY).posWord);
  const auto path = reference::CheckPath(grid, cellA, cellB);
  PathResult r;
  if (!path) return r;
  r.found = true;
  r.nearby = reference::CheckNearby(cellA, cellB);
  r.c1 = {(*path)[0].posX, (*path)[0].posY};
  r.c2 = {(*path)[1].posX, (*path)[1].posY};
  return r;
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

// Per-scan scratch: for each tile, the next tile of the same kind, and its rays once asked for.
// Kept between scans (one per thread) so a scan allocates nothing once warmed up.
struct Scratch {
  std::vector<int> next;
  std::vector<Rays> rays;
  std::vector<uint8_t> raysKnown;
};

Scratch& ScratchFor(size_t n) {
  thread_local Scratch scratch;
  if (scratch.next.size() < n) {
    scratch.next.resize(n);
    scratch.rays.resize(n);
    scratch.raysKnown.resize(n);
  }
  std::fill_n(scratch.raysKnown.begin(), n, uint8_t{0});
  return scratch;
}

void LinkSameKinds(std::span<const TileRecord> tiles, std::vector<int>& next) {
  const int n = static_cast<int>(tiles.size());
  constexpr int TABLE = 128;
  bool small = true;
  for (const TileRecord& t : tiles) small = small && t.cellType >= 0 && t.cellType < TABLE;
  if (small) {
    std::array<int, TABLE> last;
    last.fill(-1);
    for (int i = n - 1; i >= 0; --i) {
      int& slot = last[static_cast<size_t>(tiles[static_cast<size_t>(i)].cellType)];
      next[static_cast<size_t>(i)] = slot;
      slot = i;
    }
    return;
  }
  std::unordered_map<int, int> last;
  for (int i = n - 1; i >= 0; --i) {
    auto [it, inserted] = last.try_emplace(tiles[static_cast<size_t>(i)].cellType, -1);
    next[static_cast<size_t>(i)] = it->second;
    it->second = i;
  }
}

// Walks pairs in scan order; onHit returns false to stop.
template <typename OnHit>
void Scan(const BoardGrid& grid, std::span<const TileRecord> tiles, OnHit&& onHit) {
  const size_t n = tiles.size();
  if (n < 2) return;
  Scratch& s = ScratchFor(n);
  LinkSameKinds(tiles, s.next);
  auto raysOf = [&](size_t k) -> const Rays& {
    if (!s.raysKnown[k]) {
      s.rays[k] = RaysOf(grid, tiles[k].posX, tiles[k].posY);
      s.raysKnown[k] = 1;
    }
    return s.rays[k];
  };
  for (size_t i = 0; i + 1 < n; ++i) {
    int j = s.next[i];
    if (j < 0) continue;
    const CellPos a{tiles[i].posX, tiles[i].posY};
    const Rays& ra = raysOf(i);
    const bool open = !ra.Empty();
    for (; j >= 0; j = s.next[static_cast<size_t>(j)]) {
      const size_t jj = static_cast<size_t>(j);
      const CellPos b{tiles[jj].posX, tiles[jj].posY};
      PathResult r;
      if (AreNearby(a, b)) {
        r.found = true;
        r.nearby = true;
        r.c1 = a;
        r.c2 = b;
      } else if (open) {
        const Rays& rb = raysOf(jj);
        if (rb.Empty()) continue;
        r = CheckPathRays(grid, a, ra, b, rb);
        if (!r.found) continue;
      } else {
        continue;
      }
      if (!onHit(PairHit{static_cast<int>(i), j, r})) return;
    }
  }
}

}  // namespace

std::optional<PairHit> FindFirstPair(const BoardGrid& grid, std::span<const TileRecord> tiles) {
  if (!grid.HasMasks()) return FindFirstPairReference(grid, tiles);
  std::optional<PairHit> first;
  Scan(grid, tiles, [&](const PairHit& hit) {
    first = hit;
    return false;
  });
  return first;
}

std::vector<PairHit> AllPairs(const BoardGrid& grid, std::span<const TileRecord> tiles) {
  if (!grid.HasMasks()) return AllPairsReference(grid, tiles);
  std::vector<PairHit> hits;
  Scan(grid, tiles, [&](const PairHit& hit) {
    hits.push_back(hit);
    return true;
  });
  return hits;
}

}  // namespace board
