// Where the play area's parts stand on the 1080 x 1920 design canvas: the board area the board
// is fitted into (PlayHud) and the page's layout (PlayScene) share these.
#pragma once

#include "engine/core/Math.h"

// The board area on the canvas (ring included) and its centre.
inline constexpr engine::Vec2 BOARD_AREA{1040, 1270};
inline constexpr engine::Vec2 BOARD_CENTER{0, 10};
// The booster bar under the board: search (hint), shuffle and rocket. It sits above the
// advertising banner's strip (adnet::BANNER_STRIP_HEIGHT, about 169 units at the bottom).
inline constexpr engine::Vec2 BOOSTER_BAR_CENTER{0, -712};
