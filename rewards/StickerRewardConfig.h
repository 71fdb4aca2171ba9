// The reader of "stickerrewardconfig.csv" (a grid table with named columns), one
// StickerCollectionData per line.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rewards/ConfigRecords.h"
#include "rewards/TableReading.h"

class StickerRewardConfig {
 public:
  static constexpr const char* FILE_NAME = "stickerrewardconfig.csv";
  using Callback = std::function<void(std::vector<StickerCollectionData>)>;

  static void GetStickerRewardConfig(std::optional<std::string> localUrl, std::string onlineUrl,
                                     Callback callback, rewards::TextSource& texts);
  // Columns id, reward_coin, sticker_id1 ... sticker_id4 (strict), infinite_lives,
  // reward_sticker_id (lenient), type, collection_name. Headers are only stripped of special
  // characters, so names are case-sensitive ("ID" is not "id").
  static std::vector<StickerCollectionData> GetStickerRewardData(
      std::string_view csvText, std::string_view sourceName = FILE_NAME);
  static std::vector<rewards::GridRow<StickerCollectionData>> ReadRows(
      std::string_view csvText, std::string_view sourceName = FILE_NAME);
  static std::string RemoveSpecialCharacters(std::string_view str);
};
