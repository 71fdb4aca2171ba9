#include "board/BoosterSeams.h"

namespace board::seams {

void ResetAllSeams() {
  GameMaster::isPlay = true;
  GameMaster::UpdateResetCount = nullptr;
  GameMaster::PlayStarExplode = nullptr;
  GameMaster::LeveFinish = nullptr;
  AudioManager::Shot = nullptr;
  DialogMessage::OpenDialog = nullptr;
  DialogMessage::OpenDialog2 = nullptr;
  AdsManager::ShowAdsReward = nullptr;
  UIManager::ShowPage = nullptr;
}

}  // namespace board::seams
