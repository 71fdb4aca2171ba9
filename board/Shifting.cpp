/*
 * Turns a cell's mode into steps and works out where one step leads, without moving a tile or
 * writing the grid; the shift templates do that with the results. Playable cells run from 1 to W
 * and 1 to H inside the ring, and ModeAt needs such a cell.
 */
#include "board/Shifting.h"

namespace board {

void ConvertToStepMove(std::vector<Move>& steps, MoveMode mode) {
  // Callers reuse one vector for many cells, so old steps must go even when the mode adds none.
  steps.clear();
  switch (mode) {
    case MoveMode::Left:
      steps = {Move::Left};
      break;
    case MoveMode::Right:
      steps = {Move::Right};
      break;
    case MoveMode::Up:
      steps = {Move::Up};
      break;
    case MoveMode::Down:
      steps = {Move::Down};
      break;
    case MoveMode::Up_Left:
      steps = {Move::Up, Move::Left};
      break;
    case MoveMode::Up_Right:
      steps = {Move::Up, Move::Right};
      break;
    case MoveMode::Down_Left:
      steps = {Move::Down, Move::Left};
      break;
    case MoveMode::Down_Right:
      steps = {Move::Down, Move::Right};
      break;
    default:
      break;  // Empty, Idle: no steps
  }
}

CellPos ShiftBoard::FindTargetCellPosForLoop(CellPos curPos, Move move) const {
  const int x = curPos.posX, y = curPos.posY;
  const int W = Width() - 2, H = Height() - 2;
  const MoveMode m = ModeAt(x, y);
  switch (move) {
    case Move::Up:
      if (y + 1 < Height() - 1) return {x, y + 1};
      for (int yy = 1; yy <= H; ++yy)
        if (ModeAt(x, yy) == m) return {x, yy};
      break;
    case Move::Down:
      if (y - 1 > 0) return {x, y - 1};
      for (int yy = H; yy >= 1; --yy)
        if (ModeAt(x, yy) == m) return {x, yy};
      break;
    case Move::Right:
      if (x + 1 < Width() - 1) return {x + 1, y};
      // Scans from the far end for the first cell of the same mode, skipping others. With W = 5, a
      // Right step from x = 5 lands on x = 2 if x = 1 has another mode. The scan ends at the
      // starting cell at the latest.
      for (int xx = 1; xx <= W; ++xx)
        if (ModeAt(xx, y) == m) return {xx, y};
      break;
    case Move::Left:
      if (x - 1 > 0) return {x - 1, y};
      for (int xx = W; xx >= 1; --xx)
        if (ModeAt(xx, y) == m) return {xx, y};
      break;
  }
  return curPos;
}

bool ShiftBoard::CheckMove(CellPos cellItem, CellPos& newPos, Move move, bool isLoop,
                           bool isFreeway) const {
  newPos = cellItem;
  const int x = cellItem.posX, y = cellItem.posY;
  const int m = static_cast<int>(move);
  if (m < 0 || m > 3) {
    if (isLoop) newPos = FindTargetCellPosForLoop(cellItem, move);
    return false;
  }
  CellPos target = cellItem;
  bool inside = false;
  switch (move) {
    case Move::Up:
      target = {x, y + 1};
      inside = y + 1 < Height() - 1;
      break;
    case Move::Down:
      target = {x, y - 1};
      inside = y - 1 > 0;
      break;
    case Move::Right:
      target = {x + 1, y};
      inside = x + 1 < Width() - 1;
      break;
    case Move::Left:
      target = {x - 1, y};
      inside = x - 1 > 0;
      break;
  }
  bool passes = false;
  if (inside) {
    // Set before the test, so newPos names the neighbour even when the step is refused; rely on it
    // only when the result is true or isLoop is set.
    newPos = target;
    // isFreeway ignores occupancy but, unlike isLoop, still fails at the edge.
    passes = isLoop || isFreeway || grid.IsEmpty(target.posX, target.posY);
  } else {
    passes = isLoop;
  }
  if (isLoop) newPos = FindTargetCellPosForLoop(cellItem, move);
  return passes;
}

}  // namespace board
