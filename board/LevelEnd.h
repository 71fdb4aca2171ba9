// The board's side of the end of a level: the god-mode timer that pairs on its own every
// GOD_MODE_INTERVAL seconds, and the win sequence that follows the first empty board
// (WIN_EFFECT_DELAY, EventID.ShowWinEffect and the win effect, WIN_FINISH_DELAY, then the session
// controller's LevelFinish).
#pragma once

#include <functional>

#include "engine/core/Routine.h"
#include "engine/scene/Component.h"

namespace board {

constexpr float GOD_MODE_INTERVAL = 0.8f;  // seconds between automatic pairs
constexpr float WIN_EFFECT_DELAY = 0.3f;   // seconds from the empty board to the win effect
constexpr float WIN_FINISH_DELAY = 1.8f;   // seconds from the win effect to LevelFinish

// One step of the god-mode timer (GameController.UpdateGodMod). Runs only while the shared debug
// options exist with GodMod on: adds deltaTime to timer; when it reaches GOD_MODE_INTERVAL the
// timer goes back to 0 and the answer is true (pair now) unless the board is busy.
bool StepGodModTimer(float& timer, float deltaTime, bool isBusy);

// The win sequence as a routine (GameController.DelayLevelFinishTest); sender posts the event.
engine::Routine RunWinSequence(engine::Component* sender, std::function<void()> playEffectWin,
                               std::function<void()> levelFinish);

// The win sequence of one board: started once by the first empty-board check, stopped by a new
// board or by leaving the level, so LevelFinish is called at most once per board and never after
// the player has left.
class WinSequence {
 public:
  std::function<void()> playEffectWin;  // effectWin
  std::function<void()> levelFinish;    // GameMaster.LevelFinish

  // Starts the sequence on owner when it has not started for this board; true when it started.
  bool Start(engine::Component* owner);
  // A new board: stops a running sequence and lets the next win start one.
  void Reset();
  bool Started() const { return _started; }
  bool Running() const;

 private:
  // Held weakly: a handle is only stopped while its owner (and so its App) is alive.
  engine::Ref<engine::Component> _owner;
  engine::RoutineHandle _routine;
  bool _started = false;
};

}  // namespace board
