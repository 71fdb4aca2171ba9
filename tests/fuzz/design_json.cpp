// Fuzz target: the design tables and the catalogue, all JSON from outside. Every reader must
// return cleanly (no exception, no out-of-bounds read), and a level record built from whatever
// was read must hold only kinds 0..110 with positive counts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "levels/DesignHelper.h"
#include "levels/MissionDataSO.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = [] {
    engine::Log::SetSink([](const engine::LogLine&) {});
    return true;
  }();
  (void)quiet;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto tiles = LevelTileDesign::FromJson(text);
  auto rewards = LevelRewardDesign::FromJson(text);
  for (int level : {0, 1, 2, 4, -1}) {
    LevelInfoData info = DesignHelper::GetLevelInfoData(tiles ? &*tiles : nullptr,
                                                        rewards ? &*rewards : nullptr, level);
    long long total = 0;
    int lastKind = -1;
    for (const TileData& tile : info._listTileData) {
      if (tile.Tile <= lastKind || tile.Tile > 110 || tile.Number <= 0) std::abort();
      lastKind = tile.Tile;
      total += tile.Number;
    }
    if (info._totalTile < 0 || (total <= (1 << 30) && info._totalTile != total)) std::abort();
  }
  auto catalogue = MissionDataSO::FromJson(text);
  if (catalogue) {
    for (const MissionData& mission : catalogue->_listMissions) {
      for (const LevelData& level : mission.levels) {
        if (level.Width < 1 || level.Width > MissionDataSO::MAX_SIDE || level.Height < 1 ||
            level.Height > MissionDataSO::MAX_SIDE) {
          std::abort();
        }
      }
    }
  }
  return 0;
}
