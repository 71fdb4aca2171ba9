// twinpath: builds the scenes and runs the frame loop, in a window or headless.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/AdsDebug.h"
#include "app/BrowserProbe.h"
#include "app/DataDir.h"
#include "app/Demo.h"
#include "app/GameScenes.h"
#include "app/KeyScript.h"
#include "app/Options.h"
#include "app/RunLog.h"
#include "board/DebugOptions.h"
#include "core/DebugPanelModel.h"
#include "engine/core/App.h"
#include "engine/core/FramePacer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/Settings.h"
#include "engine/io/WebRequest.h"
#include "engine/platform/Application.h"
#include "engine/platform/AudioDevice.h"
#include "engine/platform/Input.h"
#include "engine/platform/QuitSignals.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/Node.h"
#include "ui/debug/DebugPanelHost.h"
#ifdef TWINPATH_IMGUI
#include "app/DebugPanelImGui.h"
#endif
#include "profile/SaveManager.h"
#include "session/GameMaster.h"
#include "session/LoadingPanel.h"
#include "session/SessionDebug.h"
#include "ui/UIManager.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/BrowserPage.h"
#endif

namespace {
bool DisplayAvailable() {
#ifdef __EMSCRIPTEN__
  return true;  // the page's canvas
#else
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // SDL_VIDEODRIVER names a driver on purpose (kmsdrm on a console, offscreen for a smoke test).
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return (x && *x) || (wayland && *wayland) || (driver && *driver);
#endif
}
// A headless run's summary (before the last line, "page: ..."): how long it ran and the level
// it played last with where its clock stands, or that it played none.
std::string RunSummary() {
  char line[160];
  std::snprintf(line, sizeof line, "twinpath: ended after %ld frames, %.2f s",
                engine::Time::FrameCount(), engine::Time::TimeSinceStart());
  std::string out = line;
  if (GameMaster::HasInstance() && !GameMaster::Instance()->levelPlayed) {
    out += "; no level played";
  } else if (GameMaster::HasInstance()) {
    const GameMaster* gm = GameMaster::Instance();
    std::snprintf(line, sizeof line, "; level %d, %.2f s left", ShownLevelNumber(gm->levelID),
                  gm->timeCurrent);
    out += line;
  }
  return out;
}
}  // namespace

int main(int argc, char** argv) {
  // Month names and other date texts follow the device's language.
  std::setlocale(LC_TIME, "");
  std::string error;
  auto options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::fprintf(stderr, "twinpath: %s\n", error.c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (options->version) {
    std::printf("twinpath %s\n", TWINPATH_VERSION);
    return 0;
  }

  const char* dataEnv = std::getenv("TWINPATH_DATA_DIR");
  auto dataDir = FindDataDir(
      {options->dataDir, dataEnv ? dataEnv : "", ProgramDir(), TWINPATH_INSTALL_DATA_DIR}, error);
  if (!dataDir) {
    std::fprintf(stderr, "twinpath: %s\n", error.c_str());
    return 2;
  }
  engine::Paths::SetDataDir(dataDir->string());
  if (!options->profileDir.empty()) engine::Paths::SetPersistentDir(options->profileDir);
  RunLog runLog;
  runLog.Start(engine::Paths::PersistentDir(), options->verbose);
  uint64_t seed =
      options->seed
          ? *options->seed
          : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  engine::Random::Seed(seed);

  const bool screenshot = !options->screenshot.empty();
  // A screenshot is drawn off screen: the run is headless whatever the display.
  const bool untilPage = !options->untilPage.empty();
  bool headless = options->headless || screenshot || untilPage;
  // A headless demo steps fixed frames without waiting, up to ten minutes of game time.
  if (options->demo && headless && options->frames < 0) options->frames = 60 * 600;
  const int playLevels = std::max(options->demoKeys, options->demoTaps);
  if (playLevels > 0 && headless && options->frames < 0) options->frames = 60 * 600L * playLevels;
  if (screenshot && options->frames < 0) options->frames = AppOptions::SCREENSHOT_FRAMES;
  if (!headless && !DisplayAvailable()) {
    std::printf("twinpath: no display found, running headless%s\n",
                options->frames < 0 ? " until Ctrl+C" : "");
    headless = true;
  }

  engine::QuitSignals::Install();
  engine::App app;
  // The profile is saved whenever the game loses focus (a phone may never come back).
  engine::Application::AddFocusListener([](bool focus) {
    if (SaveManager::HasInstance()) SaveManager::Instance()->OnApplicationFocus(focus);
  });
  // The debug options live for the whole run and are never saved: Level 1, god mode off.
  DebugOptions& debugOptions = DebugOptions::CreateCurrent();
  DebugPanelModel& panel = DebugPanelModel::Shared();
  panel.AddNumber(
      "Level", "[GamePlay]", 3, 1, 500, [&debugOptions] { return debugOptions.Level(); },
      [&debugOptions](int value) { debugOptions.Level(value); });
  panel.AddSwitch(
      "GodMod", "[GamePlay]", 6, [&debugOptions] { return debugOptions.GodMod(); },
      [&debugOptions](bool value) { debugOptions.GodMod(value); });
  AddSessionDebugEntries(panel, debugOptions);
  AddAdsDebugEntries(panel);

  RegisterGameScenes(app.Scenes());
  app.Scenes().LoadScene(LOADING_SCENE);

  // --demo and --goto run on a node of their own that outlives the scene changes.
  DemoDriver* demo = nullptr;
  KeyDemoDriver* keyDemo = nullptr;
  TapDemoDriver* tapDemo = nullptr;
  DemoPlayer* player = nullptr;  // whichever of the two plays
  GotoPage* gotoPage = nullptr;
  if (options->demo || playLevels > 0 || !options->gotoPage.empty() || !options->keys.empty() ||
      options->largerText || options->reducedMotion) {
    engine::Node* driver = app.CreateNode("Driver");
    app.Scenes().DontDestroyOnLoad(driver);
    auto* script = driver->AddComponent<KeyScript>();
    std::string ignored;
    if (auto keys = ParseKeyList(options->keys, ignored); keys && !options->keys.empty()) {
      script->keys = std::move(*keys);
    }
    script->largerText = options->largerText;
    script->reducedMotion = options->reducedMotion;
    if (options->demo) demo = driver->AddComponent<DemoDriver>();
    if (options->demoKeys > 0) {
      player = keyDemo = driver->AddComponent<KeyDemoDriver>();
      keyDemo->levels = options->demoKeys;
    }
    if (options->demoTaps > 0) {
      player = tapDemo = driver->AddComponent<TapDemoDriver>();
      tapDemo->levels = options->demoTaps;
    }
    if (!options->gotoPage.empty()) {
      gotoPage = driver->AddComponent<GotoPage>();
      gotoPage->page = options->gotoPage;
    }
  }

  // The window front end: the event pump and the input step before the frame's updates, the
  // renderer after them. Headless runs keep only the input step (tests and tools queue events).
  std::unique_ptr<engine::WindowRenderer> window;
  if (!headless) {
    std::string why;
    engine::SetDesktopIdentity("Twinpath", "twinpath");  // StartupWMClass of the desktop entry
    window = engine::WindowRenderer::Open("Twinpath", 540, 960, &why);
    if (!window) {
      std::printf("twinpath: no display found, running headless%s (%s)\n",
                  options->frames < 0 ? " until Ctrl+C" : "", why.c_str());
      headless = true;
    }
  }
  engine::Application::SetHeadless(headless);
  if (window && keyDemo) {
    // In a window the demo's keys go through SDL's event queue, as a keyboard's do.
    keyDemo->press = [](engine::Key key, bool down) {
      SDL_Event e{};
      e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
      e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
      e.key.windowID = SDL_GetWindowID(SDL_GetKeyboardFocus());
      switch (key) {
        case engine::Key::Left:
          e.key.keysym.sym = SDLK_LEFT;
          break;
        case engine::Key::Right:
          e.key.keysym.sym = SDLK_RIGHT;
          break;
        case engine::Key::Up:
          e.key.keysym.sym = SDLK_UP;
          break;
        case engine::Key::Down:
          e.key.keysym.sym = SDLK_DOWN;
          break;
        case engine::Key::Escape:
          e.key.keysym.sym = SDLK_ESCAPE;
          break;
        default:
          e.key.keysym.sym = SDLK_RETURN;
          break;
      }
      e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
      SDL_PushEvent(&e);
    };
  }
  if (window && tapDemo) {
    // In a window the demo's taps are mouse clicks through SDL's event queue, as a player's are.
    engine::WindowRenderer* shown = window.get();
    tapDemo->touch = [shown](engine::Vec2 at, bool down) {
      const engine::Vec2 pixel = shown->CanvasToWindow(at);
      SDL_Event e{};
      e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.clicks = 1;
      e.button.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(shown->NativeWindow()));
      e.button.x = static_cast<int>(std::lround(pixel.x));
      e.button.y = static_cast<int>(std::lround(pixel.y));
      SDL_PushEvent(&e);
    };
  }
  if (window) {
    window->AttachFrontEnd(app);
    window->onFocusChanged = [](bool focus) { engine::Application::SetFocus(focus); };
    window->lifecycle.onFocusChanged = window->onFocusChanged;  // a phone's background events
    std::string why;
    if (auto device = engine::OpenMixerAudioDevice(&why)) {
      engine::Audio::SetDevice(std::move(device));
    } else {
      engine::Log::WarningTag("Audio", "no sound: " + why);
    }
  } else {
    engine::Input::Attach(app);
  }

#ifdef TWINPATH_IMGUI
  // Debug builds with a window: F1 opens the options panel over the game.
  std::unique_ptr<ImGuiDebugPanel> debugPanel;
  if (window) {
    engine::Node* panelNode = app.CreateNode("DebugPanel");
    app.Scenes().DontDestroyOnLoad(panelNode);
    auto* host = panelNode->AddComponent<DebugPanelHost>();
    host->options = &DebugPanelModel::Shared();
    debugPanel = ImGuiDebugPanel::Attach(*window, *host);
    if (!debugPanel) engine::Log::Warning("debug panel unavailable: ImGui did not start");
  }
#endif

  InstallBrowserProbe();
#ifdef __EMSCRIPTEN__
  // The browser owns the loop: one step per display frame with the real elapsed time. A hidden
  // page runs no frames, so losing it counts as losing focus at once: the focus listeners save
  // (the tab may never come back).
  engine::BrowserPage::OnHidden([] { engine::Application::SetFocus(false); });
  engine::WindowRenderer* shown = window.get();
  bool loaded = false;
  engine::BrowserPage::RunFrames([&app, shown, &loaded](float seconds) {
    app.Step(seconds);
    if (shown) engine::BrowserPage::ReportDrawn(shown->FramesDrawn());
    if (!loaded) {
      // The loading screen is done once start-up shows its first page (it fades then; an
      // advertisement may open over it first, and it must be seen and closed).
      const LoadingPanel* panel = app.FindAnyComponent<LoadingPanel>();
      loaded = !panel || !panel->GetNode()->ActiveInHierarchy() ||
               (GameMaster::HasInstance() && GameMaster::Instance()->isFinishLoading);
      const float progress =
          GameMaster::HasInstance() ? GameMaster::Instance()->loadingProgress : 0;
      engine::BrowserPage::ReportLoading(loaded ? 1.0f : progress, loaded);
    }
  });
#endif
  const auto currentPage = [] {
    return UIManager::HasInstance() ? UIManager::Instance()->GetCurrentPage() : std::string();
  };
  // --frames N steps a fixed 1/60 s without waiting once start-up is done (reproducible); every
  // other run is paced in real time at the target frame rate. SIGINT, SIGTERM and SIGHUP leave the
  // loop like closing the window. --until-page ends the loop once that page is current.
  const double period = 1.0 / engine::Application::TargetFrameRate();
  engine::FramePacer pacer = options->frames >= 0 ? engine::FramePacer::FixedStep(period)
                                                  : engine::FramePacer::RealTime(period);
  bool reached = false;
  for (long frame = 0; options->frames < 0 || frame < options->frames; ++frame) {
    app.Step(static_cast<float>(pacer.BeginFrame()));
    if (untilPage && currentPage() == options->untilPage) {
      reached = true;
      break;
    }
    // A demo ends once its level is cleared (headless) or has failed; a window stays open so
    // the player sees the result.
    if (demo && demo->Done() && (headless || demo->Failed())) break;
    if (player && player->Done()) break;
    if (gotoPage && gotoPage->Failed() && headless) break;
    if ((window && window->QuitRequested()) || engine::QuitSignals::Requested()) break;
    pacer.EndFrame();
    // Start-up's files (the tables) and downloads arrive from a worker in real time, and a
    // download's stall limit counts frames: until start-up is done, and while a request is in
    // flight, even a fixed-step run gives each frame its real length.
    const bool loading = !(GameMaster::HasInstance() && GameMaster::Instance()->isFinishLoading);
    if (pacer.Fixed() && (loading || engine::WebRequest::Unfinished() > 0))
      std::this_thread::sleep_for(std::chrono::duration<double>(period));
  }
  if (headless) std::printf("%s\n", RunSummary().c_str());
  int status = 0;
  if (demo && (!demo->Done() || demo->Failed())) {
    if (!demo->Done()) std::fprintf(stderr, "twinpath: the demo did not finish its level\n");
    status = 1;
  }
  if (player && (!player->Done() || player->Failed())) {
    if (!player->Done())
      std::fprintf(stderr, "twinpath: --%s cleared %d of %d levels before the run ended\n",
                   keyDemo ? "demo-keys" : "demo-taps", player->Cleared(), player->levels);
    status = 1;
  }
  if (gotoPage && gotoPage->Failed()) status = 1;
  if (untilPage && !reached) {
    std::fprintf(stderr, "twinpath: page %s was not reached within %ld frames\n",
                 options->untilPage.c_str(), options->frames);
    status = 1;
  }
  if (screenshot) {
    engine::SoftwareRenderer renderer;
    std::string why;
    if (!renderer.Ok()) {
      std::fprintf(stderr, "twinpath: cannot render a screenshot: %s\n", renderer.Error().c_str());
      status = 1;
    } else {
      renderer.RenderScene(app);
      if (renderer.SaveScreenshot(options->screenshot, &why)) {
        std::printf("twinpath: wrote %s (%dx%d)\n", options->screenshot.c_str(), renderer.Width(),
                    renderer.Height());
      } else {
        std::fprintf(stderr, "twinpath: %s\n", why.c_str());
        status = 1;
      }
    }
  }
  if (SaveManager::HasInstance()) SaveManager::Instance()->OnApplicationQuit();
  if (engine::Settings::HasUnsavedChanges()) engine::Settings::Save();
  engine::Audio::SetDevice(nullptr);
  if (headless) std::printf("page: %s\n", currentPage().c_str());
  runLog.Stop();
  return status;
}
