// The rows of the configuration tables the session controller keeps for the whole run. The
// readers that fill them live with the rewards; these are the records as the tables define
// them. (PetData is also a profile record and comes from the profile.)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "profile/UserData.h"

enum class BackgroundStatus : int32_t { Locked = 0, Unlocked = 1, Selected = 2, Applied = 3 };

struct BackgroundData {
  int backgroundId = 0;
  int order = 0;
  BackgroundStatus backgroundStatus = BackgroundStatus::Locked;
  std::string backgroundUrl;
  std::string condition_1;
  std::string value_1;
  std::string unlock;
};

struct StickerCollectionData {
  int collectionId = 0;
  std::string collectionName;
  std::vector<int> stickersId;
  int rewardCoin = 0;
  int rewardStickerId = 0;
  int infiniteLives = 0;  // minutes
  std::string type;
};

struct LevelUpData {
  int level = 0;
  int coinBonus = 0;
  int stickerID_Unlock = 0;
  int timeInfiniteLives = 0;  // minutes
  int themeID_Unlock = 0;
};

struct ChapterRewardData {
  int chapterID = 0;
  int levels = 0;
  int coinReward = 0;
  int stickerID_Unlock = 0;
  int timeInfiniteLives = 0;  // minutes
  std::string toolReward;
};
