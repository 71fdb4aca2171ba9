// Dead boards, the shuffle, the search booster and automatic pairing, over the board they work
// on (BoosterBoard, which GameController provides). The rules:
//   - CheckAnswer: the board is alive when it has no tiles or the pair scan finds a pair.
//   - OnSwap: one shuffle booster used, then permutation shuffles of the tiles' kinds until the
//     board is alive, at most SWAP_MAX_ATTEMPTS ("Overflow OnSwap" after the last one).
//   - Swap / Hint: the shuffle and search boosters, paid with a booster or BOOSTER_COIN_PRICE
//   coins.
//   - AutoPair / Trick: pair the first pair of the scan (AutoPair highlights it first).
// Tiles marked as rocket targets are spoken for: a rocket is about to take them. Scans, hints and
// shuffles leave them out, so a shuffle never hands a target's kind to another tile (which would
// leave one tile of a kind behind for ever) and no booster pairs a tile a rocket will remove.
// With no rocket in flight this is the plain scan over every tile.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "board/BoardGrid.h"
#include "board/BoosterWallet.h"
#include "board/PairScan.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace engine {
class Component;
}

namespace board {

constexpr int SWAP_MAX_ATTEMPTS = 100;
constexpr float HINT_PULSE_TIME = 0.5f;  // seconds per pulse of a search or automatic hint

// A tile of the board's list as the boosters see it.
struct BoosterTile {
  TileRecord record;
  bool isTargetOfRocket = false;
  bool isHighlightByHint = false;
};

// What the boosters need from the board. Indices are positions in the board's tile list
// (cellItems, draw order) at the moment of the call.
class BoosterBoard {
 public:
  virtual ~BoosterBoard() = default;
  // The grid the connection rule looks at, as it stands.
  virtual const BoardGrid& Grid() const = 0;
  // The tile list, in draw order.
  virtual void GetTiles(std::vector<BoosterTile>& out) const = 0;
  // CellItem.Hint(timeFx) on a tile.
  virtual void HintTile(int index, float timeFx) = 0;
  // A tile's new kind after a shuffle: its picture (UpdateSprite) and its grid cell's kind.
  virtual void SetTileKind(int index, int kind) = 0;
  // OnPair for two tiles and the path the rule found between them.
  virtual void PairTiles(int first, int second, const PathResult& path) = 0;
  // GameMaster.isPlay = true.
  virtual void SetPlaying() = 0;
  // GameMaster.UpdateResetCount: one shuffle booster used and its event posted.
  virtual void UpdateResetCount() = 0;
  // The wallet boosters are paid from.
  virtual BoosterWallet& Wallet() = 0;
  // The sender of booster events (the controller), or null.
  virtual engine::Component* Sender() { return nullptr; }
};

// The board is alive: no tiles, or a pair the fast rule connects. One tile alone is dead.
bool CheckAnswer(const BoardGrid& grid, std::span<const TileRecord> tiles);
// The same answer through the reference rule (tests, benchmarks).
bool CheckAnswerReference(const BoardGrid& grid, std::span<const TileRecord> tiles);

// One permutation shuffle of the kinds: for k from n - 1 down to 1, exchange the kinds of tiles
// k and r, r uniform in [0, k]. Positions stay.
void ShuffleKinds(std::span<TileRecord> tiles);

struct SwapResult {
  int attempts = 0;       // shuffles made, 1..SWAP_MAX_ATTEMPTS
  bool overflow = false;  // gave up: the last shuffle was not tested
};

// OnSwap's loop: shuffle, count, stop after the last attempt with "Overflow OnSwap", otherwise
// stop when isAlive() says so. isAlive reads the shuffled tiles.
template <typename IsAlive>
SwapResult RunSwapAttempts(std::span<TileRecord> tiles, IsAlive&& isAlive) {
  SwapResult result;
  for (;;) {
    ShuffleKinds(tiles);
    ++result.attempts;
    if (result.attempts >= SWAP_MAX_ATTEMPTS) {
      engine::Log::Error("Overflow OnSwap");
      result.overflow = true;
      return result;
    }
    if (isAlive()) return result;
  }
}

// The scan over the tiles that are not rocket targets; indices are the board's.
std::optional<PairHit> FindBoosterPair(const BoardGrid& grid, std::span<const BoosterTile> tiles);

// GameController.CheckAnswer over a board (rocket targets left out).
bool CheckAnswer(const BoosterBoard& board);
// GameController.OnSwap: uses one shuffle booster, then shuffles until alive (or gives up).
SwapResult OnSwap(BoosterBoard& board);
// GameController.Swap: the shuffle booster. False when it could not be paid (nothing happened).
bool Swap(BoosterBoard& board);
// GameController.Hint: the search booster. True when a pair was highlighted (and paid for).
bool Hint(BoosterBoard& board);
// GameController.AutoPair: highlight and pair the first pair. True when a pair was made.
bool AutoPair(BoosterBoard& board);
// GameController.Trick: pair the first pair at once. True when a pair was made.
bool Trick(BoosterBoard& board);

// GameMaster.UpdateResetCount as the board does it until the session controller takes it over:
// BoosterShuffle - 1 (0 stays 0), then EventID.UpdateBoosterShuffle with the new count.
void UseOneShuffle(BoosterWallet& wallet, engine::Component* sender);

}  // namespace board
