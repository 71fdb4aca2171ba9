// Generation pieces: cell size, placing order, the kind lists and the count table's order.
#include "board/Layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "board/CountTable.h"
#include "engine/core/Random.h"

namespace {

TEST(Layout, CellSizeKeepsTheTileRatio) {
  struct Case {
    engine::Vec2 rect;
    int W, H;
    float cellWidth, cellHeight;
  };
  const Case cases[] = {
      {{800, 1000}, 8, 10, 82, 100},  // h limits: 100 * 0.825 < 100
      {{400, 1000}, 8, 10, 50, 60},   // w limits: 60.6 -> 60
      {{0, 0}, 4, 4, 0, 0},
  };
  for (const Case& c : cases) {
    const board::CellSize size = board::ComputeCellSize(c.rect, c.W, c.H);
    EXPECT_EQ(size.cellWidth, c.cellWidth);
    EXPECT_EQ(size.cellHeight, c.cellHeight);
  }
}

TEST(Layout, CellCentreMatchesTheRecordsFormula) {
  const engine::Vec2 p = board::CellCenter({82, 100}, 8, 10, 0, 0);
  EXPECT_FLOAT_EQ(p.x, 82 * (0 - 4 + 0.5f));
  EXPECT_FLOAT_EQ(p.y, 100 * (0 - 5 + 0.5f));
  const engine::Vec2 odd = board::CellCenter({10, 10}, 3, 3, 2, 2);  // W/2 in floats
  EXPECT_FLOAT_EQ(odd.x, 10 * (2 - 1.5f + 0.5f));
}

// A board turns only in an area wider than tall, and only when its tiles come out bigger.
TEST(Layout, ABoardTurnsToLieAlongAWideAreaWhenThatGivesBiggerTiles) {
  struct Case {
    engine::Vec2 area;
    int W, H;
    bool turned;
  };
  const Case cases[] = {
      {{1040, 1270}, 6, 12, false},  // upright area
      {{1040, 1270}, 12, 4, false},  // a squat board in an upright area stays upright too
      {{2995, 1840}, 6, 12, true},   // a phone held sideways
      {{2995, 1840}, 4, 5, true},
      {{2000, 1000}, 8, 4, false},  // a wide board: turned, 9 cells down would be smaller
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.W) + "x" + std::to_string(c.H));
    const board::BoardFit fit = board::FitBoard(c.area, c.W, c.H);
    EXPECT_EQ(fit.turned, c.turned);
    // The ring's half cells included, the cells fill no more than the area.
    const board::CellSize cell = board::CellSizeFor(fit.grid, c.W, c.H, fit.turned);
    const int across = fit.turned ? c.H : c.W, down = fit.turned ? c.W : c.H;
    EXPECT_LE(cell.cellWidth * static_cast<float>(across + 1), c.area.x + 0.5f);
    EXPECT_LE(cell.cellHeight * static_cast<float>(down + 1), c.area.y + 0.5f);
  }
}

// Turned a quarter clockwise: the board's top row at the screen's right, its first column at
// the top; a key step on screen is the matching step on the board.
TEST(Layout, ATurnedBoardsCellsAndStepsFollowTheQuarterTurn) {
  const board::CellSize cell{100, 100};
  const engine::Vec2 topRight = board::CellCenter(cell, 4, 6, 4, 6, true);
  const engine::Vec2 bottomLeft = board::CellCenter(cell, 4, 6, 1, 1, true);
  EXPECT_GT(topRight.x, bottomLeft.x);  // the top row at the right
  EXPECT_LT(topRight.y, bottomLeft.y);  // the last column at the bottom
  EXPECT_FLOAT_EQ(topRight.x - bottomLeft.x, 500);
  EXPECT_FLOAT_EQ(bottomLeft.y - topRight.y, 300);
  for (auto [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
    const CellPos step = board::ScreenStepOnBoard(dx, dy, true);
    const CellPos from{2, 3};
    const CellPos to{from.posX + step.posX, from.posY + step.posY};
    const CellPos a = board::CellOnScreen(from.posX, from.posY, true);
    const CellPos b = board::CellOnScreen(to.posX, to.posY, true);
    EXPECT_EQ(b.posX - a.posX, dx);
    EXPECT_EQ(b.posY - a.posY, dy);
    const engine::Vec2 pa = board::CellCenter(cell, 4, 6, from.posX, from.posY, true);
    const engine::Vec2 pb = board::CellCenter(cell, 4, 6, to.posX, to.posY, true);
    EXPECT_FLOAT_EQ(pb.x - pa.x, 100.f * static_cast<float>(dx));
    EXPECT_FLOAT_EQ(pb.y - pa.y, 100.f * static_cast<float>(dy));
  }
}

TEST(Layout, PlacesBottomRowFirstRightToLeftSkippingHoles) {
  MoveMatrix m(3, 2, MoveMode::Idle);
  m(1, 0) = MoveMode::Empty;  // cell (2, 1)
  const auto order = board::PlacementOrder(m, 3, 2);
  const std::vector<CellPos> expected{{3, 1}, {1, 1}, {3, 2}, {2, 2}, {1, 2}};
  EXPECT_EQ(order, expected);
  EXPECT_EQ(board::CountEmptyCell(m, 3, 2), 1);
  EXPECT_EQ(board::CountEmptyCell(m, 4, 2), 3);  // cells the matrix lacks are holes
}

TEST(Layout, DesignListRepeatsEachTileItsNumber) {
  LevelInfoData info;
  info._listTileData = {{3, 2}, {7, 4}};
  EXPECT_EQ(board::DesignKindList(info), (std::vector<int>{3, 3, 7, 7, 7, 7}));
}

std::map<int, int> Histogram(const std::vector<int>& kinds) {
  std::map<int, int> h;
  for (int k : kinds) ++h[k];
  return h;
}

TEST(Layout, FallbackGivesPairsOfTheFirstKinds) {
  engine::Random::Seed(7);
  for (int round = 0; round < 50; ++round) {
    const auto kinds = board::FallbackKindList(20, 27);  // half 10 < 27: K is 8 or 9
    ASSERT_EQ(kinds.size(), 20u);
    for (auto [kind, n] : Histogram(kinds)) {
      EXPECT_GE(kind, 1);
      EXPECT_LE(kind, 9);
      EXPECT_EQ(n % 2, 0);
    }
  }
}

TEST(Layout, FallbackEdgesFinish) {
  engine::Random::Seed(3);
  // K below 1 (four cells, more images than pairs): one kind.
  EXPECT_EQ(board::FallbackKindList(4, 5), (std::vector<int>{1, 1, 1, 1}));
  // No images at all: still one kind rather than a division by zero.
  EXPECT_EQ(Histogram(board::FallbackKindList(6, 0)), (std::map<int, int>{{1, 6}}));
  // Few images and many pairs: the cap cannot hold, the list still fills.
  const auto many = board::FallbackKindList(200, 2);
  EXPECT_EQ(many.size(), 200u);
  EXPECT_TRUE(board::FallbackKindList(0, 10).empty());
}

// The cap: 7 pairs of 3 kinds gives b = 7 / 3 + 7 % 3 + 1 = 4, so a kind is drawn again while it
// holds more than 4 tiles: it ends with at most 6, and 6 does happen.
TEST(Layout, FallbackCapsEachKind) {
  engine::Random::Seed(5);
  int most = 0;
  for (int round = 0; round < 300; ++round) {
    for (auto [kind, n] : Histogram(board::FallbackKindList(14, 3))) {
      EXPECT_LE(n, 6) << "round " << round << " kind " << kind;
      most = std::max(most, n);
    }
  }
  EXPECT_EQ(most, 6);
}

// The generation shuffle is count random transpositions (two draws in [0, count) per swap), not
// a permutation shuffle: the same draws replayed give the same list.
TEST(Layout, ShuffleIsCountRandomTranspositions) {
  std::vector<int> kinds{1, 1, 2, 2, 3, 3, 4, 4};
  std::vector<int> replay = kinds;
  engine::Random::Seed(11);
  board::ShuffleTranspositions(kinds);
  const int next = engine::Random::Range(0, 1000);
  EXPECT_EQ(Histogram(kinds), (std::map<int, int>{{1, 2}, {2, 2}, {3, 2}, {4, 2}}));
  engine::Random::Seed(11);
  for (size_t k = 0; k < replay.size(); ++k) {
    const int a = engine::Random::Range(0, 8);
    const int b = engine::Random::Range(0, 8);
    std::swap(replay[static_cast<size_t>(a)], replay[static_cast<size_t>(b)]);
  }
  EXPECT_EQ(kinds, replay);
  EXPECT_EQ(engine::Random::Range(0, 1000), next);  // exactly 2 x count draws were used
}

TEST(CountTable, KeepsFirstInsertionOrderAndKeysAtZero) {
  CountTable t;
  t.Add(5);
  t.Add(2);
  t.Add(5);
  t.Subtract(2);
  t.Subtract(2);  // stays at 0
  t.Add(9);
  const std::vector<CountTable::Entry> expected{{5, 2}, {2, 0}, {9, 1}};
  EXPECT_EQ(std::vector<CountTable::Entry>(t.begin(), t.end()), expected);
}

}  // namespace
