// One frame of the engine loop with a busy scene: 10,000 idle nodes (each with a component whose
// Update does nothing), 1,000 routines waiting on a long timer and 1,000 running tweens. Then the
// game's board as InitMap builds it (pooled tiles with their widgets): an idle frame over it, and
// the whole App with it torn down.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/BenchBoard.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "profile/SaveManager.h"

namespace {
struct Idle : engine::Component {
  void Update() override {}
};

engine::Routine LongWait() {
  for (;;) co_await engine::Seconds{1e9f};
}

void BM_EngineFrame(benchmark::State& state) {
  engine::App app;
  engine::Node* root = app.CreateNode("root");
  std::vector<Idle*> idles;
  for (int i = 0; i < 10000; ++i) idles.push_back(root->CreateChild("n")->AddComponent<Idle>());
  for (int i = 0; i < 1000; ++i) idles[i]->StartRoutine(LongWait());
  for (int i = 0; i < 1000; ++i) {
    engine::Node* n = root->Child(static_cast<size_t>(i));
    engine::Tweens::LocalMove(n, {100, 100}, 1.0f)->SetLoops(-1);
  }
  app.Step(1 / 60.f);
  for (auto _ : state) app.Step(1 / 60.f);
  state.counters["routines"] = static_cast<double>(app.Routines().Count());
  state.counters["tweens"] = static_cast<double>(app.TweenSystem().Count());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

// One frame with 10,000 idle components on nodes 20 levels deep (500 chains of 20 nodes): the
// activity test of every component must not walk its ancestors.
void BM_EngineFrameDeep(benchmark::State& state) {
  engine::App app;
  engine::Node* root = app.CreateNode("root");
  for (int chain = 0; chain < 500; ++chain) {
    engine::Node* n = root;
    for (int depth = 0; depth < 20; ++depth) {
      n = n->CreateChild("n");
      n->AddComponent<Idle>();
    }
  }
  app.Step(1 / 60.f);
  for (auto _ : state) app.Step(1 / 60.f);
}
BENCHMARK(BM_EngineFrameDeep)->Unit(benchmark::kMicrosecond);

// Unregistering N components (each node destroyed on its own, then the frame ends): linear in N.
void BM_UnregisterComponents(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto app = std::make_unique<engine::App>();
    engine::Node* root = app->CreateNode("root");
    std::vector<engine::Node*> nodes;
    for (int i = 0; i < count; ++i) {
      nodes.push_back(root->CreateChild("n"));
      nodes.back()->AddComponent<Idle>();
    }
    app->Step(1 / 60.f);
    state.ResumeTiming();
    // Front to back: the worst order for a search from either end of the lists.
    for (engine::Node* n : nodes) n->Destroy();
    app->Step(1 / 60.f);
    state.PauseTiming();
    app.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(count);
}
BENCHMARK(BM_UnregisterComponents)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

// An idle frame over a built board (nothing moves, nothing is tapped): what it costs should
// follow the components that have work, not the tiles.
void BM_IdleBoardFrame(benchmark::State& state) {
  const auto previous = engine::Log::SetSink([](const engine::LogLine&) {});
  engine::Random::Seed(3);
  benchboard::BoardApp board(static_cast<int>(state.range(0)),
                             state.range(0) == 16 ? 12 : static_cast<int>(state.range(0)));
  board.app->StepFrames(3, 1 / 60.f);
  for (auto _ : state) board.app->Step(1 / 60.f);
  state.counters["tiles"] = static_cast<double>(board.controller->cellItems.size());
  board.app.reset();
  engine::Log::SetSink(previous);
}
// 16 means 16 x 12; the others are square.
BENCHMARK(BM_IdleBoardFrame)->Arg(16)->Arg(62)->Unit(benchmark::kMicrosecond);

// The App with a built board destroyed (scenes, pool, every tile's components): linear in tiles.
void BM_BoardTearDown(benchmark::State& state) {
  const auto previous = engine::Log::SetSink([](const engine::LogLine&) {});
  engine::Random::Seed(3);
  size_t tiles = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const int side = static_cast<int>(state.range(0));
    auto board = std::make_unique<benchboard::BoardApp>(side, side == 16 ? 12 : side);
    tiles = board->controller->cellItems.size();
    state.ResumeTiming();
    board.reset();
  }
  state.counters["tiles"] = static_cast<double>(tiles);
  engine::Log::SetSink(previous);
}
BENCHMARK(BM_BoardTearDown)->Arg(16)->Arg(32)->Arg(62)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
