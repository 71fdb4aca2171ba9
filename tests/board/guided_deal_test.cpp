// The guided first level's fixed deal, by the connection rule alone: a pair to start with,
// another that only meets over the ring (its path turns twice), and in whatever order the
// player takes the pairs, the board never runs out of a pair before it is cleared, so the game
// never shuffles (nor takes a shuffle booster from) a beginner's first board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "board/BoardGrid.h"
#include "board/PairScan.h"
#include "levels/GuidedLevel.h"

namespace {

using Tiles = std::vector<board::TileRecord>;

BoardGrid GridOf(const Tiles& tiles) {
  BoardGrid grid(guided::WIDTH + 2, guided::HEIGHT + 2);
  for (const board::TileRecord& t : tiles) grid.SetType(t.posX, t.posY, t.cellType);
  return grid;
}

// The pairs that connect now, as index pairs.
std::vector<std::pair<size_t, size_t>> Connecting(const Tiles& tiles) {
  const BoardGrid grid = GridOf(tiles);
  std::vector<std::pair<size_t, size_t>> out;
  for (size_t i = 0; i < tiles.size(); ++i)
    for (size_t j = i + 1; j < tiles.size(); ++j)
      if (tiles[i].cellType == tiles[j].cellType &&
          board::CheckPathReference(grid, tiles[i], tiles[j]).found)
        out.emplace_back(i, j);
  return out;
}

Tiles Dealt() {
  Tiles tiles;
  for (int y = 1; y <= guided::HEIGHT; ++y)
    for (int x = 1; x <= guided::WIDTH; ++x)
      tiles.push_back({x, y, guided::DEAL[(y - 1) * guided::WIDTH + (x - 1)]});
  return tiles;
}

TEST(GuidedDeal, HoldsThePairsOfTheDesign) {
  const LevelInfoData design = guided::Design(0);
  ASSERT_EQ(design.deal.size(), static_cast<size_t>(guided::WIDTH * guided::HEIGHT));
  for (int kind : guided::KINDS)
    EXPECT_EQ(std::count(design.deal.begin(), design.deal.end(), kind), 2) << kind;
}

TEST(GuidedDeal, StartsWithATwinBesideItsTwinAndAPairThatMeetsOverTheRing) {
  const Tiles tiles = Dealt();
  const auto pairs = Connecting(tiles);
  bool side = false, overRing = false;
  for (auto [i, j] : pairs) {
    const board::TileRecord& a = tiles[i];
    const board::TileRecord& b = tiles[j];
    const int apart = std::abs(a.posX - b.posX) + std::abs(a.posY - b.posY);
    side = side || apart == 1;
    // On one row with a tile between: only a path out to the ring and back joins them.
    overRing = overRing || (a.posY == b.posY && apart > 1);
  }
  EXPECT_TRUE(side);
  EXPECT_TRUE(overRing);
}

TEST(GuidedDeal, NoOrderOfPlayLeavesTheBoardWithoutAPair) {
  int ends = 0;
  std::function<void(const Tiles&)> play = [&](const Tiles& tiles) {
    if (tiles.empty()) {
      ++ends;
      return;
    }
    const auto pairs = Connecting(tiles);
    ASSERT_FALSE(pairs.empty()) << tiles.size() << " tiles left and no pair";
    for (auto [i, j] : pairs) {
      Tiles rest;
      for (size_t k = 0; k < tiles.size(); ++k)
        if (k != i && k != j) rest.push_back(tiles[k]);
      play(rest);
    }
  };
  play(Dealt());
  EXPECT_GT(ends, 1);  // more than one way through
}

}  // namespace
