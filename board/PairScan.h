// The pair scan: every pair of tiles (i < j) in the order of the tile list (the board's draw
// order), asking the connection rule for each. The first connectable pair is the hint and the
// proof that a board is alive; the full list is what the board lab prints. Reference versions
// call board::reference::CheckPath for every pair; the fast versions give the same pairs with the
// same path points.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "board/BoardGrid.h"
#include "board/PathRule.h"

namespace board {

// A tile as the rule sees it: where it stands and its kind. Tiles stand inside the grid.
struct TileRecord {
  int posX = 0;
  int posY = 0;
  int cellType = -1;
};

struct PairHit {
  int first = 0;  // index in the tile list; first < second
  int second = 0;
  PathResult path;
  bool operator==(const PairHit&) const = default;
};

std::optional<PairHit> FindFirstPairReference(const BoardGrid& grid,
                                              std::span<const TileRecord> tiles);
std::vector<PairHit> AllPairsReference(const BoardGrid& grid, std::span<const TileRecord> tiles);

std::optional<PairHit> FindFirstPair(const BoardGrid& grid, std::span<const TileRecord> tiles);
std::vector<PairHit> AllPairs(const BoardGrid& grid, std::span<const TileRecord> tiles);

// Whether any pair connects (FindFirstPair(...).has_value(), without the order): the dead-board
// check after every settle.
bool AnyPair(const BoardGrid& grid, std::span<const TileRecord> tiles);

// FindFirstPair without its plain first phase (the whole-board phase from the first tile on), so
// tests reach that phase's answer on every board.
std::optional<PairHit> FindFirstPairIndexed(const BoardGrid& grid,
                                            std::span<const TileRecord> tiles);

// The reference rule for two tiles, as a PathResult (positions taken from the grid's records).
PathResult CheckPathReference(const BoardGrid& grid, const TileRecord& a, const TileRecord& b);

}  // namespace board
