// The board component in a headless App: generation, the path examples, selection and pairing,
// and a shift after a pair.
#include <gtest/gtest.h>

#include <any>

#include "board/CellItem.h"
#include "board/ContentMgr.h"
#include "board/GameController.h"
#include "board/LineConnect.h"
#include "core/EventDispatcher.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widgets.h"
#include "fake_host.h"
#include "profile/SaveManager.h"
#include "tests/support/Managers.h"

namespace {

LevelData Level(int W, int H, MoveMode mode = MoveMode::Idle) {
  LevelData level;
  level.ID = 3;
  level.Width = W;
  level.Height = H;
  level.GlobalMoveMode = mode;
  level.MatrixMove = MoveMatrix(W, H, mode);
  return level;
}

class Board : public testing::Test {
 protected:
  void SetUp() override {
    engine::Random::Seed(1);
    controller = testsupport::Managers<SaveManager, ContentMgr, GameController>(app)
                     ->GetComponent<GameController>();
    controller->sprites.assign(27, "emoji:x");
  }
  void TearDown() override { EventManager::EventDispatcher::ClearAllListener(); }
  void Design(std::vector<TileData> tiles, int time = 100) {
    design._time = time;
    design._listTileData = std::move(tiles);
    design._totalTile = 0;
    for (const TileData& t : design._listTileData) design._totalTile += t.Number;
  }
  // The tile on a cell. A missing tile fails the test here and comes back as a stand-in (a tile
  // without a node or controller, which every call ignores), so one failed case does not crash
  // the binary and hide the rest.
  CellItem* At(int x, int y) {
    for (CellItem* item : controller->cellItems)
      if (item->posX == x && item->posY == y) return item;
    ADD_FAILURE() << "no tile at (" << x << ", " << y << ")";
    return &missingTile;
  }
  // True when a tile stands on the cell (no failure when none does).
  bool HasTile(int x, int y) const {
    for (CellItem* item : controller->cellItems)
      if (item->posX == x && item->posY == y) return true;
    return false;
  }
  // Sets the board to a layout: rows top first, numbers are kinds, "." empty.
  void Layout(const std::vector<std::vector<int>>& rows) {
    const int H = static_cast<int>(rows.size());
    for (int r = 0; r < H; ++r) {
      for (int x = 1; x <= static_cast<int>(rows[0].size()); ++x) {
        CellItem* item = At(x, H - r);
        const int kind = rows[static_cast<size_t>(r)][static_cast<size_t>(x - 1)];
        if (kind < 0) {
          controller->RemoveTile(item);
          controller->cellDatas.SetType(x, H - r, -1);
          item->DeSpawnCell(0, EFFECT_DESPAWN::NONE);
          continue;
        }
        controller->SetTileKind(item, kind);
        controller->cellDatas.SetType(x, H - r, kind);
      }
    }
  }

  engine::App app;
  CellItem missingTile;  // see At
  GameController* controller = nullptr;
  std::shared_ptr<boardtest::FakeHost> host = std::make_shared<boardtest::FakeHost>();
  LevelInfoData& design = host->design;
  int& vibrations = host->vibrations;
};

TEST_F(Board, GeneratesBottomRowFirstAndCountsKindsInPlacingOrder) {
  Design({{4, 2}, {9, 2}});
  engine::LogCapture log;
  EXPECT_EQ(controller->InitMap(host, Level(2, 2), MoveMode::Idle), 100.f);
  ASSERT_EQ(controller->cellItems.size(), 4u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  // Draw order: top row first, left to right.
  const std::vector<CellPos> order{{1, 2}, {2, 2}, {1, 1}, {2, 1}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(controller->cellItems[i]->posX, order[i].posX);
    EXPECT_EQ(controller->cellItems[i]->posY, order[i].posY);
    EXPECT_EQ(controller->cellDatas.Type(order[i].posX, order[i].posY),
              controller->cellItems[i]->cellType);
  }
  // The table's order is the order kinds were first placed: (2,1), (1,1), (2,2), (1,2).
  const int first = At(2, 1)->cellType;
  const std::vector<CountTable::Entry> counts(controller->_dictCellType.begin(),
                                              controller->_dictCellType.end());
  ASSERT_EQ(counts.size(), 2u);
  EXPECT_EQ(counts[0], (CountTable::Entry{first, 2}));
  EXPECT_EQ(At(2, 1)->itemImage->sprite, "emoji:x");
  EXPECT_EQ(At(2, 1)->GetNode()->name, "21");
}

TEST_F(Board, OddCountsHolesAndDefaultTimes) {
  engine::LogCapture log;
  Design({}, 0);
  EXPECT_EQ(controller->InitMap(host, Level(3, 3), MoveMode::Idle), 18.f);
  EXPECT_TRUE(log.Contains("Total cells must be even!!! 9"));
  EXPECT_TRUE(controller->cellItems.empty());

  log.Clear();
  EXPECT_EQ(controller->InitMap(host, Level(6, 8, MoveMode::Left), MoveMode::Left), 144.f);
  EXPECT_EQ(controller->InitMap(host, Level(6, 8), MoveMode::Idle), 96.f);
  EXPECT_TRUE(log.Contains("Level tile design does not match matrix 3 -matrix:48 -tiledesign:0"));
  EXPECT_EQ(controller->cellItems.size(), 48u);  // the fallback filled the board

  log.Clear();
  LevelData holes = Level(2, 2, MoveMode::Empty);
  controller->InitMap(host, holes, MoveMode::Empty);
  EXPECT_TRUE(controller->cellItems.empty());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(Board, KindWithoutPictureStillPlays) {
  controller->sprites.assign(3, "emoji:x");
  Design({{5, 2}});
  engine::LogCapture log;
  controller->InitMap(host, Level(2, 1), MoveMode::Idle);
  EXPECT_TRUE(log.Contains("cant get sprite with 5"));
  EXPECT_EQ(controller->cellItems.size(), 2u);
}

// The examples of a 4 x 4 board (grid 6 x 6): a full board of kind 1 with the named cells
// emptied and the two tiles given kind 2.
struct PathCase {
  const char* name;
  CellPos a, b;
  std::vector<CellPos> empty;
  bool found;
  CellPos c1, c2;
};
// The case's name, so test names and failure lines never show the struct's bytes.
void PrintTo(const PathCase& c, std::ostream* os) {
  *os << c.name;
}

class PathExamples : public Board, public testing::WithParamInterface<PathCase> {};

TEST_P(PathExamples, FindTheDesignsPoints) {
  const PathCase& c = GetParam();
  Design({{3, 16}});
  controller->InitMap(host, Level(4, 4), MoveMode::Idle);
  for (CellItem* item : controller->cellItems) {
    item->cellType = 3;
    controller->cellDatas.SetType(item->posX, item->posY, 3);
  }
  for (const CellPos& p : c.empty) controller->cellDatas.SetType(p.posX, p.posY, -1);
  At(c.a.posX, c.a.posY)->cellType = 2;
  At(c.b.posX, c.b.posY)->cellType = 2;
  const auto path = controller->CheckPath(At(c.a.posX, c.a.posY), At(c.b.posX, c.b.posY));
  ASSERT_EQ(path.has_value(), c.found);
  if (!path) return;
  EXPECT_EQ((CellPos{(*path)[0].posX, (*path)[0].posY}), c.c1);
  EXPECT_EQ((CellPos{(*path)[1].posX, (*path)[1].posY}), c.c2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PathExamples,
    testing::Values(
        PathCase{"SideBySide", {2, 2}, {3, 2}, {}, true, {2, 2}, {3, 2}},
        PathCase{"StraightColumn", {1, 1}, {1, 4}, {{1, 2}, {1, 3}}, true, {1, 2}, {1, 2}},
        PathCase{"OneCorner", {1, 1}, {3, 3}, {{2, 1}, {3, 1}, {3, 2}}, true, {3, 1}, {3, 1}},
        PathCase{"OverTheTopRing", {1, 4}, {4, 4}, {}, true, {1, 5}, {4, 5}},
        PathCase{"FourSegmentsNeeded", {1, 1}, {4, 4}, {}, false, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Board, DifferentKindsNeverPair) {
  Design({{3, 2}, {4, 2}});
  controller->InitMap(host, Level(2, 2), MoveMode::Idle);
  Layout({{3, 4}, {-1, -1}});
  EXPECT_FALSE(controller->CheckPath(At(1, 2), At(2, 2)).has_value());
}

TEST_F(Board, SelectionStates) {
  Design({{3, 2}, {4, 2}});
  controller->InitMap(host, Level(2, 2), MoveMode::Idle);
  Layout({{3, 4}, {4, 3}});
  host->events.clear();
  CellItem* a = At(1, 2);
  CellItem* b = At(2, 2);

  a->OnPressItem();
  EXPECT_EQ(controller->firstSelected, a);
  EXPECT_TRUE(a->isSelected);
  EXPECT_TRUE(a->_selectCursor->ActiveSelf());
  EXPECT_EQ(vibrations, 1);

  a->OnPressItem();  // the same tile again: nothing selected, no vibration
  EXPECT_EQ(controller->firstSelected, nullptr);
  EXPECT_FALSE(a->isSelected);
  EXPECT_EQ(vibrations, 1);

  a->OnPressItem();
  b->isTargetOfRocket = true;
  b->OnPressItem();  // a rocket target: ignored
  EXPECT_EQ(controller->firstSelected, a);
  b->isTargetOfRocket = false;
  b->OnPressItem();  // another kind: the selection moves to b
  EXPECT_EQ(controller->firstSelected, b);
  EXPECT_FALSE(a->isSelected);
  EXPECT_TRUE(b->isSelected);
  EXPECT_EQ(b->backgroundImage->color, CellItem::SELECTED_COLOR);

  host->playing = false;
  a->OnPressItem();  // no level running
  EXPECT_EQ(controller->firstSelected, b);

  // What the host was told, in order (the ignored taps told nothing).
  const std::vector<board::BoardEvent> told{board::Selected{{1, 2}}, board::Deselected{{1, 2}},
                                            board::Selected{{1, 2}}, board::Deselected{{1, 2}},
                                            board::Selected{{2, 2}}};
  ASSERT_EQ(host->events.size(), told.size());
  for (size_t i = 0; i < told.size(); ++i) {
    EXPECT_EQ(host->events[i].index(), told[i].index()) << i;
    auto cell = [](const board::BoardEvent& e) {
      if (const auto* x = std::get_if<board::Selected>(&e)) return x->cell;
      if (const auto* x = std::get_if<board::Deselected>(&e)) return x->cell;
      return CellPos{-1, -1};
    };
    EXPECT_EQ(cell(host->events[i]), cell(told[i])) << i;
  }
}

TEST_F(Board, PairLeavesTheModelAtOnceAndTheScreenAfterAFifthOfASecond) {
  Design({{3, 2}, {4, 2}});
  controller->InitMap(host, Level(2, 2), MoveMode::Idle);
  Layout({{3, 3}, {4, 4}});
  CellItem* a = At(1, 2);
  CellItem* b = At(2, 2);
  a->OnPressItem();
  b->OnPressItem();
  // The host hears of the pair (the session scores it from this), with the path drawn.
  const auto paired = host->Told<board::Paired>();
  ASSERT_EQ(paired.size(), 1u);
  EXPECT_EQ(paired[0].a, (CellPos{1, 2}));
  EXPECT_EQ(paired[0].b, (CellPos{2, 2}));
  EXPECT_EQ(paired[0].kind, 3);
  EXPECT_EQ(paired[0].path.size(), 4u);
  EXPECT_EQ(controller->cellItems.size(), 2u);
  EXPECT_EQ(controller->_dictCellType.Get(3), 0);
  EXPECT_TRUE(controller->_dictCellType.ContainsKey(3));
  EXPECT_EQ(controller->cellDatas.Type(1, 2), -1);
  EXPECT_EQ(controller->cellDatas.Type(2, 2), -1);
  EXPECT_EQ(controller->firstSelected, nullptr);
  EXPECT_TRUE(controller->IsBusy());
  ASSERT_NE(controller->line, nullptr);
  const auto& points = controller->line->line3D->points;
  ASSERT_EQ(points.size(), 4u);  // [a, a, b, b] for neighbours
  EXPECT_EQ(points[0].x, points[1].x - controller->line->offset.x);
  EXPECT_TRUE(controller->line->GetNode()->ActiveSelf());

  app.StepFrames(6, 1 / 60.f);  // 0.1 s
  EXPECT_TRUE(a->GetNode()->ActiveSelf());
  // Still on screen but off the board: taps on it must not pair (or score) again.
  a->OnPressItem();
  b->OnPressItem();
  EXPECT_EQ(host->Told<board::Paired>().size(), 1u);
  EXPECT_EQ(controller->firstSelected, nullptr);
  app.StepFrames(9, 1 / 60.f);  // 0.25 s: gone and the path hidden; the shift (0.15 s) has
  EXPECT_FALSE(a->GetNode()->ActiveSelf());  // run but its second wait keeps the board busy
  EXPECT_FALSE(controller->line->GetNode()->ActiveSelf());
  EXPECT_TRUE(controller->IsBusy());
  app.StepFrames(4, 1 / 60.f);  // past 0.3 s: done
  EXPECT_FALSE(controller->IsBusy());
}

TEST_F(Board, MagnetShiftAfterAPairAndTheRebuild) {
  Design({{3, 2}, {4, 2}});
  LevelData level = Level(4, 1, MoveMode::Left);
  level.IsMagnet = true;
  controller->InitMap(host, level, MoveMode::Left);
  Layout({{4, 3, 3, 4}});
  At(2, 1)->OnPressItem();
  At(3, 1)->OnPressItem();
  ASSERT_EQ(controller->cellItems.size(), 2u);
  app.StepFrames(60, 1 / 60.f);  // shift and rebuild
  EXPECT_EQ(controller->cellItems[0]->posX, 1);
  EXPECT_EQ(controller->cellItems[1]->posX, 2);
  EXPECT_EQ(controller->cellDatas.Type(2, 1), 4);
  EXPECT_EQ(controller->cellDatas.Type(4, 1), -1);
  EXPECT_FLOAT_EQ(controller->cellItems[1]->GetNode()->localPosition.x, controller->GetPos(2, 1).x);
}

TEST_F(Board, LoopShiftAfterAPairRotatesTheRow) {
  Design({{3, 2}, {4, 4}});
  LevelData level = Level(6, 1, MoveMode::Left);
  level.IsLoop = true;
  controller->InitMap(host, level, MoveMode::Left);
  Layout({{4, 3, 3, 4, 4, 4}});
  CellItem* first = At(1, 1);
  At(2, 1)->OnPressItem();
  At(3, 1)->OnPressItem();
  app.StepFrames(60, 1 / 60.f);
  // [4, _, _, 4, 4, 4] rotates left by one: the first tile wraps to the right end.
  EXPECT_EQ(first->posX, 6);
  EXPECT_EQ(controller->cellDatas.Type(6, 1), 4);
  EXPECT_EQ(controller->cellDatas.Type(1, 1), -1);
  EXPECT_FALSE(controller->IsBusy());
}

// Switched off mid-wait (its routines stop), the board keeps its pending shift and runs it once
// it is back, and is free again after.
TEST_F(Board, AShiftPendingWhileTheBoardIsOffRunsWhenItIsBack) {
  Design({{3, 2}, {4, 2}});
  controller->InitMap(host, Level(4, 1, MoveMode::Left), MoveMode::Left);
  Layout({{3, 3, 4, 4}});
  At(1, 1)->OnPressItem();
  At(2, 1)->OnPressItem();
  app.StepFrames(3, 1 / 60.f);
  controller->SetEnabled(false);
  app.StepFrames(30, 1 / 60.f);
  EXPECT_TRUE(HasTile(3, 1));  // no time passes for the board while it is off
  controller->SetEnabled(true);
  app.StepFrames(30, 1 / 60.f);
  EXPECT_TRUE(HasTile(2, 1));
  EXPECT_TRUE(HasTile(3, 1));
  EXPECT_FALSE(HasTile(4, 1));
  EXPECT_FALSE(controller->IsBusy());
}

TEST_F(Board, ANewBoardStopsTheOldBoardsShift) {
  Design({{3, 2}, {4, 2}});
  LevelData level = Level(4, 1, MoveMode::Left);
  controller->InitMap(host, level, MoveMode::Left);
  Layout({{4, 3, 3, 4}});
  At(2, 1)->OnPressItem();
  At(3, 1)->OnPressItem();
  // The new board moves left too and has room on its left (two holes), so the old shift, were it
  // still running, would move its two tiles there.
  Design({{3, 2}});
  LevelData holes = Level(4, 1, MoveMode::Left);
  holes.MatrixMove(0, 0) = MoveMode::Empty;
  holes.MatrixMove(1, 0) = MoveMode::Empty;
  ASSERT_TRUE(controller->line->GetNode()->ActiveSelf());  // the pair's path is showing
  controller->InitMap(host, holes, MoveMode::Left);
  EXPECT_FALSE(controller->line->GetNode()->ActiveSelf());  // the new board hides it at once
  ASSERT_EQ(controller->cellItems.size(), 2u);
  std::vector<CellPos> before;
  for (CellItem* item : controller->cellItems) before.push_back({item->posX, item->posY});
  app.StepFrames(60, 1 / 60.f);
  std::vector<CellPos> after;
  for (CellItem* item : controller->cellItems) after.push_back({item->posX, item->posY});
  EXPECT_EQ(before, after);
}

}  // namespace
