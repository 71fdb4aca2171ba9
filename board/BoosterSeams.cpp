/*
 * Assigns null to each static hook, so callbacks set by one test do not carry over into the next.
 */
#include "board/BoosterSeams.h"

namespace board::seams {

void ResetAllSeams() {
  GameMaster::SetIsPlay = nullptr;
  GameMaster::UpdateResetCount = nullptr;
  GameMaster::LeveFinish = nullptr;
  DialogMessage::OpenDialog = nullptr;
  DialogMessage::OpenDialog2 = nullptr;
  AdsManager::ShowAdsReward = nullptr;
  UIManager::ShowPage = nullptr;
}

}  // namespace board::seams
