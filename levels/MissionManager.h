// Hands the board ready-to-play levels from the catalogue: finds the level, applies its level
// file when there is one, and otherwise builds its shape from the catalogue's size and mode.
// The progress operations (level and mission states, stars, next level) live on top of the
// player profile: they are declared here and defined by the profile
// (profile/MissionProgressOps.cpp), so the catalogue never includes the profile.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/SingletonComponent.h"
#include "levels/LevelData.h"

// The profile's current place in the catalogue (UserProgress.currentMission / currentLevel).
struct CurrentProgress {
  MISSION_ID mission = MISSION_ID::CLASSIC;
  int level = 0;
};

class MissionManager : public SingletonComponent<MissionManager> {
 public:
  MISSION_ID MissionCurrentID = MISSION_ID::CLASSIC;  // the mission being played or browsed
  int LevelCurrentID = 0;                             // the level being played

  // readCurrentProgress: where GetCurrentLevelData reads the player's current level and mission
  // (the profile, given at start-up); while it is empty the current ids stay as they are.
  explicit MissionManager(std::function<CurrentProgress()> readCurrentProgress = {})
      : _readCurrentProgress(std::move(readCurrentProgress)) {}

  // The level, ready to play: a pointer into the catalogue (the record is shared and rewritten
  // in place by every fetch). Null, with an error line, when the catalogue has no such level.
  LevelData* GetLevelData(MISSION_ID MissionCurrentID, int LevelCurrentID);
  // Takes the current level and mission from the profile, then GetLevelData for them.
  LevelData* GetCurrentLevelData();
  // The daily puzzle of day d (1 to 31) plays level d of CLASSIC.
  LevelData* GetLevelDataDailyPuzzle(int day);

  // The levels of MissionCurrentID; null with "GetLevelFromCurrentMission error !!! {0}" when
  // the mission is not in the catalogue.
  std::vector<LevelData>* GetLevelFromCurrentMission();
  // The levels of a mission, or null.
  std::vector<LevelData>* GetLevelFromMissionByMissionID(MISSION_ID missionId);

  // Progress, kept in the player profile (defined in profile/MissionProgressOps.cpp).
  void FinishLevel();
  void NextLevel();
  void SaveLevelState(int levelID, MISSION_ID missionID, LevelState state);
  LevelState GetLevelState(int levelID, MISSION_ID missionID);
  void SaveMissionState(MISSION_ID id, MissionState state);
  MissionState GetMissionState(MISSION_ID id);
  std::string GetStarMission(MISSION_ID missionID);
  bool isWin();

 private:
  std::function<CurrentProgress()> _readCurrentProgress;
};
