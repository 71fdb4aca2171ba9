// The clearing-order search: deals a level as the game does and looks for an order of pairs that
// empties the board with no automatic shuffle, applying after every pair the game's own rule
// (board::AllPairs, board::CheckAnswer), its shifting (loop, magnet or one cell, then the grid
// rebuild) and its rocket pairs (board::FindTargetRocketTile over the count table). An order it
// finds is a proof that a player can clear that deal without luck.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/Shifting.h"
#include "levels/LevelData.h"
#include "levels/LevelInfoData.h"

namespace levelcheck {

// A tile of the search: a plain board tile that may be marked for a rocket pair's rockets.
struct SolveTile : board::BoardTile {
  bool rocketTarget = false;
};

// The board as the game deals it for a seed: the design's kinds, the game's transpositions and
// placement order, in draw order.
std::vector<SolveTile> Deal(const LevelData& level, const LevelInfoData& info, uint64_t seed);

// One pair of a clearing order, as the player model needs it.
struct OrderStep {
  int kinds = 0;        // kinds on the board before the pair
  bool moved = false;   // the shift after it moved a tile (the player waits for the rebuild)
  bool rocket = false;  // a rocket pair: its rockets take one more pair on their own
  bool rocketMoved = false;
};

struct Proof {
  bool found = false;
  bool deadDeal = false;  // the deal itself has no pair (the game would shuffle at once)
  long nodes = 0;         // boards the search looked at
  std::vector<OrderStep> order;
};

// Depth first, most open boards first, forgetting no dead board; at most budget boards.
Proof FindClearingOrder(const LevelData& level, std::vector<SolveTile> tiles, long budget);

// The modelled player: find time per pair grows with the kinds on the board; the game's waits.
struct PlayerModel {
  float secondsPerPair = 1.5f;  // on a board of six kinds
};
// Seconds a modelled player needs to play the order to its end.
float PlayerSeconds(const std::vector<OrderStep>& order, PlayerModel player);

// Seconds to find a pair among this many kinds for a player of the given pace.
float FindSeconds(int kinds, float secondsPerPair);

}  // namespace levelcheck
