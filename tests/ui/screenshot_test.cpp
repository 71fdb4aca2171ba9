// A page with the dialog open over it, rendered headless: the dialog's backdrop dims the page
// and its frame is drawn on top.
#include <filesystem>

#include "UiFixture.h"
#include "engine/render/Renderer.h"
#include "ui/DialogMessage.h"
#include "ui/UIManager.h"

namespace {

class ScreenshotTest : public UiFixture {};

TEST_F(ScreenshotTest, DialogDrawsOverThePageAndDimsIt) {
  engine::Paths::SetDataDir(TWINPATH_DATA_DIR);
  engine::SoftwareRenderer renderer(270, 480);
  ASSERT_TRUE(renderer.Ok()) << renderer.Error();
  canvas->size = {1080, 1920};
  auto* manager = canvas->AddComponent<UIManager>();
  UIPanel* home = MakePanel(canvas, "Home");
  home->GetNode()->size = {1080, 1920};
  home->GetNode()->GetComponent<engine::Image>()->color = {1, 0, 0, 1};
  manager->pages = {{"StartPage", {home}, {}, "", false, true, false, 1}};
  auto* dialog = DialogMessage::CreateDefault(canvas);
  Frames(1);
  manager->ShowPage("StartPage", true);
  dialog->OpenDialog("Replay", "Replay from last level", [] {});
  Frames(2);
  renderer.RenderScene(app);

  int x = 0, y = 0;
  renderer.CanvasToPixel({0, 800}, x, y);  // above the dialog's frame: the dimmed page
  engine::Rgba8 dimmed = renderer.PixelAt(x, y);
  EXPECT_NEAR(dimmed.r, 255 * 0.45, 6);
  EXPECT_LT(dimmed.g, 10);
  renderer.CanvasToPixel({0, 80}, x, y);  // inside the frame, between title and message
  engine::Rgba8 frame = renderer.PixelAt(x, y);
  // The pages' deep blue dialog frame, not the red page.
  EXPECT_NEAR(frame.r, 36, 20);
  EXPECT_NEAR(frame.g, 56, 20);
  EXPECT_NEAR(frame.b, 115, 25);

  std::filesystem::path png = dir / "dialog.png";
  std::string error;
  ASSERT_TRUE(renderer.SaveScreenshot(png, &error)) << error;
  EXPECT_GT(std::filesystem::file_size(png), 1000u);
}

}  // namespace
