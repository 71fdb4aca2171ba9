// The board's cell cursor through the input path: key events move it over the tiles (past holes
// and empty cells), Enter taps through the tile's button, the focus leaves the board for the
// controls around it, and a whole level is won with key events only.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <optional>

#include "board/BoardCursor.h"
#include "board/CellItem.h"
#include "board/ContentMgr.h"
#include "board/GameController.h"
#include "core/EventDispatcher.h"
#include "engine/core/App.h"
#include "engine/core/Random.h"
#include "engine/platform/Focus.h"
#include "engine/platform/Input.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widgets.h"
#include "fake_host.h"
#include "profile/SaveManager.h"
#include "tests/support/Managers.h"

namespace {

constexpr float DT = 1 / 60.f;
using engine::Key;

class Cursor : public testing::Test {
 protected:
  void SetUp() override {
    engine::Input::Reset();
    engine::Input::Attach(app);
    engine::Random::Seed(3);
    page = app.CreateNode("Page");
    page->size = {1080, 1920};
    page->AddComponent<engine::Image>();
    boardNode = page->CreateChild("Board");
    boardNode->size = {1000, 1000};
    testsupport::Managers<SaveManager, ContentMgr>(app);
    controller = boardNode->AddComponent<GameController>();
    controller->sprites.assign(27, "emoji:x");
    cursor = boardNode->GetComponent<BoardCursor>();
  }
  void TearDown() override {
    engine::Input::Reset();
    EventManager::EventDispatcher::ClearAllListener();
  }
  void Start(int W, int H, std::vector<TileData> tiles, std::vector<CellPos> holes = {}) {
    design._time = 100;
    design._listTileData = std::move(tiles);
    design._totalTile = 0;
    for (const TileData& t : design._listTileData) design._totalTile += t.Number;
    LevelData level;
    level.ID = 1;
    level.Width = W;
    level.Height = H;
    level.GlobalMoveMode = MoveMode::Idle;
    level.MatrixMove = MoveMatrix(W, H, MoveMode::Idle);
    for (CellPos h : holes) {
      level.MatrixMove(h.posX - 1, h.posY - 1) = MoveMode::Empty;
    }
    controller->InitMap(host, level, MoveMode::Idle);
    app.StepFrames(1, DT);
  }
  CellItem* At(int x, int y) {
    for (CellItem* item : controller->cellItems)
      if (item->posX == x && item->posY == y && item->GetNode()->ActiveInHierarchy()) return item;
    return nullptr;
  }
  // Takes a tile off the board as a pair would (no path drawn, no shift).
  void Clear(int x, int y) {
    CellItem* item = At(x, y);
    ASSERT_NE(item, nullptr);
    controller->RemoveTile(item);
    controller->cellDatas.SetType(x, y, -1);
    item->DeSpawnCell(0, EFFECT_DESPAWN::NONE);
    app.StepFrames(1, DT);
  }
  void Press(Key k) {
    engine::Input::QueueKeyDown(k);
    app.StepFrames(1, DT);
    engine::Input::QueueKeyUp(k);
    app.StepFrames(1, DT);
  }
  // The shortest arrow sequence from the cursor's cell to a tile, found by asking the cursor
  // itself where each arrow leads (its cell is put back after each question).
  std::optional<std::vector<Key>> Route(CellPos to) {
    const CellPos from = cursor->cell;
    const std::pair<Key, std::pair<int, int>> arrows[] = {
        {Key::Up, {0, 1}}, {Key::Down, {0, -1}}, {Key::Left, {-1, 0}}, {Key::Right, {1, 0}}};
    std::map<std::pair<int, int>, std::vector<Key>> seen{{{from.posX, from.posY}, {}}};
    std::deque<CellPos> open{from};
    std::optional<std::vector<Key>> found;
    while (!open.empty() && !found) {
      CellPos c = open.front();
      open.pop_front();
      if (c == to) found = seen[{c.posX, c.posY}];
      for (const auto& [key, d] : arrows) {
        cursor->cell = c;
        if (!cursor->Step(d.first, d.second)) continue;
        CellPos n = cursor->cell;
        if (seen.count({n.posX, n.posY})) continue;
        auto keys = seen[{c.posX, c.posY}];
        keys.push_back(key);
        seen[{n.posX, n.posY}] = keys;
        open.push_back(n);
      }
    }
    cursor->cell = from;
    return found;
  }

  engine::App app;
  engine::Node* page = nullptr;
  engine::Node* boardNode = nullptr;
  GameController* controller = nullptr;
  BoardCursor* cursor = nullptr;
  std::shared_ptr<boardtest::FakeHost> host = std::make_shared<boardtest::FakeHost>();
  LevelInfoData& design = host->design;
  int& finished = host->finished;
};

TEST_F(Cursor, ArrowsMoveFromTileToTileOverHolesAndEmptyCells) {
  // 5 x 3, rows top first:   1 2 . 4 5 / 6 # 8 9 10 / 11 12 13 14 15  (# a hole, . cleared)
  Start(5, 3, {{4, 14}}, {{2, 2}});
  Clear(3, 3);
  ASSERT_NE(cursor, nullptr);
  Press(Key::Tab);  // the ring comes up on the board, the cursor on the top-left tile
  ASSERT_EQ(engine::Focus::Current(), cursor);
  EXPECT_EQ(cursor->cell, (CellPos{1, 3}));

  struct Move {
    Key key;
    CellPos expected;
  };
  const Move moves[] = {
      {Key::Right, {2, 3}}, {Key::Right, {4, 3}},                       // over the cleared cell
      {Key::Down, {4, 2}},  {Key::Left, {3, 2}},  {Key::Left, {1, 2}},  // over the hole
      {Key::Up, {1, 3}},    {Key::Down, {1, 2}},  {Key::Down, {1, 1}},
  };
  for (const Move& m : moves) {
    Press(m.key);
    EXPECT_EQ(cursor->cell, m.expected) << static_cast<int>(m.key);
  }
  // The ring is drawn around the cursor's cell.
  auto ring = engine::SharedFocus().RingRect();
  ASSERT_TRUE(ring.has_value());
  const engine::Vec2 centre = At(1, 1)->GetNode()->WorldPosition();
  EXPECT_NEAR((ring->minX + ring->maxX) / 2, centre.x, 0.5f);
  EXPECT_NEAR((ring->minY + ring->maxY) / 2, centre.y, 0.5f);
  EXPECT_NEAR(ring->maxX - ring->minX, controller->cellWidth, 0.5f);

  // A row with no tile further that way: the nearest tile that way, in another row.
  Clear(2, 1);
  Clear(3, 1);
  Clear(4, 1);
  Clear(5, 1);
  Press(Key::Right);
  EXPECT_EQ(cursor->cell, (CellPos{3, 2}));
}

TEST_F(Cursor, EnterTapsTheTileUnderTheCursorAndTheFocusLeavesTheBoardForTheControlsAround) {
  Start(2, 2, {{4, 2}, {9, 2}});
  int hints = 0;
  engine::Node* bar = page->CreateChild("Hint");
  bar->localPosition = {0, -800};
  bar->size = {300, 120};
  bar->AddComponent<engine::Image>();
  bar->AddComponent<engine::Button>()->AddOnClick([&hints] { ++hints; });

  Press(Key::Tab);
  ASSERT_EQ(engine::Focus::Current(), cursor);
  Press(Key::Return);
  EXPECT_EQ(controller->firstSelected, At(1, 2));  // selected as by a tap
  Press(Key::Space);
  EXPECT_EQ(controller->firstSelected, nullptr);  // the same tile again: deselected
  Press(Key::Down);
  Press(Key::Down);  // no tile below the bottom row: on to the button below the board
  EXPECT_EQ(engine::Focus::Current(), bar->GetComponent<engine::Button>());
  Press(Key::Return);
  EXPECT_EQ(hints, 1);
  Press(Key::Tab);  // round again: the board is the first stop
  EXPECT_EQ(engine::Focus::Current(), cursor);
  EXPECT_EQ(cursor->cell, (CellPos{1, 1}));  // the cursor kept its cell
}

TEST_F(Cursor, ALevelIsWonWithKeyEventsOnly) {
  Start(4, 3, {{4, 4}, {9, 4}, {12, 4}});
  Press(Key::Tab);
  ASSERT_EQ(engine::Focus::Current(), cursor);
  int pairs = 0;
  for (int guard = 0; guard < 20 && !controller->cellItems.empty(); ++guard) {
    while (controller->IsBusy()) app.StepFrames(1, DT);
    auto pair = controller->FindFirstPair();
    ASSERT_TRUE(pair.has_value());
    for (int index : {pair->first, pair->second}) {
      CellItem* tile = controller->cellItems[static_cast<size_t>(index)];
      const CellPos target{tile->posX, tile->posY};
      auto keys = Route(target);
      ASSERT_TRUE(keys.has_value())
          << "tile " << target.posX << "," << target.posY << " out of the cursor's reach";
      for (Key k : *keys) Press(k);
      ASSERT_EQ(cursor->cell, target);
      Press(Key::Return);
      if (index == pair->first) {
        ASSERT_EQ(controller->firstSelected, tile);
      }
    }
    ++pairs;
  }
  EXPECT_EQ(pairs, 6);
  EXPECT_TRUE(controller->cellItems.empty());
  app.StepFrames(600, DT);  // the win sequence
  EXPECT_EQ(finished, 1);
}

}  // namespace
