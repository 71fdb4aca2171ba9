// The overlays as drawn: the rewarded countdown's bar fills with the video, the full-screen
// backdrop covers the game, and the banner strip sits across the bottom edge. Also the tool
// that writes their PNGs.
#include <cstdlib>
#include <filesystem>

#include "AdsFixture.h"
#include "engine/io/Files.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Widgets.h"
#include "tests/support/PngSize.h"

namespace {

class Screens : public AdsFixture {
 protected:
  Screens() {
    engine::Paths::SetDataDir(TWINPATH_DATA_DIR);
    // A bright red game screen under everything.
    engine::Node* game = app.CreateNode("Game");
    game->size = {1080, 1920};
    game->AddComponent<engine::Image>()->color = engine::Color{1, 0, 0, 1};
    manager->Initialize();
    Seconds(0.6f);
  }
  engine::Rgba8 At(engine::SoftwareRenderer& r, engine::Vec2 canvas) {
    int x = 0, y = 0;
    r.CanvasToPixel(canvas, x, y);
    return r.PixelAt(x, y);
  }
};

TEST_F(Screens, TheRewardedCountdownBarFillsAndTheBackdropHidesTheGame) {
  manager->ShowAdsReward(nullptr);
  Seconds(2.5f);  // half of the video
  engine::SoftwareRenderer renderer;
  ASSERT_TRUE(renderer.Ok()) << renderer.Error();
  renderer.RenderScene(app);
  // The bar spans x -350 .. 350 at y 20 - 410 on the canvas: gold left of the middle, dark right.
  const engine::Rgba8 filled = At(renderer, {-200, -390});
  const engine::Rgba8 empty = At(renderer, {200, -390});
  EXPECT_GT(filled.r, 200);
  EXPECT_GT(filled.g, 180);
  EXPECT_LT(empty.r, 60);
  // A corner of the backdrop: the red game below shows through only faintly.
  EXPECT_LT(At(renderer, {-520, -940}).r, 50);
}

TEST_F(Screens, TheBannerStripCoversTheBottomEdgeOnly) {
  manager->ShowAdsBanner();
  Seconds(0.6f);
  engine::SoftwareRenderer renderer;
  ASSERT_TRUE(renderer.Ok()) << renderer.Error();
  renderer.RenderScene(app);
  const float top = -960 + adnet::BANNER_STRIP_HEIGHT;
  EXPECT_LT(At(renderer, {300, -955}).r, 60);  // the strip
  EXPECT_LT(At(renderer, {300, top - 8}).r, 60);
  EXPECT_GT(At(renderer, {300, top + 8}).r, 200);  // the game just above it
}

TEST_F(Screens, TheToolWritesEachOverlay) {
  const std::filesystem::path tool = std::filesystem::path(TWINPATH_BINARY_DIR) / "twinpath-ads";
  if (!std::filesystem::exists(tool)) GTEST_SKIP() << "twinpath-ads not built";
  for (const char* kind : {"interstitial", "reward", "banner"}) {
    const std::filesystem::path png = dir / (std::string(kind) + ".png");
    const std::string command =
        tool.string() + " --show " + kind + " --screenshot " + png.string() + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << kind;
    auto bytes = engine::ReadFile(png);
    ASSERT_TRUE(bytes) << kind;
    EXPECT_EQ(testsupport::PngSize(*bytes), std::make_pair(1080u, 1920u)) << kind;
  }
  EXPECT_EQ(std::system((tool.string() + " --show nothing 2> /dev/null").c_str()) >> 8, 2);
  EXPECT_EQ(std::system((tool.string() + " --help > /dev/null").c_str()), 0);
}

}  // namespace
