// twinpath-pages: the page manager, the overlays and the message dialog on stand-in screens.
// In a window the buttons move between pages and Escape works as the back key; with
// `--screenshot FILE` it renders headless, shows the asked-for page with a dialog over it,
// writes a 1080 x 1920 PNG and exits 0.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "audio/AudioManager.h"
#include "audio/ButtonSound.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/Paths.h"
#include "engine/platform/Application.h"
#include "engine/platform/AudioDevice.h"
#include "engine/platform/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/Node.h"
#include "engine/ui/ClipAnimation.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"
#include "profile/SaveManager.h"
#include "ui/BackKeyButton.h"
#include "ui/DialogMessage.h"
#include "ui/TopLayerCanvas.h"
#include "ui/UIManager.h"
#include "ui/UpdateVersionNotice.h"

using namespace engine;

namespace {

// Goes to stdout for --help and to stderr after a bad argument or an unknown dialog kind.
const char* const kUsage =
    "usage: twinpath-pages [--screenshot FILE] [--page NAME] [--dialog KIND] [--frames N]\n"
    "                      [--data-dir DIR]\n"
    "  --screenshot FILE  render headless, write a PNG, exit\n"
    "  --page NAME        the page to show: StartPage (default), GamePage, PausePage\n"
    "  --dialog KIND      version (default: the version prompt), replay, loading, none\n"
    "  --frames N         frames to run before the screenshot (default 40)\n"
    "  --data-dir DIR     the packaged data folder\n"
    "  --version          print the version\n"
    "It reads the data folder's pictures and fonts (data/README.md, \"Pictures and fonts\").\n";

// Creates the child node that the rest of the screen is built from. The position is relative to
// the parent, so moving a frame or a panel takes its captions and buttons along.
Node* Box(Node* parent, const char* name, Vec2 pos, Vec2 size) {
  Node* n = parent->CreateChild(name);
  n->localPosition = pos;
  n->size = size;
  return n;
}

// An empty sprite name stands for a plain fill of the given colour, which is how the root
// background and the dimmed panels are made.
Image* Picture(Node* n, std::string sprite, Color color = Color::White()) {
  auto* img = n->AddComponent<Image>();
  img->sprite = std::move(sprite);
  img->color = color;
  return img;
}

Text* Label(Node* n, std::string text, float size, Color color = Color::Black()) {
  auto* t = n->AddComponent<Text>();
  t->text = std::move(text);
  t->fontSize = size;
  t->color = color;
  return t;
}

// The caption serves twice, as the node's name and as the visible text. The text sits on a child
// box of 340 x 110, ten units clear of the 360 x 130 button on each side. With back set, the node
// also gets a BackKeyButton, which ties the button to the back key.
Button* MakeButton(Node* parent, const char* caption, Vec2 pos, Color color,
                   std::function<void()> onClick, bool back = false) {
  Node* n = Box(parent, caption, pos, {360, 130});
  Picture(n, "Images/UI/button", color);
  auto* b = n->AddComponent<Button>();
  b->AddOnClick(std::move(onClick));
  n->AddComponent<ButtonSound>();
  if (back) n->AddComponent<BackKeyButton>();
  Label(Box(n, "Caption", {0, 0}, {340, 110}), caption, 48, Color::White())->shadow = true;
  return b;
}

// A full-canvas panel that fades and slides in over 0.3 s and fades out over 0.2 s.
UIPanel* MakePanel(Node* parent, const char* name, Color background) {
  Node* n = Box(parent, name, {0, 0}, {kCanvasWidth, kCanvasHeight});
  n->AddComponent<CanvasGroup>();
  // A fully transparent background gets no Image at all, so the Home and Game panels let the
  // root's colour show through.
  if (background.a > 0) Picture(n, "", background);
  auto* anim = n->AddComponent<ClipAnimation>();
  AnimationClip show{"show", 0.3f, ClipWrap::Once, {}};
  show.Add(ClipProperty::Alpha, {{0, 0}, {0.3f, 1}});
  // Only the show clip moves the panel, from 80 units off up to its resting place at 0. The hide
  // clip changes alpha alone.
  show.Add(ClipProperty::PositionY, {{0, -80}, {0.3f, 0}}, {}, CurveInterp::Smooth);
  AnimationClip hide{"hide", 0.2f, ClipWrap::Once, {}};
  hide.Add(ClipProperty::Alpha, {{0, 1}, {0.2f, 0}});
  anim->AddClip(show);
  anim->AddClip(hide);
  auto* panel = n->AddComponent<UIPanel>();
  // These strings must match the clip names given above.
  panel->show = "show";
  panel->hide = "hide";
  // Panels start inactive. The pages wait for the UIManager to show them, and the loading panel
  // waits for ShowHUD.
  n->SetActive(false);
  return panel;
}

// Scene builder registered under "Pages" in main. It creates the managers, the page panels under
// UIRoot, then the page table that names them, and last the top layer with the dialog. The nodes
// hold the whole state, and main reaches the managers afterwards through their Instance() calls.
void BuildPages(Scene& scene) {
  Node* managers = scene.CreateNode("Managers");
  managers->AddComponent<SaveManager>();
  managers->AddComponent<AudioManager>();
  Node* root = scene.CreateNode("UIRoot");
  root->size = {kCanvasWidth, kCanvasHeight};
  Picture(root, "", Color{0.55f, 0.78f, 0.93f, 1});
  auto* manager = root->AddComponent<UIManager>();
  // The click handlers copy this raw pointer, so they may run only while the manager's component
  // exists. The page buttons hang below the same root node as the manager.
  UIManager* m = manager;

  // Home.
  UIPanel* home = MakePanel(root, "Home", Color::Clear());
  Label(Box(home->GetNode(), "Title", {0, 560}, {1000, 160}), "Twinpath", 140,
        Color{0.12f, 0.2f, 0.45f, 1})
      ->shadow = true;
  Node* tiles = Box(home->GetNode(), "Tiles", {0, 200}, {900, 260});
  auto* grid = tiles->AddComponent<GridLayout>();
  // Eight faces in four columns make two rows. A row is 4 x 150 + 3 x 20 = 660 wide, which fits
  // the 900 of the box.
  grid->columns = 4;
  grid->cellSize = {150, 160};
  grid->spacing = {20, 20};
  grid->alignment = GridAlign::UpperCenter;
  for (const char* e : {"🦁", "🐼", "🐸", "🦊", "🐯", "🐨", "🍉", "🍓"}) {
    // The position is left at zero because the parent's GridLayout arranges the tiles.
    Node* tile = Box(tiles, "Tile", {0, 0}, {150, 160});
    Picture(tile, "Images/UI/tile");
    Picture(Box(tile, "Face", {0, 6}, {112, 112}), std::string("emoji:") + e)->preserveAspect =
        true;
  }
  MakeButton(home->GetNode(), "Play", {0, -250}, Color{0.3f, 0.72f, 0.35f, 1},
             [m] { m->ShowPage("GamePage"); });

  // In game: a header and a board stand-in.
  UIPanel* game = MakePanel(root, "Game", Color::Clear());
  Node* header = Box(game->GetNode(), "Header", {0, 840}, {1080, 200});
  Picture(header, "Images/UI/panel", Color{1, 1, 1, 0.9f});
  Label(Box(header, "Level", {-300, 0}, {400, 100}), "Level 08", 64);
  Label(Box(header, "Time", {250, 0}, {400, 100}), "02:45", 64, Color{0.8f, 0.2f, 0.2f, 1});
  Node* board = Box(game->GetNode(), "Board", {0, 0}, {960, 1100});
  auto* bg = board->AddComponent<GridLayout>();
  // The 36 tiles fill six rows of six. They take 6 x 140 + 5 x 10 = 890 across and 6 x 150 + 5 x
  // 10 = 950 down, inside the 960 x 1100 board. Changing the tile count or cell size means
  // checking these sums again.
  bg->columns = 6;
  bg->cellSize = {140, 150};
  bg->spacing = {10, 10};
  bg->alignment = GridAlign::MiddleCenter;
  const char* kinds[] = {"🦁", "🐼", "🐸", "🐙", "🦊", "🐯"};
  for (int i = 0; i < 36; ++i) {
    Node* tile = Box(board, "Tile", {0, 0}, {140, 150});
    Picture(tile, "Images/UI/tile");
    // As 7 leaves 1 when divided by 6, the index equals i % 6. Tile 1 gives 7 % 6 = 1 and tile 7
    // gives 49 % 6 = 1, so each column repeats one face and the picture is the same on every run.
    Picture(Box(tile, "Face", {0, 6}, {104, 104}), std::string("emoji:") + kinds[(i * 7) % 6])
        ->preserveAspect = true;
  }
  // The final true makes this the game page's back key button, so the back key pauses. On the
  // pause page Resume has that role.
  MakeButton(
      game->GetNode(), "Pause", {0, -780}, Color{0.35f, 0.5f, 0.85f, 1},
      [m] { m->ShowPage("PausePage"); }, true);

  // Pause, over the game.
  UIPanel* pause = MakePanel(root, "Pause", Color{0, 0, 0, 0.5f});
  Node* frame = Box(pause->GetNode(), "Frame", {0, 0}, {800, 700});
  Picture(frame, "Images/UI/panel");
  Label(Box(frame, "Title", {0, 230}, {700, 120}), "Paused", 90, Color{0.12f, 0.2f, 0.45f, 1});
  MakeButton(
      frame, "Resume", {0, 40}, Color{0.3f, 0.72f, 0.35f, 1}, [m] { m->ShowPage("GamePage"); },
      true);
  // The click only opens a dialog, and the page changes when the dialog runs the callback. The
  // dialog is looked up at click time because it is created later in this function.
  MakeButton(frame, "Home", {0, -150}, Color{0.85f, 0.55f, 0.25f, 1}, [m] {
    DialogMessage::Instance()->OpenDialog(
        "Quit", "Leave this level and go home?", "", "", [m] { m->ShowPage("StartPage"); },
        nullptr);
  });

  // The names are the keys used by every ShowPage call and by --page, so renaming one means
  // changing those too. PausePage is the only entry that also lists a second panel, the game that
  // stays behind its half-transparent black.
  manager->pages = {
      {"StartPage", {home}, {}, "", false, true, true, 1},
      {"GamePage", {game}, {}, "", false, false, true, 1},
      {"PausePage", {pause}, {game}, "", false, false, true, 0},
  };

  // The top layer: the dialog and the advertisement wait, over every page.
  Node* top = scene.CreateNode("TopLayer");
  top->AddComponent<Canvas>()->sortingOrder = 10;
  auto* layer = top->AddComponent<TopLayerCanvas>();
  UIPanel* loading = MakePanel(top, "Loading", Color{0, 0, 0, 0.6f});
  Label(Box(loading->GetNode(), "Text", {0, 0}, {900, 120}), "Loading...", 80, Color::White());
  // Ties the panel to the key that main passes to ShowHUD for `--dialog loading`.
  layer->_listPanels = {{EnumHUD::HUD_LOADING, loading}};
  DialogMessage::CreateDefault(top);
}

}  // namespace

// Parses the arguments, loads the scene, then takes one of two routes that share showScene: a
// fixed number of frames and a PNG, or a window loop. Returns 2 for bad arguments and 1 when a
// renderer, window, page or file fails.
int main(int argc, char** argv) {
  std::string screenshot, page = "StartPage", dialog = "version";
  // -1 means that --frames was not given: the screenshot then uses 40 frames and the window runs
  // until it is closed.
  long frames = -1;
  std::string dataDir = TWINPATH_DATA_DIR;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (a == "--version") {
      std::printf("twinpath-pages %s\n", TWINPATH_VERSION);
      return 0;
    } else if (a == "--screenshot" && i + 1 < argc) {
      screenshot = argv[++i];
    } else if (a == "--page" && i + 1 < argc) {
      page = argv[++i];
    } else if (a == "--dialog" && i + 1 < argc) {
      dialog = argv[++i];
      // The kind can be checked here against a fixed list, while a page name is checked only once
      // the manager has its pages.
      if (dialog != "version" && dialog != "replay" && dialog != "loading" && dialog != "none") {
        std::fprintf(stderr, "twinpath-pages: unknown dialog '%s'\n%s", dialog.c_str(), kUsage);
        return 2;
      }
    } else if (a == "--frames" && i + 1 < argc) {
      char* end = nullptr;
      frames = std::strtol(argv[++i], &end, 10);
      // Trailing characters are refused, so "12x" fails at the x. Negative numbers are refused as
      // well, which keeps -1 free for "not given".
      if (!end || *end || frames < 0) {
        std::fprintf(stderr, "twinpath-pages: --frames needs a number\n");
        return 2;
      }
    } else if (a == "--data-dir" && i + 1 < argc) {
      dataDir = argv[++i];
    } else {
      // An option that lacks its value also ends up here, since each branch above needs a
      // following argument.
      std::fprintf(stderr, "twinpath-pages: bad argument '%s'\n%s", a.c_str(), kUsage);
      return 2;
    }
  }
  // Must come before the scene and sounds are loaded, so that they look in the folder chosen by
  // --data-dir.
  Paths::SetDataDir(dataDir);

  App app;
  app.Scenes().Register("Pages", BuildPages);
  app.Scenes().LoadScene("Pages");
  AudioManager::Instance()->LoadDefaultSounds();
  AudioManager::Instance()->Initialize();
  UIManager* manager = UIManager::Instance();

  auto showScene = [&] {
    app.StepFrames(1, 1 / 60.f);  // the manager starts and gathers its panels
    manager->ShowPage("StartPage", true);
    if (page != "StartPage") {
      // PausePage is reached through GamePage, the same way the buttons lead to it, so the game is
      // already up behind it.
      manager->ShowPage(page == "PausePage" ? "GamePage" : page, true);
      if (page == "PausePage") manager->ShowPage("PausePage", true);
    }
    // An unknown name is noticed by its effect: the manager's current page is not the one asked
    // for. The caller then exits with 1.
    if (manager->GetCurrentPage() != page) {
      std::fprintf(stderr, "twinpath-pages: no page '%s'\n", page.c_str());
      return false;
    }
    if (dialog == "version") {
      // The remote settings' notice, as it arrives on the home page with a network.
      Application::OverrideReachability(NetworkReachability::ViaLocalAreaNetwork);
      UpdateVersionNotice::Raise("1.2.0", "");
      // When the notice has not opened a dialog, the same kind of prompt is opened directly, so
      // the picture still has one.
      if (!DialogMessage::Instance()->IsOpen()) {
        DialogMessage::Instance()->OpenDialog(
            "Version Update", "Version 1.2.0 is available.Would you like to update your game?", "",
            "", [manager] { manager->OpenStore(); }, nullptr);
      }
    } else if (dialog == "replay") {
      DialogMessage::Instance()->OpenDialog("Replay", "Replay from last level", [] {});
    } else if (dialog == "loading") {
      TopLayerCanvas::Instance()->ShowHUD(EnumHUD::HUD_LOADING);
    }
    return true;
  };

  if (!screenshot.empty()) {
    Application::SetHeadless(true);
    SoftwareRenderer renderer;
    if (!renderer.Ok()) {
      std::fprintf(stderr, "twinpath-pages: %s\n", renderer.Error().c_str());
      return 1;
    }
    Input::Attach(app);
    if (!showScene()) return 1;
    // Time advances by a fixed step, not by the clock, so the result doesn't depend on the
    // machine's speed. Forty frames are about 0.67 s, past the 0.3 s show clip, while `--frames 6`
    // adds just 0.1 s and may catch an animation midway.
    app.StepFrames(frames < 0 ? 40 : static_cast<int>(frames), 1 / 60.f);
    renderer.RenderScene(app);
    std::string error;
    if (!renderer.SaveScreenshot(screenshot, &error)) {
      std::fprintf(stderr, "twinpath-pages: %s\n", error.c_str());
      return 1;
    }
    std::printf("twinpath-pages: wrote %s (%dx%d): page %s, dialog %s\n", screenshot.c_str(),
                renderer.Width(), renderer.Height(), page.c_str(), dialog.c_str());
    return 0;
  }

  std::string error;
  // Half of the 1080 x 1920 canvas in each direction, so the proportions stay the same.
  auto window = WindowRenderer::Open("Twinpath pages", 540, 960, &error);
  if (!window) {
    std::fprintf(stderr, "twinpath-pages: %s (use --screenshot FILE without a display)\n",
                 error.c_str());
    return 1;
  }
  Application::SetHeadless(false);
  window->AttachFrontEnd(app);
  std::string why;
  if (auto device = OpenMixerAudioDevice(&why)) {
    Audio::SetDevice(std::move(device));
  } else {
    // Sound is optional: without a device the program warns and carries on.
    Log::Warning("twinpath-pages: no sound: " + why);
  }
  if (!showScene()) return 1;
  auto next = std::chrono::steady_clock::now();
  for (long frame = 0; frames < 0 || frame < frames; ++frame) {
    app.Step(1 / 60.f);
    if (window->QuitRequested()) break;
    // The deadline moves on from the previous deadline, not from the present time, so small delays
    // don't add up. A frame of 10 ms sleeps about 6.7 ms. One of 30 ms has missed its deadline,
    // doesn't sleep, and the next frames wait less until the schedule is met again.
    next += std::chrono::microseconds(16667);
    std::this_thread::sleep_until(next);
  }
  // Takes the device away from Audio while app and window still exist, as both are destroyed on
  // return.
  Audio::SetDevice(nullptr);
  return 0;
}
