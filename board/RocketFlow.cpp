/*
 * Picks tiles for rockets to clear, aims the rockets and takes the tiles off the board. A matched
 * pair goes in two steps: PrepareRocketPair reserves two targets and creates waiting rockets, then
 * OnPairRocketTile removes the targets and launches. The booster does it all in one call,
 * RandomRocket choosing the kind and ExplodeAllCellsWithType removing up to two of its tiles. Both
 * paths compare the board generation, so a rocket aimed at an earlier board never touches the
 * tiles of a new one.
 */
#include "board/RocketFlow.h"

#include <cstdint>

#include "board/RocketTargets.h"
#include "core/EventDispatcher.h"
#include "engine/core/App.h"
#include "engine/scene/Node.h"

namespace board {

namespace {

engine::Node* NodeOf(engine::Component* c) {
  return c ? c->GetNode() : nullptr;
}

// Creates and aims a rocket but does not start it: the caller must call Launch. Null when no
// rocket could be spawned.
RocketObject* Aim(RocketBoard& board, engine::Vec2 from, engine::Component* target) {
  RocketObject* rocket = SpawnRocket(from, board.GridParent());
  if (!rocket) return nullptr;
  rocket->Initialize(NodeOf(target));
  board.PlayStarExplode(rocket->GetNode());
  return rocket;
}

// The count table less the tiles already promised to a rocket: what a new rocket may still take.
std::vector<std::pair<int, int>> AvailableCounts(const RocketBoard& board,
                                                 const std::vector<BoosterTile>& tiles) {
  // A kind counted 4 with one tile already promised comes out as 3. An entry that drops to 0 stays
  // in the table.
  std::vector<std::pair<int, int>> table;
  board.GetCountTable(table);
  for (const BoosterTile& t : tiles) {
    if (!t.isTargetOfRocket) continue;
    for (auto& [kind, count] : table) {
      if (kind == t.record.cellType) {
        --count;
        break;
      }
    }
  }
  return table;
}

void ReturnRocket(RocketObject* rocket) {
  if (rocket && rocket->GetNode()) engine::App::Current().Pool().Return(rocket->GetNode());
}

}  // namespace

std::optional<RocketTargets> FindRocketPairTargets(const RocketBoard& board) {
  std::vector<BoosterTile> tiles;
  board.GetTiles(tiles);
  const auto table = AvailableCounts(board, tiles);
  return FindTargetRocketTile(table, std::span<const BoosterTile>(tiles));
}

std::optional<PendingRockets> PrepareRocketPair(RocketBoard& board, engine::Vec2 firstPosition,
                                                engine::Vec2 secondPosition) {
  // The targets are indices into the tile list, so they are turned into objects before anything
  // changes the board. With fewer than two targets nothing is marked or spawned.
  const auto targets = FindRocketPairTargets(board);
  if (!targets || !targets->Both()) return std::nullopt;
  engine::Component* t1 = board.TileObject(targets->first);
  engine::Component* t2 = board.TileObject(targets->second);
  board.MarkRocketTarget(t1);
  board.MarkRocketTarget(t2);
  PendingRockets pending;
  pending.cellToDes01 = t1;
  pending.cellToDes02 = t2;
  pending.rk01 = Aim(board, firstPosition, t1);
  pending.rk02 = Aim(board, secondPosition, t2);
  pending.generation = board.BoardGeneration();
  return pending;
}

void OnPairRocketTile(RocketBoard& board, const PendingRockets& rockets,
                      std::function<void(bool)> onComplete) {
  // The board was replaced while the rockets waited: they go back to the pool unflown, and
  // onComplete still runs so its caller is not left waiting.
  if (rockets.generation != board.BoardGeneration()) {
    ReturnRocket(rockets.rk01.Get());
    ReturnRocket(rockets.rk02.Get());
    if (onComplete) onComplete(true);
    return;
  }
  std::pair<RocketObject*, engine::Component*> shots[] = {
      {rockets.rk01.Get(), rockets.cellToDes01.Get()},
      {rockets.rk02.Get(), rockets.cellToDes02.Get()},
  };
  engine::Component* removed[2] = {nullptr, nullptr};
  for (int k = 0; k < 2; ++k) {
    auto [rocket, target] = shots[k];
    // A target that is gone or has already left the list is not removed again. Its slot stays null
    // for the shift, while its rocket still flies.
    if (target && board.InTileList(target)) {
      board.RemoveFromModel(target);
      board.FadeOutTile(target, ROCKET_PAIR_VANISH_DELAY);
      removed[k] = target;
    }
    // No landing callback here: the fade above runs on its own delay.
    if (rocket) rocket->Launch(ROCKET_FLIGHT_TIME, nullptr);
  }
  board.StartShift(removed[0], removed[1], ROCKET_PAIR_SHIFT_TIME, std::move(onComplete));
  board.CheckWin();
}

bool ExplodeAllCellsWithType(RocketBoard& board, int type, engine::Vec2 startPosition) {
  std::vector<BoosterTile> tiles;
  board.GetTiles(tiles);
  if (tiles.empty()) return false;
  const RocketTargets found = LastTilesOfKind(tiles, type);
  if (found.first < 0) return false;
  // Both objects first: the list shrinks as they leave, and the second stands before the first.
  engine::Component* targets[2] = {board.TileObject(found.first),
                                   found.second >= 0 ? board.TileObject(found.second) : nullptr};
  // The tiles leave the model before the rockets fly; the hint and the fade wait for the landing.
  for (engine::Component* t : targets) {
    if (!t) continue;
    board.RemoveFromModel(t);
    board.MarkRocketTarget(t);
  }
  RocketObject* rockets[2] = {nullptr, nullptr};
  for (int k = 0; k < 2; ++k) {
    if (targets[k]) rockets[k] = Aim(board, startPosition, targets[k]);
  }
  for (int k = 0; k < 2; ++k) {
    if (!rockets[k]) continue;
    engine::Ref<engine::Component> target(targets[k]);
    RocketBoard* host = &board;
    // The board adapter lives with its sender (the controller): once that is gone, so is it.
    engine::Ref<engine::Component> owner(board.Sender());
    // Tells a board that never had a sender from one whose sender has died: both give a null
    // owner, but only the second must stop the callback.
    const bool owned = owner.Get() != nullptr;
    const int generation = board.BoardGeneration();
    rockets[k]->Launch(ROCKET_FLIGHT_TIME, [host, owner, owned, target, generation] {
      engine::Component* t = target.Get();
      // This test has to come before any use of host, a raw pointer that does not keep the board
      // alive.
      if (!t || (owned && !owner.Get())) return;
      // A new board has taken the tiles back to the pool meanwhile: nothing left to hit.
      if (host->BoardGeneration() != generation) return;
      host->HintTileObject(t, ROCKET_BOOSTER_HINT_TIME);
      host->FadeOutTile(t, ROCKET_BOOSTER_VANISH_DELAY);
    });
  }
  board.Shot("true");
  board.StartShift(targets[0], targets[1], ROCKET_BOOSTER_SHIFT_TIME, nullptr);
  return true;
}

bool RandomRocket(RocketBoard& board, engine::Vec2 startPosition) {
  BoosterWallet& wallet = board.Wallet();
  // With no kind nearly finished there is nothing to remove: nothing is spent either.
  std::vector<BoosterTile> tiles;
  board.GetTiles(tiles);
  const auto kind = tiles.empty() ? std::nullopt : RandomRocketKind(AvailableCounts(board, tiles));
  if (!kind) return false;
  if (wallet.BoosterRocket() <= 0) {
    // A balance equal to the price is enough and leaves 0 coins.
    if (wallet.Coins() < BOOSTER_COIN_PRICE) return false;
    wallet.Coins(wallet.Coins() - BOOSTER_COIN_PRICE);
  }
  ExplodeAllCellsWithType(board, *kind, startPosition);
  board.CheckWin();
  // A rocket paid with coins leaves the count at 0.
  wallet.BoosterRocket(wallet.BoosterRocket() - 1);
  // Posted after the wallet is written, with the count read back from it.
  EventManager::EventDispatcher::PostEvent(EventManager::EventID::UpdateBoosterRocket,
                                           board.Sender(), int64_t{wallet.BoosterRocket()});
  return true;
}

}  // namespace board
