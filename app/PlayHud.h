// The game page's view over the play area: it shows what the session controller announces on
// the bus (level, time left, running score, booster counts), sends the booster and pause
// buttons to the board and the controller, and fits each new board into the play area.
#pragma once

#include "app/PlayScene.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "session/EventDispatcher.h"

struct LevelData;

class PlayHud : public engine::Component {
 public:
  PlayArea area;
  // Layout units the board may fill, the empty ring included (a path through the ring must
  // stay on screen); each level's board area is fitted into it.
  engine::Vec2 boardArea = BOARD_AREA;
  int backgroundId = 0;  // the background the session announced

  // Sizes the board's area for the level (before the board is built) and centres the tiles
  // (after).
  void FitBoard(const LevelData& level);
  void CentreBoard();
  // A booster button (1 hint, 2 shuffle, 3 rocket), only while the clock runs.
  void UseBooster(int which);

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnLevel(engine::Component*, const EventManager::Payload& param);
  void OnTime(engine::Component*, const EventManager::Payload& param);
  void OnScoreTotal(engine::Component*, const EventManager::Payload& param);
  void OnBoosters(engine::Component*, const EventManager::Payload& param);
  void OnBackground(engine::Component*, const EventManager::Payload& param);
  void OnWinEffect(engine::Component*, const EventManager::Payload& param);
  void RefreshBoosters();
};
