// twinpath-gallery: one scene with every engine widget, to look at in a window or to check
// headless: `twinpath-gallery --screenshot g.png` renders 1080 x 1920 with no display, writes
// the PNG and exits 0.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/Paths.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/Node.h"
#include "engine/ui/ClipAnimation.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PagedList.h"
#include "engine/ui/Particles.h"
#include "engine/ui/Widgets.h"

using namespace engine;

namespace {

// Builds one static scene out of small helper functions, then shows it in one of two ways. Each
// helper makes a node, adds its components and returns the main one, so the builder can adjust it
// in the same statement. With a screenshot file, main steps a fixed number of frames without a
// window and saves the last state; otherwise it opens a window and steps in real time until it is
// closed or the frame limit is reached. Both ways load the same scene first and advance it by 1/60
// s a frame.
const char* const kUsage =
    "usage: twinpath-gallery [--screenshot FILE] [--frames N] [--data-dir DIR]\n"
    "  --screenshot FILE  render headless after N frames (default 20), write a PNG, exit\n"
    "  --frames N         frames to run before the screenshot, or before closing the window\n"
    "  --data-dir DIR     the packaged data folder\n"
    "  --version          print the version\n"
    "It reads the data folder's pictures and fonts (data/README.md, \"Pictures and fonts\").\n";

// Positions are relative to the parent and y grows upward: on the root, the title is at 900 and
// the progress bar at -860.
Node* Box(Node* parent, const char* name, Vec2 pos, Vec2 size) {
  Node* n = parent->CreateChild(name);
  n->localPosition = pos;
  n->size = size;
  return n;
}

Image* Picture(Node* n, std::string sprite, Color color = Color::White()) {
  auto* img = n->AddComponent<Image>();
  img->sprite = std::move(sprite);
  img->color = color;
  return img;
}

// Returns the Text so that callers can set further fields, such as shadow, on the result.
Text* Label(Node* n, std::string text, float size, Color color = Color::Black(),
            TextAlign align = TextAlign::Center) {
  auto* t = n->AddComponent<Text>();
  t->text = std::move(text);
  t->fontSize = size;
  t->color = color;
  t->align = align;
  return t;
}

// Points at a Text that belongs to the scene. It is null until BuildGallery has made the status
// line, and the button callbacks test it before use.
Text* g_status = nullptr;

// The click callback keeps the caption pointer, not a copy of the text, so the caption must
// outlive the button. The string literals passed below do.
Button* MakeButton(Node* parent, const char* caption, Vec2 pos, Color color) {
  Node* n = Box(parent, caption, pos, {300, 120});
  Picture(n, "Images/UI/button", color);
  auto* b = n->AddComponent<Button>();
  Label(Box(n, "Caption", {0, 0}, {280, 100}), caption, 44, Color::White())->shadow = true;
  b->AddOnClick([caption] {
    if (g_status) g_status->text = std::string("Clicked: ") + caption;
  });
  return b;
}

Toggle* MakeToggle(Node* parent, const char* name, Vec2 pos, bool on) {
  Node* n = Box(parent, name, pos, {160, 80});
  // The starting colour is chosen here because the listener that recolours the background is added
  // only after the starting state is set. The two pairs of colours must stay the same, or the
  // toggle would change shade after its first round trip.
  Picture(n, "Images/UI/button", on ? Color{0.3f, 0.75f, 0.35f, 1} : Color{0.6f, 0.6f, 0.6f, 1});
  auto* t = n->AddComponent<Toggle>();
  Node* knob = Box(n, "Knob", {40, 0}, {64, 64});
  Picture(knob, "Images/UI/circle", Color::White());
  t->graphic = knob;
  t->SetIsOnWithoutNotify(on);
  // Finds the background on the toggle's own node; the knob's Image is on a child. The callback
  // holds this pointer, so the Image has to stay as long as the toggle can change.
  auto* bg = n->GetComponent<Image>();
  t->AddOnValueChanged([bg](bool v) {
    bg->color = v ? Color{0.3f, 0.75f, 0.35f, 1} : Color{0.6f, 0.6f, 0.6f, 1};
  });
  return t;
}

// The handle is 60 units high on a track of 36, so it stands out by 12 above and below.
Slider* MakeSlider(Node* parent, const char* name, Vec2 pos, float value, Color fillColor) {
  Node* n = Box(parent, name, pos, {420, 36});
  Picture(n, "", Color{0.25f, 0.25f, 0.3f, 1});
  auto* s = n->AddComponent<Slider>();
  Node* fill = Box(n, "Fill", {0, 0}, {420, 36});
  Picture(fill, "", fillColor);
  Node* handle = Box(n, "Handle", {0, 0}, {60, 60});
  Picture(handle, "Images/UI/circle", Color::White());
  // Both parts are assigned before the value is set, so they are already known when it is applied.
  s->fill = fill;
  s->handle = handle;
  s->SetValueWithoutNotify(value);
  return s;
}

// Runs inside LoadScene. Nodes are placed in canvas units from the centre of the root, so moving a
// block means changing only its outermost Box, except where a clip or layout sets positions.
void BuildGallery(Scene& scene) {
  Node* root = scene.CreateNode("Canvas");
  root->size = {kCanvasWidth, kCanvasHeight};
  Picture(root, "", Color{0.55f, 0.78f, 0.93f, 1});

  // Title, curved title and status line.
  Label(Box(root, "Title", {0, 900}, {1000, 80}), "Twinpath widget gallery", 60,
        Color{0.1f, 0.15f, 0.35f, 1})
      ->shadow = true;
  Node* curved = Box(root, "Curved", {0, 760}, {900, 120});
  auto* ct = curved->AddComponent<CurvedText>();
  ct->text = "LEVEL COMPLETE!";
  ct->fontSize = 72;
  ct->arcDegrees = 50;
  ct->color = Color{1, 0.8f, 0.1f, 1};
  ct->shadow = true;
  g_status = Label(Box(root, "Status", {0, 660}, {1000, 50}), "Tap a button", 32,
                   Color{0.2f, 0.2f, 0.2f, 1});

  // Emoji tiles on picture tiles, placed by a grid layout.
  Node* grid = Box(root, "Tiles", {0, 500}, {1000, 250});
  // Fourteen tiles in seven columns make two rows. A row takes 7 x 120 plus 6 gaps of 12, which is
  // 912 of the 1000 units available.
  auto* layout = grid->AddComponent<GridLayout>();
  layout->columns = 7;
  layout->cellSize = {120, 128};
  layout->spacing = {12, 12};
  layout->alignment = GridAlign::UpperCenter;
  const char* emoji[] = {"🦁", "🐼", "🐸", "🐙",    "🦊", "🐯", "🐨",
                         "🍉",    "🍓", "🍋", "🥝", "🍇",    "🍒", "🍑"};
  for (const char* e : emoji) {
    // The tiles are all created at the centre; the grid layout gives them their places.
    Node* tile = Box(grid, "Tile", {0, 0}, {120, 128});
    Picture(tile, "Images/UI/tile");
    Node* face = Box(tile, "Face", {0, 4}, {92, 92});
    Picture(face, std::string("emoji:") + e)->preserveAspect = true;
  }

  // Texts of several sizes and alignments.
  Node* texts = Box(root, "Texts", {-250, 230}, {480, 240});
  Picture(texts, "Images/UI/panel", Color{1, 1, 1, 0.9f});
  auto* vl = texts->AddComponent<VerticalLayout>();
  // The side padding leaves 480 - 40 = 440 units, the width the labels ask for. Their heights of
  // 40, 56 and 80 with two gaps of 6 and 32 of padding take 220 of the 240 units.
  vl->padding = {20, 20, 16, 16};
  vl->spacing = 6;
  vl->controlChildWidth = true;
  Label(Box(texts, "Small", {}, {440, 40}), "Small text, left", 28, Color::Black(),
        TextAlign::Left);
  Label(Box(texts, "Medium", {}, {440, 56}), "Medium, centred", 40);
  Label(Box(texts, "Large", {}, {440, 80}), "Large right", 60, Color{0.7f, 0.1f, 0.2f, 1},
        TextAlign::Right)
      ->shadow = true;

  // Group transparency: the whole panel at half opacity.
  Node* faded = Box(root, "Faded", {270, 230}, {440, 240});
  // The alpha sits on the parent, so the panel, caption and heart fade together without changing
  // their own colours.
  faded->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Picture(faded, "Images/UI/panel", Color{0.2f, 0.3f, 0.8f, 1});
  Label(Box(faded, "Caption", {0, 40}, {400, 60}), "Group alpha 0.5", 40, Color::White());
  Picture(Box(faded, "Heart", {0, -50}, {100, 100}), "emoji:❤️")->preserveAspect = true;

  // Buttons: normal, pressed, not interactable.
  MakeButton(root, "Play", {-340, 20}, Color{0.2f, 0.7f, 0.3f, 1});
  // The flag is set by hand to show the pressed look without a pointer.
  MakeButton(root, "Pressed", {0, 20}, Color{0.95f, 0.55f, 0.1f, 1})->pressed = true;
  MakeButton(root, "Disabled", {340, 20}, Color{0.3f, 0.45f, 0.9f, 1})->interactable = false;

  // Toggles and sliders.
  MakeToggle(root, "ToggleOn", {-400, -130}, true);
  MakeToggle(root, "ToggleOff", {-200, -130}, false);
  MakeSlider(root, "Slider", {250, -100}, 0.3f, Color{0.95f, 0.3f, 0.4f, 1});
  MakeSlider(root, "Slider2", {250, -170}, 0.8f, Color{0.2f, 0.8f, 0.6f, 1});

  // A paged list of three pages, masked; it starts snapping to the second page.
  Node* list = Box(root, "Pages", {-230, -360}, {560, 260});
  // Clips the pages to the list's rectangle, since the content moves past its edges while
  // scrolling.
  list->AddComponent<RectMask>();
  Picture(list, "", Color{0.1f, 0.1f, 0.2f, 0.35f});
  Node* content = Box(list, "Content", {0, 0}, {560, 260});
  const Color pageColors[] = {{0.95f, 0.6f, 0.2f, 1}, {0.4f, 0.7f, 0.3f, 1}, {0.5f, 0.4f, 0.9f, 1}};
  for (int i = 0; i < 3; ++i) {
    // Each page is 40 units narrower than the list.
    Node* page = Box(content, "Page", {0, 0}, {520, 230});
    Picture(page, "Images/UI/panel", pageColors[i]);
    Label(Box(page, "Caption", {0, 0}, {500, 80}), "Page " + std::to_string(i + 1), 56,
          Color::White())
        ->shadow = true;
  }
  auto* paged = list->AddComponent<PagedList>();
  paged->content = content;
  // At 60 frames a second a snap takes 36 frames, longer than the default 20 before a screenshot,
  // so that picture catches the list on its way.
  paged->snapSeconds = 0.6f;

  // A running clip: a star that bobs, pulses and changes colour.
  Node* star = Box(root, "Star", {330, -360}, {150, 150});
  Picture(star, "emoji:⭐")->preserveAspect = true;
  auto* anim = star->AddComponent<ClipAnimation>();
  AnimationClip bob{"bob", 1.2f, ClipWrap::Loop, {}};
  // The keys are positions in the parent, not offsets from the star's Box, so moving the star up
  // or down means changing them too. First and last keys are equal in each track, which lets the
  // loop restart without a jump.
  bob.Add(ClipProperty::PositionY, {{0, -380}, {0.6f, -300}, {1.2f, -380}}, {},
          CurveInterp::Smooth);
  // The X and Y scales share the same keys, so the star keeps its proportions while it pulses.
  bob.Add(ClipProperty::ScaleX, {{0, 1}, {0.6f, 1.3f}, {1.2f, 1}});
  bob.Add(ClipProperty::ScaleY, {{0, 1}, {0.6f, 1.3f}, {1.2f, 1}});
  bob.Add(ClipProperty::ColorB, {{0, 1}, {0.6f, 0.3f}, {1.2f, 1}});
  anim->AddClip(bob);
  // Must match the name given to the clip above.
  anim->defaultClip = "bob";

  // A particle burst, fired again every two seconds.
  Node* burst = Box(root, "Burst", {330, -600}, {10, 10});
  auto* emitter = burst->AddComponent<ParticleEmitter>();
  emitter->sprite = "Images/UI/dot";
  emitter->color = {1, 0.85f, 0.2f, 1};
  // Each entry is a time and a count, so one round emits 90 particles. The last can live until
  // 0.15 + 1.2 = 1.35 s, so a round has faded before the next starts at 2 s.
  emitter->bursts = {{0, 60}, {0.15f, 30}};
  emitter->speed = {150, 420};
  emitter->lifetime = {0.6f, 1.2f};
  emitter->startSize = 40;
  emitter->endSize = 8;
  emitter->gravity = {0, -300};
  emitter->duration = 2;
  emitter->loop = true;
  emitter->Play();

  // A thick textured line, the way the connection path is drawn.
  Node* path = Box(root, "Path", {-230, -650}, {10, 10});
  auto* line = path->AddComponent<LineRenderer>();
  // Points are relative to the node. The four segments measure 170, 380, 150 and 140, together 840
  // units, so a tile length of 60 repeats the texture about 14 times.
  line->points = {{-260, 80}, {-260, -90}, {120, -90}, {120, 60}, {260, 60}};
  line->width = 30;
  line->texture = "Images/UI/line";
  line->textureMode = LineTextureMode::Tile;
  line->tileLength = 60;
  line->color = {1, 0.45f, 0.1f, 1};

  // A filled picture as a progress bar.
  Node* bar = Box(root, "Progress", {0, -860}, {900, 44});
  Picture(bar, "", Color{0.2f, 0.2f, 0.25f, 1});
  Node* barFill = Box(bar, "Fill", {0, 0}, {900, 44});
  auto* fillImg = Picture(barFill, "", Color{0.3f, 0.85f, 0.4f, 1});
  fillImg->type = ImageType::Filled;
  // The node keeps its full width and only the drawn part shrinks. The caption's 65% is plain text
  // and has to be changed along with this value.
  fillImg->fillAmount = 0.65f;
  Label(Box(bar, "Caption", {0, 0}, {900, 44}), "Filled image 65%", 30, Color::White());
}

}  // namespace

int main(int argc, char** argv) {
  std::string screenshot;
  // Negative means not given: 20 frames for a screenshot, no limit for the window.
  long frames = -1;
  std::string dataDir = TWINPATH_DATA_DIR;
  // An option that needs a value but comes last matches none of its branches and ends up as a bad
  // argument.
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (a == "--version") {
      std::printf("twinpath-gallery %s\n", TWINPATH_VERSION);
      return 0;
    } else if (a == "--screenshot" && i + 1 < argc) {
      screenshot = argv[++i];
    } else if (a == "--frames" && i + 1 < argc) {
      char* end = nullptr;
      frames = std::strtol(argv[++i], &end, 10);
      // Refuses trailing characters and negative counts; zero is accepted.
      if (!end || *end || frames < 0) {
        std::fprintf(stderr, "twinpath-gallery: --frames needs a number\n");
        return 2;
      }
    } else if (a == "--data-dir" && i + 1 < argc) {
      dataDir = argv[++i];
    } else {
      std::fprintf(stderr, "twinpath-gallery: bad argument '%s'\n%s", a.c_str(), kUsage);
      return 2;
    }
  }
  Paths::SetDataDir(dataDir);

  App app;
  app.Scenes().Register("Gallery", BuildGallery);
  app.Scenes().LoadScene("Gallery");
  auto* paged = app.FindAnyComponent<PagedList>();

  if (!screenshot.empty()) {
    Application::SetHeadless(true);
    SoftwareRenderer renderer;
    if (!renderer.Ok()) {
      std::fprintf(stderr, "twinpath-gallery: %s\n", renderer.Error().c_str());
      return 1;
    }
    // There is no window here to connect input, so it is attached directly.
    Input::Attach(app);
    // One frame runs first so that the components have been updated before the list is told to
    // move. The default run is therefore 21 frames in all.
    app.StepFrames(1, 1 / 60.f);
    // Pages count from zero, so this is the second one.
    if (paged) paged->GoToPage(1);
    app.StepFrames(frames < 0 ? 20 : static_cast<int>(frames), 1 / 60.f);
    renderer.RenderScene(app);
    std::string error;
    if (!renderer.SaveScreenshot(screenshot, &error)) {
      std::fprintf(stderr, "twinpath-gallery: %s\n", error.c_str());
      return 1;
    }
    std::printf("twinpath-gallery: wrote %s (%dx%d)\n", screenshot.c_str(), renderer.Width(),
                renderer.Height());
    return 0;
  }

  std::string error;
  // Half the canvas size in each direction, which keeps its proportions.
  auto window = WindowRenderer::Open("Twinpath gallery", 540, 960, &error);
  if (!window) {
    std::fprintf(stderr, "twinpath-gallery: %s (use --screenshot FILE without a display)\n",
                 error.c_str());
    return 1;
  }
  Application::SetHeadless(false);
  window->AttachFrontEnd(app);
  auto next = std::chrono::steady_clock::now();
  for (long frame = 0; frames < 0 || frame < frames; ++frame) {
    // The step is the same however long the frame really took, so a slow machine shows slower
    // motion rather than larger jumps.
    app.Step(1 / 60.f);
    if (window->QuitRequested() || Input::GetKeyDown(Key::Escape)) break;
    // The deadline moves on from the previous deadline, not from the current time, so small
    // oversleeps do not add up. After a slow frame the sleep returns at once until the loop has
    // caught up.
    next += std::chrono::microseconds(16667);
    std::this_thread::sleep_until(next);
  }
  return 0;
}
