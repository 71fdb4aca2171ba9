// Checks of the five reward tables in the streaming-assets folder against the packaged
// pictures: every background and pet picture exists, every sticker is a tile kind with a
// picture, every theme unlock names a background row, every booster text names a booster, and
// the pet calendar runs without a gap.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace levelcheck {

struct TableFacts {
  std::filesystem::path dataDir;
  int tileKinds = 0;      // tile pictures 1 .. tileKinds (stickers use the same numbers)
  int classicLevels = 0;  // the level-up table should reach the last CLASSIC level
};

// One line per problem found ("backgroundconfig.csv line 3: ...").
std::vector<std::string> CheckTables(const TableFacts& facts);

// The fields of one CSV line (commas; a quoted field may hold commas and doubled quotes).
std::vector<std::string> SplitCsvLine(const std::string& line);

}  // namespace levelcheck
