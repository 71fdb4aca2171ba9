// The board lab's text format: a playable size and the tiles of a board, for designers, tests
// and benchmarks (written up in data/README.md, "Board files").
//
//   # comment lines (only before the size line and after the last row)
//   W H                 playable size, 1..62 each
//   H rows, top row first, W tokens separated by white space:
//     a kind 0..110, "." an empty cell, "#" a hole (an empty cell that never gets a tile)
// Blank lines are skipped. Coordinates are grid coordinates: the ring is row 0 / column 0, the
// file's first row is y = H and its first token x = 1.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "board/BoardGrid.h"
#include "board/PairScan.h"
#include "core/BoardLimits.h"
#include "core/MoveMode.h"

namespace board {

struct BoardFile {
  int W = 0;
  int H = 0;
  BoardGrid grid;                 // (W + 2) x (H + 2), ring included
  std::vector<TileRecord> tiles;  // in draw order: top row first, left to right
  std::vector<MoveMode> holes;    // W x H, [x - 1 + (y - 1) * W]: Empty for "#", else Idle
};

struct BoardFileError {
  int line = 0;  // 1-based line of the file the problem is on
  std::string message;
  // "line N: message"
  std::string Text() const;
};

constexpr int BOARD_FILE_MAX_SIZE = MAX_BOARD_SIDE;
constexpr int BOARD_FILE_MAX_KIND = 110;

// False (and error filled in) for a malformed text.
bool ParseBoardFile(std::string_view text, BoardFile& out, BoardFileError& error);

}  // namespace board
