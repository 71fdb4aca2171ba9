// The logical grid of a board (ring included): one CellData per cell, plus bit masks of the
// empty cells of every row and column. The masks are what makes the connection rule fast: a
// straight run of empty cells is one mask operation. Every change of a cell's kind goes through
// SetType so the masks never go stale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "board/CellData.h"
#include "core/BoardLimits.h"

class BoardGrid {
 public:
  // Masks cover grids up to this many cells per row and per column; larger grids still work,
  // they just report HasMasks() false and the connection rule falls back to plain scanning.
  static constexpr int MAX_MASK_SIZE = 64;
  static_assert(board::MAX_BOARD_SIDE + 2 <= MAX_MASK_SIZE, "every accepted board has masks");

  BoardGrid() = default;
  // Every cell empty (kind -1) at position (0, 0, 0).
  BoardGrid(int width, int height);

  int Width() const { return _width; }
  int Height() const { return _height; }
  // GetLength(0) = width, GetLength(1) = height.
  int GetLength(int dimension) const { return dimension == 0 ? _width : _height; }
  bool Contains(int x, int y) const { return x >= 0 && x < _width && y >= 0 && y < _height; }
  bool IsAllocated() const { return !_cells.empty(); }

  // Unchecked; callers stay inside the grid.
  const CellData& operator()(int x, int y) const { return _cells[Index(x, y)]; }
  int Type(int x, int y) const { return _cells[Index(x, y)].cellType; }
  bool IsEmpty(int x, int y) const { return _cells[Index(x, y)].cellType == -1; }

  void SetType(int x, int y, int kind);
  void SetPosition(int x, int y, Vec3 position) { _cells[Index(x, y)].posWord = position; }
  void Set(int x, int y, const CellData& cell);
  // Every cell back to empty (positions kept).
  void ClearTypes();

  bool HasMasks() const { return _hasMasks; }
  // Bit x set when (x, y) is empty. Only with HasMasks().
  uint64_t RowEmpty(int y) const { return _rowEmpty[static_cast<size_t>(y)]; }
  // Bit y set when (x, y) is empty. Only with HasMasks().
  uint64_t ColEmpty(int x) const { return _colEmpty[static_cast<size_t>(x)]; }

 private:
  size_t Index(int x, int y) const {
    return static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x);
  }

  int _width = 0;
  int _height = 0;
  bool _hasMasks = false;
  std::vector<CellData> _cells;  // row-major, bottom row first
  std::vector<uint64_t> _rowEmpty;
  std::vector<uint64_t> _colEmpty;
};
