// Which tiles rockets go for, as pure functions over the count table (kind -> remaining count, in
// the table's insertion order) and the tile list (draw order):
//   - pairing two rocket tiles: the last kind in the table with 2 or more tiles left that is not
//     ELEPHANT (10), else ELEPHANT with 2 or more, else none; its tiles are taken from the end of
//     the list (bottom row first, right to left);
//   - the rocket booster: among kinds with 1 to 3 tiles left, the one with the most (the first in
//     the table wins a tie).
// Tiles already marked for another rocket are never chosen again: each tile leaves the board
// once.
#pragma once

#include <optional>
#include <span>

#include "board/Boosters.h"
#include "board/EnumTile.h"

namespace board {

// The kind a rocket pair prefers to leave alone.
constexpr int ROCKET_SPARED_KIND = TileKind(ENUM_TILE::ELEPHANT);

// Up to two tiles, as indices in the tile list; -1 for none.
struct RocketTargets {
  int first = -1;
  int second = -1;
  bool Both() const { return first >= 0 && second >= 0; }
  bool operator==(const RocketTargets&) const = default;
};

// Table: any range of (kind, count) pairs in insertion order.
template <typename CountTable>
std::optional<int> RocketPairTargetKind(const CountTable& table) {
  std::optional<int> kind;
  bool spared = false;
  for (const auto& [k, count] : table) {
    if (count < 2) continue;
    if (k == ROCKET_SPARED_KIND) {
      spared = true;
    } else {
      kind = k;
    }
  }
  if (!kind && spared) kind = ROCKET_SPARED_KIND;
  return kind;
}

template <typename CountTable>
std::optional<int> RandomRocketKind(const CountTable& table) {
  std::optional<int> kind;
  int best = 0;
  for (const auto& [k, count] : table) {
    if (count >= 1 && count <= 3 && count > best) {
      best = count;
      kind = k;
    }
  }
  return kind;
}

// The first two tiles of a kind from the end of the list, skipping marked rocket targets.
RocketTargets LastTilesOfKind(std::span<const BoosterTile> tiles, int kind);

// GameController.FindTargetRocketTile: none without tiles or without a target kind.
template <typename CountTable>
std::optional<RocketTargets> FindTargetRocketTile(const CountTable& table,
                                                  std::span<const BoosterTile> tiles) {
  if (tiles.empty()) return std::nullopt;
  const auto kind = RocketPairTargetKind(table);
  if (!kind) return std::nullopt;
  return LastTilesOfKind(tiles, *kind);
}

}  // namespace board
