// The booster top-up offer (GameController.GetBooster): a dialog offers a rewarded video for one
// more booster; when the video pays out, a second dialog says so and its confirm button adds the
// booster and posts its count. Nothing is given for a failed or skipped video.
#pragma once

#include <memory>
#include <string>

#include "profile/UserData.h"

class BoardHost;

namespace engine {
class Component;
}

namespace board {

class BoosterWallet;

// "SEARCH", "SHUFFLE", "ROCKET" or "NONE" (the number for an unknown value).
std::string BoosterName(BOOSTER_ID id);

// Opens the offer through the host's dialogs and rewarded video. The booster is added to wallet
// and its event posted by sender.
void GetBooster(BOOSTER_ID boosterID, BoosterWallet& wallet, engine::Component* sender,
                std::shared_ptr<BoardHost> host);

}  // namespace board
