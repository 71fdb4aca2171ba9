// The guided first level of a new profile: a small built-in board in place of the catalogue's
// first layout, so the guide (session/FirstLevelGuide.h) has few tiles to point at and the
// player sees the rule before the catalogue's first real board. It is still the catalogue's
// first level (its ID and mission): clearing it counts as level 1 done.
#pragma once

#include "levels/LevelData.h"
#include "levels/LevelInfoData.h"

namespace guided {

// 4 columns x 2 rows, nothing moves: every tile touches the empty ring, so a pair in one row
// can always be joined over the ring (a path that turns twice).
inline constexpr int WIDTH = 4;
inline constexpr int HEIGHT = 2;
// Seconds on the clock once it starts (at the player's first pair): a beginner's three stars.
inline constexpr int SECONDS = 60;
// Four kinds that look nothing alike, one pair each: fox, tropical fish, panda, frog. The
// rocket kind (1) stays out: its rockets would take tiles the guide points at.
inline constexpr int KINDS[] = {2, 3, 6, 28};

// The catalogue's first level (first) with the guided board's size, modes and flags.
inline LevelData Layout(const LevelData& first) {
  LevelData level = first;
  level.Width = WIDTH;
  level.Height = HEIGHT;
  level.GlobalMoveMode = MoveMode::Idle;
  level.IsLoop = false;
  level.IsMagnet = false;
  level.IsCustomLevel = false;
  level.MatrixMove = MoveMatrix(WIDTH, HEIGHT, MoveMode::Idle);
  return level;
}

// The deal, the same for every player, row y = 1 then y = 2: a twin beside its twin to start
// with, a pair that meets over the ring (the path turns twice), and no order of play that
// leaves the board without a pair, so the game never shuffles a beginner's first board (of the
// 2,520 deals of these tiles, 216 have no pair at the start).
//   y = 2:  panda frog  frog  fish
//   y = 1:  fox   fish  fox   panda
inline constexpr int DEAL[] = {2, 3, 2, 6, 6, 28, 28, 3};

// Its design: the clock, one pair of each kind and the deal; no reward entry of its own.
inline LevelInfoData Design(int levelId) {
  LevelInfoData design;
  design.Level = levelId;
  design._time = SECONDS;
  for (int kind : KINDS) design._listTileData.emplace_back(kind, 2);
  design._totalTile = 2 * static_cast<int>(std::size(KINDS));
  design.deal.assign(std::begin(DEAL), std::end(DEAL));
  return design;
}

}  // namespace guided
