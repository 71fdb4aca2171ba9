// Dead boards, the shuffle, the search and shuffle boosters and automatic pairing, on small
// boards without a GameController (booster_fixture.h).
#include <gtest/gtest.h>

#include <algorithm>

#include "booster_fixture.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

using boosttest::EventLog;
using boosttest::FakeBoard;
using EventManager::EventID;

namespace {

// Two connectable pairs (the 5s along the bottom ring, the 3s), the 1s and 4s blocked.
constexpr const char* LIVE = "4 2\n1 2 3 4\n5 1 4 5\n";
// Every kind sits in opposite corners: no pair can be joined.
constexpr const char* DEAD_2x2 = "2 2\n1 2\n2 1\n";
constexpr const char* ONE_TILE = "2 1\n7 .\n";

std::vector<int> SortedKinds(const std::vector<board::TileRecord>& tiles) {
  std::vector<int> kinds;
  for (const auto& t : tiles) kinds.push_back(t.cellType);
  std::sort(kinds.begin(), kinds.end());
  return kinds;
}

class Boosters : public ::testing::Test {
 protected:
  void SetUp() override { engine::Random::Seed(20261222); }
  void TearDown() override { EventManager::EventDispatcher::ClearAllListener(); }
  engine::LogCapture log;
};

}  // namespace

TEST_F(Boosters, CheckAnswerMatchesTheReferenceAndTreatsEmptyAndSingleBoards) {
  struct Case {
    const char* name;
    std::string text;
    bool alive;
  };
  const Case cases[] = {
      {"empty", "2 2\n. .\n. .\n", true},
      {"one tile", ONE_TILE, false},
      {"two neighbours", "2 1\n4 4\n", true},
      {"two kinds, no partner", "2 1\n4 5\n", false},
      {"opposite corners", DEAD_2x2, false},
      {"live 4x2", LIVE, true},
      {"dead 16x12", boosttest::SharedBoardText("dead_16x12.txt"), false},
  };
  for (const Case& c : cases) {
    FakeBoard b(c.text);
    EXPECT_EQ(board::CheckAnswer(b.file.grid, b.file.tiles), c.alive) << c.name;
    EXPECT_EQ(board::CheckAnswerReference(b.file.grid, b.file.tiles), c.alive) << c.name;
    EXPECT_EQ(board::CheckAnswer(b), c.alive) << c.name;
  }
}

TEST_F(Boosters, OnSwapRevivesADeadBoardKeepingPositionsAndKinds) {
  FakeBoard b(DEAD_2x2);
  b.wallet.shuffle = 2;
  EventLog shuffles(EventID::UpdateBoosterShuffle);
  const auto before = b.Records();
  const board::SwapResult r = board::OnSwap(b);
  EXPECT_FALSE(r.overflow);
  EXPECT_GE(r.attempts, 1);
  EXPECT_TRUE(board::CheckAnswer(b.file.grid, b.Records()));
  const auto after = b.Records();
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].posX, before[i].posX);
    EXPECT_EQ(after[i].posY, before[i].posY);
    // the grid carries each tile's new kind
    EXPECT_EQ(b.file.grid.Type(after[i].posX, after[i].posY), after[i].cellType);
  }
  EXPECT_EQ(SortedKinds(after), SortedKinds(before));
  EXPECT_EQ(b.kindWrites, 4);  // every tile's picture is refreshed
  EXPECT_EQ(b.wallet.shuffle, 1);
  EXPECT_EQ(shuffles.values, (std::vector<int64_t>{1}));
  EXPECT_EQ(log.Count("Overflow OnSwap"), 0u);
}

TEST_F(Boosters, OnSwapOfABoardNoShuffleCanSaveGivesUpAfterOneHundredAttempts) {
  FakeBoard b(ONE_TILE);
  b.wallet.shuffle = 2;
  const board::SwapResult r = board::OnSwap(b);
  EXPECT_EQ(r.attempts, board::SWAP_MAX_ATTEMPTS);
  EXPECT_TRUE(r.overflow);
  EXPECT_EQ(log.Count("Overflow OnSwap"), 1u);
  EXPECT_EQ(b.wallet.shuffle, 1);  // one booster per shuffle, however many attempts
  EXPECT_FALSE(board::CheckAnswer(b));

  // The loop itself: 100 shuffles, the last one untested.
  auto tiles = b.Records();
  int checks = 0;
  const board::SwapResult loop = board::RunSwapAttempts(tiles, [&] {
    ++checks;
    return false;
  });
  EXPECT_TRUE(loop.overflow);
  EXPECT_EQ(checks, board::SWAP_MAX_ATTEMPTS - 1);
  // Stops at the first live answer.
  checks = 0;
  EXPECT_EQ(board::RunSwapAttempts(tiles, [&] { return ++checks == 3; }).attempts, 3);
}

TEST_F(Boosters, SwapPaysWithABoosterOrTwentyFiveCoins) {
  struct Case {
    int64_t shuffle;
    int coins;
    bool shuffled;
    int64_t shuffleAfter;
    int coinsAfter;
  };
  const Case cases[] = {
      {3, 0, true, 2, 0},  {1, 40, true, 0, 40},  {0, 30, true, 0, 5},
      {0, 25, true, 0, 0}, {0, 24, false, 0, 24}, {0, 0, false, 0, 0},
  };
  for (const Case& c : cases) {
    FakeBoard b(DEAD_2x2);
    b.wallet.shuffle = c.shuffle;
    b.wallet.coins = c.coins;
    EventLog shuffles(EventID::UpdateBoosterShuffle);
    EXPECT_EQ(board::Swap(b), c.shuffled) << c.shuffle << "/" << c.coins;
    EXPECT_EQ(b.playing, c.shuffled);
    EXPECT_EQ(b.wallet.shuffle, c.shuffleAfter);
    EXPECT_EQ(b.wallet.coins, c.coinsAfter);
    EXPECT_EQ(b.kindWrites, c.shuffled ? 4 : 0);
    EXPECT_EQ(shuffles.values,
              c.shuffled ? std::vector<int64_t>{c.shuffleAfter} : std::vector<int64_t>{});
  }
}

TEST_F(Boosters, HintHighlightsTheFirstPairOnceAndPaysOnce) {
  FakeBoard b(LIVE);
  b.wallet.search = 2;
  EventLog searches(EventID::UpdateBoosterSearch);
  const auto first = board::FindFirstPairReference(b.file.grid, b.file.tiles);
  ASSERT_TRUE(first);

  EXPECT_TRUE(board::Hint(b));
  EXPECT_EQ(b.hinted, (std::vector<int>{first->first, first->second}));
  EXPECT_EQ(b.hintTimes, (std::vector<float>{0.5f, 0.5f}));
  EXPECT_EQ(b.wallet.search, 1);
  EXPECT_TRUE(b.playing);

  // Pressed again: the scan finds the same pair, sees it lit, and neither lights nor pays.
  EXPECT_FALSE(board::Hint(b));
  EXPECT_EQ(b.hinted.size(), 2u);
  EXPECT_EQ(b.wallet.search, 1);
  EXPECT_EQ(searches.values, (std::vector<int64_t>{1}));
}

TEST_F(Boosters, HintWithoutStockCostsTwentyFiveCoinsOnlyWhenItShowsAPair) {
  struct Case {
    const char* board;
    int coins;
    bool shown;
    int coinsAfter;
  };
  const Case cases[] = {
      {LIVE, 25, true, 0},
      {LIVE, 24, false, 24},
      {DEAD_2x2, 100, false, 100},  // no pair: nothing shown, nothing paid
  };
  for (const Case& c : cases) {
    FakeBoard b(c.board);
    b.wallet.coins = c.coins;
    EventLog searches(EventID::UpdateBoosterSearch);
    EXPECT_EQ(board::Hint(b), c.shown) << c.coins;
    EXPECT_EQ(b.wallet.coins, c.coinsAfter);
    EXPECT_EQ(b.wallet.search, 0);
    EXPECT_EQ(b.hinted.size(), c.shown ? 2u : 0u);
    EXPECT_EQ(searches.values, c.shown ? std::vector<int64_t>{0} : std::vector<int64_t>{});
    // The game counts as in play once the booster could be paid, pair or not.
    EXPECT_EQ(b.playing, c.coins >= 25);
  }
}

TEST_F(Boosters, AutoPairAndTrickPairTheFirstPairOfTheScan) {
  for (bool highlight : {true, false}) {
    FakeBoard b(LIVE);
    const auto first = board::FindFirstPairReference(b.file.grid, b.file.tiles);
    ASSERT_TRUE(first);
    const board::TileRecord a = b.tiles[static_cast<size_t>(first->first)].record;
    const board::TileRecord c = b.tiles[static_cast<size_t>(first->second)].record;
    EXPECT_TRUE(highlight ? board::AutoPair(b) : board::Trick(b));
    ASSERT_EQ(b.paired.size(), 1u);
    EXPECT_EQ(b.paired[0].first.posX, a.posX);
    EXPECT_EQ(b.paired[0].first.posY, a.posY);
    EXPECT_EQ(b.paired[0].second.posX, c.posX);
    EXPECT_EQ(b.paired[0].second.posY, c.posY);
    EXPECT_EQ(b.hinted.size(), highlight ? 2u : 0u);
  }
  FakeBoard dead(DEAD_2x2);
  EXPECT_FALSE(board::AutoPair(dead));
  EXPECT_FALSE(board::Trick(dead));
  EXPECT_TRUE(dead.paired.empty());
}

TEST_F(Boosters, RocketTargetsAreLeftOutOfScansAndShuffles) {
  // The two 3s are the only pair, and a rocket is on its way to one of them.
  FakeBoard b("3 1\n3 3 4\n");
  b.tiles[1].isTargetOfRocket = true;
  EXPECT_FALSE(board::CheckAnswer(b));
  b.wallet.search = 1;
  EXPECT_FALSE(board::Hint(b));
  EXPECT_FALSE(board::AutoPair(b));
  b.wallet.shuffle = 1;
  board::OnSwap(b);
  EXPECT_EQ(b.tiles[1].record.cellType, 3);  // the target keeps its kind
  EXPECT_EQ(SortedKinds(b.Records()), (std::vector<int>{3, 3, 4}));
}
