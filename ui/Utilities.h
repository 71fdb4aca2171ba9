// Small platform questions the screens ask.
#pragma once

class Utilities {
 public:
  // True when the device reports the network reachable over a local-area or a carrier network.
  static bool IsInternetAvailable();
};
