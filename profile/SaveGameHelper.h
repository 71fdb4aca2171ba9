// The rules that create, upgrade and change the profile. Every operation takes the profile as
// its first argument and writes nothing to disk; the caller saves (SaveManager::SaveData).
#pragma once

#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "levels/LevelInfoData.h"
#include "profile/UserData.h"

class SaveGameHelper {
 public:
  // The profile's layout version (SaveManager::VERSION_CODE): SyncVersionData upgrades a
  // stored profile past it.
  static constexpr int VERSION_CODE = 2;

  // ---- creating and upgrading ----
  static UserData DefaultData();
  // `length` characters drawn from A-Z and 0-9.
  static std::string RandomString(int length);
  // SyncDesignData, then SyncVersionData; true when the record must be written back.
  static bool SyncData(UserData& data);
  // Adds a locked entry for every catalogue mission (ResourcesManager, in catalogue order) the
  // profile lacks; always false.
  static bool SyncDesignData(UserData& data);
  // Raises VersionCode past VERSION_CODE; true when it ran.
  static bool SyncVersionData(UserData& data);

  // ---- boosters ----
  static BoosterData* GetBoosterItemCount(UserData& data, BOOSTER_ID id);
  static void SetBooterItem(UserData& data, BOOSTER_ID id, int64_t numItem);
  static bool AddBooster(UserData& data, BOOSTER_ID id, int numAdd);

  // ---- missions and levels ----
  static ::MissionProgress* GetMissionProgress(UserData& data, MISSION_ID id);
  static bool SetMissionProgress(UserData& data, MISSION_ID id, MissionState state);
  static ::LevelProgress* GetLevelState(UserData& data, MISSION_ID id, int levelID);
  static bool SaveLevelState(UserData& data, MISSION_ID id, int levelID, LevelState state);
  static bool SetNextLevel(UserData& data);

  // ---- scores and rewards ----
  static bool IsHighScore(const UserData& data);
  static bool AddReward(UserData& data, const RewardData& reward);
  static bool AddRewards(UserData& data, const std::vector<RewardData>& rewards);
  static std::string ToFormattedString(const RewardData& reward);

  // Reads a BOOSTER_ID name ("SEARCH", "SHUFFLE", "ROCKET", "NONE"), exact letters and case.
  static bool ParseBoosterName(std::string_view name, BOOSTER_ID* out);

 private:
  static std::mt19937& Generator();
};
