// A non-loopback interface up and running counts as a way out.
#include "engine/platform/NetworkInterfaces.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace engine {

bool AnyNetworkInterfaceUp() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  for (ifaddrs* a = list; a; a = a->ifa_next) {
    if (!a->ifa_addr) continue;
    bool running = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
    if (running && !(a->ifa_flags & IFF_LOOPBACK)) {
      up = true;
      break;
    }
  }
  freeifaddrs(list);
  return up;
}

}  // namespace engine
