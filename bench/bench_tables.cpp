// The configuration tables: each shipped table read by its game reader (the packaged copies in
// data/StreamingAssets, else the tests' own tables when the content is not there), and
// SplitCsvGrid on a 10,000-line file with quoted cells (bytes per second).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "rewards/BackgroundConfig.h"
#include "rewards/CSVReader.h"
#include "rewards/ChapterRewardConfig.h"
#include "rewards/LevelUpRewardConfig.h"
#include "rewards/PetRewardConfig.h"
#include "rewards/StickerRewardConfig.h"

namespace {

// The first folder that has the file wins, so the shipped table is preferred to the test copy. The
// text is empty when neither has it.
std::string Table(const std::string& name) {
  for (const std::string& dir : {std::string(TWINPATH_DATA_DIR) + "/StreamingAssets",
                                 std::string(TWINPATH_TEST_DATA) + "/rewards/StreamingAssets"}) {
    if (auto text = engine::ReadFile(dir + "/" + name)) return *text;
  }
  return {};
}

// The file is read once before the loop, so the timing covers parsing alone. Read is any callable
// that takes the text; its result goes to DoNotOptimize so that the parse is not removed as unused
// work.
template <typename Read>
void ReadTable(benchmark::State& state, const char* name, Read read) {
  const std::string text = Table(name);
  // Lines a reader may log are swallowed, which keeps console output out of the timing; the sink
  // is taken off again at the end.
  engine::Log::SetSink([](const engine::LogLine&) {});
  for (auto _ : state) benchmark::DoNotOptimize(read(text));
  // Total bytes are passes times the size of the text, from which the library works out bytes per
  // second.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(text.size()));
  engine::Log::SetSink({});
}

// Each of these wrappers ties one table file to its reader; the lambda fixes the call to a single
// text argument.
void Background(benchmark::State& s) {
  ReadTable(s, "backgroundconfig.csv",
            [](const std::string& t) { return BackgroundConfig::GetBackgroundData(t); });
}
void Sticker(benchmark::State& s) {
  ReadTable(s, "stickerrewardconfig.csv",
            [](const std::string& t) { return StickerRewardConfig::GetStickerRewardData(t); });
}
void LevelUp(benchmark::State& s) {
  ReadTable(s, "LevelUpReward.csv",
            [](const std::string& t) { return LevelUpRewardConfig::GetLevelUpRewardData(t); });
}
void Chapter(benchmark::State& s) {
  ReadTable(s, "ChapterReward.csv",
            [](const std::string& t) { return ChapterRewardConfig::GetChapterRewardData(t); });
}
void Pet(benchmark::State& s) {
  ReadTable(s, "petreward.csv",
            [](const std::string& t) { return PetRewardConfig::GetPetRewardData(t); });
}
BENCHMARK(Background);
BENCHMARK(Sticker);
BENCHMARK(LevelUp);
BENCHMARK(Chapter);
BENCHMARK(Pet);

void SplitCsvGrid_10000Lines(benchmark::State& state) {
  std::string text = "id,order,url,condition_1,value_1,unlock\r\n";
  for (int i = 0; i < 10000; ++i) {
    // Row 2 reads 2,2,bg_2,level,6,"Reach level 2, then say ""go""" and so has six cells. The last
    // one holds a comma and doubled quotes, so the splitter can't simply cut at every comma.
    text += std::to_string(i) + "," + std::to_string(i % 7) + ",bg_" + std::to_string(i) +
            ",level," + std::to_string(i * 3) + ",\"Reach level " + std::to_string(i) +
            ", then say \"\"go\"\"\"\r\n";
  }
  for (auto _ : state) benchmark::DoNotOptimize(kit::CSVReader::SplitCsvGrid(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(text.size()));
  // The size of one input text, not the total over all passes.
  state.counters["file_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(SplitCsvGrid_10000Lines)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
