// Level and mission progress on top of the profile (see MissionProgressOps.h).
#include "profile/MissionProgressOps.h"

#include "engine/core/Log.h"
#include "levels/MissionManager.h"
#include "levels/ResourcesManager.h"
#include "profile/SaveGameHelper.h"
#include "profile/SaveManager.h"

namespace {
// Turns a finished level into newly opened content and reports level states, mission states and
// star totals. Catalogue lists say what exists, while the profile returned by Data() holds the
// records that SaveGameHelper searches and changes. FinishLevel feeds the two save methods, and
// GetStarMission reads through GetLevelState, so both follow its defaults for unrecorded levels.
// Changes stay in memory here; writing them to disk is left to the caller.
UserData& Data() {
  return SaveManager::Instance()->Data;
}
}  // namespace

void MissionProgressOps::FinishLevel(const MissionManager& missions) {
  std::vector<LevelData>* levels =
      MissionManager::Instance()->GetLevelFromMissionByMissionID(missions.MissionCurrentID);
  if (!levels) {
    engine::Log::Error("GetLevelFromCurrentMission error !!! " +
                       ToString(missions.MissionCurrentID));
    return;
  }
  // LevelCurrentID is compared as a zero-based position: with 10 levels, 8 opens level 9, while 9
  // opens the next mission. The cast to int makes an empty list give -1 instead of wrapping round.
  if (missions.LevelCurrentID < static_cast<int>(levels->size()) - 1) {
    SaveLevelState(missions.LevelCurrentID + 1, missions.MissionCurrentID, LevelState::IsOpen);
  } else {
    SaveMissionState(static_cast<MISSION_ID>(static_cast<int>(missions.MissionCurrentID) + 1),
                     MissionState::IsOpen);
  }
}

void MissionProgressOps::SaveLevelState(int levelID, MISSION_ID missionID, LevelState state) {
  // Replaying an earlier level therefore cannot take stars from the one after it.
  if (state < GetLevelState(levelID, missionID)) return;
  // The mission needs an entry in the profile already; without one the helper logs an error and
  // stores nothing.
  SaveGameHelper::SaveLevelState(Data(), missionID, levelID, state);
}

LevelState MissionProgressOps::GetLevelState(int levelID, MISSION_ID missionID) {
  if (const ::LevelProgress* stored = SaveGameHelper::GetLevelState(Data(), missionID, levelID))
    return stored->state;
  return levelID == 0 ? LevelState::IsOpen : LevelState::IsLock;
}

void MissionProgressOps::SaveMissionState(MISSION_ID id, MissionState state) {
  SaveGameHelper::SetMissionProgress(Data(), id, state);
}

MissionState MissionProgressOps::GetMissionState(MISSION_ID id) {
  // Tested before the records, so a stored lock on these two has no effect.
  if (id == MISSION_ID::CLASSIC || id == MISSION_ID::EXTEND_01) return MissionState::IsOpen;
  for (const ::MissionProgress& entry : Data().MissionProgress) {
    if (entry.missionID == id) return entry.state;
  }
  return MissionState::IsLock;
}

std::string MissionProgressOps::GetStarMission(MISSION_ID missionID) {
  const MissionData* mission = ResourcesManager::Instance()->GetMissionByID(missionID);
  if (!mission) return {};
  int stars = 0;
  for (const LevelData& level : mission->levels) {
    LevelState state = GetLevelState(level.ID, missionID);
    if (state >= LevelState::IsOneStar && state <= LevelState::IsThreeStar)
      stars += static_cast<int>(state) - 1;
  }
  return std::to_string(stars) + "/" + std::to_string(3 * mission->levels.size());
}

void MissionProgressOps::NextLevel(MissionManager& missions) {
  // The helper does not add one to currentLevel; it only rolls over once that is past the end.
  // With 10 levels, 9 stays and 10 becomes level 0 of the next mission, if that has levels.
  // Copying must come afterwards to pick up the rollover.
  SaveGameHelper::SetNextLevel(Data());
  missions.MissionCurrentID = Data().UserProgress.currentMission;
  missions.LevelCurrentID = Data().UserProgress.currentLevel;
}

// [SECTION] MissionManager's progress methods: the catalogue declares them, the profile keeps
// the progress they read and write.

void MissionManager::FinishLevel() {
  MissionProgressOps::FinishLevel(*this);
}
void MissionManager::NextLevel() {
  MissionProgressOps::NextLevel(*this);
}
void MissionManager::SaveLevelState(int levelID, MISSION_ID missionID, LevelState state) {
  MissionProgressOps::SaveLevelState(levelID, missionID, state);
}
LevelState MissionManager::GetLevelState(int levelID, MISSION_ID missionID) {
  return MissionProgressOps::GetLevelState(levelID, missionID);
}
void MissionManager::SaveMissionState(MISSION_ID id, MissionState state) {
  MissionProgressOps::SaveMissionState(id, state);
}
MissionState MissionManager::GetMissionState(MISSION_ID id) {
  return MissionProgressOps::GetMissionState(id);
}
std::string MissionManager::GetStarMission(MISSION_ID missionID) {
  return MissionProgressOps::GetStarMission(missionID);
}
bool MissionManager::isWin() {
  return MissionProgressOps::isWin();
}
