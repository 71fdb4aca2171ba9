// The first level's guide (see FirstLevelGuide.h).
#include "session/FirstLevelGuide.h"

#include <algorithm>
#include <variant>

#include "board/CellItem.h"
#include "board/GameController.h"

namespace session {

GuideBoard GuideBoard::Of(const GameController& board) {
  GuideBoard out;
  for (const CellItem* item : board.cellItems) {
    // Tiles a rocket is about to take are no choice for the player.
    if (item && !item->isTargetOfRocket)
      out.tiles.push_back({{item->posX, item->posY}, item->cellType});
  }
  const GameController* b = &board;
  out.turns = [b](CellPos from, CellPos to) -> std::optional<int> {
    CellItem* first = nullptr;
    CellItem* second = nullptr;
    for (CellItem* item : b->cellItems) {
      if (!item) continue;
      if (item->posX == from.posX && item->posY == from.posY) first = item;
      if (item->posX == to.posX && item->posY == to.posY) second = item;
    }
    if (!first || !second || first == second || first->cellType != second->cellType)
      return std::nullopt;
    const auto path = b->CheckPath(first, second);
    if (!path) return std::nullopt;
    std::vector<CellPos> points{from};
    for (const CellData& p : *path) points.push_back({p.posX, p.posY});
    points.push_back(to);
    return PathTurns(points);
  };
  return out;
}

int PathTurns(const std::vector<CellPos>& points) {
  // The direction of each straight run between distinct points; a turn is a change of axis.
  int turns = 0;
  int lastAxis = -1;  // 0 along x, 1 along y
  for (size_t i = 1; i < points.size(); ++i) {
    const CellPos& a = points[i - 1];
    const CellPos& b = points[i];
    if (a == b) continue;
    const int axis = a.posY == b.posY ? 0 : 1;
    if (lastAxis >= 0 && axis != lastAxis) ++turns;
    lastAxis = axis;
  }
  return turns;
}

void FirstLevelGuide::Start(const GuideBoard& board) {
  Enter(GuideStep::TapATile, board);
}

std::string FirstLevelGuide::Line() const {
  switch (_step) {
    case GuideStep::TapATile:
      return LINE_TAP_A_TILE;
    case GuideStep::TapItsTwin:
      return LINE_TAP_ITS_TWIN;
    case GuideStep::PathMayTurnTwice:
      return LINE_PATH_TURNS;
    case GuideStep::Boosters:
      return LINE_BOOSTERS;
    case GuideStep::Off:
    case GuideStep::Done:
      break;
  }
  return {};
}

std::optional<CellPos> FirstLevelGuide::PointAt() const {
  if (_pair.size() != 2) return std::nullopt;
  switch (_step) {
    case GuideStep::TapATile:
      return _pair[0];
    case GuideStep::TapItsTwin:
      return _pair[1];
    case GuideStep::PathMayTurnTwice:
      return _firstChosen ? _pair[1] : _pair[0];
    default:
      return std::nullopt;
  }
}

std::vector<CellPos> FirstLevelGuide::ChoosePair(const GuideBoard& board, bool easiest) {
  std::vector<CellPos> best;
  int bestTurns = 0;
  if (!board.turns) return best;
  for (size_t i = 0; i < board.tiles.size(); ++i) {
    for (size_t j = i + 1; j < board.tiles.size(); ++j) {
      if (board.tiles[i].kind != board.tiles[j].kind) continue;
      const std::optional<int> turns = board.turns(board.tiles[i].cell, board.tiles[j].cell);
      if (!turns) continue;
      if (best.empty() || (easiest ? *turns < bestTurns : *turns > bestTurns)) {
        best = {board.tiles[i].cell, board.tiles[j].cell};
        bestTurns = *turns;
      }
    }
  }
  return best;
}

bool FirstLevelGuide::PairStands(const GuideBoard& board) const {
  if (_pair.size() != 2 || !board.turns) return false;
  return board.turns(_pair[0], _pair[1]).has_value();
}

void FirstLevelGuide::Enter(GuideStep step, const GuideBoard& board) {
  _step = step;
  _firstChosen = false;
  // A step about a pair of its own chooses it now when the board has settled (Start), else on
  // the next Refresh: right after a pair the board is still closing up.
  if (step == GuideStep::TapATile || step == GuideStep::PathMayTurnTwice) {
    _pair.clear();
    if (!board.tiles.empty()) Choose(board);
  } else if (step != GuideStep::TapItsTwin) {
    _pair.clear();
  }
}

void FirstLevelGuide::Choose(const GuideBoard& board) {
  _firstChosen = false;
  _pair = ChoosePair(board, _step != GuideStep::PathMayTurnTwice);
}

void FirstLevelGuide::OnBoardEvent(const board::BoardEvent& event, const GuideBoard& board) {
  if (!Active()) return;
  if (std::holds_alternative<board::Cleared>(event)) {
    Enter(GuideStep::Done, board);
    return;
  }
  if (std::holds_alternative<board::Paired>(event)) {
    // Any pair teaches the step it was asked for: on to the next, its pair chosen once the
    // board has closed up (Refresh).
    if (_step == GuideStep::TapATile || _step == GuideStep::TapItsTwin) {
      Enter(GuideStep::PathMayTurnTwice, GuideBoard{});
    } else if (_step == GuideStep::PathMayTurnTwice) {
      Enter(GuideStep::Boosters, GuideBoard{});
    }
    return;
  }
  if (std::holds_alternative<board::Reshuffled>(event)) {
    // New kinds everywhere: the step starts over on the board as it is now.
    Enter(_step == GuideStep::TapItsTwin ? GuideStep::TapATile : _step, board);
    return;
  }
  const auto* selected = std::get_if<board::Selected>(&event);
  const auto* deselected = std::get_if<board::Deselected>(&event);
  if (_pair.size() != 2) return;
  if (_step == GuideStep::TapATile) {
    // Only the pointed tile moves the guide on; another choice leaves the pointer where it is.
    if (selected && selected->cell == _pair[0]) Enter(GuideStep::TapItsTwin, board);
  } else if (_step == GuideStep::TapItsTwin) {
    // The choice was let go, or moved to a tile that is not the twin: point at the first again.
    if (deselected || (selected && selected->cell != _pair[0])) _step = GuideStep::TapATile;
  } else if (_step == GuideStep::PathMayTurnTwice) {
    if (selected) _firstChosen = selected->cell == _pair[0];
    if (deselected) _firstChosen = false;
  }
}

void FirstLevelGuide::Refresh(const GuideBoard& board) {
  if (!Active() || _step == GuideStep::Boosters) return;
  if (PairStands(board)) return;
  if (_step == GuideStep::TapItsTwin) _step = GuideStep::TapATile;
  Choose(board);
}

}  // namespace session
