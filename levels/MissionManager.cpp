// Fetching a level: the catalogue record is the single copy, so the shape a fetch builds is seen
// by everyone holding the record (the board, the level list) until the next fetch.
#include "levels/MissionManager.h"

#include "core/BoardLimits.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "levels/FileUtils.h"
#include "levels/ResourcesManager.h"

// The pointer leads into the catalogue's own vector. ResourcesManager::LoadMissionData replaces
// those vectors, so a pointer fetched before a reload must not be used after it.
LevelData* MissionManager::GetLevelData(MISSION_ID mission, int level) {
  MissionData* data = ResourcesManager::Instance()->GetMissionByID(mission);
  LevelData* found = nullptr;
  if (data) {
    for (LevelData& candidate : data->levels) {
      // Levels are matched by ID rather than by index, since left-out entries can make the two
      // differ; with repeated IDs the first one wins.
      if (candidate.ID == level) {
        found = &candidate;
        break;
      }
    }
  }
  if (!found) {
    engine::Log::Error(
        engine::Format("GetLevelData: no level {0} in mission {1}", level, ToString(mission)));
    return nullptr;
  }

  found->IsCustomLevel = false;
  std::string path =
      ResourcesManager::PathLevelDesign + "/" + ResourcesManager::GetLevelFileName(mission, level);
  if (std::optional<TextAsset> asset = FileUtils::GetTextAsset(path, board::MAX_LEVEL_FILE_BYTES)) {
    found->IsCustomLevel = true;
    // Parse into locals: an ignored file must leave the catalogue's size and flags in force.
    int w = 0;
    int h = 0;
    bool isLoop = false;
    bool isMagnet = false;
    if (std::optional<MoveMatrix> grid =
            ResourcesManager::ParseLevelDesign(*asset, w, h, isLoop, isMagnet)) {
      // Size and flags are replaced together with the grid so that Width and Height keep matching
      // MatrixMove. GlobalMoveMode stays as the catalogue gave it.
      found->MatrixMove = std::move(*grid);
      found->Width = w;
      found->Height = h;
      found->IsLoop = isLoop;
      found->IsMagnet = isMagnet;
      return found;
    }
  }
  found->IsCustomLevel = false;
  // Reached with no level file or a rejected one: every cell gets the same mode, GlobalMoveMode.
  found->MatrixMove = MoveMatrix(found->Width, found->Height, found->GlobalMoveMode);
  return found;
}

LevelData* MissionManager::GetCurrentLevelData() {
  // Storing the ids before the fetch makes a following GetLevelFromCurrentMission answer for the
  // same mission.
  if (_readCurrentProgress) {
    CurrentProgress progress = _readCurrentProgress();
    MissionCurrentID = progress.mission;
    LevelCurrentID = progress.level;
  }
  return GetLevelData(MissionCurrentID, LevelCurrentID);
}

LevelData* MissionManager::GetLevelDataDailyPuzzle(int day) {
  // The day is used directly as the level ID, so day 1 plays ID 1, not the first level with ID 0.
  return GetLevelData(MISSION_ID::CLASSIC, day);
}

std::vector<LevelData>* MissionManager::GetLevelFromCurrentMission() {
  // Uses MissionCurrentID as it stands, without asking the profile.
  MissionData* mission = ResourcesManager::Instance()->GetMissionByID(MissionCurrentID);
  if (!mission) {
    engine::Log::Error(
        engine::Format("GetLevelFromCurrentMission error !!! {0}", ToString(MissionCurrentID)));
    return nullptr;
  }
  return &mission->levels;
}

std::vector<LevelData>* MissionManager::GetLevelFromMissionByMissionID(MISSION_ID missionId) {
  MissionData* mission = ResourcesManager::Instance()->GetMissionByID(missionId);
  // A missing mission gives null without a log line, unlike GetLevelFromCurrentMission.
  return mission ? &mission->levels : nullptr;
}
