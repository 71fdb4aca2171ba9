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
// A turned board's cells are square: its width lies along the screen's short side, and square
// cells keep its tiles a finger wide there.
constexpr float TURNED_CELL_RATIO = 1.0f;

struct CellSize {
  float cellWidth = 0;
  float cellHeight = 0;
};

// From the board area (layout units) and the playable size W x H.
CellSize ComputeCellSize(engine::Vec2 rect, int W, int H, float ratio = CELL_RATIO);

// How a board lies in the area it may fill (layout units, the ring's half cells included): the
// grid's rectangle and whether it is turned. A turned board is drawn a quarter turn clockwise
// with its tiles upright: its rows run across the screen from left to right (its top row at the
// right), its columns down the screen. A board turns only in an area wider than tall, and only
// when that gives bigger tiles (a phone held sideways has room for a tall board's length across).
struct BoardFit {
  engine::Vec2 grid;  // what rectGrid is sized to
  bool turned = false;
};
BoardFit FitBoard(engine::Vec2 area, int W, int H);
// The cells of a W x H board in its grid rectangle, turned or not: width and height as the tiles
// stand on screen.
CellSize CellSizeFor(engine::Vec2 grid, int W, int H, bool turned);

// Centre of cell (posX, posY) in the board's local space (ring included in the numbering).
engine::Vec2 CellCenter(CellSize size, int W, int H, int posX, int posY);
// The same on a board that may be turned (size as the tiles stand on screen).
engine::Vec2 CellCenter(CellSize size, int W, int H, int posX, int posY, bool turned);
// A step of (dx, dy) cells on screen as a step on the board, turned or not.
CellPos ScreenStepOnBoard(int dx, int dy, bool turned);
// Where cell (posX, posY) is on screen, in cells (x right, y up), turned or not.
CellPos CellOnScreen(int posX, int posY, bool turned);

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
