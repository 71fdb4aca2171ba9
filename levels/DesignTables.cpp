// Readers of the design tables. The texts are outside input: nothing here throws, a value of the
// wrong type never reaches a record, and numbers that do not fit their field are refused rather
// than wrapped.
#include "levels/DesignTables.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

// The value as an int when it is a JSON integer inside the int range.
std::optional<int> AsInt(const Json& value) {
  // The library's is_number_integer is also true for unsigned values, so this branch has to come
  // first. A value above the int64 range would otherwise wrap in the signed read below.
  if (value.is_number_unsigned()) {
    auto u = value.get<uint64_t>();
    // The limit is compared as 64-bit before narrowing: 4294967297 gives none here, where a bare
    // cast could turn it into 1.
    if (u > static_cast<uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(u);
  }
  if (value.is_number_integer()) {
    auto v = value.get<int64_t>();
    // Negative numbers arrive here, since the parser stores non-negative integers as unsigned.
    // -3000000000 is below the int minimum and gives none.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
      return std::nullopt;
    }
    return static_cast<int>(v);
  }
  // Fractions, strings, booleans and null end here. 3.0 counts as a fraction, because the parser
  // stores it as floating point.
  return std::nullopt;
}

std::optional<int64_t> AsInt64(const Json& value) {
  if (value.is_number_unsigned()) {
    auto u = value.get<uint64_t>();
    // Only the upper bound needs a check: 9223372036854775808 is one past the int64 maximum and is
    // refused.
    if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
    return static_cast<int64_t>(u);
  }
  if (value.is_number_integer()) return value.get<int64_t>();
  return std::nullopt;
}

// The array under key of a parsed root, or null with *error set.
const Json* TopArray(const Json& root, const char* key, std::string* error) {
  // A failed parse yields a discarded value instead of an exception, so it is told apart here from
  // valid JSON of the wrong shape.
  if (root.is_discarded()) {
    if (error) *error = "not valid JSON";
    return nullptr;
  }
  if (!root.is_object()) {
    if (error) *error = "not a JSON object";
    return nullptr;
  }
  auto it = root.find(key);
  if (it == root.end() || !it->is_array()) {
    if (error) *error = std::string("no \"") + key + "\" array";
    return nullptr;
  }
  // The result points into root, so the caller must keep root alive while it walks the array. Both
  // FromJson readers hold it as a local until they return.
  return &*it;
}

}  // namespace

std::optional<LevelTileDesign> LevelTileDesign::FromJson(std::string_view json,
                                                         std::string* error) {
  Json root = Json::parse(json.begin(), json.end(), nullptr, /*allow_exceptions=*/false);
  const Json* entries = TopArray(root, "LevelTileDesign", error);
  if (!entries) return std::nullopt;
  LevelTileDesign table;
  table.LevelTileDesignLevelTileDesign.reserve(entries->size());
  for (const Json& entry : *entries) {
    // Skipped elements leave no gap, so a position in the table can be lower than the position in
    // the file.
    if (!entry.is_object()) continue;
    LevelTileEntry parsed;
    for (auto member = entry.begin(); member != entry.end(); ++member) {
      // Members that AsInt refuses never create a key: {"LevelID": 3, "Time": "90", "0": 6}
      // becomes LevelID 3 and "0" 6, with no "Time". An entry left with no members is still added,
      // as an empty map.
      if (std::optional<int> value = AsInt(member.value())) parsed[member.key()] = *value;
    }
    table.LevelTileDesignLevelTileDesign.push_back(std::move(parsed));
  }
  return table;
}

std::optional<LevelRewardDesign> LevelRewardDesign::FromJson(std::string_view json,
                                                             std::string* error) {
  Json root = Json::parse(json.begin(), json.end(), nullptr, /*allow_exceptions=*/false);
  const Json* elements = TopArray(root, "LevelRewardDesign", error);
  if (!elements) return std::nullopt;
  LevelRewardDesign table;
  table.LevelRewardDesignLevelRewardDesign.reserve(elements->size());
  for (const Json& element : *elements) {
    if (!element.is_object()) continue;
    LevelRewardDesignElement parsed;
    if (auto id = element.find("LevelID"); id != element.end()) {
      parsed.LevelId = AsInt64(*id).value_or(0);
    }
    // A "Rewards" member that is not an array leaves the list empty, and the element itself is
    // kept.
    if (auto rewards = element.find("Rewards"); rewards != element.end() && rewards->is_array()) {
      for (const Json& reward : *rewards) {
        if (!reward.is_object()) continue;
        RewardDesignElement r;
        if (auto rid = reward.find("RewardID"); rid != reward.end() && rid->is_string()) {
          r.RewardId = rid->get<std::string>();
        }
        // A bad count does not drop the reward: {"RewardID": "ROCKET", "Num": 2.5} is kept as
        // ROCKET with Num 0.
        if (auto num = reward.find("Num"); num != reward.end()) r.Num = AsInt(*num).value_or(0);
        parsed.Rewards.push_back(std::move(r));
      }
    }
    table.LevelRewardDesignLevelRewardDesign.push_back(std::move(parsed));
  }
  return table;
}
