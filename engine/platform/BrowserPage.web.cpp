// The frame loop on requestAnimationFrame, and the page's hide hook.
#include "engine/platform/BrowserPage.h"

#include <emscripten.h>

#include <algorithm>
#include <utility>

#include "engine/io/PersistentSync.h"

// web/library.js: keeps the JavaScript helpers SDL's audio needs in the output.
extern "C" void twinpath_keep_js_helpers();

namespace engine::BrowserPage {
namespace {
struct State {
  std::function<void(float)> frame;
  std::function<void()> hidden;
  double last = 0;  // ms, emscripten_get_now
  long frames = 0;
};
State& S() {
  static State s;
  return s;
}

// The page reads how many frames have run (the loading screen goes once the first is drawn).
// clang-format off
EM_JS(void, twinpath_frame_done, (int frames), {
  Module.twinpathFrames = frames;
  if (frames === 1 && Module.onFirstFrame) Module.onFirstFrame();
});
EM_JS(void, twinpath_drawn, (int frames), {
  Module.twinpathDrawn = frames;
});
EM_JS(void, twinpath_loading, (float progress, int done), {
  if (Module.onLoading) Module.onLoading(progress, !!done);
});
// clang-format on

void Tick() {
  State& s = S();
  double now = emscripten_get_now();
  float dt = s.last > 0 ? static_cast<float>((now - s.last) / 1000.0) : 1.0f / 60.0f;
  s.last = now;
  dt = std::clamp(dt, 0.0f, 0.25f);
  if (s.frame) s.frame(dt);
  ++s.frames;
  twinpath_frame_done(static_cast<int>(std::min<long>(s.frames, 1L << 30)));
}
}  // namespace

void RunFrames(std::function<void(float)> frame) {
  twinpath_keep_js_helpers();
  S().frame = std::move(frame);
  emscripten_set_main_loop(Tick, 0, 1);
  __builtin_unreachable();
}

void OnHidden(std::function<void()> save) {
  S().hidden = std::move(save);
}

void ReportLoading(float progress, bool done) {
  twinpath_loading(progress, done ? 1 : 0);
}

void ReportDrawn(long frames) {
  twinpath_drawn(static_cast<int>(std::min<long>(frames, 1L << 30)));
}

}  // namespace engine::BrowserPage

// Called by the page on visibilitychange (hidden) and pagehide.
extern "C" EMSCRIPTEN_KEEPALIVE void twinpath_page_hidden() {
  auto& s = engine::BrowserPage::S();
  if (s.hidden) s.hidden();
  engine::PersistentSync::Flush();
}
