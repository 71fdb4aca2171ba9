/*
 * Walks the tile list backwards for up to two unmarked tiles of one kind; when both are found,
 * second has the lower index.
 */
#include "board/RocketTargets.h"

namespace board {

RocketTargets LastTilesOfKind(std::span<const BoosterTile> tiles, int kind) {
  RocketTargets found;
  for (int i = static_cast<int>(tiles.size()) - 1; i >= 0; --i) {
    const BoosterTile& tile = tiles[static_cast<size_t>(i)];
    if (tile.record.cellType != kind || tile.isTargetOfRocket) continue;
    if (found.first < 0) {
      found.first = i;
    } else {
      found.second = i;
      break;
    }
  }
  return found;
}

}  // namespace board
