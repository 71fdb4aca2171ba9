// From process start to the home page ("StartPage" current), with a fresh persistent folder and
// with an existing profile.
//   BM_ProcessToStartPage: the built twinpath program, `--headless --until-page StartPage`
//     (without --frames the run is paced in real time at 60 frames a second, so the frames
//     start-up waits are slept as in a window).
//   BM_PacedToStartPage: the same start-up in this process, stepped at 60 frames a second with
//     real time and sleeping between frames, without the process start; the counter `frames`
//     is how many frames it took.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/GameScenes.h"
#include "core/EventDispatcher.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "profile/SaveGame.h"
#include "session/LoadingPanel.h"
#include "ui/UIManager.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path Folder(const std::string& name) {
  return fs::temp_directory_path() / ("twinpath-bench-startup-" + std::to_string(::getpid())) /
         name;
}

// Runs twinpath to the home page; the exit status (-1 when it could not be started).
int RunProgram(const fs::path& profileDir) {
  const std::string program = std::string(TWINPATH_BINARY_DIR) + "/twinpath";
  std::vector<std::string> args = {program,      "--headless",     "--until-page",
                                   "StartPage",  "--profile-dir",  profileDir.string(),
                                   "--data-dir", TWINPATH_DATA_DIR};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) < 0) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_ProcessToStartPage(benchmark::State& state) {
  const bool fresh = state.range(0) == 0;
  const fs::path dir = Folder(fresh ? "process-fresh" : "process-existing");
  fs::remove_all(dir);
  if (!fresh && RunProgram(dir) != 0) state.SkipWithError("first run failed");
  for (auto _ : state) {
    if (fresh) {
      state.PauseTiming();
      fs::remove_all(dir);
      state.ResumeTiming();
    }
    if (RunProgram(dir) != 0) {
      state.SkipWithError("twinpath did not reach StartPage");
      break;
    }
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_ProcessToStartPage)
    ->ArgName("existing")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One start-up in this process at 60 frames a second; the frames it took.
long PacedStart(const fs::path& dir) {
  SaveGame::Close();
  EventManager::EventDispatcher::ClearAllListener();
  LoadingPanel::isStartFromLoading = false;
  engine::Paths::SetPersistentDir(dir);
  engine::App app;
  RegisterGameScenes(app.Scenes());
  app.Scenes().LoadScene(LOADING_SCENE);
  const auto frame = std::chrono::microseconds(1000000 / 60);
  auto last = std::chrono::steady_clock::now();
  auto next = last + frame;
  long frames = 0;
  while (!(UIManager::HasInstance() && UIManager::Instance()->GetCurrentPage() == "StartPage")) {
    std::this_thread::sleep_until(next);
    const auto now = std::chrono::steady_clock::now();
    app.Step(std::chrono::duration<float>(now - last).count());
    last = now;
    next += frame;
    if (++frames > 6000) return -1;
  }
  return frames;
}

void BM_PacedToStartPage(benchmark::State& state) {
  const bool fresh = state.range(0) == 0;
  engine::Log::SetSink([](const engine::LogLine&) {});
  engine::Paths::SetDataDir(TWINPATH_DATA_DIR);
  const fs::path dir = Folder(fresh ? "paced-fresh" : "paced-existing");
  fs::remove_all(dir);
  if (!fresh) PacedStart(dir);
  long frames = 0;
  for (auto _ : state) {
    if (fresh) {
      state.PauseTiming();
      fs::remove_all(dir);
      state.ResumeTiming();
    }
    frames = PacedStart(dir);
    if (frames < 0) {
      state.SkipWithError("StartPage not reached");
      break;
    }
  }
  state.counters["frames"] = static_cast<double>(frames);
  SaveGame::Close();
  fs::remove_all(dir);
  engine::Log::SetSink(nullptr);
}
BENCHMARK(BM_PacedToStartPage)
    ->ArgName("existing")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
