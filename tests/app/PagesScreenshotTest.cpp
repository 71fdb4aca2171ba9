// Every page of the flow, on the packaged data, drawn headless by the software renderer: a 1080 x
// 1920 PNG each, kept in the test's folder under build/ ("pages-<name>.png") for a look.
#include "engine/render/Renderer.h"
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
    GM()->isPlay = false;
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

}  // namespace
