#include "session/SessionPorts.h"

#include "ads/AdsLogicController.h"
#include "ads/AdsManager.h"
#include "analytics/AnalyticService.h"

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

void AdsInitialize() {
  if (Ads::Initialize) {
    Ads::Initialize();
  } else if (AdsManager* ads = AdsManager::instance.Get()) {
    ads->Initialize();
  }
}

void AdsLogicInitialize() {
  if (Ads::LogicInitialize) {
    Ads::LogicInitialize();
  } else {
    AdsLogicController::Instance()->Initialize();
  }
}

void ShowAdsReward(std::function<void(bool, float)> showComplete) {
  if (Ads::ShowAdsReward) {
    Ads::ShowAdsReward(std::move(showComplete));
  } else if (AdsManager* ads = AdsManager::instance.Get()) {
    ads->ShowAdsReward(std::move(showComplete));
  } else if (showComplete) {
    showComplete(true, 100);
  }
}

void ShowAdsBanner() {
  if (Ads::ShowAdsBanner) {
    Ads::ShowAdsBanner(nullptr);
  } else if (AdsManager* ads = AdsManager::instance.Get()) {
    ads->ShowAdsBanner(nullptr);
  }
}

bool CheckShowInterstitial(FLOW_ADS from) {
  if (Ads::CheckShowInterstitial) return Ads::CheckShowInterstitial(from);
  return AdsLogicController::Instance()->CheckShowInterstitial(from);
}

void ShowAdsInterstitial(std::function<void(bool)> showComplete) {
  if (Ads::ShowAdsInterstitial) {
    Ads::ShowAdsInterstitial(std::move(showComplete));
  } else if (AdsManager* ads = AdsManager::instance.Get()) {
    ads->ShowAdsInterstitial(std::move(showComplete));
  } else if (showComplete) {
    showComplete(false);
  }
}

void LogEvent(const std::string& name, const Analytics::EventData& data, ANALYTIC_MODULE module) {
  if (Analytics::LogEvent) {
    Analytics::LogEvent(name, data, module);
  } else {
    Vantor::AnalyticService::LogEvent(name, data, module);
  }
}

}  // namespace session::ports
