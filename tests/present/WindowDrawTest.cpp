// The window draws on change: a frame that would show what is on screen already is not drawn
// again; a changed list, changed pictures, input and a redraw request are. SDL's offscreen
// video driver stands in for a display.
#include <gtest/gtest.h>
#include <SDL.h>
#include <stdlib.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define TWINPATH_LSAN 1
#endif

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/core/App.h"
#include "engine/io/Paths.h"
#include "engine/platform/Input.h"
#include "engine/render/Pictures.h"
#include "engine/render/Window.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widgets.h"

using namespace engine;

namespace {

class WindowDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    Paths::SetDataDir(TWINPATH_DATA_DIR);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
#ifdef TWINPATH_LSAN
    // The offscreen driver's GL stack keeps allocations it never frees; they are not ours.
    __lsan_disable();
#endif
    std::string why;
    window = WindowRenderer::Open("test", 270, 480, &why);
    if (!window) GTEST_SKIP() << "no offscreen window: " << why;
    window->AttachFrontEnd(app);
    square = app.CreateNode("Square");
    square->size = {200, 200};
    image = square->AddComponent<Image>();
    image->color = {1, 0, 0, 1};
  }
  void TearDown() override {
    app.inputHook = nullptr;
    app.renderHook = nullptr;
    window.reset();
#ifdef TWINPATH_LSAN
    __lsan_enable();
#endif
    Input::Reset();
    ::unsetenv("SDL_VIDEODRIVER");
  }

  App app;
  std::unique_ptr<WindowRenderer> window;
  Node* square = nullptr;
  Image* image = nullptr;
};

TEST_F(WindowDraw, AFrameAtRestIsNotDrawnAgainAndEveryKindOfChangeIs) {
  app.StepFrames(3, 1 / 60.f);
  const long first = window->FramesDrawn();
  EXPECT_GE(first, 1);
  app.StepFrames(30, 1 / 60.f);
  EXPECT_EQ(window->FramesDrawn(), first) << "nothing moved";

  square->localPosition.x += 1;  // a move
  app.StepFrames(5, 1 / 60.f);
  EXPECT_EQ(window->FramesDrawn(), first + 1);

  image->color.a = 0.5f;  // a fade
  app.Step(1 / 60.f);
  EXPECT_EQ(window->FramesDrawn(), first + 2);

  window->Redraw();
  app.Step(1 / 60.f);
  EXPECT_EQ(window->FramesDrawn(), first + 3);

  // The same sprite name with other pixels behind it.
  image->sprite = "mem:swatch";
  app.Step(1 / 60.f);
  EXPECT_EQ(window->FramesDrawn(), first + 4);
  std::ifstream png(std::string(TWINPATH_TEST_DATA) + "/remote/served_5x7.png", std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(png), {}};
  if (RegisterPicture("swatch", bytes)) {
    app.Step(1 / 60.f);
    EXPECT_EQ(window->FramesDrawn(), first + 5);
    UnregisterPicture("swatch");
    app.Step(1 / 60.f);
    EXPECT_EQ(window->FramesDrawn(), first + 6);
  } else {
    ADD_FAILURE() << "the test picture did not load";
  }
}

TEST_F(WindowDraw, InputDrawsTheNextFrame) {
  app.StepFrames(3, 1 / 60.f);
  const long before = window->FramesDrawn();
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_a;
  SDL_PushEvent(&e);
  app.Step(1 / 60.f);
  EXPECT_EQ(window->FramesDrawn(), before + 1);
  app.Step(1 / 60.f);
  EXPECT_EQ(window->FramesDrawn(), before + 1);
}

}  // namespace
