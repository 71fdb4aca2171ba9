// The lives clock and the collection operations that the session controller (GameMaster)
// hosts: they change SaveManager's profile and need the configuration tables GameMaster holds,
// so the tables come in as arguments. GameMaster keeps one ProfileRules (or derives from it) and
// calls CheckLife once per frame after loading has finished.
//
// The table rows are templates so the profile need not include the tables' headers: a
// background row needs `backgroundId` and `backgroundStatus` (BackgroundStatus: Unlocked 1,
// Applied 3); a sticker collection row needs `stickersId`, `rewardCoin`, `type`,
// `infiniteLives` and `rewardStickerId`; pet rows are PetData.
#pragma once

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "profile/SaveGameHelper.h"
#include "profile/SaveManager.h"
#include "profile/UserData.h"

class ProfileRules {
 public:
  static constexpr int MAX_LIVES = MetaData::FULL_LIVES;
  // Time to regenerate one life. Tests may shorten it.
  static inline std::chrono::system_clock::duration newLifeInterval = std::chrono::minutes(30);
  int amountOfIntervalsPassed = 0;  // whole intervals counted at the last check

  // ---- lives ----
  void CheckLife();
  // Seconds until the next life (not clamped: negative once it is due).
  double TimeRemainingForNextLife() const;
  // Lives counting the intervals seen at the last check, at most MAX_LIVES.
  int GetAmountOfLives() const;
  double TimeRemainingForInfinityLife() const;
  // Starts or lengthens an infinite-lives period by `minutes`.
  static void GrantInfinityLife(double minutes);
  // Whole intervals in `elapsedSeconds`; false when the count does not fit 32 bits.
  static bool CountIntervals(double elapsedSeconds, int* intervals);

  // ---- stickers ----
  static void AddStickerToCollections(int stickerId);
  static StickerData* GetStickerDataWithId(int id);
  template <typename Collection>
  static void TradeIn(const Collection& collection);

  // ---- backgrounds ----
  template <typename Background>
  static void CheckBackgroundUnlock(std::vector<Background>& backgrounds);
  template <typename Background>
  static void UnlockBackgroundByID(int id, std::vector<Background>& backgrounds);

  // ---- pets and daily puzzles ----
  static void UnlockPetById(int id, const std::vector<PetData>& petTable);
  static void UpdatePetLevelById(int id, int level);
  // True when a puzzle of that calendar date was recorded.
  static bool IsFinishDailyPuzzle(int year, int month, int day);
  static bool IsFinishDailyPuzzle(DateTime date);

 private:
  static UserData& Data() { return SaveManager::Instance()->Data; }
  static bool HasBackground(int id) {
    const auto& owned = Data().listBackgroundDataUnlocked;
    return std::find(owned.begin(), owned.end(), id) != owned.end();
  }
};

template <typename Collection>
void ProfileRules::TradeIn(const Collection& collection) {
  UserData& data = Data();
  for (int stickerId : collection.stickersId) {
    for (StickerData& sticker : data.stickerDatas) {
      if (sticker.id == stickerId) sticker.number -= 1;
    }
  }
  int64_t coins = int64_t{data.MetaData.coin()} + collection.rewardCoin;
  data.MetaData.coin(static_cast<int>(std::clamp<int64_t>(coins, INT32_MIN, INT32_MAX)));
  std::string type = collection.type;
  for (char& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (type.find("search") != std::string::npos) {
    SaveGameHelper::AddBooster(data, BOOSTER_ID::SEARCH, 1);
  } else if (type.find("shuffle") != std::string::npos) {
    SaveGameHelper::AddBooster(data, BOOSTER_ID::SHUFFLE, 1);
  } else if (type.find("rocket") != std::string::npos) {
    SaveGameHelper::AddBooster(data, BOOSTER_ID::ROCKET, 1);
  }
  // The extra sticker the collection shows as its reward.
  if (collection.rewardStickerId > 0) AddStickerToCollections(collection.rewardStickerId);
  if (collection.infiniteLives > 0) {
    GrantInfinityLife(collection.infiniteLives);
    SaveManager::Instance()->SaveData();
  }
}

template <typename Background>
void ProfileRules::CheckBackgroundUnlock(std::vector<Background>& backgrounds) {
  using Status = decltype(backgrounds.front().backgroundStatus);
  UserData& data = Data();
  for (Background& background : backgrounds) {
    if (background.backgroundId == data.UserProgress.currentBackgroundId) {
      if (!HasBackground(background.backgroundId))
        data.listBackgroundDataUnlocked.push_back(background.backgroundId);
      background.backgroundStatus = static_cast<Status>(3);  // Applied
    } else if (HasBackground(background.backgroundId)) {
      background.backgroundStatus = static_cast<Status>(1);  // Unlocked
    }
  }
}

template <typename Background>
void ProfileRules::UnlockBackgroundByID(int id, std::vector<Background>& backgrounds) {
  using Status = decltype(backgrounds.front().backgroundStatus);
  if (HasBackground(id)) return;
  Data().listBackgroundDataUnlocked.push_back(id);
  for (Background& background : backgrounds) {
    if (background.backgroundId == id) background.backgroundStatus = static_cast<Status>(1);
  }
}
