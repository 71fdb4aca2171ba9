// Building a level's design record from the two tables.
#include "levels/DesignHelper.h"

#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "levels/DesignManager.h"

// Looks up one level's tile and reward entries by linear scan and merges them into a single
// LevelInfoData. The merge runs both look-ups on its own, so a level found in just one table still
// gets that half, with defaults for the other. Forms that take no tables pass DesignManager's
// current ones to the forms that do, so the matching rules live in one place. Returned pointers
// refer into the table's own vector and last only as long as it is unchanged.
const LevelTileEntry* DesignHelper::GetLevelTileDesign(const LevelTileDesign* table, int level,
                                                       std::optional<MISSION_ID> mission) {
  if (!table) return nullptr;
  const LevelTileEntry* shared = nullptr;
  for (const LevelTileEntry& entry : table->LevelTileDesignLevelTileDesign) {
    auto id = entry.find("LevelID");
    const int entryLevel = id == entry.end() ? 0 : id->second;
    if (entryLevel != level) continue;
    auto owner = entry.find("MissionID");
    if (owner == entry.end()) {
      if (!mission) return &entry;
      // Remembered rather than returned, since an entry for the mission may still follow. With a
      // shared entry first and one for mission 1 after it, mission 1 gets the second and mission 2
      // the first.
      if (!shared) shared = &entry;
    } else if (mission && owner->second == static_cast<int>(*mission)) {
      return &entry;
    }
  }
  return shared;
}

const LevelRewardDesignElement* DesignHelper::GetLevelRewardDesign(const LevelRewardDesign* table,
                                                                   int level) {
  if (!table) return nullptr;
  for (const LevelRewardDesignElement& element : table->LevelRewardDesignLevelRewardDesign) {
    // LevelId is 64-bit, so level is widened for the comparison and a huge ID cannot wrap round to
    // match.
    if (element.LevelId == level) return &element;
  }
  return nullptr;
}

LevelInfoData DesignHelper::GetLevelInfoData(const LevelTileDesign* tiles,
                                             const LevelRewardDesign* rewards, int level,
                                             std::optional<MISSION_ID> mission) {
  LevelInfoData info;
  info.Level = level;
  // Stays when the level has no entry, silently, or when its entry lacks "Time", with a warning.
  info._time = DEFAULT_TIME;
  info._totalTile = 0;

  if (const LevelTileEntry* entry = GetLevelTileDesign(tiles, level, mission)) {
    if (auto time = entry->find("Time"); time != entry->end()) {
      info._time = time->second;
    } else {
      // Invalid design data; the level stays playable with the default time.
      engine::Log::Warning(engine::Format("LevelTileDesign: level {0} has no \"Time\"; {1} s used",
                                          level, DEFAULT_TIME));
    }
    for (int kind = 0; kind <= MAX_TILE_KIND; ++kind) {
      auto count = entry->find(std::to_string(kind));
      if (count == entry->end() || count->second <= 0) continue;
      info._listTileData.emplace_back(kind, count->second);
      // Saturate: a design with absurd counts must not overflow the total into a match.
      long long total = static_cast<long long>(info._totalTile) + count->second;
      // Two kinds of 1 << 30 tiles each would sum to 1 << 31, past int; the total stops at 1 <<
      // 30, while the list keeps the raw counts.
      info._totalTile = total > (1 << 30) ? (1 << 30) : static_cast<int>(total);
    }
  }

  if (const LevelRewardDesignElement* element = GetLevelRewardDesign(rewards, level)) {
    std::vector<RewardData> list;
    for (const RewardDesignElement& reward : element->Rewards) {
      const std::string& id = reward.RewardId;
      // A case-sensitive match anywhere in the ID; rewards matching none of the three words are
      // dropped.
      if (id.find("SEARCH") != std::string::npos || id.find("SHUFFLE") != std::string::npos ||
          id.find("ROCKET") != std::string::npos) {
        list.emplace_back(REWARD_ID::BOOSTER, id, reward.Num);
      }
    }
    info._listRewardData = std::move(list);
  }
  return info;
}

const LevelTileEntry* DesignHelper::GetLevelTileDesign(int level,
                                                       std::optional<MISSION_ID> mission) {
  DesignManager* designs = DesignManager::Instance();
  // The pointer leads into the manager's own table, so running LoadDesigns again invalidates it.
  return GetLevelTileDesign(designs->LevelTileDesign ? &*designs->LevelTileDesign : nullptr, level,
                            mission);
}

const LevelRewardDesignElement* DesignHelper::GetLevelRewardDesign(int level) {
  DesignManager* designs = DesignManager::Instance();
  return GetLevelRewardDesign(designs->LevelRewardDesign ? &*designs->LevelRewardDesign : nullptr,
                              level);
}

LevelInfoData DesignHelper::GetLevelInfoData(int level, std::optional<MISSION_ID> mission) {
  DesignManager* designs = DesignManager::Instance();
  // The reward table can arrive after the tile table; until then the result has tiles and time but
  // no rewards from the design.
  return GetLevelInfoData(designs->LevelTileDesign ? &*designs->LevelTileDesign : nullptr,
                          designs->LevelRewardDesign ? &*designs->LevelRewardDesign : nullptr,
                          level, mission);
}
