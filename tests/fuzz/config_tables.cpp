// Fuzz target: the five configuration table readers on any text (tables can be downloaded).
// Every reader must return cleanly; a grid table never has more records than data lines, a
// sticker collection never more stickers than its four columns can give per header name, and
// a line table's records come only from non-empty lines.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "rewards/BackgroundConfig.h"
#include "rewards/ChapterRewardConfig.h"
#include "rewards/LevelUpRewardConfig.h"
#include "rewards/PetRewardConfig.h"
#include "rewards/StickerRewardConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = [] {
    engine::Log::SetSink([](const engine::LogLine&) {});
    return true;
  }();
  (void)quiet;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  auto backgrounds = BackgroundConfig::GetBackgroundData(text);
  auto stickers = StickerRewardConfig::ReadRows(text);
  auto pets = PetRewardConfig::GetPetRewardData(text);
  if (backgrounds.size() >= lines || stickers.size() >= lines || pets.size() >= lines) {
    std::abort();
  }
  kit::CsvGrid grid = kit::CSVReader::SplitCsvGrid(text);
  for (const auto& row : stickers) {
    if (row.record.stickersId.size() > static_cast<size_t>(grid.LastColumnIndex())) std::abort();
    for (const auto& field : row.absent) {
      if (field != "type" && field != "collectionName") std::abort();
    }
  }
  for (const auto& pet : pets) {
    if (pet.curPetLevel != 0) std::abort();
  }
  if (auto levelUps = LevelUpRewardConfig::GetLevelUpRewardData(text)) {
    if (levelUps->size() >= lines) std::abort();
  }
  if (auto chapters = ChapterRewardConfig::GetChapterRewardData(text)) {
    if (chapters->size() >= lines) std::abort();
    for (const auto& chapter : *chapters) {
      if (chapter.toolReward.find(',') != std::string::npos) std::abort();
    }
  }
  return 0;
}
