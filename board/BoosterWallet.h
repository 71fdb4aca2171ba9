// The player's booster stock and coins as the boosters spend them. The game's wallet is the
// profile (GameDataMgr booster counts, the MetaData coin balance); tests give their own. Counts
// never go below 0: lowering a count of 0 leaves 0, as the profile stores it.
#pragma once

#include <cstdint>

namespace board {

// What a booster costs in coins when its count is below 1.
constexpr int BOOSTER_COIN_PRICE = 25;

class BoosterWallet {
 public:
  virtual ~BoosterWallet() = default;
  virtual int64_t BoosterSearch() const = 0;
  virtual void BoosterSearch(int64_t value) = 0;
  virtual int64_t BoosterShuffle() const = 0;
  virtual void BoosterShuffle(int64_t value) = 0;
  virtual int64_t BoosterRocket() const = 0;
  virtual void BoosterRocket(int64_t value) = 0;
  virtual int Coins() const = 0;
  virtual void Coins(int value) = 0;
};

// A wallet kept in memory, clamped at 0 like the profile (tests, tools).
class MemoryWallet : public BoosterWallet {
 public:
  int64_t search = 0;
  int64_t shuffle = 0;
  int64_t rocket = 0;
  int coins = 0;

  int64_t BoosterSearch() const override { return search; }
  void BoosterSearch(int64_t value) override { search = value < 0 ? 0 : value; }
  int64_t BoosterShuffle() const override { return shuffle; }
  void BoosterShuffle(int64_t value) override { shuffle = value < 0 ? 0 : value; }
  int64_t BoosterRocket() const override { return rocket; }
  void BoosterRocket(int64_t value) override { rocket = value < 0 ? 0 : value; }
  int Coins() const override { return coins; }
  void Coins(int value) override { coins = value < 0 ? 0 : value; }
};

}  // namespace board
