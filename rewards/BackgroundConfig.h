// The reader of "backgroundconfig.csv" (a grid table with named columns), one BackgroundData per
// line.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rewards/ConfigRecords.h"
#include "rewards/TableReading.h"

class BackgroundConfig {
 public:
  static constexpr const char* FILE_NAME = "backgroundconfig.csv";
  using Callback = std::function<void(std::vector<BackgroundData>)>;

  // Reads the fresh copy at onlineUrl, else the local one; callback gets the records in file
  // order. With localUrl absent nothing is read and callback never comes.
  static void GetBackgroundConfig(std::optional<std::string> localUrl, std::string onlineUrl,
                                  Callback callback, rewards::TextSource& texts);
  // Columns id, order (whole numbers), url, condition_1, value_1, unlock; headers are
  // lower-cased, trimmed and stripped of special characters. sourceName names the file in
  // error lines.
  static std::vector<BackgroundData> GetBackgroundData(std::string_view csvText,
                                                       std::string_view sourceName = FILE_NAME);
  static std::vector<rewards::GridRow<BackgroundData>> ReadRows(
      std::string_view csvText, std::string_view sourceName = FILE_NAME);
  static std::string RemoveSpecialCharacters(std::string_view str);
};
