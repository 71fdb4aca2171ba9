// Fuzz target: level files. The reader must never read out of bounds, never take memory out of
// proportion to the input, and any grid it returns must match the size it reports.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "levels/ResourcesManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = [] {
    engine::Log::SetSink([](const engine::LogLine&) {});
    return true;
  }();
  (void)quiet;
  TextAsset asset{"fuzz", std::string(reinterpret_cast<const char*>(data), size)};
  int w = 0, h = 0;
  bool loop = false, magnet = false;
  auto grid = ResourcesManager::ParseLevelDesign(asset, w, h, loop, magnet);
  if (grid) {
    if (grid->Width() != w || grid->Height() != h || w <= 0 || h <= 0) std::abort();
    if (static_cast<size_t>(w) * static_cast<size_t>(h) > size) std::abort();
    for (int j = 0; j < h; ++j) {
      for (int i = 0; i < w; ++i) {
        int mode = static_cast<int>((*grid)(i, j));
        if (mode < 0 || mode > 9) std::abort();
      }
    }
  }
  return 0;
}
