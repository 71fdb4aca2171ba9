#include "board/Layout.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace board {

CellSize ComputeCellSize(engine::Vec2 rect, int W, int H, float ratio) {
  CellSize size;
  if (W <= 0 || H <= 0) return size;
  const float h = static_cast<float>(static_cast<int>(rect.y / static_cast<float>(H)));
  const float w = static_cast<float>(static_cast<int>(rect.x / static_cast<float>(W)));
  if (h * ratio >= w) {
    size.cellWidth = w;
    size.cellHeight = static_cast<float>(static_cast<int>(w / ratio));
  } else {
    size.cellWidth = static_cast<float>(static_cast<int>(h * ratio));
    size.cellHeight = h;
  }
  return size;
}

CellSize CellSizeFor(engine::Vec2 grid, int W, int H, bool turned) {
  // Turned, the grid's width holds the board's H rows and its height the W columns.
  return turned ? ComputeCellSize(grid, H, W, TURNED_CELL_RATIO) : ComputeCellSize(grid, W, H);
}

BoardFit FitBoard(engine::Vec2 area, int W, int H) {
  const float w = static_cast<float>(W > 0 ? W : 1);
  const float h = static_cast<float>(H > 0 ? H : 1);
  // Tiles fill W x H cells; the ring adds half a cell on each side for the path's corners.
  BoardFit upright{{area.x * w / (w + 1), area.y * h / (h + 1)}, false};
  if (area.x <= area.y) return upright;
  BoardFit turned{{area.x * h / (h + 1), area.y * w / (w + 1)}, true};
  auto smallest = [&](const BoardFit& fit) {
    const CellSize c = CellSizeFor(fit.grid, W, H, fit.turned);
    return std::min(c.cellWidth, c.cellHeight);
  };
  return smallest(turned) > smallest(upright) ? turned : upright;
}

engine::Vec2 CellCenter(CellSize size, int W, int H, int posX, int posY) {
  const float halfW = static_cast<float>(W) / 2.0f;
  const float halfH = static_cast<float>(H) / 2.0f;
  return {size.cellWidth * (static_cast<float>(posX) - halfW + 0.5f),
          size.cellHeight * (static_cast<float>(posY) - halfH + 0.5f)};
}

engine::Vec2 CellCenter(CellSize size, int W, int H, int posX, int posY, bool turned) {
  if (!turned) return CellCenter(size, W, H, posX, posY);
  // Laid out upright with the board's columns spaced by the tiles' height and its rows by their
  // width, then turned a quarter clockwise: (x, y) -> (y, -x).
  const engine::Vec2 p = CellCenter({size.cellHeight, size.cellWidth}, W, H, posX, posY);
  return {p.y, -p.x};
}

CellPos ScreenStepOnBoard(int dx, int dy, bool turned) {
  // The inverse of the quarter turn: (x, y) -> (-y, x).
  return turned ? CellPos{-dy, dx} : CellPos{dx, dy};
}

CellPos CellOnScreen(int posX, int posY, bool turned) {
  return turned ? CellPos{posY, -posX} : CellPos{posX, posY};
}

int CountEmptyCell(const MoveMatrix& matrix, int W, int H) {
  int holes = 0;
  for (int j = 0; j < H; ++j) {
    for (int i = 0; i < W; ++i) holes += matrix.At(i, j) == MoveMode::Empty;
  }
  return holes;
}

std::vector<int> DesignKindList(const LevelInfoData& info) {
  std::vector<int> kinds;
  for (const TileData& tile : info._listTileData) {
    for (int k = 0; k < tile.Number; ++k) kinds.push_back(tile.Tile);
  }
  return kinds;
}

std::vector<int> FallbackKindList(int count, int spriteCount) {
  std::vector<int> kinds;
  if (count <= 0) return kinds;
  const int half = count / 2;
  int K = spriteCount;
  if (half < spriteCount) K = half - engine::Random::Range(1, 3);
  if (K < 1) K = 1;
  // With half = 20 and K = 6 the cap is 3 + 2 + 1 = 6; a kind is tested before its two tiles are
  // added, so it can end at 8.
  int cap = half < K ? 1 : half / K + half % K + 1;
  std::vector<int> held(static_cast<size_t>(K) + 1, 0);
  for (int p = 0; p < half; ++p) {
    const bool anyUnderCap =
        std::any_of(held.begin() + 1, held.end(), [&](int n) { return n <= cap; });
    if (!anyUnderCap) cap = count;  // no kind can take more under the cap: drop it
    int v = 0;
    do {
      v = engine::Random::Range(1, K + 1);
    } while (held[static_cast<size_t>(v)] > cap);
    kinds.push_back(v);
    held[static_cast<size_t>(v)] += 2;
  }
  // Each draw went to the end and to the front: the front half is the draws in reverse.
  std::vector<int> both(kinds.rbegin(), kinds.rend());
  // Mirroring gives each draw its partner, so every kind's total is even; an odd count comes out
  // one short, 7 giving 6.
  both.insert(both.end(), kinds.begin(), kinds.end());
  return both;
}

void ShuffleTranspositions(std::vector<int>& kinds) {
  const int count = static_cast<int>(kinds.size());
  for (int k = 0; k < count; ++k) {
    const int a = engine::Random::Range(0, count);
    const int b = engine::Random::Range(0, count);
    std::swap(kinds[static_cast<size_t>(a)], kinds[static_cast<size_t>(b)]);
  }
}

std::vector<CellPos> PlacementOrder(const MoveMatrix& matrix, int W, int H) {
  std::vector<CellPos> cells;
  for (int y = 1; y <= H; ++y) {
    for (int x = W; x >= 1; --x) {
      // Cells count from 1 inside the ring, the matrix from 0: cell (1, 1) reads At(0, 0).
      if (matrix.At(x - 1, y - 1) != MoveMode::Empty) cells.push_back({x, y});
    }
  }
  return cells;
}

}  // namespace board
