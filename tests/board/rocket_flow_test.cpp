// The rocket flows on a small board without a GameController: a rocket pair's targets and
// rockets, their firing after the pair's shift, and the rocket booster.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/BoardFile.h"
#include "board/RocketFlow.h"
#include "booster_fixture.h"
#include "engine/core/App.h"
#include "engine/scene/Node.h"

using boosttest::EventLog;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Stands in for a board tile and only records what the flow asks of it. A fadeDelay of -1 means no
// fade was requested, and hints keeps the time of each hint in call order.
struct FakeTile : engine::Component {
  board::TileRecord record;
  bool isTargetOfRocket = false;
  bool isHighlightByHint = false;
  std::vector<float> hints;
  float fadeDelay = -1;
};

// One StartShift call as the flow made it. second is null when a lone tile was hit.
struct Shift {
  engine::Component* first;
  engine::Component* second;
  float time;
  bool hasCompletion;
};

// Tiles are nodes under the grid at (100 x, 100 y); the count table follows the board file's
// draw order reversed (generation places bottom row first, right to left).
struct FakeRocketBoard : board::RocketBoard {
  engine::Node* grid;
  BoardGrid cells;
  // Order matters: targets are searched from the end of this list, and the indices the flow passes
  // back point into it.
  std::vector<FakeTile*> list;
  std::vector<std::pair<int, int>> table;
  board::MemoryWallet wallet;
  std::vector<Shift> shifts;
  // Runs parallel to shifts, one entry per StartShift call. Nothing here runs them, so a test has
  // to call the entry itself to play the end of a shift.
  std::vector<std::function<void(bool)>> completions;
  std::vector<engine::Vec2> effects;
  std::vector<std::string> shots;
  int checkWins = 0;
  int generation = 1;

  FakeRocketBoard(engine::App& app, const std::string& text) : grid(app.CreateNode("grid")) {
    const board::BoardFile file = boosttest::ParseBoard(text);
    cells = file.grid;
    for (const board::TileRecord& r : file.tiles) {
      engine::Node* node = grid->CreateChild("tile");
      node->localPosition = {100.0f * r.posX, 100.0f * r.posY};
      FakeTile* tile = node->AddComponent<FakeTile>();
      tile->record = r;
      list.push_back(tile);
    }
    // Kinds enter the table in the order they are first met from the back of the list. For PAIRED
    // that gives 10, 3, 7, 12 with counts 2, 4, 2, 2, which makes 12 the last kind a rocket pair
    // can choose.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
      const int kind = (*it)->record.cellType;
      auto entry =
          std::find_if(table.begin(), table.end(), [&](auto& e) { return e.first == kind; });
      if (entry == table.end()) {
        table.emplace_back(kind, 1);
      } else {
        ++entry->second;
      }
    }
  }

  // Returns 0 for a kind whose tiles have all been removed, since its entry stays in the table,
  // and -1 for a kind that has no entry.
  int Count(int kind) const {
    for (auto& [k, c] : table)
      if (k == kind) return c;
    return -1;
  }
  static FakeTile* AsTile(Tile* t) { return static_cast<FakeTile*>(t); }

  // BoosterBoard
  const BoardGrid& Grid() const override { return cells; }
  // Keeps the order of list, so an index found in out is valid for TileObject until a tile is
  // removed. The target flag is copied too, because that is how a tile already promised to a
  // rocket gets passed over.
  void GetTiles(std::vector<board::BoosterTile>& out) const override {
    out.clear();
    for (FakeTile* t : list) out.push_back({t->record, t->isTargetOfRocket, t->isHighlightByHint});
  }
  void HintTile(int index, float timeFx) override { HintTileObject(list[index], timeFx); }
  void SetTileKind(int index, int kind) override { list[index]->record.cellType = kind; }
  void PairTiles(int, int, const board::PathResult&) override {}
  void SetPlaying() override {}
  void UpdateResetCount() override {}
  board::BoosterWallet& Wallet() override { return wallet; }

  // RocketBoard
  void GetCountTable(std::vector<std::pair<int, int>>& out) const override { out = table; }
  Tile* TileObject(int index) override { return list[static_cast<size_t>(index)]; }
  // Compares pointers without reading the tile, so a tile already taken out of the list can be
  // asked about.
  bool InTileList(const Tile* tile) const override {
    return std::find(list.begin(), list.end(), tile) != list.end();
  }
  // Takes the tile out of the grid, the list and the count together, so the three stay in step.
  // The tile must still be in the list. Its node is left alone, which lets tests read the tile's
  // flags and fade afterwards.
  void RemoveFromModel(Tile* tile) override {
    FakeTile* t = AsTile(tile);
    cells.SetType(t->record.posX, t->record.posY, -1);
    list.erase(std::find(list.begin(), list.end(), t));
    for (auto& [k, c] : table)
      if (k == t->record.cellType) --c;
  }
  void MarkRocketTarget(Tile* tile) override { AsTile(tile)->isTargetOfRocket = true; }
  void HintTileObject(Tile* tile, float timeFx) override {
    AsTile(tile)->isHighlightByHint = true;
    AsTile(tile)->hints.push_back(timeFx);
  }
  void FadeOutTile(Tile* tile, float delay) override { AsTile(tile)->fadeDelay = delay; }
  void StartShift(Tile* first, Tile* second, float time,
                  std::function<void(bool)> onComplete) override {
    // Whether a callback was given has to be noted before the next line moves it away.
    shifts.push_back({first, second, time, static_cast<bool>(onComplete)});
    completions.push_back(std::move(onComplete));
  }
  engine::Node* GridParent() override { return grid; }
  void CheckWin() override { ++checkWins; }
  int BoardGeneration() const override { return generation; }
  void PlayStarExplode(engine::Node* rocket) override {
    effects.push_back(rocket->WorldPosition());
  }
  void Shot(const char* name) override { shots.emplace_back(name); }
};

// Finds only tiles still in the model, so a test must fetch its pointers before the rockets take
// the tiles out.
FakeTile* TileAt(FakeRocketBoard& b, int x, int y) {
  for (FakeTile* t : b.list)
    if (t->record.posX == x && t->record.posY == y) return t;
  return nullptr;
}

// A rocket that has finished goes back to the pool as an inactive node, so only active ones count
// as live.
std::vector<RocketObject*> LiveRockets(engine::App& app) {
  std::vector<RocketObject*> out;
  for (RocketObject* r : app.FindAllComponents<RocketObject>())
    if (r->GetNode()->ActiveInHierarchy()) out.push_back(r);
  return out;
}

class RocketFlow : public ::testing::Test {
 protected:
  // Listeners sit in the static dispatcher, not in the app, and would otherwise carry over into
  // the next test.
  void TearDown() override { EventManager::EventDispatcher::ClearAllListener(); }
  engine::App app;
};

// Kinds 3 (x4), 7 (x2), 10 (x2), 12 (x2) once the rocket pair has left.
constexpr const char* PAIRED = "4 3\n3 3 7 12\n10 3 12 7\n3 10 . .\n";

}  // namespace

TEST_F(RocketFlow, ARocketPairAimsAtTheLastQualifyingKindAndFiresAfterItsShift) {
  FakeRocketBoard b(app, PAIRED);
  const auto pending = board::PrepareRocketPair(b, {0, 0}, {500, 0});
  ASSERT_TRUE(pending);
  // Kind 12: the last in the table with two or more that is not 10; its tiles from the end.
  FakeTile* t1 = TileAt(b, 3, 2);
  FakeTile* t2 = TileAt(b, 4, 3);
  EXPECT_EQ(pending->cellToDes01.Get(), t1);
  EXPECT_EQ(pending->cellToDes02.Get(), t2);
  EXPECT_TRUE(t1->isTargetOfRocket && t2->isTargetOfRocket);
  EXPECT_TRUE(b.InTileList(t1) && b.InTileList(t2));  // they stay until the rockets fly
  EXPECT_EQ(b.Count(12), 2);
  ASSERT_EQ(LiveRockets(app).size(), 2u);
  RocketObject* rk1 = pending->rk01.Get();
  EXPECT_EQ(rk1->GetNode()->WorldPosition(), (engine::Vec2{0, 0}));
  EXPECT_EQ(rk1->TargetPosition(), t1->GetNode()->WorldPosition());
  EXPECT_EQ(pending->rk02.Get()->GetNode()->WorldPosition(), (engine::Vec2{500, 0}));
  EXPECT_EQ(b.effects, (std::vector<engine::Vec2>{{0, 0}, {500, 0}}));

  app.StepFrames(18, kDt);  // the pair's shift
  int completed = 0;
  // Called by hand in place of the end of the pair's shift. This is the step that removes the
  // targets and launches the rockets; preparing only marked and aimed.
  board::OnPairRocketTile(b, *pending, [&](bool) { ++completed; });
  EXPECT_FALSE(b.InTileList(t1) || b.InTileList(t2));
  EXPECT_EQ(b.Count(12), 0);
  EXPECT_EQ(b.cells.Type(3, 2), -1);
  EXPECT_EQ(b.cells.Type(4, 3), -1);
  EXPECT_FLOAT_EQ(t1->fadeDelay, 0.9f);
  EXPECT_TRUE(rk1->_isLaunched && pending->rk02.Get()->_isLaunched);
  ASSERT_EQ(b.shifts.size(), 1u);
  EXPECT_EQ(b.shifts[0].first, t1);
  EXPECT_EQ(b.shifts[0].second, t2);
  EXPECT_FLOAT_EQ(b.shifts[0].time, 1.0f);
  EXPECT_EQ(b.checkWins, 1);
  // The caller's callback is reached through the second shift's completion. A count of exactly 1
  // also shows that it had not run earlier.
  b.completions[0](true);
  EXPECT_EQ(completed, 1);
  app.StepFrames(60, kDt);
  EXPECT_TRUE(LiveRockets(app).empty());
}

TEST_F(RocketFlow, WithoutTwoTargetsARocketPairIsAnOrdinaryPair) {
  // No kind reaches two tiles on these boards: two different singles, two singles with a hole
  // between them, and no tiles at all.
  for (const char* text : {"2 1\n5 10\n", "3 1\n4 . 5\n", "2 1\n. .\n"}) {
    FakeRocketBoard b(app, text);
    EXPECT_FALSE(board::PrepareRocketPair(b, {0, 0}, {1, 1})) << text;
    EXPECT_TRUE(b.effects.empty());
    for (FakeTile* t : b.list) EXPECT_FALSE(t->isTargetOfRocket);
  }
  EXPECT_TRUE(LiveRockets(app).empty());
}

TEST_F(RocketFlow, ASecondRocketPairLeavesTheFirstPairsTargetsAlone) {
  FakeRocketBoard b(app, "3 2\n4 4 6\n6 4 4\n");
  const auto first = board::PrepareRocketPair(b, {0, 0}, {0, 0});
  ASSERT_TRUE(first);
  // Nothing has fired yet, so the first pair's tiles are still in the list and their
  // isTargetOfRocket flag is what tells them apart.
  const auto second = board::PrepareRocketPair(b, {0, 0}, {0, 0});
  ASSERT_TRUE(second);
  std::vector<engine::Component*> aimed{first->cellToDes01.Get(), first->cellToDes02.Get(),
                                        second->cellToDes01.Get(), second->cellToDes02.Get()};
  std::sort(aimed.begin(), aimed.end());
  // Sorting puts equal pointers side by side, so unique returns the end only if all four targets
  // are different tiles.
  EXPECT_EQ(std::unique(aimed.begin(), aimed.end()), aimed.end());
  // kind 4 had four tiles: now none is free, and the 6s are next
  EXPECT_FALSE(board::PrepareRocketPair(b, {0, 0}, {0, 0}) &&
               board::PrepareRocketPair(b, {0, 0}, {0, 0}));
}

TEST_F(RocketFlow, RocketsAimedOnAnEarlierBoardLeaveTheNewBoardAlone) {
  FakeRocketBoard b(app, PAIRED);
  const auto pending = board::PrepareRocketPair(b, {0, 0}, {0, 0});
  ASSERT_TRUE(pending);
  // The targets are still in this list, so the changed number is the only sign that the rockets
  // belong to an earlier board.
  ++b.generation;  // a new board
  const size_t tiles = b.list.size();
  int completed = 0;
  board::OnPairRocketTile(b, *pending, [&](bool) { ++completed; });
  EXPECT_EQ(b.list.size(), tiles);
  EXPECT_EQ(b.Count(12), 2);
  EXPECT_EQ(completed, 1);  // the old pair's busy flag still clears
  EXPECT_TRUE(b.shifts.empty());
  app.StepFrames(1, kDt);
  EXPECT_TRUE(LiveRockets(app).empty());
}

TEST_F(RocketFlow, TheRocketBoosterPaysAndTakesTheKindWithTheMostOfOneToThreeLeft) {
  struct Case {
    const char* board;
    // With no rockets in stock, coins pay: 40 coins become 15, a price of 25, and 24 are too few.
    int64_t rockets;
    int coins;
    bool fired;
    int removedKind;  // -1: nothing removed
    int64_t rocketsAfter;
    int coinsAfter;
  };
  const Case cases[] = {
      {"4 2\n2 2 6 9\n2 2 6 9\n", 3, 0, true, 6, 2, 0},    // {2: 4, 6: 2, 9: 2}: the first 2-count
      {"4 2\n2 2 6 6\n2 2 6 6\n", 3, 0, false, -1, 3, 0},  // all at four: nothing spent
      {"4 2\n2 2 6 6\n2 2 6 6\n", 0, 40, false, -1, 0, 40},  // nor coins
      {"4 2\n2 2 6 9\n2 2 6 9\n", 0, 40, true, 6, 0, 15},
      {"4 2\n2 2 6 9\n2 2 6 9\n", 0, 24, false, -1, 0, 24},
  };
  for (const Case& c : cases) {
    FakeRocketBoard b(app, c.board);
    // Built from the back of the list, the first board's table would start with 9, and the tie
    // between 6 and 9 at two tiles each would go to 9. Sorting makes 6 the first.
    std::sort(b.table.begin(), b.table.end());  // in the order {2, 6, 9}
    b.wallet.rocket = c.rockets;
    b.wallet.coins = c.coins;
    // Has to exist before RandomRocket runs in order to catch the event.
    EventLog rocketsPosted(EventManager::EventID::UpdateBoosterRocket);
    const size_t before = b.list.size();
    EXPECT_EQ(board::RandomRocket(b, {-300, -300}), c.fired);
    EXPECT_EQ(b.wallet.rocket, c.rocketsAfter);
    EXPECT_EQ(b.wallet.coins, c.coinsAfter);
    // The event carries the stock after the shot and is posted for a coin purchase too, where the
    // value is 0.
    EXPECT_EQ(rocketsPosted.values,
              c.fired ? std::vector<int64_t>{c.rocketsAfter} : std::vector<int64_t>{});
    EXPECT_EQ(b.checkWins, c.fired ? 1 : 0);
    if (c.removedKind < 0) {
      EXPECT_EQ(b.list.size(), before);
      EXPECT_TRUE(b.shifts.empty());
      continue;
    }
    EXPECT_EQ(b.list.size(), before - 2);  // out of the model at once
    EXPECT_EQ(b.Count(c.removedKind), 0);
    ASSERT_EQ(b.shifts.size(), 1u);
    EXPECT_FLOAT_EQ(b.shifts[0].time, 1.5f);
    EXPECT_FALSE(b.shifts[0].hasCompletion);
    EXPECT_EQ(b.shots, (std::vector<std::string>{"true"}));
    EXPECT_EQ(b.effects, (std::vector<engine::Vec2>{{-300, -300}, {-300, -300}}));
    // The tile has left the list but its component lives on, so the recorded shift is the way to
    // reach it.
    auto* hit = static_cast<FakeTile*>(b.shifts[0].first);
    EXPECT_TRUE(hit->isTargetOfRocket);
    EXPECT_TRUE(hit->hints.empty());
    app.StepFrames(42, kDt);  // 0.7 s: the rockets arrive
    EXPECT_EQ(hit->hints, (std::vector<float>{0.3f}));
    EXPECT_FLOAT_EQ(hit->fadeDelay, 1.2f);
    // All cases share one app, so this half second lets the rockets finish before the next board
    // is built.
    app.StepFrames(30, kDt);
  }
}

TEST_F(RocketFlow, TheLastTilesGoAtOnceAndALoneTileGetsOneRocket) {
  FakeRocketBoard last(app, "2 1\n8 8\n");
  last.wallet.rocket = 1;
  EXPECT_TRUE(board::RandomRocket(last, {0, 0}));
  EXPECT_TRUE(last.list.empty());
  EXPECT_EQ(last.checkWins, 1);  // the win sequence can start at once

  FakeRocketBoard odd(app, "3 1\n5 5 7\n");  // an odd design: one 7
  odd.wallet.rocket = 1;
  // Set by hand so that 5 comes first with two tiles. Both counts lie within one to three, and the
  // larger one wins.
  odd.table = {{5, 2}, {7, 1}};
  EXPECT_TRUE(board::RandomRocket(odd, {0, 0}));
  EXPECT_EQ(odd.Count(5), 0);  // two beats one
  // The kind is given directly here, so the booster's own choice of kind plays no part. Its single
  // tile gets one rocket and a shift without a second tile.
  EXPECT_TRUE(board::ExplodeAllCellsWithType(odd, 7, {0, 0}));
  EXPECT_TRUE(odd.list.empty());
  ASSERT_EQ(odd.shifts.size(), 2u);
  EXPECT_EQ(odd.shifts[1].second, nullptr);
  EXPECT_EQ(odd.effects.size(), 3u);                             // two rockets, then one
  EXPECT_FALSE(board::ExplodeAllCellsWithType(odd, 7, {0, 0}));  // nothing left to aim at
}
