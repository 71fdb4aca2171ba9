// The vibration facility: SDL haptics where the device has a rumble motor, else a logged no-op.
#pragma once

namespace engine {

class Vibration {
 public:
  // Opens the first haptic device (once; nothing when headless). True when one is there.
  static bool Init();
  static bool Available();
  // The short "pop" pulse of a tile tap.
  static void Pop() { Vibrate(40); }
  static void Vibrate(int milliseconds);
  static void Shutdown();
};

}  // namespace engine
