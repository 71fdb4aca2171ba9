// Fits each new board into the game page's play area: the board's area is sized for the level
// before the board is built (the board's own size fitter centres the tiles after). What the game
// screen shows and its buttons are GamePanel's (screens/GameScreens.h).
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

struct LevelData;
class GameController;

// The board area on the game page's canvas (ring included) and its centre.
inline constexpr engine::Vec2 BOARD_AREA{1040, 1270};
inline constexpr engine::Vec2 BOARD_CENTER{0, 10};

class PlayHud : public engine::Component {
 public:
  GameController* board = nullptr;
  // Layout units the board may fill, the empty ring included (a path through the ring must
  // stay on screen); each level's board area is fitted into it.
  engine::Vec2 boardArea = BOARD_AREA;

  void FitBoard(const LevelData& level);

 protected:
  void Awake() override;
};
