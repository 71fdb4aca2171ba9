// A whole board in a headless App for the benchmarks, as the game builds it: a W x H Idle level
// with no tile design (the fallback list), so every tile is a pooled "Cell" object with its
// widgets. Shared by bench_board and bench_engine.
#pragma once

#include <memory>

#include "board/BoardHost.h"
#include "board/ContentMgr.h"
#include "board/GameController.h"
#include "engine/core/App.h"
#include "engine/scene/Node.h"
#include "levels/LevelData.h"
#include "profile/SaveManager.h"

namespace benchboard {

inline LevelData Level(int w, int h) {
  LevelData level;
  level.ID = 1;
  level.Width = w;
  level.Height = h;
  level.GlobalMoveMode = MoveMode::Idle;
  level.MatrixMove = MoveMatrix(w, h, MoveMode::Idle);
  return level;
}

// A level with no design: the fallback tile list.
class Host final : public BoardHost {
 public:
  LevelInfoData LevelDesign(int level, MISSION_ID) const override {
    LevelInfoData info;
    info.Level = level;
    return info;
  }
};

struct BoardApp {
  std::unique_ptr<engine::App> app = std::make_unique<engine::App>();
  GameController* controller = nullptr;
  std::shared_ptr<BoardHost> host = std::make_shared<Host>();
  BoardApp() {
    // What the board reaches while it plays: the profile, its content manager.
    engine::Node* node = app->CreateNode("GameController");
    node->AddComponent<SaveManager>();
    node->AddComponent<ContentMgr>();
    controller = node->AddComponent<GameController>();
    controller->sprites.assign(27, "emoji:x");
  }
  // The same with a board of w x h built on it.
  BoardApp(int w, int h) : BoardApp() { controller->InitMap(host, Level(w, h), MoveMode::Idle); }
};

}  // namespace benchboard
