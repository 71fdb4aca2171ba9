// The game's vibration calls, over the platform's vibration facility (the pulse is the
// platform's). Start-up initialises it once; a tile tap asks for the short pop pulse when the
// player has vibration switched on.
#pragma once

class Vibration {
 public:
  static void Init();
  static void VibratePop();
};
