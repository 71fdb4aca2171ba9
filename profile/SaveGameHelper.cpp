// Profile rules: the new-player profile, upgrades, boosters, level and mission states, the step
// to the next level and rewards.
#include "profile/SaveGameHelper.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "levels/MissionManager.h"
#include "levels/ResourcesManager.h"

namespace {

std::string_view Trim(std::string_view text) {
  auto space = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
  };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::mt19937& SaveGameHelper::Generator() {
  static std::mt19937 generator(
      static_cast<uint32_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
  return generator;
}

std::string SaveGameHelper::RandomString(int length) {
  static constexpr char CHARS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::uniform_int_distribution<int> pick(0, 35);
  std::string out;
  for (int i = 0; i < length; ++i) out += CHARS[pick(Generator())];
  return out;
}

UserData SaveGameHelper::DefaultData() {
  // Every first start makes a new profile: news, not a failure.
  engine::Log::Info("CreatNewData");
  UserData data;

  MetaData& meta = data.MetaData;
  meta.UserID = RandomString(10);
  meta.UserName = "USER_01";
  meta.IsInfinityLife = false;
  meta.coin(0);
  meta._changeCoinWithAnim = false;
  meta.life(5);
  meta.timeLifeChange_JsonFormat = ToDateTimeText(DateTime::UtcNow());
  meta.timeWatchX3Coin_JsonFormat = std::string(EARLIEST_DATE_TIME_TEXT);

  data.UserProgress.HighScore = 0;
  data.UserProgress.currentBackgroundId = 0;
  data.UserProgress.maxLevel = 1;
  data.UserProgress.currentMission = MISSION_ID::CLASSIC;
  data.UserProgress.currentLevel = 0;  // the catalogue's first level

  data.MissionProgress.clear();
  data.SettingData = SettingData{};
  for (BOOSTER_ID id : {BOOSTER_ID::SEARCH, BOOSTER_ID::ROCKET, BOOSTER_ID::SHUFFLE}) {
    data.ListInventory.push_back(BoosterData{id, 2, "", -1});
  }
  data.ListCheckPointData = {CheckPointData{1, 0, 0, 0}};
  data.IsRated = false;
  data.ratedCount = 0;
  data.lastLogin = DateLogin::Of(DateTime::UtcNow());
  data.firstLevelGuide = FirstLevelGuide::GuideDue;  // a new player's first level is guided
  return data;
}

bool SaveGameHelper::SyncData(UserData& data) {
  SyncDesignData(data);
  return SyncVersionData(data);
}

bool SaveGameHelper::SyncDesignData(UserData& data) {
  for (const MissionData& mission : ResourcesManager::Instance()->_missionData._listMissions) {
    const MISSION_ID id = mission.ID;
    bool present = false;
    for (const ::MissionProgress& entry : data.MissionProgress) present |= entry.missionID == id;
    if (!present) data.MissionProgress.push_back(::MissionProgress{id, MissionState::IsLock, {}});
  }
  // New entries reach the disk with the next save made for another reason.
  return false;
}

bool SaveGameHelper::SyncVersionData(UserData& data) {
  bool changed = false;
  // Versions run from 0: a stored value below that (a damaged or hand-edited file) starts from
  // the first step, so the loop takes at most VERSION_CODE + 1 steps whatever the file says.
  if (data.VersionCode < 0) {
    data.VersionCode = 0;
    changed = true;
  }
  while (data.VersionCode <= VERSION_CODE) {
    // No stored field has needed an upgrade step yet; a future one goes here, keyed by the
    // version it upgrades from.
    ++data.VersionCode;
    changed = true;
  }
  return changed;
}

BoosterData* SaveGameHelper::GetBoosterItemCount(UserData& data, BOOSTER_ID id) {
  for (BoosterData& item : data.ListInventory) {
    if (item.ItemID == id) return &item;
  }
  return nullptr;
}

void SaveGameHelper::SetBooterItem(UserData& data, BOOSTER_ID id, int64_t numItem) {
  if (BoosterData* item = GetBoosterItemCount(data, id)) item->Num = numItem;
}

bool SaveGameHelper::AddBooster(UserData& data, BOOSTER_ID id, int numAdd) {
  if (BoosterData* item = GetBoosterItemCount(data, id)) item->Num += std::llabs(int64_t{numAdd});
  return true;
}

::MissionProgress* SaveGameHelper::GetMissionProgress(UserData& data, MISSION_ID id) {
  for (::MissionProgress& entry : data.MissionProgress) {
    if (entry.missionID == id) return &entry;
  }
  engine::Log::Error(engine::Format("GetMissionProgress error {0}", ToString(id)));
  return nullptr;
}

bool SaveGameHelper::SetMissionProgress(UserData& data, MISSION_ID id, MissionState state) {
  for (::MissionProgress& entry : data.MissionProgress) {
    if (entry.missionID == id) {
      entry.state = state;
      return true;
    }
  }
  data.MissionProgress.push_back(::MissionProgress{id, state, {}});
  return true;
}

::LevelProgress* SaveGameHelper::GetLevelState(UserData& data, MISSION_ID id, int levelID) {
  ::MissionProgress* mission = GetMissionProgress(data, id);
  if (!mission) return nullptr;
  for (::LevelProgress& level : mission->LevelProgress) {
    if (level.levelID == levelID) return &level;
  }
  return nullptr;
}

bool SaveGameHelper::SaveLevelState(UserData& data, MISSION_ID id, int levelID, LevelState state) {
  ::MissionProgress* mission = nullptr;
  for (::MissionProgress& entry : data.MissionProgress) {
    if (entry.missionID == id) {
      mission = &entry;
      break;
    }
  }
  if (!mission) {
    engine::Log::Error(engine::Format("CANT GET MISSION {0}", ToString(id)));
    return false;
  }
  for (::LevelProgress& level : mission->LevelProgress) {
    if (level.levelID == levelID) {
      level.state = state;
      return true;
    }
  }
  mission->LevelProgress.push_back(::LevelProgress{state, levelID});
  return true;
}

bool SaveGameHelper::SetNextLevel(UserData& data) {
  PlayProgress& progress = data.UserProgress;
  std::vector<LevelData>* levels =
      MissionManager::Instance()->GetLevelFromMissionByMissionID(progress.currentMission);
  if (!levels) {
    // A mission outside the catalogue has no list to measure; the place stays as it is.
    engine::Log::Error(engine::Format("SetNextLevel: no levels for mission {0}",
                                      ToString(progress.currentMission)));
    return true;
  }
  // currentLevel is the level to play next, already raised past the finished one; the mission
  // is done only once it is past the last level (rolling over at the last level's own number
  // would skip that level). After the last mission of the catalogue the last level stays.
  const int lastLevel = static_cast<int>(levels->size()) - 1;
  if (progress.currentLevel > lastLevel) {
    const auto next = static_cast<MISSION_ID>(static_cast<int>(progress.currentMission) + 1);
    const std::vector<LevelData>* nextLevels =
        MissionManager::Instance()->GetLevelFromMissionByMissionID(next);
    if (nextLevels && !nextLevels->empty()) {
      progress.currentMission = next;
      progress.currentLevel = 0;
    } else {
      progress.currentLevel = std::max(lastLevel, 0);
    }
  }
  return true;
}

bool SaveGameHelper::IsHighScore(const UserData& data) {
  return data.UserProgress.CurrentScore >= data.UserProgress.HighScore;
}

bool SaveGameHelper::ParseBoosterName(std::string_view name, BOOSTER_ID* out) {
  static constexpr std::pair<std::string_view, BOOSTER_ID> NAMES[] = {
      {"NONE", BOOSTER_ID::NONE},
      {"SEARCH", BOOSTER_ID::SEARCH},
      {"SHUFFLE", BOOSTER_ID::SHUFFLE},
      {"ROCKET", BOOSTER_ID::ROCKET},
  };
  for (const auto& [text, id] : NAMES) {
    if (text == name) {
      *out = id;
      return true;
    }
  }
  return false;
}

bool SaveGameHelper::AddReward(UserData& data, const RewardData& reward) {
  switch (reward._rewardID) {
    case REWARD_ID::BOOSTER: {
      BOOSTER_ID id;
      if (!ParseBoosterName(Trim(reward._extends), &id)) {
        // A design error; the reward is skipped rather than stopping the game.
        engine::Log::Error(engine::Format("AddReward: \"{0}\" names no booster", reward._extends));
        return false;
      }
      return AddBooster(data, id, reward._num);
    }
    case REWARD_ID::REMOVE_ADS:
      data.MetaData.IsRemoveAds = true;
      return true;
    default:
      return false;
  }
}

bool SaveGameHelper::AddRewards(UserData& data, const std::vector<RewardData>& rewards) {
  bool result = false;
  for (const RewardData& reward : rewards) result = AddReward(data, reward);
  return result;
}

std::string SaveGameHelper::ToFormattedString(const RewardData& reward) {
  switch (reward._rewardID) {
    case REWARD_ID::BOOSTER: {
      BOOSTER_ID id;
      if (!ParseBoosterName(reward._extends, &id)) return {};
      return engine::Format("+ {0} {1}", reward._num, ResourcesManager::GetBoosterName(id));
    }
    case REWARD_ID::REMOVE_ADS:
      return "Remove Ads";
    default:
      return {};
  }
}
