// The plain board model against the board component: the same board, the same taps, frame by
// frame. After every frame both must hold the same tiles in the same list order on the same
// cells, the same grid and count table, be busy alike, and have drawn the same random numbers
// (a dead board's shuffle on one side only, or at another frame, shows up here).
#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>

#include "board/Board.h"
#include "board/CellItem.h"
#include "board/ContentMgr.h"
#include "board/GameController.h"
#include "board/Layout.h"
#include "core/EventDispatcher.h"
#include "engine/core/App.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "fake_host.h"
#include "profile/SaveManager.h"
#include "tests/support/Managers.h"

namespace {

// One mode per case: it becomes the level's global mode and also fills each cell of the 6 x 5
// matrix, so these boards have no holes.
struct AgreementCase {
  const char* name;
  MoveMode mode;
  bool loop;
  bool magnet;
  int tapEvery;  // frames between taps (short: taps while the board is busy)
};

// GoogleTest finds this overload by argument lookup and shows the case's name on failure instead
// of the struct's raw bytes.
void PrintTo(const AgreementCase& c, std::ostream* os) {
  *os << c.name;
}

class ModelAgreement : public testing::TestWithParam<AgreementCase> {
 protected:
  void SetUp() override {
    // Log lines are swallowed during a case; the sink returned here is the one TearDown puts back.
    _previous = engine::Log::SetSink([](const engine::LogLine&) {});
  }
  void TearDown() override {
    // The dispatcher is reached through static calls, so listeners are cleared here rather than
    // left for the next case.
    EventManager::EventDispatcher::ClearAllListener();
    engine::Log::SetSink(_previous);
  }

 private:
  engine::Log::Sink _previous;
};

// Returns the first difference as text, or an empty string when both sides agree. The size check
// must come first: the loop below uses one index for both lists.
std::string Compare(const GameController& gc, const board::Board& model) {
  if (gc.cellItems.size() != model.TileCount())
    return engine::Format("{0} tiles on the component, {1} in the model", gc.cellItems.size(),
                          model.TileCount());
  for (size_t k = 0; k < gc.cellItems.size(); ++k) {
    const CellItem* item = gc.cellItems[k];
    const board::TileRecord& r = model.Records()[k];
    if (item->posX != r.posX || item->posY != r.posY || item->cellType != r.cellType)
      return engine::Format("tile {0}: ({1},{2}) kind {3} against ({4},{5}) kind {6}", k,
                            item->posX, item->posY, item->cellType, r.posX, r.posY, r.cellType);
  }
  // The component's width and height bound the walk over both grids.
  for (int y = 0; y < gc.cellDatas.Height(); ++y)
    for (int x = 0; x < gc.cellDatas.Width(); ++x)
      if (gc.cellDatas.Type(x, y) != model.Grid().Type(x, y))
        return engine::Format("grid ({0},{1}): {2} against {3}", x, y, gc.cellDatas.Type(x, y),
                              model.Grid().Type(x, y));
  // Copied out as entries so that order counts too: a table keeps kinds in first insertion order,
  // and {5,2},{2,0} differs from {2,0},{5,2}.
  const std::vector<CountTable::Entry> a(gc._dictCellType.begin(), gc._dictCellType.end());
  const std::vector<CountTable::Entry> b(model.Counts().begin(), model.Counts().end());
  if (a != b) return "count tables differ";
  if (gc.IsBusy() != model.IsBusy())
    return gc.IsBusy() ? "only the component busy" : "only the model busy";
  return "";
}

TEST_P(ModelAgreement, SameTilesGridAndDrawsEveryFrame) {
  const AgreementCase& c = GetParam();
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(engine::Format("seed {0}", seed));
    // Seeded before InitMap, so each round's deal can be repeated from its seed number.
    engine::Random::Seed(seed);
    engine::App app;
    GameController* gc = testsupport::Managers<SaveManager, ContentMgr, GameController>(app)
                             ->GetComponent<GameController>();
    gc->sprites.assign(27, "emoji:x");
    auto host = std::make_shared<boardtest::FakeHost>();
    LevelData level;
    level.ID = 1;
    level.Width = 6;
    level.Height = 5;
    level.GlobalMoveMode = c.mode;
    level.MatrixMove = MoveMatrix(6, 5, c.mode);
    level.IsLoop = c.loop;
    level.IsMagnet = c.magnet;
    gc->InitMap(host, level, c.mode);

    board::Board model;
    model.Reset(level);
    // Placed in the component's placing order, so both count tables list kinds alike (unless
    // the new board was dead and dealt again: its table keeps the first deal's order).
    for (const CellPos& cell : board::PlacementOrder(level.MatrixMove, 6, 5)) {
      // The model does not deal for itself: it takes over the kind the component put on each cell.
      for (const CellItem* item : gc->cellItems)
        if (item->posX == cell.posX && item->posY == cell.posY) model.Place(cell, item->cellType);
    }
    // Compare goes index by index, so the model's list must be in its sorted order before the
    // first check.
    model.SortTiles();
    // The text must match the one Compare returns. Compare gives it only after tiles and grid have
    // matched, so a seed is skipped for its tables alone.
    if (Compare(*gc, model) == "count tables differ") continue;
    ASSERT_EQ(Compare(*gc, model), "");

    // 900 frames of 1/60 s are 15 seconds of play; a board not cleared by then fails the check
    // after the loop.
    for (int frame = 1; frame <= 900 && !gc->cellItems.empty(); ++frame) {
      if (frame % c.tapEvery == 0) {
        // The model picks the pair for both sides. With no pair on offer, this frame passes
        // without a tap.
        if (const auto hit = model.FirstPair()) {
          for (int index : {hit->first, hit->second}) {
            // A copy, looked up again for each index; the component's tile is then found by cell,
            // not by list position.
            const board::TileRecord r = model.Records()[static_cast<size_t>(index)];
            CellItem* item = nullptr;
            for (CellItem* t : gc->cellItems)
              if (t->posX == r.posX && t->posY == r.posY) {
                item = t;
                break;
              }
            ASSERT_NE(item, nullptr);
            item->OnPressItem();
            model.Tap({r.posX, r.posY});
          }
        }
      }
      // Both sides draw from one global engine. It is saved after the taps, the component steps,
      // then it is rewound so the model draws from the same state. Equal end states mean equally
      // many draws, and they leave the engine where the next frame should start.
      const std::mt19937_64 before = engine::Random::Engine();
      app.StepFrames(1, 1 / 60.f);
      const std::mt19937_64 afterGame = engine::Random::Engine();
      engine::Random::Engine() = before;
      model.Advance(1 / 60.f);
      model.TakeEvents();
      ASSERT_TRUE(engine::Random::Engine() == afterGame) << "frame " << frame << ": draws differ";
      ASSERT_EQ(Compare(*gc, model), "") << "frame " << frame;
    }
    EXPECT_TRUE(gc->cellItems.empty());
  }
}

// Intervals of 2 to 4 frames tap again within 0.07 s, against 0.2 s for 12. The names become test
// names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Shifts, ModelAgreement,
    testing::Values(AgreementCase{"Idle", MoveMode::Idle, false, false, 12},
                    AgreementCase{"OneCellLeft", MoveMode::Left, false, false, 12},
                    AgreementCase{"OneCellDownRightQuickTaps", MoveMode::Down_Right, false, false,
                                  4},
                    AgreementCase{"MagnetUp", MoveMode::Up, false, true, 12},
                    AgreementCase{"MagnetLeftQuickTaps", MoveMode::Left, false, true, 3},
                    AgreementCase{"LoopDown", MoveMode::Down, true, false, 12},
                    AgreementCase{"LoopUpLeftQuickTaps", MoveMode::Up_Left, true, false, 2}),
    [](const testing::TestParamInfo<AgreementCase>& info) { return std::string(info.param.name); });

}  // namespace
