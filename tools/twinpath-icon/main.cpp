// twinpath-icon: draws the desktop icon from the game's own art (the tile picture with the
// rocket kind's face, as the board draws them) at the usual hicolor sizes.
//   twinpath-icon [--data-dir DIR] OUT_DIR
// writes OUT_DIR/<S>x<S>/apps/twinpath.png for S in 16 24 32 48 64 128 192 256 512.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/io/Paths.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widgets.h"

using namespace engine;

namespace {

const char* const kUsage =
    "usage: twinpath-icon [--data-dir DIR] OUT_DIR\n"
    "  writes OUT_DIR/<S>x<S>/apps/twinpath.png for S in 16 24 32 48 64 128 192 256 512\n"
    "  --data-dir DIR  the packaged data folder (default: the source tree's)\n"
    "  --version       print the version\n"
    "It reads the data folder's pictures (data/README.md, \"Pictures and fonts\").\n";

constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 192, 256, 512};

// The icon fills a square of the canvas's width at its centre: a tile as the board draws it,
// with the lion, the rocket kind players learn first.
void BuildIcon(Scene& scene) {
  Node* root = scene.CreateNode("Icon");
  root->size = {kCanvasWidth, kCanvasWidth};
  Node* tile = root->CreateChild("Tile");
  tile->size = {kCanvasWidth * 0.94f, kCanvasWidth * 0.94f};
  auto* back = tile->AddComponent<Image>();
  back->sprite = "Images/UI/tile";
  back->color = Color{1, 0.93f, 0.74f, 1};
  Node* face = tile->CreateChild("Face");
  face->size = {kCanvasWidth * 0.7f, kCanvasWidth * 0.7f};
  face->localPosition = {0, kCanvasWidth * 0.02f};
  face->AddComponent<Image>()->sprite = "emoji:\xF0\x9F\xA6\x81";  // U+1F981 lion
}

}  // namespace

int main(int argc, char** argv) {
  std::string dataDir = TWINPATH_DATA_DIR;
  std::string out;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (a == "--version") {
      std::printf("twinpath-icon %s\n", TWINPATH_VERSION);
      return 0;
    } else if (a == "--data-dir" && i + 1 < argc) {
      dataDir = argv[++i];
    } else if (!a.empty() && a[0] != '-' && out.empty()) {
      out = a;
    } else {
      std::fprintf(stderr, "twinpath-icon: bad argument '%s' (see --help)\n", a.c_str());
      return 2;
    }
  }
  if (out.empty()) {
    std::fprintf(stderr, "twinpath-icon: no output folder given (see --help)\n");
    return 2;
  }
  Paths::SetDataDir(dataDir);

  App app;
  app.Scenes().Register("Icon", BuildIcon);
  app.Scenes().LoadScene("Icon");
  app.StepFrames(2, 1 / 60.f);

  for (int s : kSizes) {
    // The canvas is letterboxed by width into an output S wide: the icon square sits in the
    // middle rows.
    int height = s * kCanvasHeight / kCanvasWidth;
    SoftwareRenderer renderer(s, height);
    renderer.clearColor = {0, 0, 0, 0};
    if (!renderer.Ok()) {
      std::fprintf(stderr, "twinpath-icon: %s\n", renderer.Error().c_str());
      return 1;
    }
    renderer.RenderScene(app);
    std::filesystem::path dir =
        std::filesystem::path(out) / (std::to_string(s) + "x" + std::to_string(s)) / "apps";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::string error;
    if (!renderer.SaveRegion(dir / "twinpath.png", 0, (height - s) / 2, s, s, &error)) {
      std::fprintf(stderr, "twinpath-icon: %s: %s\n", (dir / "twinpath.png").c_str(),
                   error.c_str());
      return 1;
    }
    std::printf("%s\n", (dir / "twinpath.png").c_str());
  }
  return 0;
}
