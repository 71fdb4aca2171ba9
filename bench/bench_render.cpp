// One frame of a 16 x 12 board of picture tiles (tile picture plus emoji face each), a text
// header and a few buttons, on the software renderer at 1080 x 1920; and one frame of a page
// with a scroll view of 200 items (picture, caption and a button each), scrolled part way.
// Reported in ms per frame; the draw-list builds alone are measured separately.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/App.h"
#include "engine/io/Paths.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Page.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widgets.h"

using namespace engine;

namespace {

// Builds the whole board scene under one Canvas node. The board benchmarks never step the app, so
// whatever a frame update would normally do to the layout has to be done here.
void BuildBoard(App& app) {
  Node* root = app.CreateNode("Canvas");
  root->size = {kCanvasWidth, kCanvasHeight};
  root->AddComponent<Image>()->color = {0.55f, 0.78f, 0.93f, 1};
  Node* header = root->CreateChild("Header");
  header->localPosition = {0, 860};
  header->size = {1000, 100};
  auto* title = header->AddComponent<Text>();
  title->text = "Level 12  -  02:45";
  title->fontSize = 64;
  title->shadow = true;
  const char* faces[] = {"🦁", "🐼", "🐸", "🐙", "🦊", "🐯", "🐨", "🍉", "🍓", "🍋", "🥝", "🍇"};
  Node* board = root->CreateChild("Board");
  // 16 columns of 64 by 12 rows of 68 give 1024 x 816. Keep this in line with the grid's columns
  // and cellSize and with the tile loop below.
  board->size = {16 * 64, 12 * 68};
  board->localPosition = {0, 100};
  auto* grid = board->AddComponent<GridLayout>();
  grid->columns = 16;
  grid->cellSize = {64, 68};
  // 192 tiles share 12 faces, so each face appears on 16 tiles. As a row holds 16 tiles, each row
  // starts 4 faces further on than the row above it.
  for (int i = 0; i < 16 * 12; ++i) {
    Node* tile = board->CreateChild("Tile");
    tile->AddComponent<Image>()->sprite = "Images/UI/tile";
    Node* face = tile->CreateChild("Face");
    face->size = {50, 50};
    face->AddComponent<Image>()->sprite = std::string("emoji:") + faces[i % 12];
  }
  // Lays the tiles out now, since no frame runs before the first draw.
  grid->Rebuild();
  const char* captions[] = {"Hint", "Shuffle", "Rocket", "Pause"};
  for (int i = 0; i < 4; ++i) {
    Node* b = root->CreateChild(captions[i]);
    // The four buttons sit at x = -390, -130, 130 and 390. With a width of 220 and a step of 260,
    // a gap of 40 stays between neighbours.
    b->localPosition = {-390 + i * 260.0f, -700};
    b->size = {220, 100};
    b->AddComponent<Image>()->sprite = "Images/UI/button";
    b->AddComponent<Button>();
    Node* label = b->CreateChild("Caption");
    label->size = {200, 80};
    label->AddComponent<Text>()->text = captions[i];
  }
}

// Draws an unchanged scene again and again without stepping the app, so only the renderer's work
// is timed, with its caches already filled.
void BM_RenderBoardFrame(benchmark::State& state) {
  Paths::SetDataDir(TWINPATH_DATA_DIR);
  App app;
  BuildBoard(app);
  SoftwareRenderer renderer;
  // SkipWithError only marks the run as skipped and does not leave the function, so the return is
  // needed to keep a failed renderer from being used.
  if (!renderer.Ok()) {
    state.SkipWithError(renderer.Error().c_str());
    return;
  }
  renderer.RenderScene(app);  // warm the picture and text caches
  for (auto _ : state) {
    renderer.RenderScene(app);
    // Makes the compiler treat the drawn pixels as read, so their writes cannot be dropped.
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RenderBoardFrame)->Unit(benchmark::kMillisecond);

// Times only the walk from scene to draw commands; no renderer is created.
void BM_BuildBoardDrawList(benchmark::State& state) {
  App app;
  BuildBoard(app);
  DrawList list;
  for (auto _ : state) {
    // The list is reused across rounds. Clearing it first keeps one frame's commands in it, so the
    // counter after the loop reports a single frame rather than a sum.
    list.Clear();
    BuildDrawList(app, list);
    benchmark::DoNotOptimize(list.commands.data());
  }
  state.counters["commands"] = static_cast<double>(list.commands.size());
}
BENCHMARK(BM_BuildBoardDrawList)->Unit(benchmark::kMillisecond);

// A page with a scroll view over 200 rows, as a collections page would have.
void BuildScrollPage(App& app) {
  // Within a row 1000 wide the parts do not overlap, taking positions as centres: the icon spans
  // -455 to -345, the name -320 to 200 and the button 270 to 470.
  std::vector<PageNode> rows;
  for (int i = 0; i < 200; ++i) {
    rows.push_back(PageNode("Row")
                       .Size(1000, 140)
                       .Picture("Images/UI/panel")
                       .Children({
                           PageNode("Icon").At(-400, 0).Size(110, 110).Picture("emoji:🦁"),
                           PageNode("Name").At(-60, 0).Size(520, 80).Label(
                               "Collection item " + std::to_string(i + 1), 48, TextAlign::Left),
                           PageNode("Get")
                               .At(370, 0)
                               .Size(200, 100)
                               .Picture("Images/UI/button")
                               .OnClick("get"),
                       }));
  }
  std::vector<PageNode> page = {
      PageNode("Canvas")
          .Size(kCanvasWidth, kCanvasHeight)
          .Solid({0.55f, 0.78f, 0.93f, 1})
          .Children(
              {PageNode("List")
                   .Size(1040, 1600)
                   .Scroll()
                   .Bind("list")
                   .Child(PageNode("Rows").Size(1000, 0).Column(12).Children(std::move(rows)))}),
  };
  // The "get" entry supplies the handler the row buttons name in OnClick; it does nothing, as no
  // button is pressed here. The "list" binding is what the lookup below uses.
  BuiltPage built = BuildPage(*app.CreateNode("Root"), page, {{"get", [] {}}});
  // One frame runs first so the layout can size the rows before a scroll position is given as a
  // fraction of them.
  app.StepFrames(1, 1 / 60.f);
  // If the lookup gives null, the page is still measured, but at its starting position.
  if (auto* list = built.Get<ScrollView>("list")) list->SetNormalizedPosition({0, 0.4f});
}

// Unlike the board benchmark, each round steps the app as well as drawing, so the result is the
// cost of a whole frame.
void BM_RenderScrollViewFrame(benchmark::State& state) {
  Paths::SetDataDir(TWINPATH_DATA_DIR);
  App app;
  BuildScrollPage(app);
  SoftwareRenderer renderer;
  if (!renderer.Ok()) {
    state.SkipWithError(renderer.Error().c_str());
    return;
  }
  // The first draw is left out of the timing, as it fills the caches that later frames reuse.
  renderer.RenderScene(app);
  for (auto _ : state) {
    app.StepFrames(1, 1 / 60.f);  // the list's and the layout's updates included
    renderer.RenderScene(app);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RenderScrollViewFrame)->Unit(benchmark::kMillisecond);

// Builds the draw list of the page already scrolled, with no step inside the loop, so layout and
// scroll updates are not counted.
void BM_BuildScrollViewDrawList(benchmark::State& state) {
  Paths::SetDataDir(TWINPATH_DATA_DIR);
  App app;
  BuildScrollPage(app);
  DrawList list;
  for (auto _ : state) {
    list.Clear();
    BuildDrawList(app, list);
    benchmark::DoNotOptimize(list.commands.data());
  }
  state.counters["commands"] = static_cast<double>(list.commands.size());
}
BENCHMARK(BM_BuildScrollViewDrawList)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
