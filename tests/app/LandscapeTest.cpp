// The game page on a phone held sideways and upright: the tiles of the first 30 levels' boards
// measured in CSS pixels, the bars kept clear of the board, and a level that goes on when the
// screen turns under it.
//
// CSS pixels: a page of W x H CSS pixels draws into a buffer of W x H times devicePixelRatio,
// and the canvas is fitted to the buffer's shape, so a canvas unit is W / (visible width) CSS
// pixels whatever the ratio. The screens here are drawn at a ratio of 1.
#include <cstdio>

#include "app/PlayScene.h"
#include "board/Layout.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Screen.h"
#include "levels/MissionManager.h"
#include "tests/app/GameFixture.h"

namespace {

using engine::Rect;

struct Phone {
  int width, height;   // CSS pixels
  float smallestTile;  // the least a tile's width and height may be there, CSS pixels
};

void PrintTo(const Phone& p, std::ostream* os) {
  *os << p.width << "x" << p.height;
}

std::string PhoneName(const testing::TestParamInfo<Phone>& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

class Landscape : public gametest::GameRun, public testing::WithParamInterface<Phone> {
 protected:
  void TearDown() override {
    engine::Screen::Reset();
    GameRun::TearDown();
  }
  engine::Node* Play() const { return UIManager::Instance()->GetNode()->Find("PlayPanel"); }
  // Draws a frame at the phone's size (the screen takes its shape and the anchors follow),
  // then steps one frame (the board follows its area).
  void Show(engine::SoftwareRenderer& phone) {
    phone.RenderScene(*app);
    Frames(1);
    phone.RenderScene(*app);
  }
  static bool Inside(const Rect& r, const Rect& in) {
    const float e = 0.5f;
    return r.minX >= in.minX - e && r.maxX <= in.maxX + e && r.minY >= in.minY - e &&
           r.maxY <= in.maxY + e;
  }
  static bool Overlap(const Rect& a, const Rect& b) {
    return a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY && b.minY < a.maxY;
  }
  // Every tile and the ring's corner cells inside the board's area; the smallest tile width
  // and height seen, canvas units.
  void CheckBoardInItsArea(engine::Vec2& smallest) {
    const Rect area = engine::WorldBounds(Board()->GetNode());
    smallest = {1e9f, 1e9f};
    for (CellItem* item : Board()->cellItems) {
      const Rect r = engine::WorldBounds(item->GetNode());
      EXPECT_TRUE(Inside(r, area)) << "tile " << item->posX << "," << item->posY;
      smallest.x = std::min(smallest.x, r.maxX - r.minX);
      smallest.y = std::min(smallest.y, r.maxY - r.minY);
    }
    const LevelData& level = Board()->_levelData;
    for (auto [x, y] : {std::pair{0, 0}, std::pair{level.Width + 1, level.Height + 1},
                        std::pair{0, level.Height + 1}, std::pair{level.Width + 1, 0}}) {
      const engine::Vec2 c = Board()->gridParent->LocalToWorld(Board()->GetPos(x, y));
      EXPECT_TRUE(Inside({c.x, c.y, c.x, c.y}, area)) << "ring cell " << x << "," << y;
    }
  }
};

TEST_P(Landscape, TheFirstThirtyBoardsHaveTilesAFingerWideBesideTheBarsButtons) {
  const Phone phone = GetParam();
  engine::Paths::SetDataDir(TWINPATH_DATA_DIR);  // the game's own catalogue
  StartAndSettle();
  ASSERT_EQ(Page(), "GamePage");
  GM()->StopPlay();
  engine::SoftwareRenderer screen(phone.width, phone.height);
  ASSERT_TRUE(screen.Ok()) << screen.Error();
  Show(screen);
  const Rect visible = engine::Screen::Visible();
  const float css = static_cast<float>(phone.width) / (visible.maxX - visible.minX);
  const Rect header = engine::WorldBounds(Play()->Find("Header"));
  const Rect boosters = engine::WorldBounds(Play()->Find("Boosters"));
  const Rect area = engine::WorldBounds(Board()->GetNode());
  EXPECT_TRUE(Inside(header, visible));
  EXPECT_TRUE(Inside(boosters, visible));
  EXPECT_FALSE(Overlap(area, header));
  EXPECT_FALSE(Overlap(area, boosters));
  // The buttons of the bars are a finger's size on both phones.
  for (const char* path :
       {"Header/Pause", "Boosters/Hint", "Boosters/Shuffle", "Boosters/Rocket"}) {
    const Rect r = engine::WorldBounds(Play()->Find(path));
    EXPECT_GE((r.maxX - r.minX) * css, 44) << path;
    EXPECT_GE((r.maxY - r.minY) * css, 44) << path;
    EXPECT_TRUE(Inside(r, visible)) << path;
  }

  engine::Vec2 least{1e9f, 1e9f};
  int leastLevel = 0;
  for (int id = 0; id < 30; ++id) {
    SCOPED_TRACE("level " + std::to_string(id + 1));
    const LevelData* level = MissionManager::Instance()->GetLevelData(MISSION_ID::CLASSIC, id);
    ASSERT_NE(level, nullptr);
    GM()->beforeInitMap(*level);
    Board()->InitMap(GM()->BoardHostHandle(), *level, MoveMode::Idle);
    ASSERT_FALSE(Board()->cellItems.empty());
    engine::Vec2 smallest;
    CheckBoardInItsArea(smallest);
    smallest = smallest * css;
    EXPECT_GE(smallest.x, phone.smallestTile) << level->Width << "x" << level->Height;
    EXPECT_GE(smallest.y, phone.smallestTile) << level->Width << "x" << level->Height;
    if (std::min(smallest.x, smallest.y) < std::min(least.x, least.y)) {
      least = smallest;
      leastLevel = id + 1;
    }
  }
  std::printf("%dx%d CSS px: the smallest tile of the first 30 levels is %.1f x %.1f (level %d)\n",
              phone.width, phone.height, least.x, least.y, leastLevel);
}

// Upright, the board keeps the design canvas's area, and its tiles are measured only (its
// largest boards' tiles are under 44 CSS pixels there).
INSTANTIATE_TEST_SUITE_P(Phones, Landscape,
                         testing::Values(Phone{844, 390, 44}, Phone{390, 844, 0}), PhoneName);

class TurningScreen : public gametest::GameRun {
 protected:
  void TearDown() override {
    engine::Screen::Reset();
    GameRun::TearDown();
  }
};

// A level in play when the phone turns: the board is laid out again where it is, its tiles
// still pair by taps, and turning back gives the upright board as it was.
TEST_F(TurningScreen, TheBoardInPlayTurnsWithTheScreenAndBack) {
  engine::Paths::SetDataDir(TWINPATH_DATA_DIR);
  StartAndSettle();
  ASSERT_EQ(Page(), "GamePage");
  engine::SoftwareRenderer upright(390, 844), sideways(844, 390);
  ASSERT_TRUE(upright.Ok() && sideways.Ok());
  auto show = [this](engine::SoftwareRenderer& r) {
    r.RenderScene(*app);
    Frames(1);
    r.RenderScene(*app);
  };
  // The guided first level sideways: the guide's line beside the board, not over it.
  show(sideways);
  engine::Node* plate = UIManager::Instance()->GetNode()->Find("PlayPanel/Guide/Plate");
  ASSERT_NE(plate, nullptr);
  Frames(2);
  EXPECT_TRUE(plate->ActiveInHierarchy()) << "the guide shows";
  EXPECT_LT(engine::WorldBounds(plate).maxX, engine::WorldBounds(Board()->GetNode()).minX);
  const std::filesystem::path out = std::filesystem::path(TWINPATH_BINARY_DIR) / "page-shots";
  std::filesystem::create_directories(out);
  sideways.RenderScene(*app);
  ASSERT_TRUE(sideways.SaveScreenshot(out / "pages-GamePage-guided-landscape.png"));

  show(upright);
  // The catalogue's second board (4 x 5; a new player's first is a short guided one that
  // stays upright sideways).
  const LevelData* level = MissionManager::Instance()->GetLevelData(MISSION_ID::CLASSIC, 1);
  ASSERT_NE(level, nullptr);
  GM()->beforeInitMap(*level);
  Board()->InitMap(GM()->BoardHostHandle(), *level, MoveMode::Idle);
  ASSERT_FALSE(Board()->turned);
  const engine::Vec2 tile = Board()->cellItems[0]->GetNode()->size;

  show(sideways);
  EXPECT_TRUE(Board()->turned);
  const Rect area = engine::WorldBounds(Board()->GetNode());
  const Rect header =
      engine::WorldBounds(UIManager::Instance()->GetNode()->Find("PlayPanel")->Find("Header"));
  EXPECT_GT(area.minX, header.maxX) << "the board beside the bars";
  for (CellItem* item : Board()->cellItems) {
    const Rect r = engine::WorldBounds(item->GetNode());
    EXPECT_TRUE(r.minX >= area.minX && r.maxX <= area.maxX && r.minY >= area.minY &&
                r.maxY <= area.maxY);
    EXPECT_GT(r.maxX - r.minX, tile.x) << "bigger tiles sideways";
  }
  ASSERT_TRUE(sideways.SaveScreenshot(out / "pages-GamePage-landscape.png"));
  // A pair tapped through the input path on the turned board leaves it.
  const size_t tiles = Board()->cellItems.size();
  ASSERT_TRUE(TapAPair());
  Frames(30);
  EXPECT_EQ(Board()->cellItems.size(), tiles - 2);

  show(upright);
  EXPECT_FALSE(Board()->turned);
  EXPECT_FLOAT_EQ(Board()->GetNode()->size.x, BOARD_AREA.x);
  EXPECT_FLOAT_EQ(Board()->GetNode()->size.y, BOARD_AREA.y);
  EXPECT_FLOAT_EQ(Board()->GetNode()->WorldPosition().y, BOARD_CENTER.y);
  EXPECT_FLOAT_EQ(Board()->cellItems[0]->GetNode()->size.x, tile.x);
  engine::Node* hint = UIManager::Instance()->GetNode()->Find("PlayPanel/Boosters/Hint");
  EXPECT_FLOAT_EQ(hint->localScale.x, 1) << "the boosters back to their upright size";
  EXPECT_FLOAT_EQ(hint->localPosition.x, -350);
  EXPECT_FLOAT_EQ(hint->localPosition.y, 0);
  ASSERT_TRUE(upright.SaveScreenshot(out / "pages-GamePage-upright.png"));
}

}  // namespace
