// Page changes and effect shots: the cost of ShowPage over a screen-sized page table (40
// panels, two pages swapping 20 each, immediate), and of Shot calls inside one duplicate window.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "audio/AudioManager.h"
#include "engine/core/App.h"
#include "engine/platform/AudioDevice.h"
#include "engine/scene/Node.h"
#include "profile/SaveManager.h"
#include "ui/UIManager.h"

namespace {

void BM_ShowPageSwap40Panels(benchmark::State& state) {
  engine::App app;
  app.Scenes().Register("Main", [](engine::Scene& s) { s.CreateNode("Canvas"); });
  app.Scenes().LoadScene("Main");
  engine::Node* root = app.Scenes().ActiveScene()->FindRoot("Canvas");
  auto* manager = root->AddComponent<UIManager>();
  UIManager::Page a{"A", {}, {}, "", false, true, false, 1};
  UIManager::Page b{"B", {}, {}, "", false, false, false, 1};
  for (int i = 0; i < 40; ++i) {
    auto* p = root->CreateChild("Panel" + std::to_string(i))->AddComponent<UIPanel>();
    (i % 2 ? a : b).panels.push_back(p);
  }
  manager->pages = {a, b};
  app.StepFrames(1, 1 / 60.f);
  bool flip = false;
  for (auto _ : state) {
    manager->ShowPage(flip ? "A" : "B", true);
    flip = !flip;
  }
}
BENCHMARK(BM_ShowPageSwap40Panels);

void BM_ShotRepeatsInOneWindow(benchmark::State& state) {
  engine::Audio::SetDevice(nullptr);
  engine::App app;
  engine::Node* managers = app.CreateNode("Managers");
  managers->AddComponent<SaveManager>();  // where the sound switch lives
  auto* audio = managers->AddComponent<AudioManager>();
  auto clip = std::make_shared<engine::AudioClip>(engine::AudioClip{"pop", {}});
  audio->sounds = {{"button", {clip}}, {"pop", {clip, clip}}, {"special", {clip}}};
  audio->Initialize();
  for (auto _ : state) audio->Shot("pop");  // after the first, each is a dropped duplicate
  AudioManager::mixBuffer.clear();
}
BENCHMARK(BM_ShotRepeatsInOneWindow);

}  // namespace

BENCHMARK_MAIN();
