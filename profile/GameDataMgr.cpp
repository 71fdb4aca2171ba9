// Score and booster properties over the profile (see GameDataMgr.h).
#include "profile/GameDataMgr.h"

#include "profile/SaveGameHelper.h"
#include "profile/SaveManager.h"

namespace {

// Passes score and booster reads and writes through to the profile that SaveManager holds, keeping
// no copy of its own. The setters change that profile without calling SaveData themselves.
UserData& Data() {
  return SaveManager::Instance()->Data;
}

int64_t Count(BOOSTER_ID id) {
  const BoosterData* item = SaveGameHelper::GetBoosterItemCount(Data(), id);
  // A booster the profile has no record of yields a null item and counts as 0.
  return item ? item->Num : 0;
}

void SetCount(BOOSTER_ID id, int64_t value) {
  // A caller may subtract without checking first: 2 held less 3 arrives as -1 and is stored as 0.
  SaveGameHelper::SetBooterItem(Data(), id, value < 0 ? 0 : value);
}

}  // namespace

int64_t GameDataMgr::HighScore() {
  return Data().UserProgress.HighScore;
}
void GameDataMgr::HighScore(int64_t value) {
  // A value that is not higher is dropped silently: with 500 stored, writing 300 leaves 500.
  if (value > Data().UserProgress.HighScore) Data().UserProgress.HighScore = value;
}
int64_t GameDataMgr::CurrentScore() {
  return Data().UserProgress.CurrentScore;
}
void GameDataMgr::CurrentScore(int64_t value) {
  Data().UserProgress.CurrentScore = value;
}
int64_t GameDataMgr::BoosterSearch() {
  return Count(BOOSTER_ID::SEARCH);
}
void GameDataMgr::BoosterSearch(int64_t value) {
  SetCount(BOOSTER_ID::SEARCH, value);
}
int64_t GameDataMgr::BoosterShuffle() {
  return Count(BOOSTER_ID::SHUFFLE);
}
void GameDataMgr::BoosterShuffle(int64_t value) {
  SetCount(BOOSTER_ID::SHUFFLE, value);
}
int64_t GameDataMgr::BoosterRocket() {
  return Count(BOOSTER_ID::ROCKET);
}
void GameDataMgr::BoosterRocket(int64_t value) {
  SetCount(BOOSTER_ID::ROCKET, value);
}
