// Game constants read across the game. GameConfig holds the defaults of the advertising policy
// record; the policy itself may be replaced by remote settings.
#pragma once

struct GameConst {
  static constexpr int ADS_NEXT_LEVEL_BONUS = 30;  // seconds added to the next level after a video
  static constexpr const char* SCENE_MAIN = "MainCloned";  // game scene loaded at start-up
};

struct GameConfig {
  static constexpr int MIN_DURATION_INTERSTITIAL_VS_REWARD = 30;  // seconds
  static constexpr int MIN_DURATION_INTERSTITIAL = 60;            // seconds
  static constexpr int MAX_BOOSTER_ADS_PER_DAY = 5;
  static constexpr int MAX_REVIVE_ADS = 5;
  static constexpr int REVIVE_ADS_BONUS_TIME = 100;  // seconds
  static constexpr int NEXT_LEVEL_ADS_BONUS = 30;    // seconds
  // Seconds given back by a revive; the remote configuration may change it for the run.
  static inline int REVIVE_ADS = 90;
};
