// Movement modes of a playable cell and the single step a shifting tile takes. Shared by the
// board (which shifts tiles) and the level catalogue (which reads them from level files).
#pragma once

// Per-cell movement mode. The numbers are stored in level files, so they never change.
enum class MoveMode : int {
  Empty = 0,  // a hole: the cell never holds a tile
  Idle = 1,
  Left = 2,
  Right = 3,
  Up = 4,
  Down = 5,
  Up_Left = 6,
  Up_Right = 7,
  Down_Left = 8,
  Down_Right = 9,
};

// One step of a shifting tile; y grows upward.
enum class Move : int {
  Up = 0,
  Down = 1,
  Right = 2,
  Left = 3,
};
