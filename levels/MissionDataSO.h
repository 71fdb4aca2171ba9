// The level catalogue: every mission with its levels, in designer order. It ships as the
// packaged JSON resource "Missions" (format in data/README.md) and is read once at start-up.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/BoardLimits.h"
#include "levels/LevelData.h"

class MissionDataSO {
 public:
  std::vector<MissionData> _listMissions;

  // True when some mission has a level to play.
  bool HasLevels() const;

  // The first mission with that ID, or null.
  MissionData* FindMission(MISSION_ID id);
  const MissionData* FindMission(MISSION_ID id) const;

  // ID of the first checkpoint level (catalogue order) whose ID is greater than currentLevel;
  // -1 when there is none or the mission is missing.
  int GetNextCheckPoint(MISSION_ID id, int currentLevel) const;
  // ID of the last checkpoint level (catalogue order) whose ID is at most currentLevel; 1 when
  // there is none or the mission is missing.
  int GetLastCheckPoint(MISSION_ID id, int currentLevel) const;

  // Reads the catalogue text. Entries that cannot be used are left out, each with one line in
  // *problems; none when the text is not a catalogue at all (reason in *problems).
  static std::optional<MissionDataSO> FromJson(std::string_view json,
                                               std::vector<std::string>* problems = nullptr);

  // Largest playable size a catalogue level may ask for (the board's limit).
  static constexpr int MAX_SIDE = board::MAX_BOARD_SIDE;
};
