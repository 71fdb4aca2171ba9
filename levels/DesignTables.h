// The two parsed design tables: the tile design (kinds, counts and time per level) and the
// reward design (boosters earned per level). Both ship as JSON text assets; formats in
// data/README.md.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One entry of the tile design: every member of the entry's JSON object that holds an integer
// ("LevelID", "Time", "0" ... "110", and any other key, which readers ignore).
using LevelTileEntry = std::map<std::string, int>;

class LevelTileDesign {
 public:
  std::vector<LevelTileEntry> LevelTileDesignLevelTileDesign;  // JSON key "LevelTileDesign"

  // None (reason in *error) when the text is not JSON or has no "LevelTileDesign" array.
  // Array elements that are not objects are left out; members whose value is not an integer
  // that fits an int are left out of their entry.
  static std::optional<LevelTileDesign> FromJson(std::string_view json,
                                                 std::string* error = nullptr);
};

struct RewardDesignElement {
  std::string RewardId;  // JSON "RewardID"; "" when missing or not a string
  int Num = 0;           // JSON "Num"; 0 when missing or not an int
};

struct LevelRewardDesignElement {
  int64_t LevelId = 0;                       // JSON "LevelID"; 0 when missing or not an integer
  std::vector<RewardDesignElement> Rewards;  // JSON "Rewards"; empty when missing
};

class LevelRewardDesign {
 public:
  std::vector<LevelRewardDesignElement> LevelRewardDesignLevelRewardDesign;  // "LevelRewardDesign"

  // None (reason in *error) when the text is not JSON or has no "LevelRewardDesign" array.
  // Elements and rewards that are not objects are left out; fields of the wrong type read as
  // their defaults.
  static std::optional<LevelRewardDesign> FromJson(std::string_view json,
                                                   std::string* error = nullptr);
};
