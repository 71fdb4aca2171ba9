#include "board/BoosterTopUp.h"

#include <cstdint>

#include "board/BoardHost.h"
#include "board/BoosterWallet.h"
#include "core/EventDispatcher.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"

namespace board {

std::string BoosterName(BOOSTER_ID id) {
  switch (id) {
    case BOOSTER_ID::NONE:
      return "NONE";
    case BOOSTER_ID::SEARCH:
      return "SEARCH";
    case BOOSTER_ID::SHUFFLE:
      return "SHUFFLE";
    case BOOSTER_ID::ROCKET:
      return "ROCKET";
  }
  // Reached for a value outside the enum, since each named case returns above.
  return std::to_string(static_cast<int>(id));
}

namespace {

void AddOne(BOOSTER_ID id, BoosterWallet& wallet, engine::Component* sender) {
  using EventManager::EventID;
  EventID event;
  int64_t count;
  switch (id) {
    case BOOSTER_ID::ROCKET:
      wallet.BoosterRocket(wallet.BoosterRocket() + 1);
      event = EventID::UpdateBoosterRocket;
      count = wallet.BoosterRocket();
      break;
    case BOOSTER_ID::SHUFFLE:
      wallet.BoosterShuffle(wallet.BoosterShuffle() + 1);
      event = EventID::UpdateBoosterShuffle;
      count = wallet.BoosterShuffle();
      break;
    case BOOSTER_ID::SEARCH:
      wallet.BoosterSearch(wallet.BoosterSearch() + 1);
      event = EventID::UpdateBoosterSearch;
      count = wallet.BoosterSearch();
      break;
    default:
      return;
  }
  EventManager::EventDispatcher::PostEvent(event, sender, count);
}

}  // namespace

void GetBooster(BOOSTER_ID boosterID, BoosterWallet& wallet, engine::Component* sender,
                std::shared_ptr<BoardHost> host) {
  if (!host) return;
  const std::string name = BoosterName(boosterID);
  // The dialogs answer later, when the board may be gone: the sender and the host are held
  // weakly (the host keeps these answers), and the wallet is the player's, which outlives every
  // board.
  engine::Ref<engine::Component> from(sender);
  BoosterWallet* purse = &wallet;
  std::weak_ptr<BoardHost> weakHost = host;
  const bool offered = host->OpenDialog(
      "Get " + name, "Watch a video ad to get more?",
      [boosterID, name, from, purse, weakHost] {
        std::shared_ptr<BoardHost> h = weakHost.lock();
        if (!h) return;
        auto onReward = [boosterID, name, from, purse, weakHost](bool success, float amount) {
          (void)amount;
          if (!success) return;
          std::shared_ptr<BoardHost> again = weakHost.lock();
          const bool confirmed =
              again && again->OpenNotice(
                           "Congratulation", engine::Format("+{0} {1}", 1, name),
                           [boosterID, from, purse] { AddOne(boosterID, *purse, from.Get()); });
          // The reward is earned: the notice gives it however it is closed, and without one it
          // is given at once.
          if (!confirmed) AddOne(boosterID, *purse, from.Get());
        };
        h->ShowRewardedVideo(onReward);
      },
      nullptr);
  if (!offered) engine::Log::Warning("GetBooster: no dialog to offer " + name);
}

}  // namespace board
