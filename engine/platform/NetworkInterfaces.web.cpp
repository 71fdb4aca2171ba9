// The browser knows whether it is online; a page cannot see the interfaces.
#include "engine/platform/NetworkInterfaces.h"

#include <emscripten.h>

namespace engine {
namespace {
// clang-format off
EM_JS(int, twinpath_navigator_online, (), {
  return (typeof navigator !== 'undefined' && navigator.onLine === false) ? 0 : 1;
});
// clang-format on
}  // namespace

bool AnyNetworkInterfaceUp() {
  return twinpath_navigator_online() != 0;
}

}  // namespace engine
