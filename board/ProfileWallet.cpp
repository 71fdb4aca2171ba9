/*
 * Holds no state of its own: the getters and setters go straight to the profile, so two
 * ProfileWallet objects would see the same counts and coins.
 */
#include "board/ProfileWallet.h"

#include "profile/GameDataMgr.h"
#include "profile/SaveManager.h"

namespace board {

int64_t ProfileWallet::BoosterSearch() const {
  return GameDataMgr::BoosterSearch();
}
void ProfileWallet::BoosterSearch(int64_t value) {
  GameDataMgr::BoosterSearch(value);
}
int64_t ProfileWallet::BoosterShuffle() const {
  return GameDataMgr::BoosterShuffle();
}
void ProfileWallet::BoosterShuffle(int64_t value) {
  GameDataMgr::BoosterShuffle(value);
}
int64_t ProfileWallet::BoosterRocket() const {
  return GameDataMgr::BoosterRocket();
}
void ProfileWallet::BoosterRocket(int64_t value) {
  GameDataMgr::BoosterRocket(value);
}
int ProfileWallet::Coins() const {
  return SaveManager::Instance()->Data.MetaData.coin();
}
void ProfileWallet::Coins(int value) {
  // A negative balance is stored as 0: taking 100 from a balance of 60 would leave 0, not -40.
  SaveManager::Instance()->Data.MetaData.coin(value < 0 ? 0 : value);
}

ProfileWallet& PlayerWallet() {
  static ProfileWallet wallet;
  return wallet;
}

}  // namespace board
