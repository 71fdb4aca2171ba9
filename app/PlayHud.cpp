// The game page's view (see PlayHud.h).
#include "app/PlayHud.h"

#include "board/GameController.h"
#include "board/Layout.h"
#include "engine/scene/Node.h"
#include "levels/LevelData.h"
#include "session/GameMaster.h"

// The hook is held by GameMaster, so it keeps a Ref and does nothing once this hud is gone.
void PlayHud::Awake() {
  engine::Ref<PlayHud> self(this);
  GameMaster* gm = GameMaster::Instance();
  gm->beforeInitMap = [self](const LevelData& level) {
    if (PlayHud* hud = self.Get()) hud->FitBoard(level);
  };
}

void PlayHud::FitBoard(const LevelData& level) {
  if (!board || !board->rectGrid || !board->GetNode()) return;
  // Remembered so that Update refits only after the node's size changes again.
  _fittedArea = board->GetNode()->size;
  const board::BoardFit fit = board::FitBoard(_fittedArea, level.Width, level.Height);
  board->rectGrid->size = fit.grid;
  board->turned = fit.turned;
}

void PlayHud::Update() {
  if (!board || !board->GetNode() || board->_levelData.Width <= 0) return;
  const engine::Vec2 area = board->GetNode()->size;
  // Exact float comparison works here because _fittedArea is a plain copy of this size.
  if (area.x == _fittedArea.x && area.y == _fittedArea.y) return;
  // This only sets the grid size and turned; the board already built needs Relayout afterwards.
  FitBoard(board->_levelData);
  board->Relayout();
}
