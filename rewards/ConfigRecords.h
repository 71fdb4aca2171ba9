// The records of the five configuration tables. Plain records with public fields, in the
// tables' own column names (see data/README.md for the files).
#pragma once

#include <string>
#include <vector>

#include "profile/UserData.h"  // PetData is also a profile record

enum class BackgroundStatus : int { Locked = 0, Unlocked = 1, Selected = 2, Applied = 3 };

// One background the player can collect and apply (backgroundconfig.csv).
struct BackgroundData {
  int backgroundId = 0;                                          // column id
  int order = 0;                                                 // read and kept
  BackgroundStatus backgroundStatus = BackgroundStatus::Locked;  // not a column
  std::string backgroundUrl;  // column url: picture name or address, folder "Images"
  std::string condition_1;
  std::string value_1;
  std::string unlock;  // how to unlock it, shown on the locked item
  bool operator==(const BackgroundData&) const = default;
};

// One sticker collection that can be traded in (stickerrewardconfig.csv).
struct StickerCollectionData {
  int collectionId = 0;
  std::string collectionName;
  std::vector<int> stickersId;  // sticker_id1 ... sticker_id4, in the file's column order
  int rewardCoin = 0;
  int rewardStickerId = 0;  // 0 or less = none
  int infiniteLives = 0;    // minutes; 0 or less = none
  std::string type;         // booster: contains "search", "shuffle" or "rocket" (lower-cased)
  bool operator==(const StickerCollectionData&) const = default;
};

// Rewards for reaching a level (LevelUpReward.csv, fixed positions).
struct LevelUpData {
  int level = 0;
  int coinBonus = 0;          // below 1 = none
  int stickerID_Unlock = 0;   // 0 or less = none
  int timeInfiniteLives = 0;  // minutes
  int themeID_Unlock = 0;     // position of a background row; 0 or less = none
  bool operator==(const LevelUpData&) const = default;
};

// Rewards for finishing a chapter of ten levels (ChapterReward.csv, fixed positions).
struct ChapterRewardData {
  int chapterID = 0;
  int levels = 0;  // read and kept
  int coinReward = 0;
  int stickerID_Unlock = 0;
  int timeInfiniteLives = 0;  // minutes; 0 or less = none
  std::string toolReward;     // booster, as StickerCollectionData::type
  bool operator==(const ChapterRewardData&) const = default;
};
