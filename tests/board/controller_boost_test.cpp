// The boosters, rockets and level end on the game's own board (GameController and its tiles in
// a headless App): dead boards caught at generation, the hint pulse, rocket pairs, the rocket
// booster, god mode, and the win sequence's timing.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "board/CellItem.h"
#include "board/ContentMgr.h"
#include "board/ControllerBoosters.h"
#include "board/DebugOptions.h"
#include "board/GameController.h"
#include "board/HintPulse.h"
#include "board/RocketObject.h"
#include "booster_fixture.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widgets.h"
#include "fake_host.h"
#include "profile/GameDataMgr.h"
#include "profile/SaveGameHelper.h"
#include "profile/SaveManager.h"
#include "tests/support/Managers.h"

using boosttest::EventLog;
using EventManager::EventID;
namespace ctl = board::controller;

namespace {

constexpr float kDt = 1.0f / 60.0f;

LevelData Level(int W, int H, MoveMode mode = MoveMode::Idle) {
  LevelData level;
  level.ID = 5;
  level.Width = W;
  level.Height = H;
  level.GlobalMoveMode = mode;
  level.MatrixMove = MoveMatrix(W, H, mode);
  return level;
}

class Controller : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Random::Seed(3);
    host->onFinished = [this] { finishFrames.push_back(engine::Time::FrameCount()); };
    testsupport::Managers<SaveManager>(app);
    SaveManager::Instance()->Data = SaveGameHelper::DefaultData();  // 2 of each booster
    gc = testsupport::Managers<SaveManager, ContentMgr, GameController>(app)
             ->GetComponent<GameController>();
    gc->sprites.assign(27, "emoji:x");
  }
  void TearDown() override {
    DebugOptions::DestroyCurrent();
    EventManager::EventDispatcher::ClearAllListener();
  }
  void Design(std::vector<TileData> tiles) {
    design._time = 100;
    design._listTileData = std::move(tiles);
    design._totalTile = 0;
    for (const TileData& t : design._listTileData) design._totalTile += t.Number;
  }
  // A board laid out as rows (top first) of kinds, on a W x H level without holes.
  void Board(const std::vector<std::vector<int>>& rows, MoveMode mode = MoveMode::Idle) {
    const int H = static_cast<int>(rows.size());
    const int W = static_cast<int>(rows[0].size());
    std::vector<TileData> tiles;
    for (const auto& row : rows)
      for (int k : row) tiles.push_back({k, 1});
    Design(tiles);
    gc->InitMap(host, Level(W, H, mode), mode);
    for (int r = 0; r < H; ++r) {
      for (int x = 1; x <= W; ++x) {
        CellItem* item = At(x, H - r);
        gc->SetTileKind(item, rows[static_cast<size_t>(r)][static_cast<size_t>(x - 1)]);
        gc->cellDatas.SetType(x, H - r, item->cellType);
      }
    }
    gc->_dictCellType.Clear();
    for (auto it = gc->cellItems.rbegin(); it != gc->cellItems.rend(); ++it)
      gc->_dictCellType.Add((*it)->cellType);
  }
  // The tile on a cell. A missing tile fails the test here and comes back as a stand-in (a tile
  // without a node or controller, which every call ignores), so one failed case does not crash
  // the binary and hide the rest.
  CellItem* At(int x, int y) {
    for (CellItem* item : gc->cellItems)
      if (item->posX == x && item->posY == y) return item;
    ADD_FAILURE() << "no tile at (" << x << ", " << y << ")";
    return &missingTile;
  }
  // True when a tile stands on the cell (no failure when none does).
  bool HasTile(int x, int y) const {
    for (CellItem* item : gc->cellItems)
      if (item->posX == x && item->posY == y) return true;
    return false;
  }
  void Step(int frames) { app.StepFrames(frames, kDt); }

  engine::App app;
  CellItem missingTile;  // see At
  GameController* gc = nullptr;
  std::shared_ptr<boardtest::FakeHost> host = std::make_shared<boardtest::FakeHost>();
  LevelInfoData& design = host->design;
  std::vector<long> finishFrames;
};

}  // namespace

TEST_F(Controller, ADeadStartIsShuffledAliveAndUsesAShuffleBooster) {
  for (int64_t stock : {2, 0}) {
    GameDataMgr::BoosterShuffle(stock);
    EventLog shuffles(EventID::UpdateBoosterShuffle);
    // 2 x 2 with each kind in opposite corners is dead; the generation shuffle is seeded so
    // that it starts dead at least once in a few tries.
    int deadStarts = 0;
    for (uint64_t seed = 1; seed <= 40 && deadStarts == 0; ++seed) {
      engine::Random::Seed(seed);
      Design({{3, 2}, {4, 2}});
      shuffles.values.clear();
      host->events.clear();
      gc->InitMap(host, Level(2, 2), MoveMode::Idle);
      if (!shuffles.values.empty()) ++deadStarts;
    }
    ASSERT_EQ(deadStarts, 1);
    const auto reshuffled = host->Told<board::Reshuffled>();
    ASSERT_EQ(reshuffled.size(), 1u);
    EXPECT_GE(reshuffled[0].attempts, 1);
    EXPECT_FALSE(reshuffled[0].overflow);
    EXPECT_TRUE(ctl::CheckAnswer(*gc));
    EXPECT_EQ(GameDataMgr::BoosterShuffle(), stock > 0 ? stock - 1 : 0);
    EXPECT_EQ(shuffles.values, (std::vector<int64_t>{stock > 0 ? stock - 1 : 0}));
    for (CellItem* item : gc->cellItems) {
      EXPECT_EQ(gc->cellDatas.Type(item->posX, item->posY), item->cellType);
      EXPECT_EQ(item->itemImage->sprite, gc->sprites[static_cast<size_t>(item->cellType - 1)]);
    }
  }
}

TEST_F(Controller, TheHintPulsesEndlesslyUntilTheTileIsTapped) {
  Board({{3, 4, 4}, {5, 6, 3}});  // only the 4s touch
  GameDataMgr::BoosterSearch(1);
  CellItem* a = At(2, 2);
  CellItem* b = At(3, 2);
  EXPECT_TRUE(ctl::Hint(*gc));
  EXPECT_TRUE(a->isHighlightByHint && b->isHighlightByHint);
  EXPECT_EQ(GameDataMgr::BoosterSearch(), 0);
  Step(15);  // half way through the first pulse, then the pulse starts again from white
  const engine::Color mid = a->backgroundImage->color;
  EXPECT_LT(mid.g, 1.0f);
  EXPECT_GT(mid.g, board::HINT_PULSE_COLOR.g);
  Step(30);
  EXPECT_NEAR(a->backgroundImage->color.g, mid.g, 0.02f);
  a->OnPressItem();  // a tap stops it and leaves the flag
  Step(10);
  EXPECT_TRUE(a->isHighlightByHint);
  EXPECT_FALSE(a->faceTween);
  EXPECT_NE(a->backgroundImage->color, mid);
  // Not in play: no pulse.
  host->playing = false;
  CellItem* c = At(1, 1);
  ctl::CellHint(*c, 0.5f);
  EXPECT_FALSE(c->isHighlightByHint);
}

TEST_F(Controller, PairingTwoRocketTilesFiresAtTheTargetsWhenTheShiftEnds) {
  // The table reads 7, 3, 2, 1 (bottom row first, right to left): the 2s are the targets, taken
  // from the end of the tile list.
  Board({{1, 1, 2, 7}, {2, 3, 3, 7}});
  CellItem* r1 = At(1, 2);
  CellItem* r2 = At(2, 2);
  CellItem* t1 = At(1, 1);
  CellItem* t2 = At(3, 2);
  r1->OnPressItem();
  r2->OnPressItem();
  EXPECT_EQ(gc->cellItems.size(), 6u);  // targets still on the board...
  EXPECT_TRUE(t1->isTargetOfRocket && t2->isTargetOfRocket);
  EXPECT_EQ(gc->_cachedRocketTarget, std::make_pair(t1, t2));
  t1->OnPressItem();  // ...and untouchable
  EXPECT_EQ(gc->firstSelected, nullptr);
  EXPECT_EQ(app.FindAllComponents<RocketObject>().size(), 2u);
  EXPECT_TRUE(gc->IsBusy());
  EXPECT_TRUE(host->Told<board::RocketsFired>().empty());
  Step(19);  // the pair's shift (0.3 s): the rockets go
  EXPECT_EQ(gc->cellItems.size(), 4u);
  const auto fired = host->Told<board::RocketsFired>();
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_EQ(fired[0].targets, (std::vector<CellPos>{{1, 1}, {3, 2}}));
  EXPECT_EQ(gc->_dictCellType.Get(2), 0);
  EXPECT_EQ(gc->cellDatas.Type(1, 1), -1);
  EXPECT_TRUE(gc->IsBusy());  // until the targets' own shift is done
  Step(120);
  EXPECT_FALSE(gc->IsBusy());
  EXPECT_FALSE(t1->GetNode()->ActiveSelf());
  for (RocketObject* rocket : app.FindAllComponents<RocketObject>())
    EXPECT_FALSE(rocket->GetNode()->ActiveInHierarchy());
}

TEST_F(Controller, TheRocketBoosterClearingTheBoardWinsOnTheSameTimetable) {
  Board({{6, 9}, {6, 9}});
  std::vector<long> effects;
  EventManager::EventDispatcher::RegisterListener(
      EventID::ShowWinEffect,
      EventManager::EventCallback::From([&](engine::Component*, const EventManager::Payload&) {
        effects.push_back(engine::Time::FrameCount());
      }));
  GameDataMgr::BoosterRocket(1);
  EXPECT_TRUE(ctl::RandomRocket(*gc, {0, -800}));
  EXPECT_EQ(gc->cellItems.size(), 2u);
  EXPECT_EQ(GameDataMgr::BoosterRocket(), 0);
  Step(130);
  EXPECT_TRUE(finishFrames.empty());  // two tiles remain
  const long pressed = engine::Time::FrameCount();
  EXPECT_FALSE(ctl::RandomRocket(*gc, {0, -800}));  // no rocket and no coins: nothing
  EXPECT_EQ(gc->cellItems.size(), 2u);
  SaveManager::Instance()->Data.MetaData.coin(25);
  EXPECT_TRUE(ctl::RandomRocket(*gc, {0, -800}));
  EXPECT_EQ(SaveManager::Instance()->Data.MetaData.coin(), 0);
  EXPECT_TRUE(gc->cellItems.empty());
  // What the rockets took, then the cleared board, told once each.
  ASSERT_GE(host->events.size(), 2u);
  EXPECT_TRUE(std::holds_alternative<board::Cleared>(host->events.back()));
  const auto* last = std::get_if<board::RocketsFired>(&host->events[host->events.size() - 2]);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->targets.size(), 2u);
  Step(200);
  EXPECT_EQ(host->Told<board::Cleared>().size(), 1u);
  ASSERT_EQ(effects.size(), 1u);
  ASSERT_EQ(finishFrames.size(), 1u);
  EXPECT_EQ(effects[0] - pressed, 18);        // 0.3 s
  EXPECT_EQ(finishFrames[0] - pressed, 126);  // 2.1 s
}

TEST_F(Controller, RocketsStillFlyingWhenTheBoardGoesHitNothing) {
  // What the boosters keep goes with the board; rockets launched from it land on nothing.
  Board({{6, 9}, {6, 9}});
  GameDataMgr::BoosterRocket(1);
  ASSERT_TRUE(ctl::RandomRocket(*gc, {0, -800}));
  gc->GetNode()->Destroy();
  gc = nullptr;
  Step(120);
  EXPECT_FALSE(GameController::HasInstance());
}

TEST_F(Controller, PairingTheLastTwoTilesWinsAndCheatWinAndGoHomeEndTheLevel) {
  Board({{3, 3}});
  const long paired = engine::Time::FrameCount();
  At(1, 1)->OnPressItem();
  At(2, 1)->OnPressItem();
  Step(200);
  ASSERT_EQ(finishFrames.size(), 1u);
  EXPECT_EQ(finishFrames[0] - paired, 126);

  Board({{3, 4}, {4, 3}});
  ctl::CheatWinLevel(*gc);
  EXPECT_TRUE(gc->cellItems.empty());
  Step(200);
  EXPECT_EQ(finishFrames.size(), 2u);

  Board({{3, 3}});
  At(1, 1)->OnPressItem();
  At(2, 1)->OnPressItem();
  Step(60);
  ctl::GoHome(*gc);  // leaving during the win sequence: no level finish after it
  Step(200);
  EXPECT_EQ(finishFrames.size(), 2u);
  EXPECT_EQ(host->homes, 1);
}

TEST_F(Controller, GodModePairsEveryPointEightSecondsUntilTheBoardIsEmpty) {
  Board({{3, 3, 4, 4}, {5, 5, 6, 6}});
  Step(120);
  EXPECT_EQ(gc->cellItems.size(), 8u);  // no options object, no god mode
  DebugOptions::CreateCurrent().GodMod(true);
  gc->_timerAutoPair = 0;
  std::vector<long> pairs;
  size_t left = gc->cellItems.size();
  for (int frame = 0; frame < 600 && !gc->cellItems.empty(); ++frame) {
    Step(1);
    if (gc->cellItems.size() != left) {
      pairs.push_back(engine::Time::FrameCount());
      left = gc->cellItems.size();
    }
  }
  ASSERT_EQ(pairs.size(), 4u);
  for (size_t i = 1; i < pairs.size(); ++i) EXPECT_EQ(pairs[i] - pairs[i - 1], 48);
  Step(200);
  EXPECT_EQ(finishFrames.size(), 1u);
}

TEST_F(Controller, APairDuringTheRocketBoostersWaitNeverStacksTiles) {
  // Magnet, all Right: the rocket takes the 6s at once; the 7s paired right after let 8 and 9
  // slide onto the 6s' cells before the rocket's own shift (1.5 s later) clears those cells.
  LevelData level = Level(8, 1, MoveMode::Right);
  level.IsMagnet = true;
  Design({{8, 1}, {9, 1}, {7, 2}, {6, 2}, {5, 1}, {4, 1}});
  gc->InitMap(host, level, MoveMode::Right);
  const int kinds[] = {8, 9, 7, 7, 6, 6, 5, 4};
  for (int x = 1; x <= 8; ++x) {
    gc->SetTileKind(At(x, 1), kinds[x - 1]);
    gc->cellDatas.SetType(x, 1, kinds[x - 1]);
  }
  gc->_dictCellType.Clear();
  for (auto it = gc->cellItems.rbegin(); it != gc->cellItems.rend(); ++it)
    gc->_dictCellType.Add((*it)->cellType);
  GameDataMgr::BoosterRocket(1);
  engine::LogCapture quiet;  // the four kinds left can never pair: "Overflow OnSwap"
  gc->RandomRocket({0, -800});
  ASSERT_EQ(gc->cellItems.size(), 6u);
  At(3, 1)->OnPressItem();
  At(4, 1)->OnPressItem();
  ASSERT_EQ(gc->cellItems.size(), 4u);
  Step(240);
  std::vector<int> row(10, -1);
  for (CellItem* item : gc->cellItems) {
    EXPECT_EQ(row[static_cast<size_t>(item->posX)], -1) << "two tiles on " << item->posX;
    row[static_cast<size_t>(item->posX)] = item->cellType;
  }
  for (int x = 0; x <= 9; ++x) EXPECT_EQ(gc->cellDatas.Type(x, 1), row[static_cast<size_t>(x)]);
  // Packed against the right edge (the four kinds left are all different, so the board is dead
  // and shuffled: only the places are certain).
  for (int x = 5; x <= 8; ++x) EXPECT_NE(row[static_cast<size_t>(x)], -1) << x;
}

// A tile the rocket booster takes leaves the selection. The rocket removes both 5s (the selected
// one too); the one-cell Left shift then slides a 6 onto the selected tile's cell, and a tap on
// that 6 selects it for real.
TEST_F(Controller, TheRocketTakingTheSelectedTileClearsTheSelection) {
  Board({{5, 6, 6, 5, 6, 6}}, MoveMode::Left);
  CellItem* five = At(1, 1);
  five->OnPressItem();
  ASSERT_EQ(gc->firstSelected, five);
  GameDataMgr::BoosterRocket(1);
  ASSERT_TRUE(ctl::RandomRocket(*gc, {0, -800}));
  EXPECT_EQ(gc->firstSelected, nullptr);
  Step(150);  // 2.5 s: the rockets land, the shift and the rebuild are done
  ASSERT_TRUE(HasTile(1, 1));
  CellItem* six = At(1, 1);
  ASSERT_NE(six, five);
  six->OnPressItem();
  EXPECT_EQ(gc->firstSelected, six);
  EXPECT_TRUE(six->isSelected);
}

// With an odd design the rocket leaves a lone 5; the selected 5 it took cannot be paired with the
// last one afterwards, and the rocket's late fade never takes a tile of the next board.
TEST_F(Controller, ATileTheRocketTookNeverPairsAndItsFadeSparesTheNextBoard) {
  Design({{5, 3}, {6, 1}});
  gc->InitMap(host, Level(4, 1), MoveMode::Idle);
  const int kinds[] = {5, 6, 5, 5};
  for (int x = 1; x <= 4; ++x) {
    ASSERT_TRUE(HasTile(x, 1));
    gc->SetTileKind(At(x, 1), kinds[x - 1]);
    gc->cellDatas.SetType(x, 1, kinds[x - 1]);
  }
  gc->_dictCellType.Clear();
  for (auto it = gc->cellItems.rbegin(); it != gc->cellItems.rend(); ++it)
    gc->_dictCellType.Add((*it)->cellType);
  EventLog scores(EventID::UpdateScore);
  At(3, 1)->OnPressItem();
  GameDataMgr::BoosterRocket(1);
  ASSERT_TRUE(ctl::RandomRocket(*gc, {0, -800}));  // takes the 5s at x = 4 and x = 3
  ASSERT_EQ(gc->cellItems.size(), 2u);
  ASSERT_TRUE(HasTile(1, 1));
  CellItem* last = At(1, 1);
  last->OnPressItem();
  EXPECT_TRUE(scores.values.empty());
  EXPECT_EQ(gc->cellItems.size(), 2u);
  EXPECT_EQ(gc->firstSelected, last);
  Step(30);  // the rocket's tiles are still fading when the next board comes
  Design({{3, 8}, {4, 8}});
  gc->InitMap(host, Level(4, 4), MoveMode::Idle);
  Step(180);
  ASSERT_EQ(gc->cellItems.size(), 16u);
  for (CellItem* item : gc->cellItems) EXPECT_TRUE(item->GetNode()->ActiveSelf());
}
