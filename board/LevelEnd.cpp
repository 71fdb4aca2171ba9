#include "board/LevelEnd.h"

#include "board/DebugOptions.h"
#include "core/EventDispatcher.h"
#include "engine/core/App.h"
#include "engine/scene/Component.h"

namespace board {

bool StepGodModTimer(float& timer, float deltaTime, bool isBusy) {
  const DebugOptions* options = DebugOptions::Current();
  if (!options || !options->GodMod()) return false;
  timer += deltaTime;
  // Frame times summed in floats fall a hair short of the interval (48 x 1/60 s < 0.8 s), which
  // would put every pair a frame late; a micro-second of slack keeps it on the frame.
  constexpr float SLACK = 1e-5f;
  if (timer + SLACK < GOD_MODE_INTERVAL) return false;
  timer = 0;
  return !isBusy;
}

engine::Routine RunWinSequence(engine::Component* sender, std::function<void()> playEffectWin,
                               std::function<void()> levelFinish) {
  co_await engine::Seconds{WIN_EFFECT_DELAY};
  EventManager::EventDispatcher::PostEvent(EventManager::EventID::ShowWinEffect, sender);
  if (playEffectWin) playEffectWin();
  co_await engine::Seconds{WIN_FINISH_DELAY};
  if (levelFinish) levelFinish();
}

bool WinSequence::Start(engine::Component* owner) {
  if (_started || !owner) return false;
  _started = true;
  _owner = owner;
  _routine = owner->StartRoutine(RunWinSequence(owner, playEffectWin, levelFinish));
  return true;
}

void WinSequence::Reset() {
  if (_owner && _routine.Valid()) {
    if (engine::App* app = engine::App::TryCurrent()) app->Routines().Stop(_routine);
  }
  _routine = {};
  _owner = engine::Ref<engine::Component>();
  _started = false;
}

bool WinSequence::Running() const {
  engine::App* app = engine::App::TryCurrent();
  return _owner && app && _routine.Valid() && app->Routines().IsRunning(_routine);
}

}  // namespace board
