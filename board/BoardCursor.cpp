// The cursor's moves over the tiles and its tap.
#include "board/BoardCursor.h"

#include <cstdlib>
#include <optional>

#include "board/CellItem.h"
#include "board/Layout.h"
#include "board/TileBoard.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widgets.h"

namespace {

// Keeps one board cell as the keyboard and gamepad focus and scans the board's tiles afresh on
// each call, so tiles that leave need no bookkeeping here. Navigation commands either step that
// cell to another live tile or press the button of the tile on it. Both settle the cell first,
// since it may be unset or outside the board, and both pass over tiles that are being destroyed,
// disabled, hidden or of kind 0 or below.
bool Live(const CellItem* t) {
  return t && !t->IsDestroyPending() && t->Enabled() && t->GetNode() &&
         t->GetNode()->ActiveInHierarchy() && t->cellType > 0;
}

}  // namespace

bool BoardCursor::Navigable() const {
  TileBoard* board = Board();
  if (!board || board->PlayableWidth() <= 0) return false;
  for (const CellItem* t : board->Tiles()) {
    if (Live(t)) return true;
  }
  return false;
}

void BoardCursor::Place() {
  cell = PlacedCell();
}

CellPos BoardCursor::PlacedCell() const {
  TileBoard* board = Board();
  if (!board) return cell;
  const int W = board->PlayableWidth(), H = board->PlayableHeight();
  // A cell in range is kept even when its tile has gone, so the cursor does not jump after a pair
  // leaves. The initial 0, 0 fails this test and starts the search below.
  if (cell.posX >= 1 && cell.posX <= W && cell.posY >= 1 && cell.posY <= H) return cell;
  std::optional<CellPos> best;
  CellPos bestSeen;
  for (const CellItem* t : board->Tiles()) {
    if (!Live(t)) continue;
    // The top row on screen first (y grows upward), then the leftmost.
    const CellPos seen = board::CellOnScreen(t->posX, t->posY, board->Turned());
    if (!best || seen.posY > bestSeen.posY ||
        (seen.posY == bestSeen.posY && seen.posX < bestSeen.posX)) {
      best = CellPos{t->posX, t->posY};
      bestSeen = seen;
    }
  }
  return best ? *best : cell;
}

engine::Rect BoardCursor::FocusRect() const {
  TileBoard* board = Board();
  engine::Node* grid = board ? board->TileParent() : nullptr;
  if (!grid) return engine::WorldBounds(GetNode());
  // This const query cannot move the cursor, so it frames the cell the next step or press would
  // start from.
  const CellPos at = PlacedCell();
  engine::Vec2 centre = grid->LocalToWorld(board->GetPos(at.posX, at.posY));
  engine::Vec2 scale = grid->WorldScale();
  // A mirrored parent has a negative scale; without abs the left and right edges would swap.
  float halfW = board->CellSize().x * std::abs(scale.x) / 2;
  float halfH = board->CellSize().y * std::abs(scale.y) / 2;
  return {centre.x - halfW, centre.y - halfH, centre.x + halfW, centre.y + halfH};
}

CellItem* BoardCursor::TileUnder() const {
  TileBoard* board = Board();
  if (!board) return nullptr;
  for (CellItem* t : board->Tiles()) {
    if (Live(t) && t->posX == cell.posX && t->posY == cell.posY) return t;
  }
  return nullptr;
}

bool BoardCursor::Step(int dx, int dy) {
  TileBoard* board = Board();
  if (!board) return false;
  Place();
  // The keys move on screen: on a turned board a step right is a step up its columns.
  const CellPos step = board::ScreenStepOnBoard(dx, dy, board->Turned());
  dx = step.posX;
  dy = step.posY;
  auto seen = [board](const CellItem* t) {
    return board::CellOnScreen(t->posX, t->posY, board->Turned());
  };
  const CellItem* sameLine = nullptr;
  int sameLineAlong = 0;
  const CellItem* nearest = nullptr;
  int nearestScore = 0;
  for (const CellItem* t : board->Tiles()) {
    if (!Live(t)) continue;
    const int vx = t->posX - cell.posX, vy = t->posY - cell.posY;
    // The dot product gives the distance in the step's direction; zero or less means beside,
    // behind or the cursor's own tile.
    const int along = vx * dx + vy * dy;
    if (along <= 0) continue;
    const int across = std::abs(vx * dy - vy * dx);
    if (across == 0 && (!sameLine || along < sameLineAlong)) {
      sameLine = t;
      sameLineAlong = along;
    }
    // Off the line a step across counts twice a step along; ties go to the tile upper-left on
    // screen.
    const int score = along + 2 * across;
    const CellPos a = seen(t), b = nearest ? seen(nearest) : CellPos{};
    if (!nearest || score < nearestScore ||
        (score == nearestScore && (a.posY > b.posY || (a.posY == b.posY && a.posX < b.posX)))) {
      nearest = t;
      nearestScore = score;
    }
  }
  // A tile on the line wins at any distance: one 6 cells ahead beats a diagonal neighbour scoring
  // 3.
  const CellItem* to = sameLine ? sameLine : nearest;
  if (!to) return false;
  cell = CellPos{to->posX, to->posY};
  return true;
}

bool BoardCursor::OnNavigate(engine::NavCommand command) {
  using engine::NavCommand;
  switch (command) {
    case NavCommand::Press: {
      Place();
      CellItem* tile = TileUnder();
      auto* button = tile ? tile->GetNode()->GetComponent<engine::Button>() : nullptr;
      if (button) engine::PressControl(*button);
      return true;  // an empty cell takes the press and does nothing
    }
    case NavCommand::Up:
      return Step(0, 1);
    case NavCommand::Down:
      return Step(0, -1);
    case NavCommand::Left:
      return Step(-1, 0);
    case NavCommand::Right:
      return Step(1, 0);
    default:
      return false;
  }
}

void BoardCursor::OnFocusChanged(bool focused) {
  // Losing focus leaves the cell alone, so coming back resumes there.
  if (focused) Place();
}
