// How a tile leaves the board.
#pragma once

enum class EFFECT_DESPAWN : int {
  NONE = 0,        // vanishes when its delay ends
  FADE_SCALE = 1,  // shrinks and fades
};
