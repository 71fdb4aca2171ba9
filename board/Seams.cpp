#include "board/Seams.h"

#include "levels/DesignHelper.h"

namespace {

BoardSeams Defaults() {
  BoardSeams s;
  s.isPlay = [] { return true; };
  s.DoVibratePhone = [] {};
  s.PlayEffect = [](FX_ENUM, Vec3, engine::Node*) {};
  s.Shot = [](const std::string&) {};
  s.CurrentScore = [] { return int64_t{0}; };
  s.OnSwap = [](GameController&) {};
  s.PrepareRockets = [](GameController&, CellItem&, CellItem&) { return false; };
  s.FireRockets = [](GameController&, std::function<void()> done) {
    // Completion is reported at once, so a caller waiting on it still continues.
    if (done) done();
  };
  s.CheckWin = [](GameController&) {};
  s.GetLevelInfoData = [](int level) { return DesignHelper::GetLevelInfoData(level); };
  s.isStartFromLoading = [] { return true; };
  return s;
}

}  // namespace

BoardSeams& BoardSeams::Get() {
  static BoardSeams seams = Defaults();
  return seams;
}

void BoardSeams::Reset() {
  Get() = Defaults();
}
