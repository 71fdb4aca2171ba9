#include "session/SessionPorts.h"

#include "ads/AdsLogicController.h"
#include "ads/AdsManager.h"
#include "analytics/AnalyticService.h"
#include "rewards/BackgroundConfig.h"
#include "rewards/ChapterRewardConfig.h"
#include "rewards/LevelUpRewardConfig.h"
#include "rewards/PetRewardConfig.h"
#include "rewards/StickerRewardConfig.h"

namespace session::ports {

void InstallTableReaders() {
  Tables::GetBackgroundConfig = [](const std::string& local, const std::string& online,
                                   std::function<void(std::vector<BackgroundData>)> done) {
    BackgroundConfig::GetBackgroundConfig(local, online, std::move(done));
  };
  Tables::GetStickerRewardConfig =
      [](const std::string& local, const std::string& online,
         std::function<void(std::vector<StickerCollectionData>)> done) {
        StickerRewardConfig::GetStickerRewardConfig(local, online, std::move(done));
      };
  // The two line tables report none for an unreadable file: the list is empty then.
  Tables::GetLevelUpRewardConfig = [](const std::string& local, const std::string& online,
                                      std::function<void(std::vector<LevelUpData>)> done) {
    LevelUpRewardConfig::GetLevelUpRewardConfig(
        local, online, [done = std::move(done)](LevelUpRewardConfig::List list) {
          if (done) done(list ? std::move(*list) : std::vector<LevelUpData>{});
        });
  };
  Tables::GetChapterRewardConfig = [](const std::string& local, const std::string& online,
                                      std::function<void(std::vector<ChapterRewardData>)> done) {
    ChapterRewardConfig::GetChapterRewardConfig(
        local, online, [done = std::move(done)](ChapterRewardConfig::List list) {
          if (done) done(list ? std::move(*list) : std::vector<ChapterRewardData>{});
        });
  };
  Tables::GetPetRewardConfig = [](const std::string& local, const std::string& online,
                                  std::function<void(std::vector<PetData>)> done) {
    PetRewardConfig::GetPetRewardConfig(local, online, std::move(done));
  };
}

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
