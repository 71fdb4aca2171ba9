// The level catalogue's progress operations, kept on top of the player profile: level and
// mission states, stars per mission, opening what follows a finished level and moving on to the
// next level. They act on MissionManager's current ids and SaveManager's profile; MissionManager
// forwards its methods of the same names here.
#pragma once

#include <string>

#include "levels/LevelData.h"

class MissionManager;

class MissionProgressOps {
 public:
  // Opens what comes after MissionCurrentID / LevelCurrentID: the next level of the mission,
  // or the next mission after its last level.
  static void FinishLevel(const MissionManager& missions);
  // Stores a level's state unless it is lower than the stored one: states never go down.
  static void SaveLevelState(int levelID, MISSION_ID missionID, LevelState state);
  // The stored state; without a record IsOpen for level 0 and IsLock for the others.
  static LevelState GetLevelState(int levelID, MISSION_ID missionID);
  static void SaveMissionState(MISSION_ID id, MissionState state);
  // CLASSIC and EXTEND_01 are always open; others as stored, IsLock without a record.
  static MissionState GetMissionState(MISSION_ID id);
  // "stars/maximum" over the catalogue's levels of the mission, e.g. "7/30"; "" when the
  // mission is not in the catalogue.
  static std::string GetStarMission(MISSION_ID missionID);
  // Moves the profile's current level on and copies it into the current ids.
  static void NextLevel(MissionManager& missions);
  static bool isWin() { return true; }
};
