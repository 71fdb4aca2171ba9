// Every page of the flow, on the packaged data, drawn headless by the software renderer: a 1080 x
// 1920 PNG each, kept in the test's folder under build/ ("pages-<name>.png") for a look.
#include "app/PlayScene.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Screen.h"
#include "tests/app/GameFixture.h"
#include "tests/support/PngSize.h"

namespace {

class PageShots : public gametest::GameRun {};

TEST_F(PageShots, EveryPageOfTheFlowDraws) {
  engine::Paths::SetDataDir(TWINPATH_DATA_DIR);  // the game's own pictures
  StartAndSettle();
  ASSERT_EQ(Page(), "GamePage");
  const std::filesystem::path out = std::filesystem::path(TWINPATH_BINARY_DIR) / "page-shots";
  std::filesystem::create_directories(out);
  for (const char* page : {"GamePage", "PausePage", "HowToPlayPage", "UIQuit", "UIContinue",
                           "UIAreYouSure", "LevelCompleted", "WinPage", "UIRating", "LevelFailed",
                           "UIMoreLives", "UIOutOfLives", "UISetting", "StartPage"}) {
    UIManager::Instance()->ShowPage(page, true);
    GM()->StopPlay();
    Frames(2);
    ASSERT_EQ(Page(), page);
    engine::SoftwareRenderer renderer;
    ASSERT_TRUE(renderer.Ok()) << renderer.Error();
    renderer.RenderScene(*app);
    const auto file = out / (std::string("pages-") + page + ".png");
    std::string why;
    ASSERT_TRUE(renderer.SaveScreenshot(file, &why)) << why;
    auto png = engine::ReadFile(file);
    ASSERT_TRUE(png);
    EXPECT_EQ(testsupport::PngSize(*png), std::make_pair(1080u, 1920u)) << page;
  }
}

// The design canvas keeps its places, and a tall phone's screen is filled edge to edge: the
// header and the booster bar keep to its top and bottom, the board to its middle.
TEST_F(PageShots, ATallScreenIsFilledEdgeToEdge) {
  engine::Paths::SetDataDir(TWINPATH_DATA_DIR);
  StartAndSettle();
  ASSERT_EQ(Page(), "GamePage");
  engine::Node* play = UIManager::Instance()->GetNode()->Find("PlayPanel");
  engine::Node* header = play->Find("Header");
  engine::Node* boosters = play->Find("Boosters");
  ASSERT_NE(header, nullptr);
  ASSERT_NE(boosters, nullptr);
  engine::SoftwareRenderer plain;
  ASSERT_TRUE(plain.Ok()) << plain.Error();
  plain.RenderScene(*app);
  EXPECT_FLOAT_EQ(header->WorldPosition().y, 838);
  EXPECT_FLOAT_EQ(boosters->WorldPosition().y, BOOSTER_BAR_CENTER.y);
  EXPECT_FLOAT_EQ(Board()->GetNode()->WorldPosition().y, BOARD_CENTER.y);
  const float lift = engine::WorldBounds(boosters).minY - -960;

  engine::SoftwareRenderer tall(540, 1170);  // a 9 : 19.5 phone
  ASSERT_TRUE(tall.Ok()) << tall.Error();
  tall.RenderScene(*app);
  const engine::Rect screen = engine::Screen::Visible();
  EXPECT_FLOAT_EQ(screen.maxY, 1170);
  EXPECT_FLOAT_EQ(engine::WorldBounds(header).maxY, screen.maxY - 17);
  EXPECT_FLOAT_EQ(engine::WorldBounds(boosters).minY, screen.minY + lift);
  EXPECT_FLOAT_EQ(Board()->GetNode()->WorldPosition().y, BOARD_CENTER.y);
  for (int y : {1, 1168}) {
    engine::Rgba8 p = tall.PixelAt(270, y);
    EXPECT_FALSE(p.r == 0 && p.g == 0 && p.b == 0) << "row " << y;
  }
  const std::filesystem::path out = std::filesystem::path(TWINPATH_BINARY_DIR) / "page-shots";
  std::filesystem::create_directories(out);
  ASSERT_TRUE(tall.SaveScreenshot(out / "pages-GamePage-tall.png"));
  engine::Screen::Reset();
}

}  // namespace
