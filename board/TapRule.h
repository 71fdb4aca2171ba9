// What one tap on a tile does, decided from the grid and the open selection alone, as the events
// the board then plays: the first tile chosen (Selected), the same tile again (Deselected), a
// second tile the connection rule joins to the first (Paired, with the whole path), or any other
// second tile, which takes the selection over (Deselected, Selected). Plain code: the board
// component applies the answer; tests feed it boards drawn as text.
#pragma once

#include <optional>
#include <vector>

#include "board/BoardGrid.h"
#include "board/BoardHost.h"
#include "board/CellData.h"

namespace board {

// A tile as the tap rule sees it: where it stands and its kind.
struct TapTile {
  CellPos cell;
  int kind = -1;
};

// The events of a tap on tapped while selected is the open selection (none: no tile chosen).
// Paired's path is [a, c1, c2, b], where c1 and c2 are the path's turning points, or [a, a, b, b]
// for tiles side by side. A tile off the grid pairs with nothing.
std::vector<BoardEvent> Tap(const BoardGrid& grid, std::optional<TapTile> selected, TapTile tapped);

}  // namespace board
