// Reduced motion on the board: the shift's slide becomes a fade out, a jump and a fade in, while
// every timing the rules hang on stays the same (the frames at which tiles leave, the board
// settles and the level finishes are identical with and without it).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "board/CellItem.h"
#include "board/ContentMgr.h"
#include "board/GameController.h"
#include "core/EventDispatcher.h"
#include "engine/core/App.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "engine/ui/Motion.h"
#include "engine/ui/Widgets.h"
#include "fake_host.h"
#include "profile/SaveManager.h"
#include "tests/support/Managers.h"

namespace {

constexpr float DT = 1 / 60.f;

struct Trace {
  std::vector<int> leaveFrames;   // frames at which the tile count fell
  std::vector<int> settleFrames;  // frames at which the board stopped being busy
  int finishFrame = -1;           // the frame LevelFinish came
  int slidFrames = 0;             // frames with a tile between two cells
  float lowestAlpha = 1;          // the faintest a moving tile got
};

// Plays a 4 x 4 board whose cells all shift left, pair by pair, tapping each tile's button.
Trace Play(bool reduced) {
  engine::Motion::reduced = reduced;
  Trace trace;
  int frame = 0;
  {
    engine::App app;
    engine::Random::Seed(11);
    auto host = std::make_shared<boardtest::FakeHost>();
    host->design._time = 100;
    host->design._listTileData = {{4, 4}, {9, 4}, {12, 4}, {15, 4}};
    host->design._totalTile = 16;
    host->onFinished = [&] { trace.finishFrame = frame; };
    GameController* controller = testsupport::Managers<SaveManager, ContentMgr, GameController>(app)
                                     ->GetComponent<GameController>();
    controller->sprites.assign(27, "emoji:x");
    LevelData level;
    level.ID = 1;
    level.Width = 4;
    level.Height = 4;
    level.GlobalMoveMode = MoveMode::Left;
    level.MatrixMove = MoveMatrix(4, 4, MoveMode::Left);
    controller->InitMap(host, level, MoveMode::Left);

    size_t tiles = controller->cellItems.size();
    bool busy = false;
    for (frame = 0; frame < 3000 && trace.finishFrame < 0; ++frame) {
      if (!controller->IsBusy() && !controller->cellItems.empty() && frame % 20 == 0) {
        if (auto pair = controller->FindFirstPair()) {
          controller->cellItems[static_cast<size_t>(pair->first)]
              ->GetNode()
              ->GetComponent<engine::Button>()
              ->Click();
          controller->cellItems[static_cast<size_t>(pair->second)]
              ->GetNode()
              ->GetComponent<engine::Button>()
              ->Click();
        }
      }
      app.StepFrames(1, DT);
      if (controller->cellItems.size() < tiles) trace.leaveFrames.push_back(frame);
      tiles = controller->cellItems.size();
      if (busy && !controller->IsBusy()) trace.settleFrames.push_back(frame);
      busy = controller->IsBusy();
      for (CellItem* t : controller->cellItems) {
        engine::Vec2 at = t->GetNode()->localPosition;
        engine::Vec2 home = controller->GetPos(t->posX, t->posY);
        // Between cells: neither on its cell nor on a cell centre at all.
        float fx = (at.x - controller->GetPos(1, 1).x) / controller->cellWidth;
        bool onACell = std::abs(fx - std::round(fx)) < 0.02f;
        if (!(at == home) && !onACell) ++trace.slidFrames;
        if (t->_canvasGroup)
          trace.lowestAlpha = std::min(trace.lowestAlpha, t->_canvasGroup->alpha);
      }
    }
  }
  engine::Motion::reduced = false;
  EventManager::EventDispatcher::ClearAllListener();
  return trace;
}

TEST(ReducedMotion, TheShiftFadesInsteadOfSlidingAndEveryRuleTimingStaysTheSame) {
  const Trace moving = Play(false);
  const Trace still = Play(true);
  ASSERT_EQ(moving.leaveFrames.size(), 8u);  // every pair left
  ASSERT_FALSE(moving.settleFrames.empty());
  ASSERT_GE(moving.finishFrame, 0);
  EXPECT_EQ(still.leaveFrames, moving.leaveFrames);
  EXPECT_EQ(still.settleFrames, moving.settleFrames);
  EXPECT_EQ(still.finishFrame, moving.finishFrame);

  EXPECT_GT(moving.slidFrames, 0);     // the tiles slide with motion
  EXPECT_EQ(still.slidFrames, 0);      // and jump from cell to cell without
  EXPECT_LT(still.lowestAlpha, 0.2f);  // faded out on the way
}

}  // namespace
