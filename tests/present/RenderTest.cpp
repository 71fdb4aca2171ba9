// The software renderer with no display: pixels where pictures and text stand, screenshots of
// the canvas size, and the null renderer through the frame loop's render hook.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/core/App.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/render/Pictures.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widgets.h"
#include "tests/support/PngSize.h"

using namespace engine;

namespace {

// Draws small scenes with the software renderer and reads single pixels back to see what stands
// where. The fixture first paints the whole 1080 x 1920 canvas blue, so in these tests a blue
// pixel means that nothing else was drawn there. Tests add nodes to the shared app, render it,
// then turn canvas points (origin at the centre, y up) into pixels (origin at the top left) before
// comparing. Where a test replaces a picture it renders again with the same renderer, so an
// outdated copy would show.
class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Paths::SetDataDir(TWINPATH_DATA_DIR);
    // The process id and the test name keep the directories apart when several tests run at once.
    dir = std::filesystem::temp_directory_path() /
          ("twinpath-render-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    Node* bg = app.CreateNode("Background");
    bg->size = {1080, 1920};
    bg->AddComponent<Image>()->color = {0, 0, 1, 1};
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // `pos` is the centre of the square in canvas units. An Image with a colour and no sprite fills
  // its box with that colour, and the node lies over the background because it is created later.
  Node* Square(const char* name, Vec2 pos, Vec2 size, Color color) {
    Node* n = app.CreateNode(name);
    n->localPosition = pos;
    n->size = size;
    n->AddComponent<Image>()->color = color;
    return n;
  }

  // Goes through the renderer's own mapping, so a test can name canvas points whatever the output
  // size.
  Rgba8 At(SoftwareRenderer& r, Vec2 canvas) {
    int x, y;
    r.CanvasToPixel(canvas, x, y);
    return r.PixelAt(x, y);
  }

  App app;
  std::filesystem::path dir;
};

TEST_F(RenderTest, ScreenshotHasTheCanvasSizeAndPixelsWhereAnImageStands) {
  Square("Red", {-300, 600}, {200, 200}, {1, 0, 0, 1});
  Node* green = Square("Green", {300, -600}, {200, 200}, {0, 1, 0, 1});
  green->localRotation = 45;  // a diamond: its corners stay background
  SoftwareRenderer renderer;
  ASSERT_TRUE(renderer.Ok()) << renderer.Error();
  renderer.RenderScene(app);

  EXPECT_EQ(At(renderer, {-300, 600}), (Rgba8{255, 0, 0, 255}));
  // Half the side is 100, so 90 out on both axes is still inside and 110 out on one axis is not.
  EXPECT_EQ(At(renderer, {-300 + 90, 600 - 90}), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(At(renderer, {-300 + 110, 600}), (Rgba8{0, 0, 255, 255}));
  EXPECT_EQ(At(renderer, {300, -600}), (Rgba8{0, 255, 0, 255}));
  // Turned by 45 degrees, the half diagonal is 100 x 1.414 = 141, so 130 along the axis is inside.
  // At (95, 95) the offsets add up to 190, past 141, though an unturned box would cover that
  // point.
  EXPECT_EQ(At(renderer, {300 + 130, -600}), (Rgba8{0, 255, 0, 255}));      // the diamond's tip
  EXPECT_EQ(At(renderer, {300 + 95, -600 + 95}), (Rgba8{0, 0, 255, 255}));  // a box corner
  // y is up: the red square is in the upper half of the picture.
  EXPECT_EQ(renderer.PixelAt(240, 360), (Rgba8{255, 0, 0, 255}));

  auto file = dir / "shot.png";
  std::string error;
  ASSERT_TRUE(renderer.SaveScreenshot(file, &error)) << error;
  auto png = ReadFile(file);
  ASSERT_TRUE(png);
  EXPECT_EQ(testsupport::PngSize(*png), std::make_pair(1080u, 1920u));
  // The save must leave no temporary file beside the finished picture.
  EXPECT_FALSE(std::filesystem::exists(dir / "shot.png.tmp"));
}

TEST_F(RenderTest, SmallerOutputsLetterboxTheCanvas) {
  Square("Red", {0, 0}, {1080, 1920}, {1, 0, 0, 1});
  // The scale is 400 / 1920, so the canvas is 225 pixels wide and each bar is 87.5: column 5 lies
  // in a bar and column 200 in the canvas.
  SoftwareRenderer renderer(400, 400);  // square: bars left and right
  ASSERT_TRUE(renderer.Ok()) << renderer.Error();
  renderer.RenderScene(app);
  EXPECT_EQ(renderer.PixelAt(200, 200), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(renderer.PixelAt(5, 200), (Rgba8{0, 0, 0, 255}));
}

TEST_F(RenderTest, PicturesTextEmojiMasksAndFillsDraw) {
  Node* tile = app.CreateNode("Tile");
  tile->localPosition = {-300, 0};
  tile->size = {128, 136};
  tile->AddComponent<Image>()->sprite = "Images/UI/tile";
  Node* emoji = app.CreateNode("Emoji");
  emoji->localPosition = {0, 0};
  emoji->size = {200, 200};
  emoji->AddComponent<Image>()->sprite = "emoji:🍉";
  Node* label = app.CreateNode("Label");
  label->localPosition = {0, 500};
  label->size = {800, 120};
  auto* text = label->AddComponent<Text>();
  text->text = "HHHHHH";
  text->fontSize = 100;
  text->color = {1, 1, 1, 1};
  Node* viewport = app.CreateNode("Viewport");
  viewport->localPosition = {300, -500};
  viewport->size = {100, 100};
  viewport->AddComponent<RectMask>();
  // Wide spans x 100 to 500 but the mask leaves 250 to 350, so the point at 420 below is inside
  // the image and still must not be drawn.
  Node* wide = viewport->CreateChild("Wide");
  wide->size = {400, 100};
  wide->AddComponent<Image>()->color = {1, 1, 0, 1};
  Node* bar = Square("Bar", {0, -800}, {400, 50}, {0, 1, 0, 1});
  bar->GetComponent<Image>()->type = ImageType::Filled;
  // The bar spans x -200 to 200, and a quarter of it, filled from the left, ends at -100.
  bar->GetComponent<Image>()->fillAmount = 0.25f;

  SoftwareRenderer renderer;
  ASSERT_TRUE(renderer.Ok()) << renderer.Error();
  renderer.RenderScene(app);
  Rgba8 tileCentre = At(renderer, {-300, 0});
  EXPECT_GT(tileCentre.r, 200);
  EXPECT_GT(tileCentre.g, 200);  // the tile picture is cream, not the blue background
  // The watermelon shows red or green somewhere in its box.
  int colourful = 0;
  // Samples a 19 x 19 grid. The blue background fails the limit on p.b, so it can't count as
  // colourful.
  for (int x = -90; x <= 90; x += 10) {
    for (int y = -90; y <= 90; y += 10) {
      Rgba8 p = At(renderer, {static_cast<float>(x), static_cast<float>(y)});
      if ((p.r > 150 && p.b < 120) || (p.g > 150 && p.b < 120)) ++colourful;
    }
  }
  EXPECT_GT(colourful, 20);
  int white = 0;
  // One row through the middle of the label, every 4 units. Red and green are enough to tell white
  // letters from the blue background.
  for (int x = -400; x <= 400; x += 4) {
    Rgba8 p = At(renderer, {static_cast<float>(x), 500});
    if (p.r > 200 && p.g > 200) ++white;
  }
  EXPECT_GT(white, 10);  // the letters' strokes
  EXPECT_EQ(At(renderer, {300, -500}), (Rgba8{255, 255, 0, 255}));
  EXPECT_EQ(At(renderer, {300 + 120, -500}), (Rgba8{0, 0, 255, 255}));  // masked off
  EXPECT_EQ(At(renderer, {-150, -800}), (Rgba8{0, 255, 0, 255}));
  EXPECT_EQ(At(renderer, {50, -800}), (Rgba8{0, 0, 255, 255}));  // beyond the fill
}

TEST_F(RenderTest, MissingPictureIsSkippedAndNativeSizeReadsTheFile) {
  Node* n = app.CreateNode("Missing");
  n->AddComponent<Image>()->sprite = "Images/none_such";
  Node* tile = app.CreateNode("Tile");
  auto* img = tile->AddComponent<Image>();
  img->sprite = "Images/UI/tile";
  ASSERT_TRUE(img->SetNativeSize());
  EXPECT_EQ(tile->size, Vec2(128, 136));
  EXPECT_FALSE(n->GetComponent<Image>()->SetNativeSize());
  // A name that climbs out with ".." gives no file.
  EXPECT_FALSE(PictureFile("../etc/passwd"));
  // 108 x 192 has the canvas's shape, so there are no bars and the corner pixel is background.
  SoftwareRenderer renderer(108, 192);
  ASSERT_TRUE(renderer.Ok());
  renderer.RenderScene(app);  // logs, draws the rest
  EXPECT_EQ(renderer.PixelAt(2, 2), (Rgba8{0, 0, 255, 255}));
}

TEST_F(RenderTest, PicturesFromBytesInMemory) {
  auto tileBytes = ReadFile(std::filesystem::path(TWINPATH_DATA_DIR) / "Images/UI/tile.png");
  auto circleBytes = ReadFile(std::filesystem::path(TWINPATH_DATA_DIR) / "Images/UI/circle.png");
  ASSERT_TRUE(tileBytes && circleBytes);
  // Bytes that don't decode are refused and leave nothing registered, so the picture has no size.
  // Names are registered bare and looked up with the "mem:" prefix.
  EXPECT_FALSE(RegisterPicture("download", "not a picture"));
  EXPECT_FALSE(RegisterPicture("download", ""));
  EXPECT_FALSE(PictureSize("mem:download"));

  Node* n = app.CreateNode("Downloaded");
  n->size = {300, 300};
  n->AddComponent<Image>()->sprite = "mem:download";
  SoftwareRenderer renderer;
  ASSERT_TRUE(renderer.Ok());
  renderer.RenderScene(app);  // not there yet: background shows
  EXPECT_EQ(At(renderer, {0, 0}), (Rgba8{0, 0, 255, 255}));

  ASSERT_TRUE(RegisterPicture("download", *tileBytes));
  EXPECT_EQ(PictureSize("mem:download"), Vec2(128, 136));
  renderer.RenderScene(app);
  EXPECT_GT(At(renderer, {0, 0}).g, 200);  // the cream tile

  // Replaced by the circle: its corners are transparent, so the background shows there again.
  ASSERT_TRUE(RegisterPicture("download", *circleBytes));
  EXPECT_EQ(PictureSize("mem:download"), Vec2(64, 64));
  renderer.RenderScene(app);
  // This point is 145 x 1.414 = 205 from the centre, outside the circle of radius 150 that fills
  // the 300 box.
  EXPECT_EQ(At(renderer, {-145, 145}), (Rgba8{0, 0, 255, 255}));
  EXPECT_GT(At(renderer, {0, 0}).r, 150);
  UnregisterPicture("download");
  EXPECT_FALSE(PictureSize("mem:download"));
}

TEST_F(RenderTest, APictureFileReplacedOnDiskIsDrawnAnew) {
  auto tile = ReadFile(std::filesystem::path(TWINPATH_DATA_DIR) / "Images/UI/tile.png");
  auto circle = ReadFile(std::filesystem::path(TWINPATH_DATA_DIR) / "Images/UI/circle.png");
  ASSERT_TRUE(tile && circle);
  auto file = dir / "pet.png";
  ASSERT_TRUE(WriteFileAtomic(file, *tile));
  Node* n = app.CreateNode("Pet");
  n->size = {300, 300};
  n->AddComponent<Image>()->sprite = "file:" + file.string();
  SoftwareRenderer renderer;
  ASSERT_TRUE(renderer.Ok());
  renderer.RenderScene(app);
  EXPECT_NE(At(renderer, {-145, 60}), (Rgba8{0, 0, 255, 255}));  // the tile's left edge
  ASSERT_TRUE(WriteFileAtomic(file, *circle));
  // Both writes can fall within one step of the file clock, so the time is moved on by 2 seconds
  // to make the change certain to show.
  std::filesystem::last_write_time(
      file, std::filesystem::last_write_time(file) + std::chrono::seconds(2));
  renderer.RenderScene(app);
  // The distance from the centre is the root of 145² + 60², about 157, just beyond the radius of
  // 150.
  EXPECT_EQ(At(renderer, {-145, 60}), (Rgba8{0, 0, 255, 255}));  // outside the circle
}

TEST_F(RenderTest, RenderHookRunsOncePerFrame) {
  NullRenderer renderer;
  renderer.Attach(app);
  app.StepFrames(3, 1 / 60.f);
  EXPECT_EQ(renderer.Frames(), 3);
  // The one command is the fixture's background.
  EXPECT_EQ(renderer.LastCommandCount(), 1u);
  std::string error;
  // With no pixels to save, the null renderer must fail and give a reason.
  EXPECT_FALSE(renderer.SaveScreenshot(dir / "x.png", &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
