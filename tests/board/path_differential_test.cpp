// The fast connection rule against the reference, on many random boards: every connectable
// pair of the scan, in scan order, with the same two path points, and the same first pair.
// Boards cover 2x2 to 16x12, densities from 5 % to full, holes, few kinds (many pairs), mirrored
// rows and columns (distance ties), kinds on both sides of 127/128, tiles on the ring, unsorted
// tile lists, and the grid lagging behind the tiles the way it does in the middle of a shift (a
// tile on a cell the grid calls empty, a kind in the grid with no tile, two tiles on one cell).
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>

#include "board/PairScan.h"
#include "board/PathRule.h"
#include "core/BoardLimits.h"

namespace {

using board::TileRecord;

struct RandomBoard {
  BoardGrid grid;
  std::vector<TileRecord> tiles;
};

// `large`: a board up to the largest accepted size (62 x 62, half the time at that width or
// height), sparse enough for the reference to answer every pair in reasonable time.
RandomBoard MakeBoard(std::mt19937& rng, bool large = false) {
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
  const int side = board::MAX_BOARD_SIDE;
  const int w = large ? (chance(0.5) ? side : pick(17, side)) : pick(2, 16);
  const int h = large ? (chance(0.5) ? side : pick(13, side)) : pick(2, 12);
  static const double densities[] = {0.05, 0.15, 0.3, 0.5, 0.7, 0.85, 0.95, 1.0};
  const double density = densities[pick(0, large ? 2 : 7)];
  const double holeRate = chance(0.3) ? 0.15 : 0.0;
  const int kinds = chance(0.8) ? pick(1, 4) : pick(5, 16);
  // Now and then kinds around 127/128, where the scan's byte grid of kinds ends and the plain
  // walk takes over, or around 254/255, where the plain walk's kinds as bytes end.
  const int base = chance(0.05) ? (chance(0.5) ? 124 : 252) : 0;
  // kinds[x][y] of the playable area, -1 empty
  std::vector<int> cells(static_cast<size_t>(w * h), -1);
  auto at = [&](int x, int y) -> int& { return cells[static_cast<size_t>((y - 1) * w + x - 1)]; };
  for (int y = 1; y <= h; ++y) {
    for (int x = 1; x <= w; ++x) {
      if (chance(holeRate)) continue;
      if (chance(density)) at(x, y) = base + pick(0, kinds - 1);
    }
  }
  if (chance(0.3)) {  // mirrored rows: row y copies row h + 1 - y
    for (int y = 1; y <= h / 2; ++y)
      for (int x = 1; x <= w; ++x) at(x, h + 1 - y) = at(x, y);
  }
  if (chance(0.3)) {  // mirrored columns
    for (int y = 1; y <= h; ++y)
      for (int x = 1; x <= w / 2; ++x) at(w + 1 - x, y) = at(x, y);
  }
  RandomBoard board;
  board.grid = BoardGrid(w + 2, h + 2);
  for (int y = h; y >= 1; --y) {
    for (int x = 1; x <= w; ++x) {
      if (at(x, y) < 0) continue;
      board.grid.SetType(x, y, at(x, y));
      board.tiles.push_back(TileRecord{x, y, at(x, y)});
    }
  }
  if (chance(0.1)) {  // a few tiles shifted onto the ring
    const int count = pick(1, 3);
    for (int k = 0; k < count; ++k) {
      const bool vertical = chance(0.5);
      const int x = vertical ? (chance(0.5) ? 0 : w + 1) : pick(0, w + 1);
      const int y = vertical ? pick(0, h + 1) : (chance(0.5) ? 0 : h + 1);
      const int kind = base + pick(0, kinds - 1);
      board.grid.SetType(x, y, kind);
      board.tiles.push_back(TileRecord{x, y, kind});
    }
  }
  if (chance(0.2) && !board.tiles.empty()) {  // the grid lags behind the tiles
    const int count = pick(1, 3);
    for (int k = 0; k < count; ++k) {
      const TileRecord& t = board.tiles[static_cast<size_t>(pick(0, int(board.tiles.size()) - 1))];
      board.grid.SetType(t.posX, t.posY, -1);
    }
    for (int k = 0; k < count; ++k)
      board.grid.SetType(pick(1, w), pick(1, h), base + pick(0, kinds - 1));
    if (chance(0.5)) {
      TileRecord copy = board.tiles[static_cast<size_t>(pick(0, int(board.tiles.size()) - 1))];
      board.tiles.push_back(copy);
    }
  }
  if (chance(0.15)) std::shuffle(board.tiles.begin(), board.tiles.end(), rng);
  return board;
}

std::string Describe(const RandomBoard& b) {
  std::string s = std::to_string(b.grid.Width()) + "x" + std::to_string(b.grid.Height()) + "\n";
  for (int y = b.grid.Height() - 1; y >= 0; --y) {
    for (int x = 0; x < b.grid.Width(); ++x)
      s += b.grid.IsEmpty(x, y) ? " ." : " " + std::to_string(b.grid.Type(x, y));
    s += "\n";
  }
  s += "tiles:";
  for (const auto& t : b.tiles)
    s += " (" + std::to_string(t.posX) + "," + std::to_string(t.posY) + ":" +
         std::to_string(t.cellType) + ")";
  return s;
}

std::string Describe(const board::PairHit& h) {
  return std::to_string(h.first) + "-" + std::to_string(h.second) + " c1 " +
         std::to_string(h.path.c1.posX) + "," + std::to_string(h.path.c1.posY) + " c2 " +
         std::to_string(h.path.c2.posX) + "," + std::to_string(h.path.c2.posY) +
         (h.path.nearby ? " nearby" : "");
}

constexpr int SHARDS = 10;
constexpr int BOARDS_PER_SHARD = 10000;  // 100,000 boards in all

class PathDifferential : public testing::TestWithParam<int> {};

TEST_P(PathDifferential, FastScanMatchesReferencePairByPair) {
  std::mt19937 rng(0x7a17u + static_cast<unsigned>(GetParam()) * 7919u);
  int boardsWithPairs = 0;
  for (int n = 0; n < BOARDS_PER_SHARD; ++n) {
    // One board in 500 is a large one (20 in all).
    const RandomBoard b = MakeBoard(rng, n % 500 == 499);
    const auto expected = board::AllPairsReference(b.grid, b.tiles);
    const auto actual = board::AllPairs(b.grid, b.tiles);
    const size_t common = std::min(expected.size(), actual.size());
    for (size_t k = 0; k < common; ++k) {
      ASSERT_EQ(expected[k], actual[k]) << "pair " << k << ": reference " << Describe(expected[k])
                                        << ", fast " << Describe(actual[k]) << "\n"
                                        << Describe(b);
    }
    ASSERT_EQ(expected.size(), actual.size()) << Describe(b);
    ASSERT_EQ(board::AnyPair(b.grid, b.tiles), !expected.empty()) << Describe(b);
    const auto first = board::FindFirstPair(b.grid, b.tiles);
    ASSERT_EQ(first.has_value(), !expected.empty()) << Describe(b);
    if (first) {
      ASSERT_EQ(*first, expected.front()) << Describe(b);
      ++boardsWithPairs;
    }
    const auto indexed = board::FindFirstPairIndexed(b.grid, b.tiles);
    ASSERT_EQ(indexed.has_value(), !expected.empty()) << Describe(b);
    if (indexed) {
      ASSERT_EQ(*indexed, expected.front()) << Describe(b);
    }
    // The single-pair rule too, on a few pairs of any kinds (the scan only asks same kinds).
    for (int k = 0; k < 4 && b.tiles.size() >= 2; ++k) {
      const auto& t1 = b.tiles[rng() % b.tiles.size()];
      const auto& t2 = b.tiles[rng() % b.tiles.size()];
      ASSERT_EQ(board::CheckPathReference(b.grid, t1, t2),
                board::CheckPathFast(b.grid, {t1.posX, t1.posY}, t1.cellType, {t2.posX, t2.posY},
                                     t2.cellType))
          << Describe(b);
    }
  }
  // The boards must actually exercise the rule.
  EXPECT_GT(boardsWithPairs, BOARDS_PER_SHARD / 2);
}

INSTANTIATE_TEST_SUITE_P(Shards, PathDifferential, testing::Range(0, SHARDS));

}  // namespace

namespace {

// A list in draw order gives its pairs in scan order without a sort; a list one swap away from
// it must not be taken for one. Every neighbouring swap of a packed board of few kinds (many
// pairs of every sort), at every place in the list, against the reference.
TEST(PathDifferentialOrder, AListOneSwapFromDrawOrderIsScannedAsItStands) {
  std::mt19937 rng(0x5eedu);
  for (const auto& [w, h] : {std::pair{9, 7}, std::pair{30, 4}}) {
    RandomBoard b;
    b.grid = BoardGrid(w + 2, h + 2);
    for (int y = h; y >= 1; --y) {
      for (int x = 1; x <= w; ++x) {
        if (rng() % 8 == 0) continue;  // a few holes, so inner tiles open too
        const int kind = static_cast<int>(rng() % 3);
        b.grid.SetType(x, y, kind);
        b.tiles.push_back(TileRecord{x, y, kind});
      }
    }
    ASSERT_EQ(board::AllPairs(b.grid, b.tiles), board::AllPairsReference(b.grid, b.tiles));
    for (size_t k = 0; k + 1 < b.tiles.size(); ++k) {
      std::swap(b.tiles[k], b.tiles[k + 1]);
      ASSERT_EQ(board::AllPairs(b.grid, b.tiles), board::AllPairsReference(b.grid, b.tiles))
          << "swapped " << k << "\n"
          << Describe(b);
      ASSERT_EQ(board::FindFirstPairIndexed(b.grid, b.tiles),
                board::FindFirstPairReference(b.grid, b.tiles))
          << "swapped " << k;
      std::swap(b.tiles[k], b.tiles[k + 1]);
    }
  }
}

}  // namespace
