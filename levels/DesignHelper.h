// Turns the design tables into the design of one level. Each look-up has a form over the loaded
// tables of DesignManager and a form over given tables (absent tables read as empty ones).
#pragma once

#include <optional>

#include "levels/DesignTables.h"
#include "levels/LevelData.h"
#include "levels/LevelInfoData.h"

class DesignHelper {
 public:
  static constexpr int DEFAULT_TIME = 180;  // seconds, for a level without a tile design entry
  static constexpr int MAX_TILE_KIND = 110;

  // The tile design entry of a level: the first entry (array order) whose "MissionID" is the
  // mission and whose "LevelID" is level; else the first entry for the level with no
  // "MissionID" (an entry with a "MissionID" belongs to that mission only). A missing "LevelID"
  // counts as 0. Null when there is none. Without a mission only entries without one count.
  static const LevelTileEntry* GetLevelTileDesign(int level,
                                                  std::optional<MISSION_ID> mission = {});
  static const LevelTileEntry* GetLevelTileDesign(const LevelTileDesign* table, int level,
                                                  std::optional<MISSION_ID> mission = {});

  // The first reward design element whose LevelId is level, or null.
  static const LevelRewardDesignElement* GetLevelRewardDesign(int level);
  static const LevelRewardDesignElement* GetLevelRewardDesign(const LevelRewardDesign* table,
                                                              int level);

  // The level's time, tiles (kinds 0..110 in increasing order, counts above 0) and rewards.
  static LevelInfoData GetLevelInfoData(int level, std::optional<MISSION_ID> mission = {});
  static LevelInfoData GetLevelInfoData(const LevelTileDesign* tiles,
                                        const LevelRewardDesign* rewards, int level,
                                        std::optional<MISSION_ID> mission = {});
};
