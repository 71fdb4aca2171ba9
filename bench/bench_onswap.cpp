// The worst case of a shuffle: all 100 attempts of OnSwap's loop (a permutation shuffle, then the
// dead-board check) ending on a dead board. A real board rarely stays dead, so each attempt puts
// the dead arrangement of ../shared/boards/dead_16x12.txt back before its check, and every check
// scans the whole board. Reference and Fast differ only in the connection rule of the check.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "board/BoardFile.h"
#include "board/Boosters.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/Files.h"

namespace {

const board::BoardFile& DeadBoard() {
  static const board::BoardFile file = [] {
    board::BoardFile f;
    board::BoardFileError error;
    const std::string path = std::string(TWINPATH_SHARED_DIR) + "/boards/dead_16x12.txt";
    const auto text = engine::ReadFile(path);
    if (!text || !board::ParseBoardFile(*text, f, error)) {
      std::fprintf(stderr, "bench_onswap: cannot read %s\n", path.c_str());
    }
    return f;
  }();
  return file;
}

template <bool Fast>
void BM_OnSwapWorst(benchmark::State& state) {
  const board::BoardFile& dead = DeadBoard();
  if (dead.tiles.empty()) {
    state.SkipWithError("no board");
    return;
  }
  // "Overflow OnSwap" once per loop: kept off the terminal.
  const auto previous = engine::Log::SetSink([](const engine::LogLine&) {});
  engine::Random::Seed(7);
  std::vector<board::TileRecord> tiles = dead.tiles;
  int64_t checks = 0;
  for (auto _ : state) {
    const board::SwapResult r = board::RunSwapAttempts(tiles, [&] {
      for (size_t i = 0; i < tiles.size(); ++i) tiles[i].cellType = dead.tiles[i].cellType;
      ++checks;
      return Fast ? board::CheckAnswer(dead.grid, tiles)
                  : board::CheckAnswerReference(dead.grid, tiles);
    });
    benchmark::DoNotOptimize(r);
    if (!r.overflow) state.SkipWithError("the dead board came alive");
  }
  engine::Log::SetSink(previous);
  state.counters["checks"] =
      benchmark::Counter(static_cast<double>(checks), benchmark::Counter::kAvgIterations);
}

void BM_OnSwap_Reference(benchmark::State& state) {
  BM_OnSwapWorst<false>(state);
}
void BM_OnSwap_Fast(benchmark::State& state) {
  BM_OnSwapWorst<true>(state);
}

}  // namespace

BENCHMARK(BM_OnSwap_Reference)->Name("OnSwap_Reference/worst_16x12")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OnSwap_Fast)->Name("OnSwap_Fast/worst_16x12")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
