#include "board/PairScan.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>

#include "board/PathReference.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The fast scans walk pairs plainly while that is likely to pay (most live boards give up a pair
// within a few tiles, and then any set-up would cost more than it saves), and otherwise look at
// the whole board at once: Collect on packed boards, LooseScan on loose ones (both below).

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

// The first tile of that kind at or after j (n when none). Eight at a time, without a branch
// inside the eight: on a board of many kinds most tiles are of another, and this walk is most of
// what the plain pass costs.
inline size_t NextOfKind(const TileRecord* t, size_t j, size_t n, int kind) {
  for (; j + 8 <= n; j += 8) {
    const bool any = (t[j].cellType == kind) | (t[j + 1].cellType == kind) |
                     (t[j + 2].cellType == kind) | (t[j + 3].cellType == kind) |
                     (t[j + 4].cellType == kind) | (t[j + 5].cellType == kind) |
                     (t[j + 6].cellType == kind) | (t[j + 7].cellType == kind);
    if (any) break;
  }
  while (j < n && t[j].cellType != kind) ++j;
  return j;
}

// The same for long lists (a large board's first tile against all the rest), with SSE2: eight
// records in six loads, and one branch per match. On short lists the plain one above is quicker.
inline size_t NextOfKindLong(const TileRecord* t, size_t j, size_t n, int kind) {
#if defined(__SSE2__)
  static_assert(sizeof(TileRecord) == 3 * sizeof(int32_t), "records are read as words");
  const __m128i want = _mm_set1_epi32(kind);
  // Words 2, 5, 8 and 11 of four records are their kinds.
  auto four = [&](const TileRecord* at) {
    const auto* p = reinterpret_cast<const __m128i*>(at);
    const auto m0 = static_cast<unsigned>(
        _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_loadu_si128(p), want))));
    const auto m1 = static_cast<unsigned>(
        _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_loadu_si128(p + 1), want))));
    const auto m2 = static_cast<unsigned>(
        _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_loadu_si128(p + 2), want))));
    return (m0 | (m1 << 4) | (m2 << 8)) & 0x924u;
  };
  for (; j + 8 <= n; j += 8) {
    const unsigned m = four(t + j) | (four(t + j + 4) << 12);
    // Bit 3r + 2 is record r: (3r + 2) * 11 >> 5 is r for r < 8.
    if (m != 0) return j + static_cast<size_t>((std::countr_zero(m) * 11) >> 5);
  }
#endif
  return NextOfKind(t, j, n, kind);
}

// The same over the kinds as bytes, sixteen at a time with SSE2.
inline size_t NextOfKind(const uint8_t* k, size_t j, size_t n, uint8_t kind) {
#if defined(__SSE2__)
  const __m128i want = _mm_set1_epi8(static_cast<char>(kind));
  for (; j + 16 <= n; j += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(k + j));
    const auto m = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, want)));
    if (m != 0) return j + static_cast<size_t>(std::countr_zero(m));
  }
#endif
  while (j < n && k[j] != kind) ++j;
  return j;
}

// The tiles' kinds as bytes, for walks past the first tile; false when a kind does not fit.
bool KindBytes(std::span<const TileRecord> tiles, std::vector<uint8_t>& out) {
  out.resize(tiles.size());
  unsigned outside = 0;
  for (size_t k = 0; k < tiles.size(); ++k) {
    const auto kind = static_cast<unsigned>(tiles[k].cellType);
    outside |= kind >= 255u ? 1u : 0u;
    out[k] = static_cast<uint8_t>(kind);
  }
  return outside == 0;
}

// Pairs (i, j) for i from `from` on, plainly; stops before a tile once more than `budget` pairs
// were looked at. Returns the tile it stopped before (n when done), or -1 when onHit said stop.
// The first tile walks the records; when the walk goes on, the kinds are copied out as bytes
// once and the later walks go over those (a dead board walks several tiles for nothing).
template <typename OnHit>
long PlainPairs(const BoardGrid& grid, std::span<const TileRecord> tiles, size_t from,
                size_t budget, OnHit& onHit) {
  const size_t n = tiles.size();
  const TileRecord* t = tiles.data();
  thread_local std::vector<uint8_t> kindBytes;
  const uint8_t* bytes = nullptr;
  const bool isLong = n >= 512;
  size_t visited = 0;
  for (size_t i = from; i + 1 < n; ++i) {
    if (visited > budget) return static_cast<long>(i);
    if (i > from && !bytes && n >= 64 && KindBytes(tiles, kindBytes)) bytes = kindBytes.data();
    visited += n - 1 - i;
    const int kind = t[i].cellType;
    const int ax = t[i].posX, ay = t[i].posY;
    Rays ra;
    int open = -1;  // not known yet
    for (size_t j = i + 1;; ++j) {
      j = bytes    ? NextOfKind(bytes, j, n, static_cast<uint8_t>(kind))
          : isLong ? NextOfKindLong(t, j, n, kind)
                   : NextOfKind(t, j, n, kind);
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

// [SECTION] the whole-board scan
//
// Two facts make it cheap: a tile with no ray can only pair with a neighbour, and neighbours of
// one kind show up row by row as equal bytes in a grid of kinds. So the kinds go into a byte grid
// (64 to a row, the grid's mask width), equal neighbours come out eight cells at a time as bit
// masks, and only the tiles with an empty neighbour ("open") are sorted into one bucket per kind
// and tried against each other. Pairs come out in board order; AllPairs sorts them into scan
// order, FindFirstPair keeps the least.

static_assert(std::endian::native == std::endian::little, "the byte grid is read as words");

constexpr int ROW = BoardGrid::MAX_MASK_SIZE;  // bytes per row of the kind grid
constexpr int KIND_LIMIT = 128;                // kinds 0..127: the high bit marks "no tile"
constexpr uint8_t NO_TILE = 0xFF;

#if !defined(__SSE2__)
// Word-at-a-time row masks, where there is no SSE2 (the browser build).
constexpr uint64_t HIGH_BITS = 0x8080808080808080ull;
constexpr uint64_t LOW_BITS = 0x7F7F7F7F7F7F7F7Full;
constexpr uint64_t GATHER = 0x0102040810204080ull;  // bit 8k + 7 of a word to bit k of the top byte

// One bit per byte (bit k for byte k) from the bytes' high bits.
inline uint64_t Gather(uint64_t highBits) {
  return ((highBits >> 7) * GATHER) >> 56;
}
inline uint64_t Load8(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
// Bytes of a that hold a tile whose kind equals the byte of b at the same place.
inline uint64_t SameKind(uint64_t a, uint64_t b) {
  const uint64_t v = a ^ b;
  const uint64_t zero = ~(((v & LOW_BITS) + LOW_BITS) | v) & HIGH_BITS;  // exact: no carries
  return Gather(zero & ~a);
}
#endif

// Set bits, without a call into the compiler's library (the build does not assume POPCNT).
inline size_t Count(uint64_t m) {
  m = m - ((m >> 1) & 0x5555555555555555ull);
  m = (m & 0x3333333333333333ull) + ((m >> 2) & 0x3333333333333333ull);
  m = (m + (m >> 4)) & 0x0F0F0F0F0F0F0F0Full;
  return static_cast<size_t>((m * 0x0101010101010101ull) >> 56);
}

// One row of the kind grid (bytes, NO_TILE where there is none; the row above follows ROW
// bytes on): which cells hold a tile, and which match the kind of their right and upper
// neighbour. Bytes past the width are NO_TILE, so they match nothing.
inline void RowMasks(const uint8_t* row, int width, bool hasUpper, uint64_t& right, uint64_t& up,
                     uint64_t& tilesHere) {
#if defined(__SSE2__)
  for (int c = 0; c * 16 < width; ++c) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 16 * c));
    const __m128i r = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 16 * c + 1));
    const auto tile = static_cast<uint64_t>(~_mm_movemask_epi8(a) & 0xFFFF);
    right |= (static_cast<uint64_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(a, r))) & tile) << (16 * c);
    if (hasUpper) {
      const __m128i u = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + ROW + 16 * c));
      up |= (static_cast<uint64_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(a, u))) & tile) << (16 * c);
    }
    tilesHere |= tile << (16 * c);
  }
#else
  for (int w = 0; w * 8 < width; ++w) {
    const uint64_t a = Load8(row + 8 * w);
    right |= SameKind(a, Load8(row + 8 * w + 1)) << (8 * w);
    if (hasUpper) up |= SameKind(a, Load8(row + ROW + 8 * w)) << (8 * w);
    tilesHere |= Gather(~a & HIGH_BITS) << (8 * w);
  }
#endif
}

// A tile and the cells its row and column runs cover, its own cell included (xs: x bits of its
// row, ys: y bits of its column). The loose scan keeps no more: its rays are those runs less its
// own cell, worked out again for the few pairs that reach.
struct ReachTile {
  int16_t x;
  int16_t y;
  uint16_t index;
  uint16_t kind;
  uint64_t xs;
  uint64_t ys;
};

// An open tile of the byte-grid scan, with its rays.
struct OpenTile : ReachTile {
  Rays rays;
};

// Whether two tiles of one kind connect, without the path points (two side by side always do).
// A path of at most three segments has a middle segment that is vertical at some column c, from
// (c, ay) to (c, by), or horizontal at some row: c must lie in both tiles' row reach (a run cell
// or the tile's own column) and the column clear strictly between the rows; likewise for rows.
// Reachable below answers the same from the tables, for a scan that has built them.
template <typename Tile>
bool Connects(const BoardGrid& grid, const Tile& a, const Tile& b) {
  using detail::Span;
  if (a.y != b.y) {
    const int low = std::min(a.y, b.y), high = std::max(a.y, b.y);
    const uint64_t between = Span(low + 1, high - low - 1);
    for (uint64_t columns = a.xs & b.xs; columns != 0; columns &= columns - 1)
      if ((grid.ColEmpty(std::countr_zero(columns)) & between) == between) return true;
  }
  if (a.x != b.x) {
    const int low = std::min(a.x, b.x), high = std::max(a.x, b.x);
    const uint64_t between = Span(low + 1, high - low - 1);
    for (uint64_t rows = a.ys & b.ys; rows != 0; rows &= rows - 1)
      if ((grid.RowEmpty(std::countr_zero(rows)) & between) == between) return true;
  }
  return false;
}

// The run of set bits through bit `at` of `empty` with that bit set: what a tile there sees along
// its row (or column).
inline uint64_t RunThrough(uint64_t empty, int at) {
  const uint64_t bit = 1ull << at;
  const uint64_t m = empty | bit;
  // Adding the bit carries through the set bits from `at` up and stops at the first clear one.
  const uint64_t upper = (m ^ (m + bit)) & m;
  // Below `at`, the run starts just above the highest clear bit (at 0 when there is none).
  const int from = 64 - std::countl_zero(~m & (bit - 1));
  return upper | ((bit - 1) & (~0ull << from));
}

inline ReachTile MakeReachTile(const BoardGrid& grid, int x, int y, int index, int kind) {
  return ReachTile{static_cast<int16_t>(x),         static_cast<int16_t>(y),
                   static_cast<uint16_t>(index),    static_cast<uint16_t>(kind),
                   RunThrough(grid.RowEmpty(y), x), RunThrough(grid.ColEmpty(x), y)};
}

inline Rays RaysOfTile(const ReachTile& t) {
  const uint64_t belowX = (1ull << t.x) - 1, belowY = (1ull << t.y) - 1;
  // (2 << 63) is 0 in 64 bits, so nothing lies above bit 63.
  return Rays{t.xs & ~((2ull << t.x) - 1), t.xs & belowX, t.ys & ~((2ull << t.y) - 1),
              t.ys & belowY};
}

// The tiles q in [begin, end) of `tiles` that pass the reach test with a (Connects, from the
// tables), or stand on a's own cell (in the middle of a shift two tiles can), in order, into
// `out`; returns how many. It runs without a branch, which pays when most pairs of a kind are
// asked and whether one connects is a coin toss. The tables' empty diagonal stands for the
// middle segment that two tiles on one row (or column) cannot have.
template <typename Tile>
int Reachable(const Tile a, const Tile* tiles, int begin, int end, const LineTables& lines,
              uint16_t* out) {
  const uint64_t* columns = lines.ClearColumnsFrom(a.y);
  const uint64_t* rows = lines.ClearRowsFrom(a.x);
  int found = 0;
  for (int q = begin; q < end; ++q) {
    const Tile& b = tiles[q];
    const uint64_t reach = (a.xs & b.xs & columns[b.y]) | (a.ys & b.ys & rows[b.x]);
    const bool sameCell = ((a.x ^ b.x) | (a.y ^ b.y)) == 0;
    out[found] = static_cast<uint16_t>(q);
    found += (reach != 0) | sameCell;
  }
  return found;
}

// Kept between scans (one per thread) so a warmed-up scan allocates nothing.
struct Scratch {
  // The kind grid starts one byte in (Kinds()), so the byte left of its first cell can be read;
  // then a padding row, and words read past it.
  std::array<uint8_t, 1 + ROW * ROW + ROW + 16> kinds{};
  uint8_t* Kinds() { return kinds.data() + 1; }
  std::array<uint16_t, ROW * ROW> tileAt{};  // valid where kinds holds a tile
  std::array<uint64_t, ROW> right{};         // bit x of row y: (x, y) and (x + 1, y) match
  std::array<uint64_t, ROW> up{};            // bit x of row y: (x, y) and (x, y + 1) match
  std::array<uint64_t, ROW> open{};
  std::array<uint16_t, ROW * ROW> openCells{};
  std::array<int, KIND_LIMIT + 1> start{};
  std::array<OpenTile, ROW * ROW> opens{};
  // The open tiles of a list in draw order, bucket by bucket, as parallel arrays, and each open
  // tile's place in them by cell.
  std::array<uint8_t, ROW * ROW> openX{};
  std::array<uint8_t, ROW * ROW> openY{};
  std::array<uint16_t, ROW * ROW> openIndex{};
  std::array<uint64_t, ROW * ROW> openXs{};
  std::array<uint64_t, ROW * ROW> openYs{};
  std::array<uint16_t, ROW * ROW> slotAt{};
  std::vector<PairHit> hits;
  bool hitsInOrder = false;     // hits came out in scan order (a list in draw order)
  std::vector<PairHit> sorted;  // hits in scan order (only ever grows)
  std::vector<uint32_t> count;
  LineTables lines;
  // The loose scan's buckets, and the bucket mates that pass the reach test.
  std::vector<ReachTile> bucket;
  std::vector<int> slot;
  std::array<uint16_t, ROW * ROW> reached{};
};

Scratch& TheScratch() {
  thread_local auto scratch = std::make_unique<Scratch>();
  return *scratch;
}

enum class Want { Any, First, All };

// [SECTION] a list in draw order
//
// When the list is in draw order (top row first, left to right), a tile's later pairs are its
// right neighbour (the very next tile), its later mates in its kind's bucket (open tiles, kept
// in draw order too) and its lower neighbour, whose place among the mates is known by index: so
// walking the tiles in order gives the pairs in scan order as they are found, and the first
// tile that pairs at all gives the first pair. The reach test reads the middle-segment tables
// once a scan has enough open tiles to pay for them.

// Whether two tiles of one kind connect, from their row and column reaches (Connects, on the
// parallel arrays). Tiles on one row or column are left to the per-bit loop like any other.
inline bool ConnectsAt(const BoardGrid& grid, int ax, int ay, uint64_t axs, uint64_t ays, int bx,
                       int by, uint64_t bxs, uint64_t bys) {
  using detail::Span;
  if (ay != by) {
    const int low = std::min(ay, by), high = std::max(ay, by);
    const uint64_t between = Span(low + 1, high - low - 1);
    for (uint64_t columns = axs & bxs; columns != 0; columns &= columns - 1)
      if ((grid.ColEmpty(std::countr_zero(columns)) & between) == between) return true;
  }
  if (ax != bx) {
    const int low = std::min(ax, bx), high = std::max(ax, bx);
    const uint64_t between = Span(low + 1, high - low - 1);
    for (uint64_t rows = ays & bys; rows != 0; rows &= rows - 1)
      if ((grid.RowEmpty(std::countr_zero(rows)) & between) == between) return true;
  }
  return false;
}

inline Rays RaysFrom(int x, int y, uint64_t xs, uint64_t ys) {
  // (2 << 63) is 0 in 64 bits, so nothing lies above bit 63.
  return Rays{xs & ~((2ull << x) - 1), xs & ((1ull << x) - 1), ys & ~((2ull << y) - 1),
              ys & ((1ull << y) - 1)};
}

// The tables pay when pairs * TABLE_SHARE > entries + TABLE_SETUP (instructions counted on
// full and half boards from 8 x 10 to 62 x 62).
constexpr int TABLE_SHARE = 9;
constexpr int TABLE_SETUP = 1024;

template <Want want>
void InOrder(const BoardGrid& grid, size_t from, int kindCount, Scratch& s,
             std::optional<PairHit>* best) {
  const int height = grid.Height();
  const uint8_t* kinds = s.Kinds();
  const uint16_t* tileAt = s.tileAt.data();
  int* start = s.start.data();
  std::fill_n(start, kindCount + 1, 0);
  int openCount = 0;
  for (int y = height - 1; y >= 0; --y) {
    for (uint64_t m = s.open[static_cast<size_t>(y)]; m != 0; m &= m - 1) {
      ++start[kinds[y * ROW + std::countr_zero(m)] + 1];
      ++openCount;
    }
  }
  for (int k = 1, sum = 0; k <= kindCount; ++k) start[k] = sum += start[k];
  uint8_t* ox = s.openX.data();
  uint8_t* oy = s.openY.data();
  uint16_t* oi = s.openIndex.data();
  uint64_t* oxs = s.openXs.data();
  uint64_t* oys = s.openYs.data();
  uint16_t* slotAt = s.slotAt.data();
  for (int y = height - 1; y >= 0; --y) {
    const uint64_t row = grid.RowEmpty(y);
    for (uint64_t m = s.open[static_cast<size_t>(y)]; m != 0; m &= m - 1) {
      const int x = std::countr_zero(m);
      const int cell = y * ROW + x;
      const int at = start[kinds[cell]]++;
      ox[at] = static_cast<uint8_t>(x);
      oy[at] = static_cast<uint8_t>(y);
      oi[at] = tileAt[cell];
      oxs[at] = RunThrough(row, x);
      oys[at] = RunThrough(grid.ColEmpty(x), y);
      slotAt[cell] = static_cast<uint16_t>(at);
    }
  }
  // start[kind] is now the end of that kind's bucket. The tables cost a few steps per entry
  // and a set-up, the per-bit loop a few dozen per pair.
  int pairCount = 0;
  for (int k = 0, begin = 0; k < kindCount; begin = start[k++]) {
    const int size = start[k] - begin;
    pairCount += size * (size - 1) / 2;
  }
  const int entries = grid.Width() * grid.Width() + height * height;
  const LineTables* lines =
      pairCount * TABLE_SHARE > entries + TABLE_SETUP ? &s.lines.Build(grid) : nullptr;
  const auto low = static_cast<int>(from);
  for (int y = height - 1; y >= 0; --y) {
    const uint64_t right = s.right[static_cast<size_t>(y)];
    const uint64_t down = y > 0 ? s.up[static_cast<size_t>(y - 1)] : 0;
    const uint64_t open = s.open[static_cast<size_t>(y)];
    for (uint64_t m = right | down | open; m != 0; m &= m - 1) {
      const int x = std::countr_zero(m);
      const int cell = y * ROW + x;
      const int i = tileAt[cell];
      if (i < low) continue;
      if ((right >> x) & 1) {
        const PairHit hit{i, tileAt[cell + 1], Nearby({x, y}, {x + 1, y})};
        if constexpr (want == Want::First) {
          *best = hit;  // the very next tile: nothing comes before it
          return;
        }
        s.hits.push_back(hit);
      }
      // The lower neighbour, until a mate before it has gone out.
      int below = ((down >> x) & 1) ? tileAt[cell - ROW] : INT_MAX;
      if ((open >> x) & 1) {
        const int self = slotAt[cell];
        const int end = start[kinds[cell]];
        const uint64_t axs = oxs[self], ays = oys[self];
        const Rays raysA = RaysFrom(x, y, axs, ays);
        // One mate that reaches: true when the walk over the mates is over.
        bool found = false;  // First: the pair is in *best
        auto mate = [&](int q) {
          const int bx = ox[q], by = oy[q];
          if (Adjacent(bx - x, by - y)) return false;  // neighbours come from the masks
          const PathResult r =
              CheckPathRays(grid, {x, y}, raysA, {bx, by}, RaysFrom(bx, by, oxs[q], oys[q]), lines);
          if (!r.found) return false;
          const int j = oi[q];
          if constexpr (want == Want::First) {
            if (below < j) return true;
            *best = PairHit{i, j, r};
            found = true;
            return true;
          } else {
            if (below < j) {
              s.hits.push_back(PairHit{i, below, Nearby({x, y}, {x, y - 1})});
              below = INT_MAX;
            }
            s.hits.push_back(PairHit{i, j, r});
            return false;
          }
        };
        if (lines) {
          const uint64_t* columns = lines->ClearColumnsFrom(y);
          const uint64_t* rows = lines->ClearRowsFrom(x);
          for (int q = self + 1; q < end; ++q) {
            if (((axs & oxs[q] & columns[oy[q]]) | (ays & oys[q] & rows[ox[q]])) != 0 && mate(q))
              break;
          }
        } else {
          for (int q = self + 1; q < end; ++q) {
            if (ConnectsAt(grid, x, y, axs, ays, ox[q], oy[q], oxs[q], oys[q]) && mate(q)) break;
          }
        }
        if (found) return;
      }
      if (below != INT_MAX) {
        const PairHit hit{i, below, Nearby({x, y}, {x, y - 1})};
        if constexpr (want == Want::First) {
          *best = hit;
          return;
        }
        s.hits.push_back(hit);
      }
    }
  }
}

// Pairs (i, j), i < j, with i >= from. Any: true at the first pair found. First: `best` gets the
// least pair in scan order. All: s.hits gets every pair, in no particular order. Returns nullopt
// when the tiles are not what the byte grid can hold (a kind outside 0..127, two tiles on one
// cell, a tile outside the grid): the caller walks plainly then.
template <Want want>
std::optional<bool> Collect(const BoardGrid& grid, std::span<const TileRecord> tiles, size_t from,
                            Scratch& s, std::optional<PairHit>* best = nullptr) {
  const int width = grid.Width();
  const int height = grid.Height();
  const size_t n = tiles.size();
  if (n > static_cast<size_t>(width) * static_cast<size_t>(height)) return std::nullopt;
  uint8_t* kinds = s.Kinds();
  uint16_t* tileAt = s.tileAt.data();
  std::memset(kinds, NO_TILE, static_cast<size_t>(height + 1) * ROW);  // and the row above
  // Any: in draw order (top row first, left to right) a side-by-side pair shows when its second
  // tile goes in, so the first two rows are watched for one: a live board usually stops there.
  // The byte masks below find the rest.
  const size_t watched =
      want == Want::Any ? std::min<size_t>(n, 2 * static_cast<size_t>(width) + 32) : 0;
  // The checks are gathered without a branch (a coordinate past the grid, a kind outside
  // 0..127, a negative one as a large unsigned); the cell is masked into the 64 x 64 byte grid
  // so a bad record writes nowhere outside it before the whole list is refused.
  const auto w = static_cast<unsigned>(width);
  const auto h = static_cast<unsigned>(height);
  // x + (64 - width) reaches bit 6 exactly when x >= width (x itself has high bits when it is
  // huge or negative): so an OR of both shows a coordinate outside the grid.
  const unsigned padX = 64 - w, padY = 64 - h;
  unsigned outside = 0;
  unsigned kindBits = 0;
  // Draw order: rows from the top, cells left to right, each cell once. The key flips the row
  // so that it grows along that order; key - previous - 1 goes negative when it does not.
  int disorder = 0;
  int previousKey = -1;
  for (size_t k = 0; k < watched; ++k) {
    const TileRecord& t = tiles[k];
    const auto x = static_cast<unsigned>(t.posX), y = static_cast<unsigned>(t.posY);
    const auto kind = static_cast<unsigned>(t.cellType);
    if ((x >= w) | (y >= h) | (kind >= static_cast<unsigned>(KIND_LIMIT))) return std::nullopt;
    const auto cell = static_cast<int>(y * ROW + x);  // the byte before cell 0 is there to read
    if (((x > 0) & (kinds[cell - 1] == kind)) | (kinds[cell + ROW] == kind)) return true;
    kinds[cell] = static_cast<uint8_t>(kind);
    kindBits |= kind;
  }
  auto put = [&](size_t k, unsigned cell, unsigned kind) {
    kinds[cell] = static_cast<uint8_t>(kind);
    if constexpr (want != Want::Any) tileAt[cell] = static_cast<uint16_t>(k);  // the pairs' order
  };
  auto place = [&](size_t k, unsigned cell, unsigned kind) {
    put(k, cell, kind);
    if constexpr (want != Want::Any) {
      const int key = static_cast<int>(cell ^ ((ROW - 1) * ROW));
      disorder |= key - previousKey - 1;
      previousKey = key;
    }
  };
  size_t k = watched;
#if defined(__SSE2__)
  // Four records (three words each) in three loads. Each word plus 64 times the next one gives,
  // at every record's x, y * 64 + x: its cell. The range checks are ORed up lane by lane.
  static_assert(sizeof(TileRecord) == 3 * sizeof(int32_t), "records are read as words");
  const auto px = static_cast<int>(padX), py = static_cast<int>(padY);
  const __m128i pad0 = _mm_setr_epi32(px, py, 0, px);  // lanes: x0 y0 kind0 x1
  const __m128i pad1 = _mm_setr_epi32(py, 0, px, py);  //        y1 kind1 x2 y2
  const __m128i pad2 = _mm_setr_epi32(0, px, py, 0);   //        kind2 x3 y3 kind3
  __m128i seen0 = _mm_setzero_si128(), seen1 = seen0, seen2 = seen0;
  // The draw-order check four keys at a time: each key above the one before it.
  const __m128i keep0 = _mm_setr_epi32(-1, 0, 0, -1), keep1 = _mm_setr_epi32(0, -1, 0, 0);
  const __m128i keep2 = _mm_setr_epi32(0, 0, -1, 0);
  const __m128i cellBits = _mm_set1_epi32(ROW * ROW - 1), flip = _mm_set1_epi32((ROW - 1) * ROW);
  __m128i lastKey = _mm_cvtsi32_si128(previousKey), ordered = _mm_set1_epi32(-1);
  const auto* words = reinterpret_cast<const uint8_t*>(tiles.data());
  for (; k + 4 <= n; k += 4) {
    const uint8_t* at = words + k * sizeof(TileRecord);
    const __m128i v0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i v1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16));
    const __m128i v2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 32));
    seen0 = _mm_or_si128(seen0, _mm_or_si128(v0, _mm_add_epi32(v0, pad0)));
    seen1 = _mm_or_si128(seen1, _mm_or_si128(v1, _mm_add_epi32(v1, pad1)));
    seen2 = _mm_or_si128(seen2, _mm_or_si128(v2, _mm_add_epi32(v2, pad2)));
    const __m128i next0 = _mm_or_si128(_mm_srli_si128(v0, 4), _mm_slli_si128(v1, 12));
    const __m128i next1 = _mm_or_si128(_mm_srli_si128(v1, 4), _mm_slli_si128(v2, 12));
    const __m128i next2 = _mm_srli_si128(v2, 4);
    const __m128i c0 = _mm_add_epi32(v0, _mm_slli_epi32(next0, 6));
    const __m128i c1 = _mm_add_epi32(v1, _mm_slli_epi32(next1, 6));
    const __m128i c2 = _mm_add_epi32(v2, _mm_slli_epi32(next2, 6));
    constexpr unsigned GRID = ROW * ROW - 1;
    put(k, static_cast<unsigned>(_mm_extract_epi16(c0, 0)) & GRID,
        static_cast<unsigned>(_mm_extract_epi16(v0, 4)));
    put(k + 1, static_cast<unsigned>(_mm_extract_epi16(c0, 6)) & GRID,
        static_cast<unsigned>(_mm_extract_epi16(v1, 2)));
    put(k + 2, static_cast<unsigned>(_mm_extract_epi16(c1, 4)) & GRID,
        static_cast<unsigned>(_mm_extract_epi16(v2, 0)));
    put(k + 3, static_cast<unsigned>(_mm_extract_epi16(c2, 2)) & GRID,
        static_cast<unsigned>(_mm_extract_epi16(v2, 6)));
    if constexpr (want != Want::Any) {
      // The cells sit in lane 0 and 3 of c0, 2 of c1 and 1 of c2: gathered, then put in order.
      const __m128i mixed =
          _mm_or_si128(_mm_and_si128(c0, keep0),
                       _mm_or_si128(_mm_and_si128(c1, keep2), _mm_and_si128(c2, keep1)));
      const __m128i cells = _mm_shuffle_epi32(mixed, _MM_SHUFFLE(1, 2, 3, 0));
      const __m128i keys = _mm_xor_si128(_mm_and_si128(cells, cellBits), flip);
      const __m128i before = _mm_or_si128(_mm_slli_si128(keys, 4), lastKey);
      ordered = _mm_and_si128(ordered, _mm_cmpgt_epi32(keys, before));
      lastKey = _mm_srli_si128(keys, 12);
    }
  }
  if constexpr (want != Want::Any) {
    previousKey = _mm_cvtsi128_si32(lastKey);
    if (_mm_movemask_epi8(ordered) != 0xFFFF) disorder = -1;
  }
  alignas(16) uint32_t seen[12];
  _mm_store_si128(reinterpret_cast<__m128i*>(seen), seen0);
  _mm_store_si128(reinterpret_cast<__m128i*>(seen + 4), seen1);
  _mm_store_si128(reinterpret_cast<__m128i*>(seen + 8), seen2);
  for (int lane = 0; lane < 12; ++lane) {
    if (lane % 3 == 2)
      kindBits |= seen[lane];
    else
      outside |= seen[lane];
  }
#endif
  for (; k < n; ++k) {
    const TileRecord& t = tiles[k];
    const auto x = static_cast<unsigned>(t.posX), y = static_cast<unsigned>(t.posY);
    const auto kind = static_cast<unsigned>(t.cellType);
    outside |= x | (x + padX) | y | (y + padY);
    kindBits |= kind;
    place(k, (y * ROW + x) & (ROW * ROW - 1), kind);
  }
  outside >>= 6;
  if (outside != 0 || kindBits >= static_cast<unsigned>(KIND_LIMIT)) return std::nullopt;
  // Every kind is below the next power of two above them all (their OR): the buckets' count.
  const int maxKind = static_cast<int>(kindBits);
  // Equal neighbours, sixteen cells at a time (eight without SSE2); and the open tiles (a tile
  // with an empty neighbour).
  const uint64_t rowBits = width >= 64 ? ~0ull : (1ull << width) - 1;
  uint64_t anyNear = 0;
  size_t placed = 0;  // tiles in the byte grid
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = kinds + y * ROW;
    uint64_t right = 0, up = 0, tilesHere = 0;
    RowMasks(row, width, y + 1 < height, right, up, tilesHere);
    placed += Count(tilesHere);
    right &= rowBits >> 1;  // the last cell has no right neighbour in the row
    s.right[static_cast<size_t>(y)] = right;
    s.up[static_cast<size_t>(y)] = up;
    anyNear |= right | up;
    const uint64_t empty = grid.RowEmpty(y);
    uint64_t near = (empty << 1) | (empty >> 1);
    if (y > 0) near |= grid.RowEmpty(y - 1);
    if (y + 1 < height) near |= grid.RowEmpty(y + 1);
    s.open[static_cast<size_t>(y)] = near & tilesHere & rowBits;
  }
  // Two tiles on one cell (a shift in progress can do that) leave fewer in the grid than in the
  // list.
  if (placed != n) return std::nullopt;
  if constexpr (want == Want::Any) {
    if (anyNear != 0) return true;  // from is 0 here
  } else {
    s.hitsInOrder = disorder >= 0;
    if (disorder >= 0) {
      InOrder<want>(grid, from, maxKind + 1, s, best);
      return true;
    }
  }

  uint32_t bestKey = UINT32_MAX;
  auto keyOf = [](int first, int second) {
    return (static_cast<uint32_t>(first) << 16) | static_cast<uint32_t>(second);
  };
  const auto low = static_cast<int>(from);
  if constexpr (want != Want::Any) {
    // Neighbour pairs: the path points are the two tiles' own cells.
    for (int y = 0; y < height; ++y) {
      for (int pass = 0; pass < 2; ++pass) {
        uint64_t m = pass == 0 ? s.right[static_cast<size_t>(y)] : s.up[static_cast<size_t>(y)];
        const int dx = pass == 0 ? 1 : 0;
        for (; m != 0; m &= m - 1) {
          const int x = std::countr_zero(m);
          const int cell = y * ROW + x;
          const int i = tileAt[cell];
          const int j = tileAt[cell + (pass == 0 ? 1 : ROW)];
          const CellPos here{x, y};
          const CellPos there{x + dx, y + 1 - dx};
          const bool inOrder = i < j;
          const int first = inOrder ? i : j;
          const int second = inOrder ? j : i;
          if (first < low) continue;
          const PathResult path = inOrder ? Nearby(here, there) : Nearby(there, here);
          if constexpr (want == Want::All) {
            s.hits.push_back(PairHit{first, second, path});
          } else {
            if (keyOf(first, second) >= bestKey) continue;
            bestKey = keyOf(first, second);
            *best = PairHit{first, second, path};
          }
        }
      }
    }
  }

  // Open tiles into one bucket per kind (board order within a kind), then each bucket's pairs
  // through the rule. The middle-segment tables pay off only when many pairs will be tried.
  uint16_t* openCells = s.openCells.data();
  int* start = s.start.data();
  const int kindCount = maxKind + 1;
  std::fill_n(start, kindCount + 1, 0);
  int openCount = 0;
  for (int y = 0; y < height; ++y) {
    for (uint64_t m = s.open[static_cast<size_t>(y)]; m != 0; m &= m - 1) {
      const int cell = y * ROW + std::countr_zero(m);
      openCells[openCount++] = static_cast<uint16_t>(cell);
      ++start[kinds[cell] + 1];
    }
  }
  if (openCount < 2) return false;
  for (int k = 1, sum = 0; k <= kindCount; ++k) start[k] = sum += start[k];
  OpenTile* opens = s.opens.data();
  for (int q = 0; q < openCount; ++q) {
    const int cell = openCells[q];
    const int x = cell & (ROW - 1);
    const int y = cell / ROW;
    const int kind = kinds[cell];
    const Rays rays = RaysOf(grid, x, y);
    opens[start[kind]++] =
        OpenTile{{static_cast<int16_t>(x), static_cast<int16_t>(y),
                  want == Want::Any ? uint16_t{0} : tileAt[cell], static_cast<uint16_t>(kind),
                  rays.right | rays.left | (1ull << x), rays.up | rays.down | (1ull << y)},
                 rays};
  }
  // start[kind] is now the end of that kind's bucket; buckets follow each other from 0. The
  // middle-segment tables pay off only when many pairs will be tried.
  const LineTables* lines =
      openCount > 48 && openCount * 4 > width * height ? &s.lines.Build(grid) : nullptr;
  // Each open tile against its later bucket mates. With the tables, the mates that reach are
  // gathered first without a branch (Reachable); without, each is asked in turn.
  auto pairs = [&](auto withTables) -> bool {
    uint16_t* reached = s.reached.data();
    for (int p = 0; p + 1 < openCount; ++p) {
      const OpenTile& u = opens[p];
      const int end = start[u.kind];
      const int count = withTables ? Reachable(u, opens, p + 1, end, *lines, reached) : end;
      for (int c = withTables ? 0 : p + 1; c < count; ++c) {
        const OpenTile& v = opens[withTables ? reached[c] : c];
        if (!withTables && !Connects(grid, u, v)) continue;
        if (Adjacent(v.x - u.x, v.y - u.y)) continue;  // a neighbour pair, found above
        const bool inOrder = u.index < v.index;
        const OpenTile& a = inOrder ? u : v;
        const OpenTile& b = inOrder ? v : u;
        if (a.index < low) continue;
        if constexpr (want == Want::Any) {
          return true;
        } else if constexpr (want == Want::First) {
          if (keyOf(a.index, b.index) >= bestKey) continue;
        }
        const PathResult r = CheckPathRays(grid, {a.x, a.y}, a.rays, {b.x, b.y}, b.rays, lines);
        if (!r.found) continue;
        if constexpr (want == Want::All) {
          s.hits.push_back(PairHit{a.index, b.index, r});
        } else {
          bestKey = keyOf(a.index, b.index);
          *best = PairHit{a.index, b.index, r};
        }
      }
    }
    return false;
  };
  return lines ? pairs(std::true_type{}) : pairs(std::false_type{});
}

// s.hits into scan order (by first, then second): a counting sort on the first tile, then an
// insertion pass that only moves hits within a first tile's few.
// The sorting goes on in the scratch buffer, so the list handed back is allocated once, at its
// size, and filled by one copy.
void SortHits(Scratch& s, size_t n, std::vector<PairHit>& out) {
  std::vector<uint32_t>& start = s.count;
  start.assign(n + 1, 0);
  for (const PairHit& h : s.hits) ++start[static_cast<size_t>(h.first) + 1];
  uint32_t sum = 0;
  for (size_t k = 1; k <= n; ++k) start[k] = sum += start[k];
  const size_t m = s.hits.size();
  if (s.sorted.size() < m) s.sorted.resize(m);
  PairHit* sorted = s.sorted.data();
  for (const PairHit& h : s.hits) sorted[start[static_cast<size_t>(h.first)]++] = h;
  for (size_t k = 1; k < m; ++k) {
    if (sorted[k - 1].first != sorted[k].first || sorted[k - 1].second < sorted[k].second) continue;
    const PairHit h = sorted[k];
    size_t p = k;
    while (p > 0 && sorted[p - 1].first == h.first && sorted[p - 1].second > h.second) {
      sorted[p] = sorted[p - 1];
      --p;
    }
    sorted[p] = h;
  }
  out.assign(sorted, sorted + m);
}

// [SECTION] the loose scan
//
// On a loose board (at most half the cells hold a tile, up to about a thousand tiles) nearly every
// tile is open, so the byte grid would cost more than it saves: every tile goes into its kind's
// bucket in list order, and walking each tile's later bucket mates gives the pairs in scan order
// as they are found. Only about one pair of a kind in five connects on a half-full board, so the
// mates pass the reach test before the rule; on a board at most a quarter full most connect, and
// a small scan there asks the rule alone. False when a kind is outside 0..127 (the caller walks
// plainly).

// At most half the cells inside the ring hold a tile.
bool IsHalfEmpty(const BoardGrid& grid, size_t tiles) {
  const int inside = std::max(0, grid.Width() - 2) * std::max(0, grid.Height() - 2);
  return tiles * 2 <= static_cast<size_t>(inside);
}

bool IsLoose(const BoardGrid& grid, size_t tiles) {
  // Up to about a thousand tiles the loose scan (with its tables past 64 tiles) is the quicker
  // (a sparse 62 x 62 of 576 tiles in a third of the byte grid's time); a half-full 62 x 62, near
  // two thousand tiles, does better in the byte grid.
  return IsHalfEmpty(grid, tiles) && tiles <= 1024;
}

template <typename OnHit>
bool LooseScan(const BoardGrid& grid, std::span<const TileRecord> tiles, size_t from, Scratch& s,
               OnHit& onHit) {
  const size_t n = tiles.size();
  std::array<int, KIND_LIMIT + 1> start{};
  int maxKind = 0;
  for (size_t k = from; k < n; ++k) {
    const int kind = tiles[k].cellType;
    if (static_cast<unsigned>(kind) >= static_cast<unsigned>(KIND_LIMIT)) return false;
    ++start[static_cast<size_t>(kind) + 1];
    maxKind = std::max(maxKind, kind);
  }
  for (int k = 1, sum = 0; k <= maxKind + 1; ++k) start[k] = sum += start[k];
  if (s.slot.size() < n) {
    s.bucket.resize(n);
    s.slot.resize(n);
  }
  // A tile with no empty neighbour gets no rays, and Connects then finds only its neighbours.
  for (size_t k = from; k < n; ++k) {
    const TileRecord t = tiles[k];
    const int at = start[static_cast<size_t>(t.cellType)]++;
    s.bucket[static_cast<size_t>(at)] =
        MakeReachTile(grid, t.posX, t.posY, static_cast<int>(k), t.cellType);
    s.slot[k] = at;
  }
  // start[kind] is now the end of that kind's bucket.
  const LineTables* lines = n - from > 64 ? &s.lines.Build(grid) : nullptr;
  const ReachTile* bucket = s.bucket.data();
  // A tile with an empty neighbour sees more than its own cell.
  auto open = [](const ReachTile& t) {
    return (t.xs & (t.xs - 1)) != 0 || (t.ys & (t.ys - 1)) != 0;
  };
  // One bucket mate: false to stop.
  auto pair = [&](const ReachTile& a, const ReachTile& b) {
    if (Adjacent(b.x - a.x, b.y - a.y))
      return onHit(PairHit{a.index, b.index, Nearby({a.x, a.y}, {b.x, b.y})});
    if (!open(a) || !open(b)) return true;
    const PathResult r =
        CheckPathRays(grid, {a.x, a.y}, RaysOfTile(a), {b.x, b.y}, RaysOfTile(b), lines);
    return !r.found || onHit(PairHit{a.index, b.index, r});
  };
  // With the tables, the mates that reach are gathered first. A small scan asks the reach test
  // pair by pair, or on a board at most a quarter full, where most pairs connect, goes straight
  // to the rule.
  const int inside = std::max(0, grid.Width() - 2) * std::max(0, grid.Height() - 2);
  const bool test = (n - from) * 4 > static_cast<size_t>(inside);
  uint16_t* reached = s.reached.data();
  for (size_t i = from; i + 1 < n; ++i) {
    const int self = s.slot[i];
    const ReachTile& a = bucket[self];
    const int end = start[static_cast<size_t>(a.kind)];
    if (lines) {
      const int count = Reachable(a, bucket, self + 1, end, *lines, reached);
      for (int c = 0; c < count; ++c)
        if (!pair(a, bucket[reached[c]])) return true;
    } else {
      for (int q = self + 1; q < end; ++q) {
        const ReachTile& b = bucket[q];
        if (test && (a.x != b.x || a.y != b.y) && !Connects(grid, a, b)) continue;
        if (!pair(a, b)) return true;
      }
    }
  }
  return true;
}

}  // namespace

std::optional<PairHit> FindFirstPair(const BoardGrid& grid, std::span<const TileRecord> tiles) {
  if (!grid.HasMasks()) return FindFirstPairReference(grid, tiles);
  std::optional<PairHit> first;
  auto stop = [&](const PairHit& hit) {
    first = hit;
    return false;
  };
  const size_t n = tiles.size();
  if (n < 2) return first;
  Scratch& s = TheScratch();
  const bool loose = IsLoose(grid, n);
  // A packed board may be dead: the whole-board check tells at the price of one pass, and a
  // dead board needs no more. On a live one it mostly stops within the first rows, at a
  // neighbour pair, for less than the first tile's walk would cost. On loose boards pairs are
  // many and the walks below find one soon.
  if (!loose) {
    const std::optional<bool> any = Collect<Want::Any>(grid, tiles, 0, s);
    if (any && !*any) return first;
  }
  // The first tile plainly: on most live boards it has the pair.
  long stopped = PlainPairs(grid, tiles, 0, 0, stop);
  if (stopped < 0 || static_cast<size_t>(stopped) + 1 >= n) return first;
  // About four pairs per tile in all plainly: live boards rarely get further.
  stopped = PlainPairs(grid, tiles, static_cast<size_t>(stopped), 3 * n + 128, stop);
  if (stopped < 0 || static_cast<size_t>(stopped) + 1 >= n) return first;
  const auto from = static_cast<size_t>(stopped);
  const bool done = loose ? LooseScan(grid, tiles, from, s, stop)
                          : Collect<Want::First>(grid, tiles, from, s, &first).has_value();
  if (!done) PlainPairs(grid, tiles, from, SIZE_MAX, stop);
  return first;
}

bool AnyPair(const BoardGrid& grid, std::span<const TileRecord> tiles) {
  if (tiles.size() < 2) return false;
  if (!grid.HasMasks()) return FindFirstPairReference(grid, tiles).has_value();
  // On a board at least half empty, the first tile against the rest, plainly: on a live one
  // that is often enough. A fuller board's pairs are mostly side by side, which Collect watches
  // for as it fills its grid.
  if (IsHalfEmpty(grid, tiles.size())) {
    bool found = false;
    auto stop = [&](const PairHit&) {
      found = true;
      return false;
    };
    if (PlainPairs(grid, tiles, 0, 0, stop) < 0 || found) return true;
  }
  if (const auto any = Collect<Want::Any>(grid, tiles, 0, TheScratch())) return *any;
  return FindFirstPair(grid, tiles).has_value();
}

std::optional<PairHit> FindFirstPairIndexed(const BoardGrid& grid,
                                            std::span<const TileRecord> tiles) {
  if (!grid.HasMasks()) return FindFirstPairReference(grid, tiles);
  std::optional<PairHit> first;
  auto stop = [&](const PairHit& hit) {
    first = hit;
    return false;
  };
  if (tiles.size() < 2) return first;
  Scratch& s = TheScratch();
  const bool done = IsLoose(grid, tiles.size())
                        ? LooseScan(grid, tiles, 0, s, stop)
                        : Collect<Want::First>(grid, tiles, 0, s, &first).has_value();
  if (!done) PlainPairs(grid, tiles, 0, SIZE_MAX, stop);
  return first;
}

std::vector<PairHit> AllPairs(const BoardGrid& grid, std::span<const TileRecord> tiles) {
  if (!grid.HasMasks()) return AllPairsReference(grid, tiles);
  std::vector<PairHit> hits;
  auto keep = [&](const PairHit& hit) {
    hits.push_back(hit);
    return true;
  };
  // Very small boards are quicker to walk than to index.
  if (tiles.size() <= 16) {
    PlainPairs(grid, tiles, 0, SIZE_MAX, keep);
    return hits;
  }
  Scratch& s = TheScratch();
  // The loose scan wins only on sparse boards: at half full the byte grid's neighbour masks and
  // draw-order walk are the quicker (a half 30 x 30 in three quarters of the time).
  const int inside = std::max(0, grid.Width() - 2) * std::max(0, grid.Height() - 2);
  if (IsLoose(grid, tiles.size()) && tiles.size() * 4 <= static_cast<size_t>(inside)) {
    hits.reserve(tiles.size());
    if (!LooseScan(grid, tiles, 0, s, keep)) PlainPairs(grid, tiles, 0, SIZE_MAX, keep);
    return hits;
  }
  s.hits.clear();
  if (!Collect<Want::All>(grid, tiles, 0, s)) {
    PlainPairs(grid, tiles, 0, SIZE_MAX, keep);
    return hits;
  }
  if (s.hitsInOrder) {
    hits.assign(s.hits.begin(), s.hits.end());
  } else {
    SortHits(s, tiles.size(), hits);
  }
  return hits;
}

}  // namespace board
