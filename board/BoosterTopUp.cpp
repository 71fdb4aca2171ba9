/*
 * Offers a rewarded video for one more booster and pays it out through a chain of callbacks.
 * GetBooster opens the offer, its confirm button starts the video, and a successful video leads to
 * a second dialog whose confirm button calls AddOne. Each step may run long after GetBooster has
 * returned, so the callbacks capture copies, a weak sender and a wallet pointer, never the
 * function's own locals by reference.
 */
#include "board/BoosterTopUp.h"

#include <cstdint>

#include "board/BoosterSeams.h"
#include "board/BoosterWallet.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "session/EventDispatcher.h"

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
      // The count is read back from the wallet, so the event carries what was stored even if the
      // wallet adjusted the value.
      count = wallet.BoosterRocket();
      break;
    case BOOSTER_ID::SHUFFLE:
      wallet.BoosterShuffle(wallet.BoosterShuffle() + 1);
      event = EventID::UpdateBoosterShuffle;
      count = wallet.BoosterShuffle();
      break;
    case BOOSTER_ID::SEARCH:
      wallet.BoosterSearch(wallet.BoosterSearch() + 1);
      event = EventID::UpdateBossterSearch;
      count = wallet.BoosterSearch();
      break;
    default:
      // NONE and unknown values leave here, before event and count could be read unset.
      return;
  }
  EventManager::EventDispatcher::PostEvent(event, sender, count);
}

}  // namespace

void GetBooster(BOOSTER_ID boosterID, BoosterWallet& wallet, engine::Component* sender) {
  const std::string name = BoosterName(boosterID);
  if (!seams::DialogMessage::OpenDialog2) {
    engine::Log::Warning("GetBooster: no dialog to offer " + name);
    return;
  }
  // The dialogs answer later, when the board may be gone: the sender is held weakly, and the
  // wallet is the player's, which outlives every board.
  engine::Ref<engine::Component> from(sender);
  BoosterWallet* purse = &wallet;
  seams::DialogMessage::OpenDialog2(
      "Get " + name, "Watch a video ad to get more?",
      [boosterID, name, from, purse] {
        auto onReward = [boosterID, name, from, purse](bool success, float amount) {
          (void)amount;
          if (!success) return;
          if (!seams::DialogMessage::OpenDialog) {
            // The reward is earned: without a dialog to confirm it, it is given at once.
            AddOne(boosterID, *purse, from.Get());
            return;
          }
          // The booster is added on confirm, not when the dialog opens, and the sender is looked
          // up at that moment.
          seams::DialogMessage::OpenDialog(
              "Congratulation", engine::Format("+{0} {1}", 1, name),
              [boosterID, from, purse] { AddOne(boosterID, *purse, from.Get()); });
        };
        if (seams::AdsManager::ShowAdsReward) {
          seams::AdsManager::ShowAdsReward(onReward);
        } else {
          // With no advertising hook the video counts as failed, so onReward returns without
          // giving anything.
          onReward(false, 0);
        }
      },
      nullptr);
}

}  // namespace board
