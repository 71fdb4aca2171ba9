// The five reward tables in the streaming-assets folder, loaded exactly as the game loads them
// (the rewards/ getters, one after another, each callback awaited on a stepping App), and
// checked against the packaged pictures and the catalogue: every background and pet picture
// exists, every sticker is a tile kind with a picture, collections hold four stickers, every
// theme unlock names a background row, every booster text names a booster, the level-up rewards
// reach the last CLASSIC level, every chapter has a reward and the pet calendar runs without a
// gap.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "rewards/ConfigRecords.h"

namespace engine {
class App;
}

namespace levelcheck {

// What the game's readers delivered. A line table that the reader could not read (it delivers
// none, which the game takes as an empty list) is empty here with its *Read flag false.
struct LoadedTables {
  std::vector<BackgroundData> backgrounds;
  std::vector<StickerCollectionData> stickers;
  std::vector<LevelUpData> levelUps;
  std::vector<ChapterRewardData> chapters;
  std::vector<PetData> pets;
  bool levelUpsRead = false;
  bool chaptersRead = false;
  // Every error or warning line the readers and the loader logged, each naming its file
  // ("LevelUpReward.csv: Shit!Parse error! ..."), a missing file, and a table whose callback
  // never came.
  std::vector<std::string> errors;
};

// Loads the five tables from engine::Paths' data folder (its "StreamingAssets"), stepping app
// until each callback arrives, for at most waitSeconds of wall-clock time per table.
LoadedTables LoadTables(engine::App& app, double waitSeconds = 10.0);

struct TableFacts {
  std::filesystem::path dataDir;
  int tileKinds = 0;      // tile pictures 1 .. tileKinds (stickers use the same numbers)
  int classicLevels = 0;  // the level-up table should reach the last CLASSIC level
};

// One line per problem found in the records ("backgroundconfig.csv id 3: no picture ..."),
// after the loading errors.
std::vector<std::string> CheckTables(const TableFacts& facts, const LoadedTables& tables);

}  // namespace levelcheck
