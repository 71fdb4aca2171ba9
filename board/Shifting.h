// Board shifting after a removal, as plain templates over the tile list, so the game's CellItem
// components and the plain BoardTile records of tests and tools run the very same code. A tile
// type needs posX, posY and MoveItem(Move) / MoveToPos(CellPos); the list holds tiles or
// pointers to them, in draw order.
//
// The three algorithms (loop, magnet, one cell) and the step test are the game's rules; the one
// rule of our own is in MoveBoardsOneCell: a tile never steps onto a cell where another tile
// stays, so two tiles never end on one cell.
#pragma once

#include <algorithm>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "board/BoardGrid.h"
#include "board/CellData.h"
#include "core/MoveMode.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "levels/LevelData.h"

namespace board {

// One step in a direction, y growing upward.
inline void StepPosition(Move move, int& posX, int& posY) {
  switch (move) {
    case Move::Up:
      ++posY;
      break;
    case Move::Down:
      --posY;
      break;
    case Move::Right:
      ++posX;
      break;
    case Move::Left:
      --posX;
      break;
  }
}

// A plain tile for the shifting code when no engine object is wanted.
struct BoardTile {
  int posX = 0;
  int posY = 0;
  int cellType = -1;
  void MoveItem(Move move) { StepPosition(move, posX, posY); }
  void MoveToPos(CellPos newPos) {
    posX = newPos.posX;
    posY = newPos.posY;
  }
};

template <typename T>
T& TileRef(T& tile) {
  return tile;
}
template <typename T>
T& TileRef(T* tile) {
  return *tile;
}

// The steps a cell's mode stands for, in the order they are applied.
void ConvertToStepMove(std::vector<Move>& steps, MoveMode mode);

// What the shifting code reads and writes besides the tiles.
struct ShiftBoard {
  BoardGrid& grid;           // width x height, ring included
  const MoveMatrix& matrix;  // W x H
  int Width() const { return grid.Width(); }
  int Height() const { return grid.Height(); }
  MoveMode ModeAt(int x, int y) const { return matrix.At(x - 1, y - 1); }

  // The wrapping target of a step at the board's edge (see the loop shift).
  CellPos FindTargetCellPosForLoop(CellPos curPos, Move move) const;
  // The step test.
  bool CheckMove(CellPos cellItem, CellPos& newPos, Move move, bool isLoop, bool isFreeway) const;
};

// The first tile in list order standing on (x, y), or null.
template <typename Items>
auto* TileAt(Items& items, int x, int y) {
  using Tile = std::remove_reference_t<decltype(TileRef(items[0]))>;
  for (auto& item : items) {
    Tile& tile = TileRef(item);
    if (tile.posX == x && tile.posY == y) return &tile;
  }
  return static_cast<Tile*>(nullptr);
}

// TileAt in constant time during a shift: for every grid cell, how many tiles stand on it and
// the first of them in list order. Tiles report their moves through Moved. The list's order
// does not change while an index is in use. Only a cell whose first tile leaves while another
// still stands there costs a walk over the list, and shifts do not stack tiles.
template <typename Items>
class TileIndex {
 public:
  using Tile = std::remove_reference_t<decltype(TileRef(std::declval<Items&>()[0]))>;

  TileIndex(Items& items, int width, int height)
      : _items(items),
        _width(width),
        _height(height),
        _first(static_cast<size_t>(width) * static_cast<size_t>(height), -1),
        _count(_first.size(), 0) {
    _slot.reserve(items.size());
    for (size_t k = 0; k < items.size(); ++k) {
      Tile& tile = TileRef(items[k]);
      _slot.emplace(&tile, static_cast<int>(k));
      if (const int cell = Cell(tile.posX, tile.posY); cell >= 0) {
        if (_first[static_cast<size_t>(cell)] < 0) _first[static_cast<size_t>(cell)] = int(k);
        ++_count[static_cast<size_t>(cell)];
      }
    }
  }

  Tile* At(int x, int y) const {
    const int cell = Cell(x, y);
    if (cell < 0) return TileAt(_items, x, y);
    const int k = _first[static_cast<size_t>(cell)];
    return k < 0 ? nullptr : &TileRef(_items[static_cast<size_t>(k)]);
  }
  // How many tiles stand on (x, y).
  int CountAt(int x, int y) const {
    const int cell = Cell(x, y);
    if (cell >= 0) return _count[static_cast<size_t>(cell)];
    int n = 0;
    for (auto& item : _items) n += TileRef(item).posX == x && TileRef(item).posY == y;
    return n;
  }
  // The tile has just moved from `from` to where it stands now.
  void Moved(const Tile* tile, CellPos from) {
    const int k = _slot.at(tile);
    if (const int cell = Cell(from.posX, from.posY); cell >= 0) {
      const size_t c = static_cast<size_t>(cell);
      --_count[c];
      if (_first[c] == k) {
        _first[c] = -1;
        for (size_t j = static_cast<size_t>(k) + 1; _count[c] > 0 && j < _items.size(); ++j) {
          const Tile& other = TileRef(_items[j]);
          if (other.posX == from.posX && other.posY == from.posY) {
            _first[c] = static_cast<int>(j);
            break;
          }
        }
      }
    }
    if (const int cell = Cell(tile->posX, tile->posY); cell >= 0) {
      const size_t c = static_cast<size_t>(cell);
      ++_count[c];
      if (_first[c] < 0 || k < _first[c]) _first[c] = k;
    }
  }

 private:
  int Cell(int x, int y) const {
    return x >= 0 && x < _width && y >= 0 && y < _height ? y * _width + x : -1;
  }
  Items& _items;
  int _width;
  int _height;
  std::vector<int> _first;
  std::vector<int> _count;
  std::unordered_map<const Tile*, int> _slot;
};

// A loop pass moves tiles without looking at their targets. Where a region ends inside the board
// (against a hole or a region of another mode) a tile can step onto a cell whose tile stays, and
// two tiles would share it. Such steps are taken back after the pass, latest first, until every
// cell holds one tile: a tile that stayed keeps its cell, and rotations that close on themselves
// (every tile of a row or column moving on) are untouched.
template <typename Items, typename Tile>
void UndoStackedLoopSteps(TileIndex<Items>& index, std::vector<std::pair<Tile*, CellPos>>& steps) {
  for (bool changed = true; changed;) {
    changed = false;
    for (size_t k = steps.size(); k-- > 0;) {
      Tile* tile = steps[k].first;
      if (!tile) continue;
      if (index.CountAt(tile->posX, tile->posY) < 2) continue;
      const CellPos from{tile->posX, tile->posY};
      tile->MoveToPos(steps[k].second);
      index.Moved(tile, from);
      steps[k].first = nullptr;
      changed = true;
    }
  }
}

// One pass of the loop shift over the playable cells in the order the visit function gives:
// every tile whose cell's mode has a step on this pass's axis moves once to its target (the
// region wraps); steps that would stack two tiles are taken back afterwards.
template <typename Items, typename ForEachCell>
void MoveBoardsLoopPass(const ShiftBoard& board, Items& items, bool vertical,
                        ForEachCell&& forEachCell) {
  using Tile = std::remove_reference_t<decltype(TileRef(items[0]))>;
  std::unordered_set<const void*> moved;
  std::vector<std::pair<Tile*, CellPos>> taken;
  std::vector<Move> steps;
  TileIndex<Items> index(items, board.Width(), board.Height());
  forEachCell([&](int x, int y) {
    ConvertToStepMove(steps, board.ModeAt(x, y));
    for (Move step : steps) {
      const bool onAxis = vertical ? (step == Move::Up || step == Move::Down)
                                   : (step == Move::Right || step == Move::Left);
      if (!onAxis) continue;
      CellPos target;
      board.CheckMove({x, y}, target, step, true, false);
      if (vertical) engine::Log::Info(engine::Format("x: {0} -y: {1}", x, y));
      auto* tile = index.At(x, y);
      if (!tile) continue;
      if (tile->posX == target.posX && tile->posY == target.posY)
        engine::Log::Info("Move the same!!!");
      if (moved.insert(tile).second) {
        const CellPos from{tile->posX, tile->posY};
        taken.emplace_back(tile, from);
        tile->MoveToPos(target);
        index.Moved(tile, from);
      }
    }
  });
  UndoStackedLoopSteps(index, taken);
}

// Loop shift, first step: columns (Up and Down steps), from the bottom left. Tiles leaving the
// board's edge re-enter at the other end of their region.
template <typename Items>
void MoveBoardsLoopVertical(const ShiftBoard& board, Items& items) {
  const int W = board.Width() - 2, H = board.Height() - 2;
  MoveBoardsLoopPass(board, items, true, [&](auto&& visit) {
    for (int x = 1; x <= W; ++x)
      for (int y = 1; y <= H; ++y) visit(x, y);
  });
}

// Loop shift, second step: rows (Right and Left steps), from the top right.
template <typename Items>
void MoveBoardsLoopHorizontal(const ShiftBoard& board, Items& items) {
  const int W = board.Width() - 2, H = board.Height() - 2;
  MoveBoardsLoopPass(board, items, false, [&](auto&& visit) {
    for (int x = W; x >= 1; --x)
      for (int y = H; y >= 1; --y) visit(x, y);
  });
}

// Magnet shift, one run. Keeps the grid up to date as it goes.
template <typename Items>
void MoveBoardsNonLoopMagnet(const ShiftBoard& board, Items& items) {
  const int W = board.Width() - 2, H = board.Height() - 2;
  std::vector<Move> steps;
  TileIndex<Items> index(items, board.Width(), board.Height());
  auto stepCell = [&](int x, int y) {
    ConvertToStepMove(steps, board.ModeAt(x, y));
    int failures = 0;
    for (Move step : steps) {
      CellPos target;
      if (!board.CheckMove({x, y}, target, step, false, false)) {
        ++failures;
        continue;
      }
      board.grid.SetType(target.posX, target.posY, board.grid.Type(x, y));
      board.grid.SetType(x, y, -1);
      if (auto* tile = index.At(x, y)) {
        tile->MoveItem(step);
        index.Moved(tile, {x, y});
      }
    }
    return failures >= static_cast<int>(steps.size());  // stuck
  };
  const int cells = W * H;
  int stuck = 0;
  for (int pass = 0; pass < 2 && (pass == 0 || stuck < cells); ++pass) {
    for (int x = W; x >= 1; --x)
      for (int y = H; y >= 1; --y) stuck += stepCell(x, y);
  }
  int settled = 0;
  for (int pass = 1;; ++pass) {
    for (int x = 1; x <= W; ++x)
      for (int y = 1; y <= H; ++y) settled += stepCell(x, y);
    if (settled >= cells) break;
    if (pass >= 100) {
      engine::Log::Error("MoveBoardsNonLoopMagnet overflow!!!");
      break;
    }
  }
}

// One-cell shift: every tile moves at most one cell. Pass A takes Down and Left steps from the
// bottom left, pass B Up and Right steps from the top right. A step onto a cell that holds a
// tile is not taken: that tile cannot leave in this pass (its cell was visited earlier in the
// pass, and tiles move once per shift), so the step would stack two tiles.
template <typename Items>
void MoveBoardsOneCell(const ShiftBoard& board, Items& items) {
  const int W = board.Width() - 2, H = board.Height() - 2;
  std::unordered_set<const void*> moved;
  std::vector<Move> steps;
  TileIndex<Items> index(items, board.Width(), board.Height());
  auto stepCell = [&](int x, int y, Move a, Move b) {
    ConvertToStepMove(steps, board.ModeAt(x, y));
    for (Move step : steps) {
      if (step != a && step != b) continue;
      CellPos target;
      if (!board.CheckMove({x, y}, target, step, false, true)) {
        engine::Log::Error("Move fail!!!");
        continue;
      }
      auto* tile = index.At(x, y);
      if (!tile || moved.count(tile)) continue;
      if (index.At(target.posX, target.posY)) continue;  // the cell is taken
      tile->MoveItem(step);
      index.Moved(tile, {x, y});
      moved.insert(tile);
    }
  };
  for (int x = 1; x <= W; ++x)
    for (int y = 1; y <= H; ++y) stepCell(x, y, Move::Down, Move::Left);
  for (int x = W; x >= 1; --x)
    for (int y = H; y >= 1; --y) stepCell(x, y, Move::Up, Move::Right);
}

// Every grid cell, ring included, to the kind of the tile standing on it, or -1.
template <typename Items>
void RebuildGrid(BoardGrid& grid, Items& items) {
  grid.ClearTypes();
  for (auto it = items.rbegin(); it != items.rend(); ++it) {  // so the first tile of a cell wins
    auto& tile = TileRef(*it);
    if (grid.Contains(tile.posX, tile.posY)) grid.SetType(tile.posX, tile.posY, tile.cellType);
  }
}

// Draw order: posY descending, then posX ascending (stable).
template <typename Items>
void SortByDrawOrder(Items& items) {
  auto key = [](const auto& item) {
    if constexpr (std::is_pointer_v<std::decay_t<decltype(item)>>) {
      return std::pair<int, int>(-item->posY, item->posX);
    } else {
      return std::pair<int, int>(-item.posY, item.posX);
    }
  };
  std::stable_sort(items.begin(), items.end(),
                   [&](const auto& a, const auto& b) { return key(a) < key(b); });
}

}  // namespace board
