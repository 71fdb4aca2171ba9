// The game page's view (see PlayHud.h).
#include "app/PlayHud.h"

#include "board/GameController.h"
#include "engine/scene/Node.h"
#include "levels/LevelData.h"
#include "session/GameMaster.h"

void PlayHud::Awake() {
  engine::Ref<PlayHud> self(this);
  GameMaster* gm = GameMaster::Instance();
  gm->beforeInitMap = [self](const LevelData& level) {
    if (PlayHud* hud = self.Get()) hud->FitBoard(level);
  };
}

void PlayHud::FitBoard(const LevelData& level) {
  if (!board || !board->rectGrid) return;
  // Tiles fill W x H cells; the ring adds half a cell on each side for the path's corners.
  const float w = static_cast<float>(level.Width > 0 ? level.Width : 1);
  const float h = static_cast<float>(level.Height > 0 ? level.Height : 1);
  board->rectGrid->size = {boardArea.x * w / (w + 1), boardArea.y * h / (h + 1)};
}
