// One frame of the engine loop with a busy scene: 10,000 idle nodes (each with a component whose
// Update does nothing), 1,000 routines waiting on a long timer and 1,000 running tweens.
#include <benchmark/benchmark.h>

#include "engine/core/App.h"
#include "engine/core/Routine.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"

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
}  // namespace

BENCHMARK_MAIN();
