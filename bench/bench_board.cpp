// The connection rule's pair scan, reference against fast.
//   PairScan_*/<case>  the scan up to the first connectable pair (a hint, a dead-board check)
//   AllPairs_*/<case>  every connectable pair (what twinpath-lab pairs lists)
// Cases: full, half (50 %) and sparse (15 %) boards of 8x10 (10 kinds) and 16x12 (12 kinds),
// eight fixed-seed boards per case, cycled; and dead_16x12, the shared board where nothing
// connects (the whole scan).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchBoard.h"
#include "board/BoardFile.h"
#include "board/Boosters.h"
#include "board/CellItem.h"
#include "board/ContentMgr.h"
#include "board/ControllerBoosters.h"
#include "board/GameController.h"
#include "board/PairScan.h"
#include "board/Shifting.h"
#include "core/BoardLimits.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/Files.h"
#include "engine/scene/Node.h"
#include "profile/SaveManager.h"

#ifdef TWINPATH_REFERENCE_SCAN
#include "fast2.hpp"
#include "fast2w.hpp"
#endif

namespace {

struct GameBoard {
  BoardGrid grid;
  std::vector<board::TileRecord> tiles;
};

// Tiles in pairs of kinds 1..kinds on a random share of the cells, in draw order.
GameBoard MakeBoard(int w, int h, double share, int kinds, unsigned seed) {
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
  GameBoard b;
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

// A full dead board of W x H (W, H >= 4, at most 62): no two neighbours match and the edge tiles,
// the only ones with rays, never share a kind with a tile they could reach. Inside: kind
// 1 + (x + 3y) mod 27 (neighbours differ by 1 or 3). Edges use kinds 28 and up: each side's kinds
// are distinct, the corners differ from every tile of both their sides, and tiles of different
// sides cannot see each other on a full board except through a shared corner.
GameBoard MakeDead(int w, int h) {
  std::vector<int> top(static_cast<size_t>(w)), bottom(static_cast<size_t>(w));
  for (int x = 0; x < w; ++x) {
    top[static_cast<size_t>(x)] = 28 + x;
    bottom[static_cast<size_t>(x)] = 28 + (x + w / 2) % w;
  }
  auto side = [&](int avoidTop, int avoidBottom) {
    std::vector<int> kinds;
    for (int k = 28; static_cast<int>(kinds.size()) < h - 2; ++k)
      if (k != avoidTop && k != avoidBottom) kinds.push_back(k);
    return kinds;
  };
  const std::vector<int> left = side(top.front(), bottom.front());
  const std::vector<int> right = side(top.back(), bottom.back());
  GameBoard b;
  b.grid = BoardGrid(w + 2, h + 2);
  for (int y = h; y >= 1; --y) {
    for (int x = 1; x <= w; ++x) {
      int kind = 1 + (x + 3 * y) % 27;
      if (y == h)
        kind = top[static_cast<size_t>(x - 1)];
      else if (y == 1)
        kind = bottom[static_cast<size_t>(x - 1)];
      else if (x == 1)
        kind = left[static_cast<size_t>(y - 2)];
      else if (x == w)
        kind = right[static_cast<size_t>(y - 2)];
      b.grid.SetType(x, y, kind);
      b.tiles.push_back({x, y, kind});
    }
  }
  if (board::CheckAnswerReference(b.grid, b.tiles)) {
    std::fprintf(stderr, "bench_board: the %d x %d dead board is alive\n", w, h);
    std::exit(1);
  }
  return b;
}

std::vector<GameBoard> MakeCase(int w, int h, double share, int kinds, unsigned seed) {
  std::vector<GameBoard> boards;
  for (unsigned k = 0; k < 8; ++k) boards.push_back(MakeBoard(w, h, share, kinds, seed * 100 + k));
  return boards;
}

GameBoard LoadShared(const std::string& name) {
  const std::string path = std::string(TWINPATH_SHARED_DIR) + "/boards/" + name;
  const auto text = engine::ReadFile(path);
  board::BoardFile file;
  board::BoardFileError error;
  if (!text || !board::ParseBoardFile(*text, file, error)) {
    std::fprintf(stderr, "bench_board: cannot load %s: %s\n", path.c_str(), error.Text().c_str());
    std::exit(1);
  }
  return GameBoard{file.grid, file.tiles};
}

template <typename Fn>
void Register(const std::string& name, const std::vector<GameBoard>& boards, Fn fn) {
  benchmark::RegisterBenchmark(name.c_str(), [boards, fn](benchmark::State& state) {
    size_t k = 0;
    for (auto _ : state) {
      const GameBoard& b = boards[k];
      benchmark::DoNotOptimize(fn(b));
      k = k + 1 == boards.size() ? 0 : k + 1;
    }
  });
}

// The exact equivalent the fast scans are held to, written plainly for comparison: rows and
// columns as bit masks (the grid's), tiles sorted into one bucket per kind (index order kept),
// rays once per tile, and every same-kind pair answered in closed form (a neighbour, or the
// rule's path points from the masks). It gives the same pairs, in the same order, as AllPairs.
namespace equivalent {

struct Prepared {
  std::vector<int> bucket;  // tile indices, grouped by kind, in list order within a kind
  std::vector<int> slot;    // tile index -> place in bucket
  std::vector<int> end;     // kind -> end of its group in bucket
  std::vector<board::Rays> rays;
};

void Prepare(const GameBoard& b, Prepared& p) {
  const size_t n = b.tiles.size();
  int maxKind = 0;
  for (const auto& t : b.tiles) maxKind = std::max(maxKind, t.cellType);
  std::vector<int> start(static_cast<size_t>(maxKind) + 2, 0);
  for (const auto& t : b.tiles) ++start[static_cast<size_t>(t.cellType) + 1];
  for (size_t k = 1; k < start.size(); ++k) start[k] += start[k - 1];
  p.bucket.resize(n);
  p.slot.resize(n);
  p.rays.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const auto& t = b.tiles[i];
    const int at = start[static_cast<size_t>(t.cellType)]++;
    p.bucket[static_cast<size_t>(at)] = static_cast<int>(i);
    p.slot[i] = at;
    p.rays[i] = board::RaysOf(b.grid, t.posX, t.posY);
  }
  p.end = std::move(start);
}

template <typename OnHit>
void Walk(const GameBoard& b, OnHit&& onHit) {
  thread_local Prepared p;
  Prepare(b, p);
  const size_t n = b.tiles.size();
  for (size_t i = 0; i < n; ++i) {
    const auto& a = b.tiles[i];
    const int end = p.end[static_cast<size_t>(a.cellType)];
    for (int q = p.slot[i] + 1; q < end; ++q) {
      const size_t j = static_cast<size_t>(p.bucket[static_cast<size_t>(q)]);
      const auto& c = b.tiles[j];
      board::PathResult r;
      if (board::AreNearby({a.posX, a.posY}, {c.posX, c.posY})) {
        r.found = r.nearby = true;
        r.c1 = {a.posX, a.posY};
        r.c2 = {c.posX, c.posY};
      } else if (!p.rays[i].Empty() && !p.rays[j].Empty()) {
        r = board::CheckPathRays(b.grid, {a.posX, a.posY}, p.rays[i], {c.posX, c.posY}, p.rays[j]);
      }
      if (r.found && !onHit(board::PairHit{int(i), int(j), r})) return;
    }
  }
}

std::vector<board::PairHit> AllPairs(const GameBoard& b) {
  std::vector<board::PairHit> hits;
  Walk(b, [&](const board::PairHit& h) {
    hits.push_back(h);
    return true;
  });
  // Buckets give each first tile's partners in order; sort by (first, second) for scan order.
  std::sort(hits.begin(), hits.end(), [](const auto& x, const auto& y) {
    return x.first != y.first ? x.first < y.first : x.second < y.second;
  });
  return hits;
}

bool AnyPair(const GameBoard& b) {
  bool found = false;
  Walk(b, [&](const board::PairHit&) {
    found = true;
    return false;
  });
  return found;
}

}  // namespace equivalent

auto scanReference = [](const GameBoard& b) {
  return board::FindFirstPairReference(b.grid, b.tiles);
};
auto scanFast = [](const GameBoard& b) { return board::FindFirstPair(b.grid, b.tiles); };
auto allReference = [](const GameBoard& b) {
  return board::AllPairsReference(b.grid, b.tiles).size();
};
auto allFast = [](const GameBoard& b) { return board::AllPairs(b.grid, b.tiles).size(); };
auto allEquivalent = [](const GameBoard& b) { return equivalent::AllPairs(b).size(); };
auto deadFast = [](const GameBoard& b) { return board::CheckAnswer(b.grid, b.tiles); };
auto deadEquivalent = [](const GameBoard& b) { return equivalent::AnyPair(b); };

// The equivalent must agree with the game's scan, or its figures mean nothing.
void CheckEquivalent(const std::string& name, const std::vector<GameBoard>& boards) {
  for (const GameBoard& b : boards) {
    if (equivalent::AllPairs(b) != board::AllPairs(b.grid, b.tiles) ||
        equivalent::AnyPair(b) != board::CheckAnswer(b.grid, b.tiles)) {
      std::fprintf(stderr, "bench_board: the equivalent disagrees on %s\n", name.c_str());
      std::exit(1);
    }
  }
}

// OnSwap's loop at its worst: all 100 attempts (a permutation shuffle, then the dead-board
// check) on the dead board, its arrangement put back before each check so every check scans the
// whole board. Reference and Fast differ only in the rule the check uses.
void RegisterOnSwap(const std::string& name, const GameBoard& dead, bool fast) {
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

using benchboard::BoardApp;
constexpr auto BenchLevel = benchboard::Level;

// Shift_*: one whole shift of a half-full board whose cells all move Left (magnet: the five runs
// of the delayed shift; loop: both passes with the sort between; one-cell), from the same start
// every time (the copy is part of the figure).
enum class ShiftKind { Magnet, Loop, OneCell };
void RegisterShift(const std::string& name, const GameBoard& start, int w, int h, ShiftKind kind) {
  benchmark::RegisterBenchmark(name.c_str(), [start, w, h, kind](benchmark::State& state) {
    const auto previous = engine::Log::SetSink([](const engine::LogLine&) {});
    const MoveMatrix matrix(w, h, MoveMode::Left);
    std::vector<board::BoardTile> tiles0;
    for (const auto& t : start.tiles) tiles0.push_back({t.posX, t.posY, t.cellType});
    for (auto _ : state) {
      BoardGrid grid = start.grid;
      std::vector<board::BoardTile> tiles = tiles0;
      board::ShiftBoard shift{grid, matrix};
      switch (kind) {
        case ShiftKind::Magnet:
          for (int run = 0; run < 5; ++run) board::MoveBoardsNonLoopMagnet(shift, tiles);
          break;
        case ShiftKind::Loop:
          board::MoveBoardsLoopVertical(shift, tiles);
          board::SortByDrawOrder(tiles);
          board::MoveBoardsLoopHorizontal(shift, tiles);
          break;
        case ShiftKind::OneCell:
          board::MoveBoardsOneCell(shift, tiles);
          break;
      }
      board::RebuildGrid(grid, tiles);
      board::SortByDrawOrder(tiles);
      benchmark::DoNotOptimize(tiles.data());
    }
    engine::Log::SetSink(previous);
  })->Unit(benchmark::kMicrosecond);
}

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
      benchmark::DoNotOptimize(board.controller->InitMap(board.host, level, MoveMode::Idle));
    }
    state.counters["tiles"] = static_cast<double>(board.controller->cellItems.size());
    engine::Log::SetSink(previous);
  })->Unit(benchmark::kMillisecond);
}

// PairOnBoard: a pair tapped on the board component of a Left-shifting level and the 40 frames
// that follow (the 0.15 s before the one-cell shift, the shift's slides, the rebuild and the
// dead-board check 0.5 s later). The board is built again, outside the timing, when it runs low.
void RegisterPair(const std::string& name, int w, int h) {
  benchmark::RegisterBenchmark(name.c_str(), [w, h](benchmark::State& state) {
    const auto previous = engine::Log::SetSink([](const engine::LogLine&) {});
    engine::Random::Seed(3);
    BoardApp board;
    LevelData level = BenchLevel(w, h);
    level.GlobalMoveMode = MoveMode::Left;
    level.MatrixMove = MoveMatrix(w, h, MoveMode::Left);
    const size_t low = static_cast<size_t>(w * h) / 2;
    board.controller->InitMap(board.host, level, MoveMode::Left);
    for (auto _ : state) {
      if (board.controller->cellItems.size() < low) {
        state.PauseTiming();
        board.controller->InitMap(board.host, level, MoveMode::Left);
        state.ResumeTiming();
      }
      const auto hit = board.controller->FindFirstPair();
      if (!hit) {
        state.SkipWithError("no pair");
        break;
      }
      CellItem* a = board.controller->cellItems[static_cast<size_t>(hit->first)];
      CellItem* b = board.controller->cellItems[static_cast<size_t>(hit->second)];
      board.controller->OnPressItem(a);
      board.controller->OnPressItem(b);
      board.app->StepFrames(40, 1 / 60.f);
    }
    engine::Log::SetSink(previous);
  })->Unit(benchmark::kMicrosecond);
}

// ShuffleOnBoard: the dead board's shuffle on the board component (one shuffle booster used, the
// kinds dealt again until a pair connects, every tile's picture updated) on a full Idle board.
void RegisterShuffle(const std::string& name, int w, int h) {
  benchmark::RegisterBenchmark(name.c_str(), [w, h](benchmark::State& state) {
    const auto previous = engine::Log::SetSink([](const engine::LogLine&) {});
    engine::Random::Seed(3);
    BoardApp board(w, h);
    for (auto _ : state) board::controller::OnSwap(*board.controller);
    state.counters["tiles"] = static_cast<double>(board.controller->cellItems.size());
    engine::Log::SetSink(previous);
  })->Unit(benchmark::kMicrosecond);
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
      board->controller->InitMap(board->host, level, MoveMode::Idle);
      state.ResumeTiming();
      board.reset();
    }
    engine::Log::SetSink(previous);
  })->Unit(benchmark::kMillisecond);
}

// [Section] beside the reference scanners
//
// The game's scans and the shared reference scanners (../shared/reference-scan) on the same
// boards in one run: each row alternates batches of the two (the order flips every round, so a
// machine that gets busier or quieter loads both alike) and prints the medians and their ratio.
// Each row is first checked for agreement (the same first pair and path points, the same number
// of pairs), or its figures would mean nothing.
#ifdef TWINPATH_REFERENCE_SCAN
namespace versus {

::Board ToReference(const GameBoard& b) {
  ::Board r(b.grid.Width() - 2, b.grid.Height() - 2);
  for (const auto& t : b.tiles) r.at(t.posX, t.posY) = t.cellType;
  return r;
}

// One reference scanner each (they are large), kept between calls.
fast2::Scanner& Narrow() {
  static auto scanner = std::make_unique<fast2::Scanner>();
  return *scanner;
}
fast2w::Scanner& Wide() {
  static auto scanner = std::make_unique<fast2w::Scanner>();
  return *scanner;
}
// The quicker reference that takes the board: fast2 up to 32 cells wide (ring included).
ScanResult ReferenceFirst(const ::Board& b) {
  return b.width <= 32 ? Narrow().checkAnswer(b) : Wide().checkAnswer(b);
}
size_t ReferenceAll(const ::Board& b) {
  thread_local std::vector<fast2w::Scanner::Hit> out;
  return static_cast<size_t>(Wide().allPaths(b, out));
}

enum class Kind { First, All, Any };

struct Row {
  std::string label;
  Kind kind;
  std::vector<GameBoard> boards;
};

bool SameFirst(const GameBoard& g, const std::optional<board::PairHit>& hit, const ScanResult& r) {
  if (!hit) return !r.found;
  if (!r.found) return false;
  const auto& a = g.tiles[static_cast<size_t>(hit->first)];
  const auto& b = g.tiles[static_cast<size_t>(hit->second)];
  return r.a == Cell{a.posX, a.posY} && r.b == Cell{b.posX, b.posY} &&
         r.p0 == Cell{hit->path.c1.posX, hit->path.c1.posY} &&
         r.p1 == Cell{hit->path.c2.posX, hit->path.c2.posY};
}

// Seconds per call of fn over the boards (cycled), for a batch of `calls`.
template <typename Fn>
double Batch(size_t calls, size_t boards, Fn& fn) {
  const auto start = std::chrono::steady_clock::now();
  for (size_t k = 0; k < calls; ++k) benchmark::DoNotOptimize(fn(k % boards));
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  return took.count() / static_cast<double>(calls);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void RunRow(const Row& row, int rounds) {
  std::vector<::Board> refs;
  for (const GameBoard& b : row.boards) refs.push_back(ToReference(b));
  const size_t n = row.boards.size();
  bool agree = true;
  for (size_t k = 0; k < n; ++k) {
    const GameBoard& g = row.boards[k];
    switch (row.kind) {
      case Kind::First:
        agree &= SameFirst(g, board::FindFirstPair(g.grid, g.tiles), ReferenceFirst(refs[k]));
        break;
      case Kind::All:
        agree &= board::AllPairs(g.grid, g.tiles).size() == ReferenceAll(refs[k]);
        break;
      case Kind::Any:
        agree &= board::AnyPair(g.grid, g.tiles) == ReferenceFirst(refs[k]).found;
        break;
    }
  }
  auto game = [&](size_t k) -> size_t {
    const GameBoard& g = row.boards[k];
    switch (row.kind) {
      case Kind::First:
        return board::FindFirstPair(g.grid, g.tiles).has_value();
      case Kind::All:
        return board::AllPairs(g.grid, g.tiles).size();
      case Kind::Any:
        return board::AnyPair(g.grid, g.tiles);
    }
    return 0;
  };
  auto reference = [&](size_t k) -> size_t {
    return row.kind == Kind::All ? ReferenceAll(refs[k]) : ReferenceFirst(refs[k]).found;
  };
  // A batch of about 2 ms of the slower of the two.
  const double once = std::max(Batch(8 * n, n, game), Batch(8 * n, n, reference));
  const size_t calls = std::max<size_t>(n, static_cast<size_t>(2e-3 / std::max(once, 1e-9)));
  std::vector<double> g, r;
  for (int round = 0; round < rounds; ++round) {
    if (round % 2 == 0) {
      g.push_back(Batch(calls, n, game));
      r.push_back(Batch(calls, n, reference));
    } else {
      r.push_back(Batch(calls, n, reference));
      g.push_back(Batch(calls, n, game));
    }
  }
  const double gm = Median(g), rm = Median(r);
  std::printf("%-44s %10.3f %10.3f %7.2f%s\n", row.label.c_str(), gm * 1e6, rm * 1e6, gm / rm,
              agree ? "" : "  (DISAGREE)");
  std::fflush(stdout);
}

void Run(int rounds) {
  constexpr int MAX = board::MAX_BOARD_SIDE;
  const std::vector<GameBoard> dead16{LoadShared("dead_16x12.txt")};
  // 576 tiles on 62 x 62, as the sparse boards of a late level.
  const double sparse62 = 576.0 / (MAX * MAX);
  const std::vector<Row> rows = {
      {"first pair, dead 8x10", Kind::First, {MakeDead(8, 10)}},
      {"first pair, dead 16x12", Kind::First, dead16},
      {"first pair, dead 30x30", Kind::First, {MakeDead(30, 30)}},
      {"first pair, dead 62x62", Kind::First, {MakeDead(MAX, MAX)}},
      {"every pair with paths, full 8x10", Kind::All, MakeCase(8, 10, 1.0, 10, 1)},
      {"every pair with paths, full 16x12", Kind::All, MakeCase(16, 12, 1.0, 12, 4)},
      {"every pair with paths, half 16x12", Kind::All, MakeCase(16, 12, 0.5, 12, 5)},
      {"every pair with paths, sparse 16x12", Kind::All, MakeCase(16, 12, 0.15, 12, 6)},
      {"every pair with paths, full 30x30", Kind::All, MakeCase(30, 30, 1.0, 20, 9)},
      {"every pair with paths, half 30x30", Kind::All, MakeCase(30, 30, 0.5, 20, 10)},
      {"every pair with paths, full 62x62", Kind::All, MakeCase(MAX, MAX, 1.0, 27, 7)},
      {"every pair with paths, half 62x62", Kind::All, MakeCase(MAX, MAX, 0.5, 27, 8)},
      {"every pair with paths, sparse 62x62", Kind::All, MakeCase(MAX, MAX, sparse62, 27, 11)},
      {"AnyPair vs first pair, dead 16x12", Kind::Any, dead16},
      {"AnyPair vs first pair, dead 30x30", Kind::Any, {MakeDead(30, 30)}},
      {"AnyPair vs first pair, dead 62x62", Kind::Any, {MakeDead(MAX, MAX)}},
      {"first pair, full 16x12", Kind::First, MakeCase(16, 12, 1.0, 12, 4)},
      {"first pair, half 16x12", Kind::First, MakeCase(16, 12, 0.5, 12, 5)},
      {"first pair, full 62x62", Kind::First, MakeCase(MAX, MAX, 1.0, 27, 7)},
      {"first pair, half 62x62", Kind::First, MakeCase(MAX, MAX, 0.5, 27, 8)},
  };
  std::printf("%-44s %10s %10s %7s\n", "case (median of interleaved batches)", "game us", "ref us",
              "ratio");
  for (const Row& row : rows) RunRow(row, rounds);
}

}  // namespace versus
#endif
}  // namespace

int main(int argc, char** argv) {
  // --versus[=ROUNDS]: only the table beside the reference scanners (21 rounds by default).
  bool filtered = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    filtered |= arg.rfind("--benchmark_filter", 0) == 0;
    if (arg.rfind("--versus", 0) != 0) continue;
#ifdef TWINPATH_REFERENCE_SCAN
    const int rounds = arg.size() > 9 ? std::max(1, std::atoi(arg.c_str() + 9)) : 21;
    versus::Run(rounds);
    return 0;
#else
    std::fprintf(stderr, "bench_board: built without ../shared/reference-scan\n");
    return 2;
#endif
  }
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
      {"full_62x62", 62, 62, 1.0, 27, 7},  {"half_62x62", 62, 62, 0.5, 27, 8},
  };
  const std::string largestName =
      std::to_string(board::MAX_BOARD_SIDE) + "x" + std::to_string(board::MAX_BOARD_SIDE);
  std::vector<std::pair<std::string, std::vector<GameBoard>>> built;
  for (const Case& c : cases)
    built.emplace_back(c.name, MakeCase(c.w, c.h, c.share, c.kinds, c.seed));
  const std::vector<GameBoard> dead{LoadShared("dead_16x12.txt")};

  for (const auto& [name, boards] : built)
    Register("PairScan_Reference/" + name, boards, scanReference);
  Register("PairScan_Reference/dead_16x12", dead, scanReference);
  for (const auto& [name, boards] : built) Register("PairScan_Fast/" + name, boards, scanFast);
  Register("PairScan_Fast/dead_16x12", dead, scanFast);
  for (const auto& [name, boards] : built)
    Register("AllPairs_Reference/" + name, boards, allReference);
  for (const auto& [name, boards] : built) Register("AllPairs_Fast/" + name, boards, allFast);
  for (const auto& [name, boards] : built)
    Register("AllPairs_Equivalent/" + name, boards, allEquivalent);
  // The dead-board check after every settle (CheckAnswer), beside the equivalent.
  const std::vector<GameBoard> deadLargest{MakeDead(board::MAX_BOARD_SIDE, board::MAX_BOARD_SIDE)};
  Register("PairScan_Fast/dead_" + largestName, deadLargest, scanFast);
  for (const auto& [name, boards] : built) Register("CheckAnswer_Fast/" + name, boards, deadFast);
  Register("CheckAnswer_Fast/dead_16x12", dead, deadFast);
  Register("CheckAnswer_Equivalent/dead_16x12", dead, deadEquivalent);
  Register("CheckAnswer_Fast/dead_" + largestName, deadLargest, deadFast);
  Register("CheckAnswer_Equivalent/dead_" + largestName, deadLargest, deadEquivalent);
  for (const auto& [name, boards] : built) CheckEquivalent(name, boards);
  CheckEquivalent("dead_16x12", dead);
  CheckEquivalent("dead_" + largestName, deadLargest);

  RegisterOnSwap("OnSwap_Reference/worst_16x12", dead.front(), false);
  RegisterOnSwap("OnSwap_Fast/worst_16x12", dead.front(), true);

  constexpr int MAX = board::MAX_BOARD_SIDE;
  const std::string largest = std::to_string(MAX) + "x" + std::to_string(MAX);
  for (const auto& [name, boards] : built) {
    if (name.rfind("half_", 0) != 0) continue;
    const int w = name == "half_8x10" ? 8 : name == "half_16x12" ? 16 : MAX;
    const int h = name == "half_8x10" ? 10 : name == "half_16x12" ? 12 : MAX;
    RegisterShift("Shift_Magnet/" + name, boards.front(), w, h, ShiftKind::Magnet);
    RegisterShift("Shift_Loop/" + name, boards.front(), w, h, ShiftKind::Loop);
    RegisterShift("Shift_OneCell/" + name, boards.front(), w, h, ShiftKind::OneCell);
  }
  RegisterBuild("BuildBoard/16x12", 16, 12);
  RegisterBuild("BuildBoard/" + largest, MAX, MAX);
  RegisterPair("PairOnBoard/16x12", 16, 12);
  RegisterPair("PairOnBoard/" + largest, MAX, MAX);
  RegisterShuffle("ShuffleOnBoard/16x12", 16, 12);
  RegisterShuffle("ShuffleOnBoard/" + largest, MAX, MAX);
  RegisterTearDown("TearDown/16x12", 16, 12);
  RegisterTearDown("TearDown/" + largest, MAX, MAX);

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
#ifdef TWINPATH_REFERENCE_SCAN
  // A whole run ends with the table beside the reference scanners.
  if (!filtered) versus::Run(11);
#endif
  return 0;
}
