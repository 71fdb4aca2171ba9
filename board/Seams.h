// Calls from the board into parts of the game that are built elsewhere (the session controller,
// audio, the rocket booster, the end of a level, dead-board shuffling). Each hook carries the
// name of the call it stands for; the owner of that part assigns it at start-up, and
// until then the default below keeps the board playable on its own (tests and tools rely on the
// defaults, and reset them with BoardSeams::Reset()).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "board/CellData.h"
#include "levels/LevelData.h"
#include "levels/LevelInfoData.h"

class CellItem;
class GameController;
enum class FX_ENUM : int;
namespace engine {
class Node;
}

struct BoardSeams {
  // GameMaster.isPlay: a level is in play. Default: true.
  std::function<bool()> isPlay;
  // GameMaster.DoVibratePhone: a short vibration when the player allows it. Default: nothing.
  std::function<void()> DoVibratePhone;
  // GameMaster.PlayEffect(fx, position, parent): a pooled particle effect. Default: nothing.
  std::function<void(FX_ENUM, Vec3, engine::Node*)> PlayEffect;
  // AudioManager.Shot(name): a one-shot sound. Default: nothing.
  std::function<void(const std::string&)> Shot;
  // GameDataMgr.CurrentScore: the running score of the level. Default: 0.
  std::function<int64_t()> CurrentScore;
  // GameController.OnSwap (dead boards, shuffle). Default: the game's shuffle.
  std::function<void(GameController&)> OnSwap;
  // The rockets of the rocket tile kind: prepare (returns true when rockets were prepared and
  // their effects played) and fire (calls done when finished; it clears IsBusy). Default: the
  // game's rockets (board/ControllerBoosters.h).
  std::function<bool(GameController&, CellItem& first, CellItem& second)> PrepareRockets;
  std::function<void(GameController&, std::function<void()> done)> FireRockets;
  // GameController.CheckWin: the end of a level when the board is empty. Default: the game's
  // win sequence.
  std::function<void(GameController&)> CheckWin;
  // DesignHelper.GetLevelInfoData(level, mission): the level's design. Default: DesignHelper's
  // own look-up in the loaded design tables (tests hand a design in here).
  std::function<LevelInfoData(int level, MISSION_ID mission)> GetLevelInfoData;
  // LoadingPanel.isStartFromLoading: the game came up through the loading screen. Default: true.
  std::function<bool()> isStartFromLoading;

  static BoardSeams& Get();
  // Back to the defaults above.
  static void Reset();
};
