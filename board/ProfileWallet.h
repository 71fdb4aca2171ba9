// The boosters' wallet over the player's profile: GameDataMgr's booster counts and the coin
// balance of the profile's MetaData (SaveManager's Data). Coins are never set below 0.
#pragma once

#include "board/BoosterWallet.h"

namespace board {

class ProfileWallet : public BoosterWallet {
 public:
  int64_t BoosterSearch() const override;
  void BoosterSearch(int64_t value) override;
  int64_t BoosterShuffle() const override;
  void BoosterShuffle(int64_t value) override;
  int64_t BoosterRocket() const override;
  void BoosterRocket(int64_t value) override;
  int Coins() const override;
  void Coins(int value) override;
};

// The one wallet the game's board pays from.
ProfileWallet& PlayerWallet();

}  // namespace board
