// The session's debug panel entries (see SessionDebug.h).
#include "session/SessionDebug.h"

#include "board/DebugOptions.h"
#include "core/DebugPanelModel.h"
#include "profile/SaveGameHelper.h"
#include "profile/SaveManager.h"
#include "session/GameMaster.h"

namespace {
// The controller once start-up has handed the game over, else null.
GameMaster* Ready() {
  // Tested first so that Instance() is called only when a controller exists.
  if (!GameMaster::HasInstance()) return nullptr;
  GameMaster* gm = GameMaster::Instance();
  return gm->isFinishLoading ? gm : nullptr;
}
}  // namespace

// The actions run later, when they are picked, so each looks the controller up again instead of
// keeping a pointer. JumpToLevel keeps a reference to options, which must therefore outlive the
// panel's entries.
void AddSessionDebugEntries(DebugPanelModel& panel, DebugOptions& options) {
  panel.AddAction("WinLevel", "[GamePlay]", 1, [] {
    if (GameMaster* gm = Ready()) gm->CheatWinLevel();
  });
  panel.AddAction("LoseLevel", "[GamePlay]", 2, [] {
    if (GameMaster* gm = Ready()) gm->CheatLoseLevel();
  });
  panel.AddAction("JumpToLevel", "[GamePlay]", 4, [&options] {
    GameMaster* gm = Ready();
    if (!gm) return;
    // PlayGameFromLevel is given only a bonus time, so the chosen level has to be in the profile
    // before the call.
    SaveManager::Instance()->Data.UserProgress.currentLevel = options.Level();
    gm->PlayGameFromLevel(0);
  });
  panel.AddAction("AddBooster", "[GamePlay]", 5, [] {
    GameMaster* gm = Ready();
    if (!gm) return;
    UserData& data = SaveManager::Instance()->Data;
    for (BOOSTER_ID id : {BOOSTER_ID::ROCKET, BOOSTER_ID::SEARCH, BOOSTER_ID::SHUFFLE}) {
      // A booster without a stock entry in the profile is skipped; none is created for it.
      if (BoosterData* stock = SaveGameHelper::GetBoosterItemCount(data, id)) stock->Num += 1;
    }
    gm->ResetAllInfos();
  });
}
