// Shared set-up for the profile tests: a headless App, a fresh persistent folder, a frozen
// clock, a closed save store and a small catalogue of three missions.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/App.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "levels/ResourcesManager.h"
#include "profile/SaveGame.h"
#include "profile/SaveGameHelper.h"
#include "profile/SaveManager.h"
#include "profile/SaveStoreFile.h"
#include "profile/UserDataJson.h"
#include "tests/support/Managers.h"

// Failures show the profile as its stored text.
inline void PrintTo(const UserData& data, std::ostream* out) {
  *out << profile::ToJson(data);
}

namespace profile_test {

inline std::filesystem::path FreshDir(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() /
             ("twinpath-profile-test-" + std::to_string(::getpid())) / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// A catalogue mission with `count` levels numbered from 0.
inline MissionData Mission(MISSION_ID id, int count) {
  MissionData mission;
  mission.ID = id;
  mission.missionName = ToString(id);
  for (int i = 0; i < count; ++i) {
    LevelData level;
    level.ID = i;
    level.MissionID = id;
    level.Width = level.Height = 4;
    mission.levels.push_back(level);
  }
  return mission;
}

class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = FreshDir(std::string(info->test_suite_name()) + "." + info->name());
    engine::Paths::SetPersistentDir(dir);
    engine::Paths::SetDataDir(std::string(TWINPATH_TEST_DATA) + "/levels");
    SaveGame::Close();
    // The managers start-up makes, in its order.
    engine::Node* managers = testsupport::Managers<ResourcesManager>(app);
    managers->AddComponent<MissionManager>(&SaveManager::ReadCurrentProgress);
    managers->AddComponent<SaveManager>();
    SetCatalogue({Mission(MISSION_ID::CLASSIC, 10), Mission(MISSION_ID::EXTEND_01, 5),
                  Mission(MISSION_ID::EXTEND_02, 5)});
  }
  void TearDown() override {
    SaveGame::Close();
    std::filesystem::remove_all(dir);
  }

  void SetCatalogue(std::vector<MissionData> missions) {
    ResourcesManager::Instance()->_missionData._listMissions = std::move(missions);
  }

  // The path of the store file in the persistent folder.
  std::filesystem::path StoreFile() const { return dir / "Profile.bin"; }

  // What a fresh run would find in the store file: its pairs, or none when unreadable.
  std::optional<profile::StorePairs> ReadStore(const std::filesystem::path& file) const {
    auto bytes = engine::ReadFile(file);
    if (!bytes) return std::nullopt;
    auto decoded = profile::DecodeSaveStore(*bytes);
    if (!decoded.ok) return std::nullopt;
    return decoded.pairs;
  }

  // The profile stored in a file.
  std::optional<UserData> StoredProfile(const std::filesystem::path& file) const {
    auto pairs = ReadStore(file);
    if (!pairs) return std::nullopt;
    for (const auto& [key, value] : *pairs) {
      UserData data;
      if (key == "USER_DATA" && profile::FromJson(value, &data)) return data;
    }
    return std::nullopt;
  }

  // Writes a store file holding the given pairs.
  void WriteStore(const std::filesystem::path& file, const profile::StorePairs& pairs) {
    ASSERT_TRUE(engine::WriteFileAtomic(file, profile::EncodeSaveStore(pairs)));
  }

  // A new run: the store is reopened and the profile loaded.
  SaveManager* Restart() {
    SaveGame::Close();
    SaveGame::Open("Profile.bin");
    SaveManager* manager = SaveManager::Instance();
    manager->LoadData();
    return manager;
  }

  std::filesystem::path dir;
  engine::App app;
  engine::ScopedFakeClock clock{engine::MakeUtc(2026, 12, 22, 10, 0, 0), std::chrono::hours(1)};
};

}  // namespace profile_test
