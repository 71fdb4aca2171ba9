// Turns the design tables into the design of one level. Each look-up has a form over the loaded
// tables of DesignManager and a form over given tables (absent tables read as empty ones).
#pragma once

#include "levels/DesignTables.h"
#include "levels/LevelInfoData.h"

class DesignHelper {
 public:
  static constexpr int DEFAULT_TIME = 180;  // seconds, for a level without a tile design entry
  static constexpr int MAX_TILE_KIND = 110;

  // The first tile design entry (array order) whose "LevelID" is level; a missing "LevelID"
  // counts as 0. Null when there is none.
  static const LevelTileEntry* GetLevelTileDesign(int level);
  static const LevelTileEntry* GetLevelTileDesign(const LevelTileDesign* table, int level);

  // The first reward design element whose LevelId is level, or null.
  static const LevelRewardDesignElement* GetLevelRewardDesign(int level);
  static const LevelRewardDesignElement* GetLevelRewardDesign(const LevelRewardDesign* table,
                                                              int level);

  // The level's time, tiles (kinds 0..110 in increasing order, counts above 0) and rewards.
  static LevelInfoData GetLevelInfoData(int level);
  static LevelInfoData GetLevelInfoData(const LevelTileDesign* tiles,
                                        const LevelRewardDesign* rewards, int level);
};
