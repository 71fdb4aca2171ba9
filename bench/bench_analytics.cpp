// One analytics line appended to the journal on the worker's side (read the file, add the line,
// atomic replace with flush), with the journal already holding about 4 KB, 256 KB and 1 MB
// (the rotation point). The game sends one event per level start, so this bounds the worker
// time per event; the frame itself only builds the line and queues it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "analytics/AnalyticsJournal.h"
#include "engine/io/Files.h"

namespace {

std::filesystem::path BenchDir() {
  auto dir = std::filesystem::temp_directory_path() /
             ("twinpath-bench-analytics-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return dir;
}

const std::string LINE = R"({"route":"attribution","name":"Start Game!!!","params":{},"module":3,)"
                         R"("time":"2026-12-23T11:58:37.120Z","session":"0123456789abcdef"})"
                         "\n";

void BM_AppendLine(benchmark::State& state) {
  const auto dir = BenchDir();
  const auto file = dir / AnalyticsJournal::FILE_NAME;
  std::string base;
  while (base.size() + LINE.size() < static_cast<size_t>(state.range(0))) base += LINE;
  for (auto _ : state) {
    state.PauseTiming();
    engine::WriteFileAtomic(file, base);
    state.ResumeTiming();
    benchmark::DoNotOptimize(AnalyticsJournal::AppendLine(file, LINE, 2 * 1024 * 1024));
  }
  state.SetLabel(std::to_string(base.size() / 1024) + " KB journal");
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AppendLine)
    ->Arg(4 * 1024)
    ->Arg(256 * 1024)
    ->Arg(1024 * 1024)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
