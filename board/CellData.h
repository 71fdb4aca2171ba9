// The record of one grid cell, also used for the points of a connection path, and the small
// cell-position value the shifting code passes around.
#pragma once

class CellItem;

// A position in the board's local space; z stays 0 on this board.
struct Vec3 {
  float x = 0;
  float y = 0;
  float z = 0;
  constexpr bool operator==(const Vec3&) const = default;
};

struct CellData {
  int posX = 0;
  int posY = 0;
  int cellType = -1;  // kind of the tile on the cell; -1 when the cell is empty
  Vec3 posWord;       // the cell's centre in the board's local space

  CellData() = default;
  CellData(int x, int y, int kind, Vec3 position)
      : posX(x), posY(y), cellType(kind), posWord(position) {}
  // A record of where a tile stands now (its grid cell, its kind, its current local position).
  explicit CellData(const CellItem& item);
};

struct CellPos {
  int posX = 0;
  int posY = 0;
  constexpr bool operator==(const CellPos&) const = default;
};
