// The browser: the page mounts the persistent folder on IDBFS and provides
// Module.twinpathMirror(path), which copies one small file into local storage at once, and
// Module.twinpathSync(), which copies the folder to IndexedDB (one copy at a time; a request
// during a copy runs one more afterwards). Without the page (unit tests under node) there is
// nothing to copy to.
#include "engine/io/PersistentSync.h"

#include <emscripten.h>

#include <string>

namespace engine::PersistentSync {
namespace {
// clang-format off
EM_JS(void, twinpath_request_sync, (const char* file), {
  if (typeof Module === 'undefined') return;
  if (file && Module.twinpathMirror) Module.twinpathMirror(UTF8ToString(file));
  if (Module.twinpathSync) Module.twinpathSync();
});
// clang-format on
}  // namespace

void Changed(const std::filesystem::path& file) {
  std::error_code ec;
  const std::string name = std::filesystem::absolute(file, ec).lexically_normal().string();
  twinpath_request_sync(name.c_str());
}
void Flush() {
  twinpath_request_sync(nullptr);
}

}  // namespace engine::PersistentSync
