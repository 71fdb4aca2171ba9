// The boosters, rockets and level end on the game's board (GameController and its CellItem
// tiles): each function here is the body of the GameController or CellItem operation it is named
// after, over the plain rules of Boosters.h, RocketFlow.h and LevelEnd.h.
#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "board/RocketObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "profile/UserData.h"

class CellItem;
class GameController;

// PrepareRockets, FireRockets and OnBoardReset, which the pairing itself calls, are declared with
// GameController (board/GameController.h).
namespace board::controller {

// [Dead boards, shuffle, hints]
bool CheckAnswer(GameController& gc);
void OnSwap(GameController& gc);
bool Swap(GameController& gc);
bool Hint(GameController& gc);
bool AutoPair(GameController& gc);
bool Trick(GameController& gc);
// CellItem.Hint(TimeFX): the endless face pulse, only while a level is in play.
void CellHint(CellItem& item, float TimeFX);

// [Rockets]
// Target 1 and target 2 (either may be null) or none.
std::optional<std::pair<CellItem*, CellItem*>> FindTargetRocketTile(GameController& gc);
void OnPairRocketTile(GameController& gc, RocketObject* rk01, CellItem* cellToDes01,
                      RocketObject* rk02, CellItem* cellToDes02,
                      std::function<void(bool)> OnComplete);
bool RandomRocket(GameController& gc, engine::Vec2 startPosition);
void ExplodeAllCellsWithType(GameController& gc, int type, int num, engine::Vec2 startPosition);
void GetBooster(GameController& gc, BOOSTER_ID boosterID);

// [Level end]
void UpdateGodMod(GameController& gc, float _deltaTime);
void CheckWin(GameController& gc);
void CheatWinLevel(GameController& gc);
void GoHome(GameController& gc);
engine::Routine DelayLevelFinishTest(GameController& gc);
// How many boards the controller has had (changes with every OnBoardReset).
int BoardGeneration(const GameController& gc);

}  // namespace board::controller
