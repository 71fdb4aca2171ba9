#include "session/SessionPorts.h"

namespace session::ports {

void ResetAll() {
  Ads::Initialize = nullptr;
  Ads::LogicInitialize = nullptr;
  Ads::ShowAdsReward = nullptr;
  Ads::ShowAdsBanner = nullptr;
  Ads::CheckShowInterstitial = nullptr;
  Ads::ShowAdsInterstitial = nullptr;
  Analytics::LogEvent = nullptr;
  Tables::GetBackgroundConfig = nullptr;
  Tables::GetStickerRewardConfig = nullptr;
  Tables::GetLevelUpRewardConfig = nullptr;
  Tables::GetChapterRewardConfig = nullptr;
  Tables::GetPetRewardConfig = nullptr;
  Screens::LevelCompleteSetData = nullptr;
  Screens::LevelFailedSetData = nullptr;
  Screens::InitBackgrounds = nullptr;
}

}  // namespace session::ports
