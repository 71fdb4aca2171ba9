// Checkpoint look-ups and the reader of the catalogue file. The reader never trusts the file:
// every field is type- and range-checked, and a level that fails is left out with a message
// rather than reaching the board with a size or mode it cannot play.
#include "levels/MissionDataSO.h"

#include <nlohmann/json.hpp>

#include "engine/core/Format.h"

// Missions alone do not count: FromJson keeps a mission even when all its levels were left out, so
// a non-empty _listMissions can still give false here.
bool MissionDataSO::HasLevels() const {
  for (const MissionData& mission : _listMissions) {
    if (!mission.levels.empty()) return true;
  }
  return false;
}

MissionData* MissionDataSO::FindMission(MISSION_ID id) {
  for (MissionData& mission : _listMissions) {
    if (mission.ID == id) return &mission;
  }
  return nullptr;
}

// The cast only selects the non-const overload, which reads the list without changing it; the
// result becomes const again on return.
const MissionData* MissionDataSO::FindMission(MISSION_ID id) const {
  return const_cast<MissionDataSO*>(this)->FindMission(id);
}

int MissionDataSO::GetNextCheckPoint(MISSION_ID id, int currentLevel) const {
  const MissionData* mission = FindMission(id);
  if (!mission) return -1;
  for (const LevelData& level : mission->levels) {
    // List order decides, not the nearest ID: with checkpoints listed as 5, 3 and currentLevel 2,
    // the result is 5.
    if (level.IsCheckPoint && level.ID > currentLevel) return level.ID;
  }
  return -1;
}

int MissionDataSO::GetLastCheckPoint(MISSION_ID id, int currentLevel) const {
  const MissionData* mission = FindMission(id);
  if (!mission) return 1;
  int found = 1;
  for (const LevelData& level : mission->levels) {
    // No early exit, so each later match replaces the earlier one: checkpoints listed as 3, 8, 5
    // with currentLevel 9 give 5, not 8.
    if (level.IsCheckPoint && level.ID <= currentLevel) found = level.ID;
  }
  return found;
}

namespace {

using Json = nlohmann::json;

// Reads an optional integer member within [low, high]; false (with *why) when present but wrong.
bool ReadInt(const Json& object, const char* key, int low, int high, int& out, bool required,
             std::string& why) {
  auto it = object.find(key);
  if (it == object.end()) {
    if (required) why = engine::Format("\"{0}\" missing", key);
    // A missing optional member is a success that leaves out untouched, so the caller's preset
    // value stands.
    return !required;
  }
  // A number written with a fraction, such as 5.0, is parsed as floating point and refused here.
  if (!it->is_number_integer()) {
    why = engine::Format("\"{0}\" is not an integer", key);
    return false;
  }
  // Compare as 64-bit so huge values are refused instead of wrapping.
  long long value = 0;
  if (it->is_number_unsigned()) {
    unsigned long long u = it->get<unsigned long long>();
    // Values above 2^40 are cut to 2^40, which still exceeds every upper limit passed in this
    // file. Without the cut, 2^64 - 1 would turn into -1. The message for such a value shows
    // 1099511627776 instead of the number in the file.
    value = u > (1ull << 40) ? (1ll << 40) : static_cast<long long>(u);
  } else {
    value = it->get<long long>();
  }
  if (value < low || value > high) {
    why = engine::Format("\"{0}\" is {1}, not in {2}..{3}", key, value, low, high);
    return false;
  }
  out = static_cast<int>(value);
  return true;
}

bool ReadBool(const Json& object, const char* key, bool& out, std::string& why) {
  auto it = object.find(key);
  if (it == object.end()) return true;
  // Only the JSON literals true and false pass; 0, 1 and "true" are refused.
  if (!it->is_boolean()) {
    why = engine::Format("\"{0}\" is not true or false", key);
    return false;
  }
  out = it->get<bool>();
  return true;
}

bool ReadString(const Json& object, const char* key, std::string& out, std::string& why) {
  auto it = object.find(key);
  if (it == object.end()) return true;
  if (!it->is_string()) {
    why = engine::Format("\"{0}\" is not a string", key);
    return false;
  }
  out = it->get<std::string>();
  return true;
}

// The && chain stops at the first bad field, so why describes that one and the fields after it are
// not read. On false the level may be partly filled, and the caller must drop it.
bool ReadLevel(const Json& entry, LevelData& level, std::string& why) {
  if (!entry.is_object()) {
    why = "not an object";
    return false;
  }
  int mode = static_cast<int>(MoveMode::Idle);
  bool ok = ReadInt(entry, "ID", 0, 1 << 24, level.ID, true, why) &&
            ReadString(entry, "LevelName", level.LevelName, why) &&
            ReadBool(entry, "IsCheckPoint", level.IsCheckPoint, why) &&
            ReadInt(entry, "Width", 1, MissionDataSO::MAX_SIDE, level.Width, true, why) &&
            ReadInt(entry, "Height", 1, MissionDataSO::MAX_SIDE, level.Height, true, why) &&
            ReadInt(entry, "GlobalMoveMode", 0, 9, mode, false, why) &&
            ReadBool(entry, "IsLoop", level.IsLoop, why) &&
            ReadBool(entry, "IsMagnet", level.IsMagnet, why);
  // This also runs after a failure, but mode is then still Idle or a value within 0..9, because
  // ReadInt writes only what it has accepted.
  level.GlobalMoveMode = static_cast<MoveMode>(mode);
  return ok;
}

}  // namespace

std::optional<MissionDataSO> MissionDataSO::FromJson(std::string_view json,
                                                     std::vector<std::string>* problems) {
  auto report = [&](std::string line) {
    if (problems) problems->push_back(std::move(line));
  };
  // With exceptions off, a syntax error comes back as a discarded value, tested next.
  Json root = Json::parse(json.begin(), json.end(), nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) {
    report("Missions: not valid JSON");
    return std::nullopt;
  }
  // The order of the tests matters: operator[] with a key throws on an array or a plain value, and
  // on this non-const object it would insert a missing key.
  if (!root.is_object() || !root.contains("_listMissions") || !root["_listMissions"].is_array()) {
    report("Missions: no \"_listMissions\" array");
    return std::nullopt;
  }
  MissionDataSO catalogue;
  const Json& missions = root["_listMissions"];
  for (size_t m = 0; m < missions.size(); ++m) {
    const Json& entry = missions[m];
    MissionData mission;
    std::string why;
    int id = 0;
    if (!entry.is_object()) {
      report(engine::Format("Missions: mission {0} left out: not an object", m));
      continue;
    }
    if (!ReadInt(entry, "ID", 0, 6, id, true, why) ||
        !ReadString(entry, "missionName", mission.missionName, why)) {
      report(engine::Format("Missions: mission {0} left out: {1}", m, why));
      continue;
    }
    mission.ID = static_cast<MISSION_ID>(id);
    // The look-up must come before the push_back below, or the mission would find itself. A repeat
    // is still appended: FindMission never returns it, but HasLevels counts its levels.
    if (catalogue.FindMission(mission.ID)) {
      report(engine::Format("Missions: mission {0} repeats ID {1}; the first one is used", m, id));
    }
    // A mission whose "levels" is absent or of the wrong type is kept with an empty list; only the
    // wrong type is reported.
    auto levels = entry.find("levels");
    if (levels != entry.end() && !levels->is_array()) {
      report(engine::Format("Missions: mission {0}: \"levels\" is not an array", m));
    } else if (levels != entry.end()) {
      for (size_t l = 0; l < levels->size(); ++l) {
        LevelData level;
        if (!ReadLevel((*levels)[l], level, why)) {
          report(engine::Format("Missions: mission {0} level {1} left out: {2}", m, l, why));
          continue;
        }
        level.MissionID = mission.ID;
        // The expected ID is the number of levels accepted so far, so one dropped level shifts the
        // rest: if ID 1 of 0, 1, 2 is left out, ID 2 is compared with 1 and reported. The level is
        // kept either way.
        if (level.ID != static_cast<int>(mission.levels.size())) {
          report(engine::Format(
              "Missions: mission {0} level {1} has ID {2}; IDs should run 0, 1, 2, ...", m, l,
              level.ID));
        }
        mission.levels.push_back(std::move(level));
      }
    }
    catalogue._listMissions.push_back(std::move(mission));
  }
  return catalogue;
}
