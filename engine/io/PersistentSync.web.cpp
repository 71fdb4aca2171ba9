// The browser: the page mounts the persistent folder on IDBFS and provides
// Module.twinpathSync(), which copies it to IndexedDB (one copy at a time; a request during a
// copy runs one more afterwards). Without the page (unit tests under node) there is nothing to
// copy to.
#include "engine/io/PersistentSync.h"

#include <emscripten.h>

namespace engine::PersistentSync {
namespace {
// clang-format off
EM_JS(void, twinpath_request_sync, (), {
  if (typeof Module !== 'undefined' && Module.twinpathSync) Module.twinpathSync();
});
// clang-format on
}  // namespace

void Changed() {
  twinpath_request_sync();
}
void Flush() {
  twinpath_request_sync();
}

}  // namespace engine::PersistentSync
