// The connection rule's pair scan, reference against fast.
//   PairScan_*/<case>  the scan up to the first connectable pair (a hint, a dead-board check)
//   AllPairs_*/<case>  every connectable pair (what twinpath-lab pairs lists)
// Cases: full, half (50 %) and sparse (15 %) boards of 8x10 (10 kinds) and 16x12 (12 kinds),
// eight fixed-seed boards per case, cycled; and dead_16x12, the shared board where nothing
// connects (the whole scan).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "board/BoardFile.h"
#include "board/BoardLimits.h"
#include "board/Boosters.h"
#include "board/GameController.h"
#include "board/PairScan.h"
#include "board/Seams.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/Files.h"

namespace {

struct Board {
  BoardGrid grid;
  std::vector<board::TileRecord> tiles;
};

// Tiles in pairs of kinds 1..kinds on a random share of the cells, in draw order.
Board MakeBoard(int w, int h, double share, int kinds, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<int> cells(static_cast<size_t>(w * h));
  for (size_t i = 0; i < cells.size(); ++i) cells[i] = static_cast<int>(i);
  std::shuffle(cells.begin(), cells.end(), rng);
  int count = static_cast<int>(share * w * h + 0.5);
  count -= count % 2;
  std::vector<int> kindList;
  for (int k = 0; k < count / 2; ++k) {
    const int kind = 1 + k % kinds;
    kindList.push_back(kind);
    kindList.push_back(kind);
  }
  std::shuffle(kindList.begin(), kindList.end(), rng);
  std::vector<int> layout(static_cast<size_t>(w * h), -1);
  for (int k = 0; k < count; ++k) layout[static_cast<size_t>(cells[k])] = kindList[k];
  Board b;
  b.grid = BoardGrid(w + 2, h + 2);
  for (int y = h; y >= 1; --y) {
    for (int x = 1; x <= w; ++x) {
      const int kind = layout[static_cast<size_t>((y - 1) * w + (x - 1))];
      if (kind < 0) continue;
      b.grid.SetType(x, y, kind);
      b.tiles.push_back({x, y, kind});
    }
  }
  return b;
}

std::vector<Board> MakeCase(int w, int h, double share, int kinds, unsigned seed) {
  std::vector<Board> boards;
  for (unsigned k = 0; k < 8; ++k) boards.push_back(MakeBoard(w, h, share, kinds, seed * 100 + k));
  return boards;
}

Board LoadShared(const std::string& name) {
  const std::string path = std::string(TWINPATH_SHARED_DIR) + "/boards/" + name;
  const auto text = engine::ReadFile(path);
  board::BoardFile file;
  board::BoardFileError error;
  if (!text || !board::ParseBoardFile(*text, file, error)) {
    std::fprintf(stderr, "bench_board: cannot load %s: %s\n", path.c_str(), error.Text().c_str());
    std::exit(1);
  }
  return Board{file.grid, file.tiles};
}

template <typename Fn>
void Register(const std::string& name, const std::vector<Board>& boards, Fn fn) {
  benchmark::RegisterBenchmark(name.c_str(), [boards, fn](benchmark::State& state) {
    size_t k = 0;
    for (auto _ : state) {
      const Board& b = boards[k];
      benchmark::DoNotOptimize(fn(b));
      k = k + 1 == boards.size() ? 0 : k + 1;
    }
  });
}

auto scanReference = [](const Board& b) { return board::FindFirstPairReference(b.grid, b.tiles); };
auto scanFast = [](const Board& b) { return board::FindFirstPair(b.grid, b.tiles); };
auto allReference = [](const Board& b) { return board::AllPairsReference(b.grid, b.tiles).size(); };
auto allFast = [](const Board& b) { return board::AllPairs(b.grid, b.tiles).size(); };

// OnSwap's loop at its worst: all 100 attempts (a permutation shuffle, then the dead-board
// check) on the dead board, its arrangement put back before each check so every check scans the
// whole board. Reference and Fast differ only in the rule the check uses.
void RegisterOnSwap(const std::string& name, const Board& dead, bool fast) {
  benchmark::RegisterBenchmark(name.c_str(), [dead, fast](benchmark::State& state) {
    const auto previous = engine::Log::SetSink([](const engine::LogLine&) {});  // "Overflow OnSwap"
    engine::Random::Seed(7);
    std::vector<board::TileRecord> tiles = dead.tiles;
    for (auto _ : state) {
      const board::SwapResult r = board::RunSwapAttempts(tiles, [&] {
        for (size_t i = 0; i < tiles.size(); ++i) tiles[i].cellType = dead.tiles[i].cellType;
        return fast ? board::CheckAnswer(dead.grid, tiles)
                    : board::CheckAnswerReference(dead.grid, tiles);
      });
      benchmark::DoNotOptimize(r);
      if (!r.overflow) state.SkipWithError("the dead board came alive");
    }
    engine::Log::SetSink(previous);
  })->Unit(benchmark::kMicrosecond);
}

// A whole board in a headless App, as the game builds it: InitMap of a W x H Idle level with no
// tile design (the fallback list), so every tile is a pooled "Cell" object with its widgets.
LevelData BenchLevel(int w, int h) {
  LevelData level;
  level.ID = 1;
  level.Width = w;
  level.Height = h;
  level.GlobalMoveMode = MoveMode::Idle;
  level.MatrixMove = MoveMatrix(w, h, MoveMode::Idle);
  return level;
}

struct BoardApp {
  std::unique_ptr<engine::App> app = std::make_unique<engine::App>();
  GameController* controller = nullptr;
  BoardApp() {
    BoardSeams::Reset();
    BoardSeams::Get().GetLevelInfoData = [](int level) {
      LevelInfoData info;
      info.Level = level;
      return info;
    };
    controller = GameController::Instance();
    controller->sprites.assign(27, "emoji:x");
  }
};

// BuildBoard: InitMap on an empty board (the board before it is reset outside the timing).
void RegisterBuild(const std::string& name, int w, int h) {
  benchmark::RegisterBenchmark(name.c_str(), [w, h](benchmark::State& state) {
    const auto previous = engine::Log::SetSink([](const engine::LogLine&) {});
    engine::Random::Seed(3);
    BoardApp board;
    const LevelData level = BenchLevel(w, h);
    for (auto _ : state) {
      state.PauseTiming();
      board.controller->Reset();
      state.ResumeTiming();
      benchmark::DoNotOptimize(board.controller->InitMap(nullptr, level, MoveMode::Idle));
    }
    state.counters["tiles"] = static_cast<double>(board.controller->cellItems.size());
    engine::Log::SetSink(previous);
  })->Unit(benchmark::kMillisecond);
}

// TearDown: the whole App with a built board goes (scenes, pool, every tile's components).
void RegisterTearDown(const std::string& name, int w, int h) {
  benchmark::RegisterBenchmark(name.c_str(), [w, h](benchmark::State& state) {
    const auto previous = engine::Log::SetSink([](const engine::LogLine&) {});
    engine::Random::Seed(3);
    const LevelData level = BenchLevel(w, h);
    for (auto _ : state) {
      state.PauseTiming();
      auto board = std::make_unique<BoardApp>();
      board->controller->InitMap(nullptr, level, MoveMode::Idle);
      state.ResumeTiming();
      board.reset();
    }
    BoardSeams::Reset();
    engine::Log::SetSink(previous);
  })->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  struct Case {
    const char* name;
    int w, h;
    double share;
    int kinds;
    unsigned seed;
  };
  const Case cases[] = {
      {"full_8x10", 8, 10, 1.0, 10, 1},    {"half_8x10", 8, 10, 0.5, 10, 2},
      {"sparse_8x10", 8, 10, 0.15, 10, 3}, {"full_16x12", 16, 12, 1.0, 12, 4},
      {"half_16x12", 16, 12, 0.5, 12, 5},  {"sparse_16x12", 16, 12, 0.15, 12, 6},
  };
  std::vector<std::pair<std::string, std::vector<Board>>> built;
  for (const Case& c : cases)
    built.emplace_back(c.name, MakeCase(c.w, c.h, c.share, c.kinds, c.seed));
  const std::vector<Board> dead{LoadShared("dead_16x12.txt")};

  for (const auto& [name, boards] : built)
    Register("PairScan_Reference/" + name, boards, scanReference);
  Register("PairScan_Reference/dead_16x12", dead, scanReference);
  for (const auto& [name, boards] : built) Register("PairScan_Fast/" + name, boards, scanFast);
  Register("PairScan_Fast/dead_16x12", dead, scanFast);
  for (const auto& [name, boards] : built)
    Register("AllPairs_Reference/" + name, boards, allReference);
  for (const auto& [name, boards] : built) Register("AllPairs_Fast/" + name, boards, allFast);

  RegisterOnSwap("OnSwap_Reference/worst_16x12", dead.front(), false);
  RegisterOnSwap("OnSwap_Fast/worst_16x12", dead.front(), true);

  constexpr int MAX = board::MAX_BOARD_SIDE;
  const std::string largest = std::to_string(MAX) + "x" + std::to_string(MAX);
  RegisterBuild("BuildBoard/16x12", 16, 12);
  RegisterBuild("BuildBoard/" + largest, MAX, MAX);
  RegisterTearDown("TearDown/16x12", 16, 12);
  RegisterTearDown("TearDown/" + largest, MAX, MAX);

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
