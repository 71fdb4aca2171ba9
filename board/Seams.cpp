/*
 * Fills the hook table the board calls through: play state, effects, sound and score get
 * stand-alone answers, while the other game hooks forward to board::controller and DesignHelper.
 */
#include "board/Seams.h"

#include "board/ControllerBoosters.h"
#include "levels/DesignHelper.h"

namespace {

BoardSeams Defaults() {
  BoardSeams s;
  s.isPlay = [] { return true; };
  s.DoVibratePhone = [] {};
  s.PlayEffect = [](FX_ENUM, Vec3, engine::Node*) {};
  s.Shot = [](const std::string&) {};
  s.CurrentScore = [] { return int64_t{0}; };
  s.OnSwap = [](GameController& gc) { board::controller::OnSwap(gc); };
  s.PrepareRockets = [](GameController& gc, CellItem& first, CellItem& second) {
    return board::controller::PrepareRockets(gc, first, second);
  };
  s.FireRockets = [](GameController& gc, std::function<void()> done) {
    board::controller::FireRockets(gc, std::move(done));
  };
  s.CheckWin = [](GameController& gc) { board::controller::CheckWin(gc); };
  s.GetLevelInfoData = [](int level, MISSION_ID mission) {
    return DesignHelper::GetLevelInfoData(level, mission);
  };
  s.isStartFromLoading = [] { return true; };
  return s;
}

}  // namespace

BoardSeams& BoardSeams::Get() {
  // Built on the first call, so it is ready even during static initialisation.
  static BoardSeams seams = Defaults();
  return seams;
}

// Assigns into the same object: references from Get() stay valid, but hooks set since start-up are
// lost.
void BoardSeams::Reset() {
  Get() = Defaults();
}
