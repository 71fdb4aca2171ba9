/*
 * Stores the cells and keeps the row and column masks in step with their kinds. The constructor
 * starts with every cell empty and every mask bit set to match; after that SetType is the one
 * place that changes a bit, and Set and ClearTypes go through it.
 */
#include "board/BoardGrid.h"

BoardGrid::BoardGrid(int width, int height)
    : _width(width > 0 ? width : 0),
      _height(height > 0 ? height : 0),
      _hasMasks(_width <= MAX_MASK_SIZE && _height <= MAX_MASK_SIZE) {
  _cells.resize(static_cast<size_t>(_width) * static_cast<size_t>(_height));
  for (int y = 0; y < _height; ++y) {
    for (int x = 0; x < _width; ++x) {
      _cells[Index(x, y)] = CellData(x, y, -1, Vec3{});
    }
  }
  if (_hasMasks) {
    // Shifting a 64-bit value by 64 is undefined, so that width has its own case; a width of 5
    // gives binary 11111.
    const uint64_t fullRow = _width == 64 ? ~0ull : ((1ull << _width) - 1);
    const uint64_t fullCol = _height == 64 ? ~0ull : ((1ull << _height) - 1);
    _rowEmpty.assign(static_cast<size_t>(_height), fullRow);
    _colEmpty.assign(static_cast<size_t>(_width), fullCol);
  }
}

void BoardGrid::SetType(int x, int y, int kind) {
  CellData& cell = _cells[Index(x, y)];
  const bool wasEmpty = cell.cellType == -1;
  cell.cellType = kind;
  const bool isEmpty = kind == -1;
  // Replacing one kind with another leaves the cell occupied, so the masks already hold.
  if (!_hasMasks || wasEmpty == isEmpty) return;
  const uint64_t xBit = 1ull << x;
  const uint64_t yBit = 1ull << y;
  if (isEmpty) {
    _rowEmpty[static_cast<size_t>(y)] |= xBit;
    _colEmpty[static_cast<size_t>(x)] |= yBit;
  } else {
    _rowEmpty[static_cast<size_t>(y)] &= ~xBit;
    _colEmpty[static_cast<size_t>(x)] &= ~yBit;
  }
}

void BoardGrid::Set(int x, int y, const CellData& cell) {
  SetType(x, y, cell.cellType);
  CellData& stored = _cells[Index(x, y)];
  stored.posX = cell.posX;
  stored.posY = cell.posY;
  stored.posWord = cell.posWord;
}

void BoardGrid::ClearTypes() {
  for (int y = 0; y < _height; ++y) {
    for (int x = 0; x < _width; ++x) SetType(x, y, -1);
  }
}
