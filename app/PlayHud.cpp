// The game page's view (see PlayHud.h).
#include "app/PlayHud.h"

#include "board/GameController.h"
#include "board/LineConnect.h"
#include "engine/scene/Node.h"
#include "levels/LevelData.h"
#include "session/GameMaster.h"

void PlayHud::Awake() {
  engine::Ref<PlayHud> self(this);
  GameMaster* gm = GameMaster::Instance();
  gm->beforeInitMap = [self](const LevelData& level) {
    if (PlayHud* hud = self.Get()) hud->FitBoard(level);
  };
  gm->afterInitMap = [self](const LevelData&) {
    if (PlayHud* hud = self.Get()) hud->CentreBoard();
  };
}

void PlayHud::FitBoard(const LevelData& level) {
  GameController* board = area.board;
  if (!board || !board->rectGrid) return;
  // Tiles fill W x H cells; the ring adds half a cell on each side for the path's corners.
  const float w = static_cast<float>(level.Width > 0 ? level.Width : 1);
  const float h = static_cast<float>(level.Height > 0 ? level.Height : 1);
  board->rectGrid->size = {boardArea.x * w / (w + 1), boardArea.y * h / (h + 1)};
}

void PlayHud::CentreBoard() {
  GameController* board = area.board;
  if (!board) return;
  // Cell positions put the middle of the playable cells one cell right of and one cell above
  // the board's origin; the tiles and the path line move back by that much together.
  const engine::Vec2 offset{-board->cellWidth, -board->cellHeight};
  if (board->gridParent) board->gridParent->localPosition = offset;
  if (board->line && board->line->GetNode()) board->line->GetNode()->localPosition = offset;
}
