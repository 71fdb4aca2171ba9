// Scores and booster counts of the current player, read and written through SaveManager's
// profile. Writing a booster count below zero stores zero; the high score only ever rises.
#pragma once

#include <cstdint>

class GameDataMgr {
 public:
  static int64_t HighScore();
  static void HighScore(int64_t value);
  static int64_t CurrentScore();
  static void CurrentScore(int64_t value);
  static int64_t BoosterSearch();
  static void BoosterSearch(int64_t value);
  static int64_t BoosterShuffle();
  static void BoosterShuffle(int64_t value);
  static int64_t BoosterRocket();
  static void BoosterRocket(int64_t value);
};
