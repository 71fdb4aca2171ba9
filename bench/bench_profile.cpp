// SaveData and LoadData of a large profile: 7 missions x 300 level entries, 300 stickers and
// 200 daily puzzles. SaveData includes the JSON text, the store file bytes, the backup link and
// the flushed atomic replace; LoadData reopens the store from disk and parses the profile.
// The in-memory halves are measured on their own as well.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "engine/scene/Node.h"
#include "levels/ResourcesManager.h"
#include "profile/SaveGame.h"
#include "profile/SaveGameHelper.h"
#include "profile/SaveManager.h"
#include "profile/SaveStoreFile.h"
#include "profile/UserDataJson.h"

namespace {

// Every value is worked out from the loop index, so each run builds the same profile. Level states
// cycle through 1 to 4 (level 5 gets 1 + 5 % 4 = 2). Puzzle days stay within 1 to 28, which exist
// in every month; the dates repeat after 84 entries, so i = 0 and i = 84 both give month 1, day 1.
UserData LargeProfile() {
  UserData data = SaveGameHelper::DefaultData();
  data.VersionCode = 3;
  for (int m = 0; m < 7; ++m) {
    MissionProgress mission{static_cast<MISSION_ID>(m), MissionState::IsOpen, {}};
    for (int level = 0; level < 300; ++level)
      mission.LevelProgress.push_back({static_cast<LevelState>(1 + level % 4), level});
    data.MissionProgress.push_back(std::move(mission));
  }
  for (int i = 0; i < 300; ++i) data.stickerDatas.emplace_back(i, i % 5);
  for (int i = 0; i < 200; ++i)
    data.dailyPuzzlesCompleted.emplace_back(2026, 1 + i % 12, 1 + i % 28, true);
  return data;
}

// The destructor body runs before the members go, so the store is closed and its folder removed
// while app and its managers still exist.
struct Setup {
  Setup() {
    engine::Log::SetSink([](const engine::LogLine&) {});
    // The process id keeps the folders of two runs at the same time apart.
    dir = std::filesystem::temp_directory_path() /
          ("twinpath-bench-profile-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // Set before the store is opened, because Profile.bin is looked for under this folder.
    engine::Paths::SetPersistentDir(dir);
    // A catalogue of seven missions, and the profile's manager.
    engine::Node* managers = app.CreateNode("Managers");
    // Ids 0 to 6 match the missions that LargeProfile fills in.
    auto& missions = managers->AddComponent<ResourcesManager>()->_missionData._listMissions;
    missions.clear();
    for (int m = 0; m < 7; ++m) {
      MissionData mission;
      mission.ID = static_cast<MISSION_ID>(m);
      missions.push_back(mission);
    }
    managers->AddComponent<SaveManager>();
    SaveGame::Close();
    SaveGame::Open("Profile.bin");
    // The load comes first, then the large data replaces what it brought and is saved, so the file
    // on disk is already full size when timing starts.
    SaveManager::Instance()->LoadData();
    SaveManager::Instance()->Data = LargeProfile();
    SaveManager::Instance()->SaveData();
  }
  ~Setup() {
    SaveGame::Close();
    std::filesystem::remove_all(dir);
  }
  engine::App app;
  std::filesystem::path dir;
};

void BM_SaveData(benchmark::State& state) {
  Setup setup;
  SaveManager* manager = SaveManager::Instance();
  for (auto _ : state) manager->SaveData();
  state.counters["file_bytes"] =
      static_cast<double>(std::filesystem::file_size(setup.dir / "Profile.bin"));
}
BENCHMARK(BM_SaveData)->Unit(benchmark::kMicrosecond);

void BM_LoadData(benchmark::State& state) {
  Setup setup;
  SaveManager* manager = SaveManager::Instance();
  for (auto _ : state) {
    // Reopening is part of the timed work; without it LoadData would read from the store already
    // in memory.
    SaveGame::Close();
    SaveGame::Open("Profile.bin");
    manager->LoadData();
  }
  // Checked once after the loop, so a load that fell back to some other profile is not reported as
  // a timing.
  if (manager->Data.MissionProgress.size() != 7) state.SkipWithError("profile not loaded");
}
BENCHMARK(BM_LoadData)->Unit(benchmark::kMicrosecond);

void BM_ToJsonAndEncode(benchmark::State& state) {
  Setup setup;
  UserData data = LargeProfile();
  for (auto _ : state) {
    std::string bytes = profile::EncodeSaveStore({{"USER_DATA", profile::ToJson(data)}});
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_ToJsonAndEncode)->Unit(benchmark::kMicrosecond);

void BM_DecodeAndFromJson(benchmark::State& state) {
  Setup setup;
  // Encoded once outside the loop, so only decoding and parsing are timed.
  std::string bytes = profile::EncodeSaveStore({{"USER_DATA", profile::ToJson(LargeProfile())}});
  for (auto _ : state) {
    auto decoded = profile::DecodeSaveStore(bytes);
    // A new object for each pass, so no pass parses into data left by the one before.
    UserData data;
    profile::FromJson(decoded.pairs[0].second, &data);
    benchmark::DoNotOptimize(data);
  }
}
BENCHMARK(BM_DecodeAndFromJson)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
