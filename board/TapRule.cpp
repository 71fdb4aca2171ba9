/*
 * Decides what a tap does from the grid and the current selection, and returns it as events in
 * order; the grid is only read.
 */
#include "board/TapRule.h"

#include "board/PathRule.h"

namespace board {

std::vector<BoardEvent> Tap(const BoardGrid& grid, std::optional<TapTile> selected,
                            TapTile tapped) {
  if (!selected) return {Selected{tapped.cell}};
  const TapTile a = *selected;
  if (a.cell == tapped.cell) return {Deselected{tapped.cell}};
  if (grid.Contains(a.cell.posX, a.cell.posY) &&
      grid.Contains(tapped.cell.posX, tapped.cell.posY)) {
    const PathResult r = CheckPathFast(grid, a.cell, a.kind, tapped.cell, tapped.kind);
    if (r.found) {
      Paired paired{a.cell, tapped.cell, a.kind, {}};
      if (r.nearby) {
        // Neighbours have no corners, so the ends are doubled to keep four points: (2,3), (2,3),
        // (2,4), (2,4).
        paired.path = {a.cell, a.cell, tapped.cell, tapped.cell};
      } else {
        paired.path = {a.cell, r.c1, r.c2, tapped.cell};
      }
      return {std::move(paired)};
    }
  }
  return {Deselected{a.cell}, Selected{tapped.cell}};
}

}  // namespace board
