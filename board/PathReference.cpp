/*
 * Decides whether two tiles of one kind can be joined by at most three straight segments, and
 * returns the two cells where that path bends. The path runs from A along one of its rays to c1,
 * straight across to c2, then along one of B's rays to B. CheckPath settles neighbours first, then
 * collects the rays of both tiles and tries each pairing with the straight-line test. Nothing is
 * cached, so each call reads the grid as it stands.
 */
#include "board/PathReference.h"

#include <algorithm>
#include <cmath>

namespace board::reference {

bool CheckNearby(const CellData& first, const CellData& second) {
  if (first.posX == second.posX && std::abs(first.posY - second.posY) == 1) return true;
  if (first.posY == second.posY && std::abs(first.posX - second.posX) == 1) return true;
  return false;
}

// The cells are copies of the grid's records, so those records must carry their own coordinates.
// The run order also matters, because CheckPath settles ties by it.
std::vector<CellData> GetCellsEnableFromCell(const BoardGrid& grid, const CellData& from) {
  std::vector<CellData> cells;
  const int width = grid.Width();
  const int height = grid.Height();
  for (int x = from.posX + 1; x <= width - 1; ++x) {
    if (grid(x, from.posY).cellType != -1) break;
    cells.push_back(grid(x, from.posY));
  }
  for (int x = from.posX - 1; x >= 0; --x) {
    if (grid(x, from.posY).cellType != -1) break;
    cells.push_back(grid(x, from.posY));
  }
  for (int y = from.posY + 1; y <= height - 1; ++y) {
    if (grid(from.posX, y).cellType != -1) break;
    cells.push_back(grid(from.posX, y));
  }
  for (int y = from.posY - 1; y >= 0; --y) {
    if (grid(from.posX, y).cellType != -1) break;
    cells.push_back(grid(from.posX, y));
  }
  return cells;
}

bool CheckPathLine(const BoardGrid& grid, const CellData& to, const CellData& from) {
  if (to.posX == from.posX) {
    const int low = std::min(to.posY, from.posY);
    const int high = std::max(to.posY, from.posY);
    for (int y = low; y <= high; ++y) {
      // Leaving out `to` is what lets equal cells pass, as the loop then tests nothing.
      if (y == to.posY) continue;
      if (grid(to.posX, y).cellType != -1) return false;
    }
    return true;
  }
  if (to.posY == from.posY) {
    const int low = std::min(to.posX, from.posX);
    const int high = std::max(to.posX, from.posX);
    for (int x = low; x <= high; ++x) {
      if (x == to.posX) continue;
      if (grid(x, to.posY).cellType != -1) return false;
    }
    return true;
  }
  return false;
}

float Distance(const CellData& first, const CellData& second) {
  const float dx = static_cast<float>(first.posX) - static_cast<float>(second.posX);
  const float dy = static_cast<float>(first.posY) - static_cast<float>(second.posY);
  return std::sqrt(dx * dx + dy * dy);
}

std::optional<std::vector<CellData>> CheckPath(const BoardGrid& grid, const CellData& a,
                                               const CellData& b) {
  if (a.cellType != b.cellType) return std::nullopt;
  // This must come before the ray checks: two neighbours walled in by other tiles have no rays but
  // still match.
  if (CheckNearby(a, b)) return std::vector<CellData>{a, b};
  const std::vector<CellData> raysA = GetCellsEnableFromCell(grid, a);
  const std::vector<CellData> raysB = GetCellsEnableFromCell(grid, b);
  if (raysA.empty()) return std::nullopt;
  // An upper bound: an axis-aligned segment inside the grid is always shorter than width times
  // height.
  float best = static_cast<float>(grid.Width() * grid.Height());
  bool found = false;
  CellData c1;
  CellData c2;
  for (const CellData& first : raysA) {
    for (const CellData& second : raysB) {
      if (!CheckPathLine(grid, first, second)) continue;
      const float distance = Distance(first, second);
      // Ties keep the earlier pairing. With A at (1,1), B at (4,1) and both cells between empty,
      // (2,1)-(3,1) scores 1, then (2,1)-(2,1) scores 0 and wins, so c1 equals c2.
      if (distance < best) {
        c1 = first;
        c2 = second;
        best = distance;
        found = true;
      }
    }
  }
  // An empty raysB also ends here, since the inner loop never runs.
  if (!found) return std::nullopt;
  return std::vector<CellData>{c1, c2};
}

}  // namespace board::reference
