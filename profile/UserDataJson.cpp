// Writing and reading the profile's JSON text (see UserDataJson.h). Each record lists its
// fields once, in declared order, in a Fields() visitor; the writer and the reader both walk
// that list, so the two can never disagree about names or order.
#include "profile/UserDataJson.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>

namespace profile {
namespace {

using OrderedJson = nlohmann::ordered_json;
using Json = nlohmann::json;

// ---- field lists ----------------------------------------------------------------------------

template <typename V>
void Fields(MetaData& r, V&& v) {
  v("UserID", r.UserID);
  v("UserName", r.UserName);
  v("IsRemoveAds", r.IsRemoveAds);
  v("IsFirstTimePlay", r.IsFirstTimePlay);
  v("_curcoin", r._curcoin);
  v("_changeCoinWithAnim", r._changeCoinWithAnim);
  v("_curlife", r._curlife);
  v("timeLifeChange_JsonFomat", r.timeLifeChange_JsonFomat);
  v("IsInfinityLife", r.IsInfinityLife);
  v("timeStartInfinityLife_JsonFomat", r.timeStartInfinityLife_JsonFomat);
  v("timeEndInfinityLife_JsonFomat", r.timeEndInfinityLife_JsonFomat);
  v("timeWatchX3Coin_JsonFomat", r.timeWatchX3Coin_JsonFomat);
}

template <typename V>
void Fields(PlayProgress& r, V&& v) {
  v("currentMission", r.currentMission);
  v("currentLevel", r.currentLevel);
  v("maxLevel", r.maxLevel);
  v("HighScore", r.HighScore);
  v("CurrentScore", r.CurrentScore);
  v("currentBackgroundId", r.currentBackgroundId);
}

template <typename V>
void Fields(LevelProgress& r, V&& v) {
  v("state", r.state);
  v("levelID", r.levelID);
}

template <typename V>
void Fields(MissionProgress& r, V&& v) {
  v("missionID", r.missionID);
  v("state", r.state);
  v("LevelProgress", r.LevelProgress);
}

template <typename V>
void Fields(BoosterData& r, V&& v) {
  v("ItemID", r.ItemID);
  v("Num", r.Num);
  v("Extends", r.Extends);
  v("ExpiredTS", r.ExpiredTS);
}

template <typename V>
void Fields(SettingData& r, V&& v) {
  v("onSFX", r.onSFX);
  v("onBGM", r.onBGM);
  v("onVibration", r.onVibration);
  v("onNotification", r.onNotification);
  v("Language", r.Language);
}

template <typename V>
void Fields(CheckPointData& r, V&& v) {
  v("Level", r.Level);
  v("InitScore", r.InitScore);
  v("CurrentScore", r.CurrentScore);
  v("HighScore", r.HighScore);
}

template <typename V>
void Fields(StickerData& r, V&& v) {
  v("id", r.id);
  v("number", r.number);
}

template <typename V>
void Fields(PetData& r, V&& v) {
  v("id", r.id);
  v("monthTitle", r.monthTitle);
  v("level1Pet", r.level1Pet);
  v("level2Pet", r.level2Pet);
  v("level3Pet", r.level3Pet);
  v("petName", r.petName);
  v("curPetLevel", r.curPetLevel);
}

template <typename V>
void Fields(DailyPuzzleData& r, V&& v) {
  v("year", r.year);
  v("month", r.month);
  v("day", r.day);
  v("isCompleted", r.isCompleted);
}

template <typename V>
void Fields(DateLogin& r, V&& v) {
  v("dayLogin", r.dayLogin);
  v("monthLogin", r.monthLogin);
  v("yearLogin", r.yearLogin);
  v("Timeoff", r.Timeoff);
}

template <typename V>
void Fields(UserData& r, V&& v) {
  v("MetaData", r.MetaData);
  v("UserProgress", r.UserProgress);
  v("MissionProgress", r.MissionProgress);
  v("ListInvetory", r.ListInvetory);
  v("SettingData", r.SettingData);
  v("VersionCode", r.VersionCode);
  v("ListCheckPointData", r.ListCheckPointData);
  v("listBackgroundDataUnlocked", r.listBackgroundDataUnlocked);
  v("stickerDatas", r.stickerDatas);
  v("petDatasUnlocked", r.petDatasUnlocked);
  v("dailyPuzzlesCompleted", r.dailyPuzzlesCompleted);
  v("IsRated", r.IsRated);
  v("ratedCount", r.ratedCount);
  v("completeGameCount", r.completeGameCount);
  v("dailyGameCount", r.dailyGameCount);
  v("loginCount", r.loginCount);
  v("lastLogin", r.lastLogin);
}

template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {};

// ---- writing --------------------------------------------------------------------------------

template <typename T>
OrderedJson ToValue(const T& value) {
  if constexpr (std::is_same_v<T, std::string>) {
    return value;
  } else if constexpr (std::is_same_v<T, bool>) {
    return value;
  } else if constexpr (std::is_enum_v<T>) {
    return static_cast<int64_t>(static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_integral_v<T>) {
    return static_cast<int64_t>(value);
  } else if constexpr (IsVector<T>::value) {
    OrderedJson array = OrderedJson::array();
    array.get_ref<OrderedJson::array_t&>().reserve(value.size());
    for (const auto& item : value) array.push_back(ToValue(item));
    return array;
  } else {
    OrderedJson object = OrderedJson::object();
    Fields(const_cast<T&>(value), [&](const char* key, const auto& field) {
      object.get_ref<OrderedJson::object_t&>().emplace_back(key, ToValue(field));
    });
    return object;
  }
}

// ---- reading --------------------------------------------------------------------------------

class Reader {
 public:
  std::string error;

  template <typename T>
  bool Read(const Json& j, T& out, const std::string& path) {
    if constexpr (std::is_same_v<T, std::string>) {
      if (j.is_null()) {
        out.clear();
        return true;
      }
      if (!j.is_string()) return Fail(path, "a text");
      out = j.get_ref<const Json::string_t&>();
      return true;
    } else if constexpr (std::is_same_v<T, bool>) {
      if (!j.is_boolean()) return Fail(path, "true or false");
      out = j.get<bool>();
      return true;
    } else if constexpr (std::is_enum_v<T>) {
      int value = 0;
      if (!Integer(j, value, path)) return false;
      out = static_cast<T>(value);
      return true;
    } else if constexpr (std::is_integral_v<T>) {
      return Integer(j, out, path);
    } else if constexpr (IsVector<T>::value) {
      out.clear();
      if (j.is_null()) return true;
      if (!j.is_array()) return Fail(path, "a list");
      out.resize(j.size());
      for (size_t i = 0; i < j.size(); ++i) {
        if (!Read(j[i], out[i], path + "[" + std::to_string(i) + "]")) return false;
      }
      return true;
    } else {
      if (!j.is_object()) return Fail(path, "an object");
      bool ok = true;
      Fields(out, [&](const char* key, auto& field) {
        if (!ok) return;
        auto found = j.find(key);
        if (found == j.end()) return;  // absent: the constructor default stays
        ok = Read(*found, field, path.empty() ? std::string(key) : path + "." + key);
      });
      return ok;
    }
  }

 private:
  bool Fail(const std::string& path, const char* expected) {
    error = (path.empty() ? std::string("the profile") : path) + " should be " + expected;
    return false;
  }

  template <typename I>
  bool Integer(const Json& j, I& out, const std::string& path) {
    if (j.is_number_unsigned()) {
      uint64_t v = j.get<uint64_t>();
      if (v > static_cast<uint64_t>(std::numeric_limits<I>::max()))
        return Fail(path, "a number in range");
      out = static_cast<I>(v);
      return true;
    }
    if (j.is_number_integer()) {
      int64_t v = j.get<int64_t>();
      if (v < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
          v > static_cast<int64_t>(std::numeric_limits<I>::max()))
        return Fail(path, "a number in range");
      out = static_cast<I>(v);
      return true;
    }
    return Fail(path, "a whole number");
  }
};

// The JSON reader keeps its own stack, but a tree thousands of levels deep still costs memory
// and time; a profile is never deeper than a handful of levels.
bool DepthWithin(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

}  // namespace

std::string ToJson(const UserData& data) {
  return ToValue(data).dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

bool FromJson(std::string_view text, UserData* out, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  if (text.size() > JsonLimits::MAX_TEXT_BYTES) return fail("the profile text is too long");
  if (!DepthWithin(text, JsonLimits::MAX_DEPTH)) return fail("the profile text nests too deeply");
  Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded()) return fail("the profile text is not JSON");
  if (!root.is_object()) return fail("the profile text is not a JSON object");
  UserData parsed;
  Reader reader;
  if (!reader.Read(root, parsed, "")) return fail(reader.error);
  *out = std::move(parsed);
  return true;
}

}  // namespace profile
