// The reader of "LevelUpReward.csv" (a line table with fixed positions), one LevelUpData per line.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rewards/ConfigRecords.h"
#include "rewards/TableReading.h"

class LevelUpRewardConfig {
 public:
  static constexpr const char* FILE_NAME = "LevelUpReward.csv";
  using List = std::optional<std::vector<LevelUpData>>;
  using Callback = std::function<void(List)>;

  static void GetLevelUpRewardConfig(std::optional<std::string> localUrl, std::string onlineUrl,
                                     Callback callback, rewards::TextSource& texts);
  // level, coinBonus, stickerID_Unlock, timeInfiniteLives, themeID_Unlock by position. None
  // for fewer than three pieces or for any line of fewer than five fields.
  static List GetLevelUpRewardData(std::string_view csvText);
  static std::string RemoveSpecialCharacters(std::string_view str);
};
