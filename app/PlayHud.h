// Fits each new board into the game page's play area: the board's area is sized for the level
// before the board is built (the board's own size fitter centres the tiles after). What the game
// screen shows and its buttons are GamePanel's (screens/GameScreens.h).
#pragma once

#include "app/PlayLayout.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/PageField.h"

struct LevelData;
class GameController;

class PlayHud : public engine::Component, public engine::PageFieldOwner {
 public:
  engine::PageField<GameController> board{this};
  // Layout units the board may fill, the empty ring included (a path through the ring must
  // stay on screen); each level's board area is fitted into it.
  engine::Vec2 boardArea = BOARD_AREA;

  void FitBoard(const LevelData& level);

 protected:
  void Awake() override;
};
