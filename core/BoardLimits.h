// The one size limit for boards. The connection rule keeps a 64-bit mask of empty cells per row
// and per column, ring included, so a board of at most 62 x 62 playable cells is always played on
// the fast rule. The catalogue, the level files and the board lab all refuse larger sizes.
#pragma once

#include <cstddef>

namespace board {

// Largest playable width and height (the ring adds one cell on each side).
inline constexpr int MAX_BOARD_SIDE = 62;

// Largest level file read: 62 rows of 62 cells with generous white space. Reading stops here.
inline constexpr size_t MAX_LEVEL_FILE_BYTES = 256 * 1024;

}  // namespace board
