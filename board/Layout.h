// Layout generation and geometry of a board as plain functions: cell size, cell centres, the
// list of kinds to place (from the tile design or the random fallback), its shuffle, and the
// order in which cells receive tiles. Randomness comes from engine::Random only, so a seeded run
// lays out the same board.
#pragma once

#include <vector>

#include "board/CellData.h"
#include "engine/core/Math.h"
#include "levels/LevelData.h"
#include "levels/LevelInfoData.h"

namespace board {

// Tiles keep this width-to-height ratio.
constexpr float CELL_RATIO = 0.825f;

struct CellSize {
  float cellWidth = 0;
  float cellHeight = 0;
};

// From the board area (layout units) and the playable size W x H.
CellSize ComputeCellSize(engine::Vec2 rect, int W, int H);

// Centre of cell (posX, posY) in the board's local space (ring included in the numbering).
engine::Vec2 CellCenter(CellSize size, int W, int H, int posX, int posY);

// Holes (MoveMode::Empty entries) among the W x H cells of the matrix (cells the matrix does not
// cover count as holes).
int CountEmptyCell(const MoveMatrix& matrix, int W, int H);

// Each TileData's Tile, Number times, in list order.
std::vector<int> DesignKindList(const LevelInfoData& info);

// The random list for a board of `count` fillable cells and `spriteCount` images: pairs of kinds
// 1..K, each kind capped. K below 1 is taken as 1; when every kind is at its cap the cap is
// lifted (a cap that cannot be met would otherwise draw for ever).
std::vector<int> FallbackKindList(int count, int spriteCount);

// count random transpositions (not a permutation shuffle): a and b uniform in [0, count).
void ShuffleTranspositions(std::vector<int>& kinds);

// The cells of a W x H board that receive tiles, in placing order: bottom row first, right to
// left within a row, holes skipped.
std::vector<CellPos> PlacementOrder(const MoveMatrix& matrix, int W, int H);

}  // namespace board
