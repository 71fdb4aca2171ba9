// Fits each new board into the game page's play area: the board's area is sized for the level
// before the board is built (the board's own size fitter centres the tiles after), and when the
// area changes under a board in play (the screen turned, the window was resized) the board is
// laid out again. What the game screen shows and its buttons are GamePanel's
// (screens/GameScreens.h).
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/PageField.h"

struct LevelData;
class GameController;

class PlayHud : public engine::Component, public engine::PageFieldOwner {
 public:
  engine::PageField<GameController> board{this, "board"};

  // Sizes the board's grid for the level in its node's area (the node's anchors size it for
  // the screen: BOARD_AREA upright, beside the bars on a landscape screen; the empty ring
  // included, since a path through the ring must stay on screen).
  void FitBoard(const LevelData& level);

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Vec2 _fittedArea;  // the area the board in play was fitted to
};
