// The reader of "ChapterReward.csv" (a line table with fixed positions), one ChapterRewardData per
// line.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rewards/ConfigRecords.h"
#include "rewards/TableReading.h"

class ChapterRewardConfig {
 public:
  static constexpr const char* FILE_NAME = "ChapterReward.csv";
  using List = std::optional<std::vector<ChapterRewardData>>;
  using Callback = std::function<void(List)>;

  static void GetChapterRewardConfig(std::optional<std::string> localUrl, std::string onlineUrl,
                                     Callback callback, rewards::TextSource& texts);
  // chapterID, levels, coinReward, stickerID_Unlock, timeInfiniteLives, toolReward by
  // position. None for fewer than three pieces or for any line of fewer than six fields.
  static List GetChapterRewardData(std::string_view csvText);
  static std::string RemoveSpecialCharacters(std::string_view str);
};
