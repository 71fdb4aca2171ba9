#include "Solver.h"

#include <algorithm>
#include <random>
#include <unordered_set>

#include "board/BoardGrid.h"
#include "board/Boosters.h"
#include "board/CountTable.h"
#include "board/GameController.h"
#include "board/Layout.h"
#include "board/PairScan.h"
#include "board/RocketFlow.h"
#include "board/RocketTargets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace levelcheck {

namespace {

constexpr int kRocketKind = GameController::ROCKET_ID;

struct State {
  std::vector<SolveTile> tiles;  // draw order
  BoardGrid grid;
  CountTable table;
};

std::vector<board::TileRecord> Records(const std::vector<SolveTile>& tiles, bool skipTargets) {
  std::vector<board::TileRecord> out;
  out.reserve(tiles.size());
  for (const SolveTile& t : tiles)
    if (!skipTargets || !t.rocketTarget) out.push_back({t.posX, t.posY, t.cellType});
  return out;
}

int KindsOnBoard(const CountTable& table) {
  int n = 0;
  for (const auto& [kind, count] : table) n += count > 0;
  return n;
}

// The shift the game runs after tiles leave (GameController::MoveItem02), then the rebuild and
// the draw order. True when a tile moved.
bool Shift(const LevelData& level, State& s) {
  std::vector<CellPos> before;
  before.reserve(s.tiles.size());
  for (const SolveTile& t : s.tiles) before.push_back({t.posX, t.posY});
  const board::ShiftBoard shift{s.grid, level.MatrixMove};
  if (level.IsLoop) {
    board::MoveBoardsLoopVertical(shift, s.tiles);
    board::MoveBoardsLoopHorizontal(shift, s.tiles);
  } else if (level.IsMagnet) {
    for (int run = 0; run < GameController::MAGNET_RUNS; ++run)
      board::MoveBoardsNonLoopMagnet(shift, s.tiles);
  } else {
    board::MoveBoardsOneCell(shift, s.tiles);
  }
  bool moved = false;
  for (size_t k = 0; k < s.tiles.size(); ++k)
    moved = moved || s.tiles[k].posX != before[k].posX || s.tiles[k].posY != before[k].posY;
  board::RebuildGrid(s.grid, s.tiles);
  board::SortByDrawOrder(s.tiles);
  return moved;
}

void Remove(State& s, size_t a, size_t b) {
  if (a < b) std::swap(a, b);
  for (size_t k : {a, b}) {
    const SolveTile& t = s.tiles[k];
    s.table.Subtract(t.cellType);
    s.grid.SetType(t.posX, t.posY, -1);
    s.tiles.erase(s.tiles.begin() + static_cast<std::ptrdiff_t>(k));
  }
}

// Plays one pair as the game does. False when the game would shuffle afterwards.
bool Play(const LevelData& level, State& s, size_t a, size_t b, OrderStep& step) {
  step.kinds = KindsOnBoard(s.table);
  step.rocket = s.tiles[a].cellType == kRocketKind;
  Remove(s, a, b);
  if (step.rocket) {
    // The rockets' targets are chosen as the pair leaves, before its shift.
    std::vector<board::BoosterTile> view;
    for (const SolveTile& t : s.tiles)
      view.push_back({{t.posX, t.posY, t.cellType}, t.rocketTarget, false});
    const auto targets = board::FindTargetRocketTile(s.table, std::span(view));
    step.rocket = targets && targets->Both();
    if (step.rocket) {
      s.tiles[static_cast<size_t>(targets->first)].rocketTarget = true;
      s.tiles[static_cast<size_t>(targets->second)].rocketTarget = true;
    }
  }
  step.moved = Shift(level, s);
  if (step.rocket) {
    // The rebuild's dead-board check leaves the marked tiles out.
    const auto open = Records(s.tiles, true);
    if (!open.empty() && !board::AnyPair(s.grid, open)) return false;
    std::vector<size_t> marked;
    for (size_t k = 0; k < s.tiles.size(); ++k)
      if (s.tiles[k].rocketTarget) marked.push_back(k);
    Remove(s, marked[0], marked[1]);
    step.rocketMoved = Shift(level, s);
  }
  const auto records = Records(s.tiles, false);
  return board::CheckAnswer(s.grid, records);
}

uint64_t Hash(const std::vector<SolveTile>& tiles) {
  uint64_t h = 1469598103934665603ull;
  for (const SolveTile& t : tiles) {
    const uint64_t v = static_cast<uint64_t>(t.posX) | static_cast<uint64_t>(t.posY) << 8 |
                       static_cast<uint64_t>(t.cellType + 1) << 16;
    h = (h ^ v) * 1099511628211ull;
  }
  return h ^ tiles.size();
}

struct Search {
  Search(const LevelData& l, long b) : level(l), budget(b) {}
  const LevelData& level;
  long budget;  // of the current descent
  long nodes = 0;
  std::mt19937 noise{1};
  float jitter = 0;  // how far a descent strays from the most open board first
  std::unordered_set<uint64_t> dead;
  std::vector<OrderStep> order;
  engine::LogCapture log;  // the shifting code logs every loop step

  bool Run(const State& s) {
    if (s.tiles.empty()) return true;
    if (nodes >= budget) return false;
    ++nodes;
    log.Clear();
    const uint64_t h = Hash(s.tiles);
    if (dead.count(h)) return false;
    const auto records = Records(s.tiles, false);
    const std::vector<board::PairHit> hits = board::AllPairs(s.grid, records);
    struct Child {
      State state;
      OrderStep step;
      size_t open;
    };
    std::vector<Child> children;
    std::unordered_set<uint64_t> seen;
    for (const board::PairHit& hit : hits) {
      Child c{s, {}, 0};
      if (!Play(level, c.state, static_cast<size_t>(hit.first), static_cast<size_t>(hit.second),
                c.step))
        continue;
      if (!seen.insert(Hash(c.state.tiles)).second) continue;
      if (c.state.tiles.empty()) {
        order.push_back(c.step);
        return true;
      }
      c.open = board::AllPairs(c.state.grid, Records(c.state.tiles, false)).size();
      if (jitter > 0)
        c.open += static_cast<size_t>(std::uniform_real_distribution<float>(0, jitter)(noise));
      children.push_back(std::move(c));
    }
    // The most open board first; on a tie the fuller kind (a kind down to its last pairs is
    // the one that strands tiles).
    std::stable_sort(children.begin(), children.end(),
                     [](const Child& x, const Child& y) { return x.open > y.open; });
    for (const Child& c : children) {
      order.push_back(c.step);
      if (Run(c.state)) return true;
      order.pop_back();
      if (nodes >= budget) return false;
    }
    dead.insert(h);
    return false;
  }
};

}  // namespace

std::vector<SolveTile> Deal(const LevelData& level, const LevelInfoData& info, uint64_t seed) {
  engine::Random::Seed(seed);
  std::vector<int> kinds = board::DesignKindList(info);
  board::ShuffleTranspositions(kinds);
  std::vector<SolveTile> tiles;
  size_t k = 0;
  for (const CellPos& cell : board::PlacementOrder(level.MatrixMove, level.Width, level.Height)) {
    if (k >= kinds.size()) break;
    SolveTile t;
    t.posX = cell.posX;
    t.posY = cell.posY;
    t.cellType = kinds[k++];
    tiles.push_back(t);
  }
  return tiles;
}

Proof FindClearingOrder(const LevelData& level, std::vector<SolveTile> tiles, long budget) {
  Proof proof;
  State s;
  s.grid = BoardGrid(level.Width + 2, level.Height + 2);
  for (const SolveTile& t : tiles) {  // placement order: the count table's insertion order
    s.table.Add(t.cellType);
    s.grid.SetType(t.posX, t.posY, t.cellType);
  }
  s.tiles = std::move(tiles);
  board::SortByDrawOrder(s.tiles);
  if (!board::CheckAnswer(s.grid, Records(s.tiles, false))) {
    proof.deadDeal = true;
    return proof;
  }
  // Descents that stray more and more from the most open board first, each with a share of the
  // budget; a board found dead in one (every move from it tried) stays dead for the next.
  Search search(level, 0);
  for (int descent = 0; !proof.found && search.nodes < budget; ++descent) {
    search.budget = std::min(budget, search.nodes + std::max(64L, budget / 16));
    search.jitter = static_cast<float>(descent) * 1.5f;
    search.noise.seed(static_cast<unsigned>(descent) + 1);
    search.order.clear();
    proof.found = search.Run(s);
  }
  proof.nodes = search.nodes;
  if (proof.found) proof.order = std::move(search.order);
  return proof;
}

float FindSeconds(int kinds, float secondsPerPair) {
  return secondsPerPair * (0.75f + static_cast<float>(kinds) / 24.0f);
}

float PlayerSeconds(const std::vector<OrderStep>& order, PlayerModel player) {
  // The pair's own wait (its removal shift waits PAIR_SHIFT_SECONDS before and after), the
  // rebuild after a shift that moved tiles, and a rocket pair's flight and slower shift.
  const float pairWait = 2 * GameController::PAIR_SHIFT_SECONDS;
  const float rebuild = GameController::REBUILD_SECONDS;
  const float rocketWait = board::ROCKET_FLIGHT_TIME + 2 * board::ROCKET_PAIR_SHIFT_TIME;
  float t = 0;
  for (const OrderStep& step : order) {
    t += FindSeconds(step.kinds, player.secondsPerPair) + pairWait;
    if (step.moved) t += rebuild;
    if (step.rocket) t += rocketWait + (step.rocketMoved ? rebuild : 0.0f);
  }
  return t;
}

}  // namespace levelcheck
