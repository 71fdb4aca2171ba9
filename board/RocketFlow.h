// The rocket flows over the board they work on (RocketBoard, which GameController provides):
//   - PrepareRocketPair: two rocket tiles were paired; aim one rocket from each at the two
//     target tiles (FindTargetRocketTile), which stay on the board, marked, until the pair's
//     shift is done;
//   - OnPairRocketTile: the shift is done; the targets leave the board and the rockets fly;
//   - RandomRocket / ExplodeAllCellsWithType: the rocket booster; the targets leave the board at
//     once and two rockets fly from the button.
// A tile leaves the board once: tiles already promised to a rocket are never chosen again, and a
// pair's rockets fire only on the board they were aimed on and only at targets still on it.
#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "board/Boosters.h"
#include "board/RocketObject.h"
#include "board/RocketTargets.h"
#include "engine/core/Math.h"
#include "engine/scene/Object.h"

namespace board {

constexpr float ROCKET_FLIGHT_TIME = 0.7f;        // Launch time of every rocket, seconds
constexpr float ROCKET_PAIR_VANISH_DELAY = 0.9f;  // a rocket pair's target fades after this
constexpr float ROCKET_PAIR_SHIFT_TIME = 1.0f;    // step time of the shift after a rocket pair
constexpr float ROCKET_BOOSTER_HINT_TIME = 0.3f;  // pulse of a booster target when hit
constexpr float ROCKET_BOOSTER_VANISH_DELAY = 1.2f;
constexpr float ROCKET_BOOSTER_SHIFT_TIME = 1.5f;

// What the rockets need from the board, beyond what the boosters need. A tile object is the
// board's tile component (CellItem).
class RocketBoard : public BoosterBoard {
 public:
  using Tile = engine::Component;
  // The count table: (kind, remaining tiles) in the table's insertion order.
  virtual void GetCountTable(std::vector<std::pair<int, int>>& out) const = 0;
  virtual Tile* TileObject(int index) = 0;
  virtual bool InTileList(const Tile* tile) const = 0;
  // At once: the tile's grid cell to -1, out of the tile list, one less of its kind counted.
  virtual void RemoveFromModel(Tile* tile) = 0;
  // isTargetOfRocket (taps on it are ignored from now on).
  virtual void MarkRocketTarget(Tile* tile) = 0;
  virtual void HintTileObject(Tile* tile, float timeFx) = 0;
  // DeSpawnCell(delay, FADE_SCALE).
  virtual void FadeOutTile(Tile* tile, float delay) = 0;
  // The delayed shift for removed tiles (MoveItem02); second may be null, onComplete empty.
  virtual void StartShift(Tile* first, Tile* second, float time,
                          std::function<void(bool)> onComplete) = 0;
  virtual engine::Node* GridParent() = 0;
  virtual void CheckWin() = 0;
  // Changes with every new board (InitMap, Reset).
  virtual int BoardGeneration() const = 0;
  // GameMaster.PlayEffect(STAR_EXPLODE, at the rocket, gridParent).
  virtual void PlayStarExplode(engine::Node* rocket) = 0;
  // AudioManager.Shot(name).
  virtual void Shot(const char* name) = 0;
};

// Two rockets waiting at a rocket pair for the pair's shift to end (_cachedRocketTarget holds
// the targets).
struct PendingRockets {
  engine::Ref<RocketObject> rk01;
  engine::Ref<engine::Component> cellToDes01;
  engine::Ref<RocketObject> rk02;
  engine::Ref<engine::Component> cellToDes02;
  int generation = 0;
};

// FindTargetRocketTile over the board: the tiles already promised to a rocket are neither
// counted nor chosen.
std::optional<RocketTargets> FindRocketPairTargets(const RocketBoard& board);

// Step 4 of pairing two rocket tiles (already out of the list and the count table), standing at
// the given world positions. None when there are not two targets: then it is an ordinary pair.
std::optional<PendingRockets> PrepareRocketPair(RocketBoard& board, engine::Vec2 firstPosition,
                                                engine::Vec2 secondPosition);

// GameController.OnPairRocketTile: removes the targets, launches the rockets, starts the shift
// (onComplete when it ends) and checks for a cleared board. Rockets aimed on an earlier board
// go back to the pool without touching this one (onComplete is still called).
void OnPairRocketTile(RocketBoard& board, const PendingRockets& rockets,
                      std::function<void(bool)> onComplete);

// GameController.ExplodeAllCellsWithType: up to two tiles of the kind, from the end of the list,
// leave the board at once; a rocket flies from startPosition to each. True when one was found.
bool ExplodeAllCellsWithType(RocketBoard& board, int type, engine::Vec2 startPosition);

// GameController.RandomRocket: the rocket booster. False, with nothing spent, when it could not
// be paid or no kind is nearly finished (nothing to remove).
bool RandomRocket(RocketBoard& board, engine::Vec2 startPosition);

}  // namespace board
