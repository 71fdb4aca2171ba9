// The reader of "petreward.csv" (a grid table with named columns), one PetData per line.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rewards/ConfigRecords.h"
#include "rewards/TableReading.h"

class PetRewardConfig {
 public:
  static constexpr const char* FILE_NAME = "petreward.csv";
  using Callback = std::function<void(std::vector<PetData>)>;

  static void GetPetRewardConfig(std::optional<std::string> localUrl, std::string onlineUrl,
                                 Callback callback, rewards::TextSource& texts);
  // Columns id (strict), month_title, level_1_pet, level_2_pet, level_3_pet, name; headers as
  // in the background table. curPetLevel is 0.
  static std::vector<PetData> GetPetRewardData(std::string_view csvText,
                                               std::string_view sourceName = FILE_NAME);
  static std::vector<rewards::GridRow<PetData>> ReadRows(std::string_view csvText,
                                                         std::string_view sourceName = FILE_NAME);
  static std::string RemoveSpecialCharacters(std::string_view str);
};
