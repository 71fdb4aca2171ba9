/*
 * Sends the session's calls for ads, analytics and reward tables either to a replaceable function
 * or to the real manager or reader. Each function tests its slot when it is called, so setting or
 * clearing a slot takes effect from the next call. With neither a slot nor an ads manager, an ad
 * request does nothing or reports failure through its callback. Tables arrive through a callback
 * as an optional list, which lets a missing table be told from one without rows.
 */
#include "session/SessionPorts.h"

#include <filesystem>
#include <fstream>

#include "ads/AdsLogicController.h"
#include "ads/AdsManager.h"
#include "analytics/AnalyticService.h"
#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "rewards/BackgroundConfig.h"
#include "rewards/ChapterRewardConfig.h"
#include "rewards/LevelUpRewardConfig.h"
#include "rewards/PetRewardConfig.h"
#include "rewards/StickerRewardConfig.h"

namespace session::ports {

// Empties the slots so that calls reach the game's own managers and readers again. A newly added
// slot needs a line here too, or its replacement would outlive the reset.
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
    // A replacement takes over the whole call; the manager is not reached as well. With neither
    // present, nothing happens.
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

// Only one branch takes showComplete, so whoever receives it is responsible for answering it. An
// empty callback is tested for only in the last branch; the other two hand it on as it is.
void ShowAdsReward(std::function<void(bool, float)> showComplete) {
  if (Ads::ShowAdsReward) {
    Ads::ShowAdsReward(std::move(showComplete));
  } else if (AdsManager* ads = AdsManager::instance.Get()) {
    ads->ShowAdsReward(std::move(showComplete));
  } else if (showComplete) {
    showComplete(false, 0);  // no ads manager, no video: nothing is granted for free
  }
}

void ShowAdsBanner() {
  if (Ads::ShowAdsBanner) {
    // No callback is passed, so the caller does not learn whether a banner appeared.
    Ads::ShowAdsBanner(nullptr);
  } else if (AdsManager* ads = AdsManager::instance.Get()) {
    ads->ShowAdsBanner(nullptr);
  }
}

// Only asks whether an interstitial may be shown at this placement. ShowAdsInterstitial does not
// ask again, so a caller that wants the policy kept must check here first.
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
    // Reports at once that nothing was shown, so a flow that continues from the callback still
    // goes on.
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

namespace {

// Whether the packaged table is a file that opens for reading.
bool PackagedTableReadable(const std::string& name) {
  const std::filesystem::path path = engine::Paths::StreamingAssetsDir() / name;
  // With an error code the file test returns false on a file system error instead of throwing.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  // A regular file can still refuse to open, so opening is tried as well. Nothing is read: a file
  // of zero bytes counts as readable.
  std::ifstream in(path, std::ios::binary);
  return in.good();
}

// A grid table's reader always answers; an empty list from a packaged file that is not there,
// or is there but cannot be read, is the table missing, not an empty table.
template <typename R>
std::function<void(std::vector<R>)> MissingIsNone(
    const std::string& name, std::function<void(std::optional<std::vector<R>>)> callback) {
  // The name and the callback are held by value, because the reader may answer after this function
  // and its caller have returned.
  return [name, callback = std::move(callback)](std::vector<R> list) {
    // The file is looked at only when the list is empty. Three rows pass straight through; no rows
    // with a readable file give an empty list; no rows without one give nullopt.
    if (list.empty() && !PackagedTableReadable(name)) {
      callback(std::nullopt);
    } else {
      callback(std::move(list));
    }
  };
}

}  // namespace

template <>
void GetTable<BackgroundData>(const std::string& name,
                              std::function<void(std::optional<std::vector<BackgroundData>>)> cb) {
  // The name is passed twice, as the local and as the online address. A replacement answers cb
  // itself, so its result skips the missing-file check below.
  if (Tables::GetBackgroundConfig) return Tables::GetBackgroundConfig(name, name, std::move(cb));
  BackgroundConfig::GetBackgroundConfig(name, name, MissingIsNone<BackgroundData>(name, cb));
}

template <>
void GetTable<StickerCollectionData>(
    const std::string& name,
    std::function<void(std::optional<std::vector<StickerCollectionData>>)> cb) {
  if (Tables::GetStickerRewardConfig)
    return Tables::GetStickerRewardConfig(name, name, std::move(cb));
  StickerRewardConfig::GetStickerRewardConfig(name, name,
                                              MissingIsNone<StickerCollectionData>(name, cb));
}

template <>
void GetTable<LevelUpData>(const std::string& name,
                           std::function<void(std::optional<std::vector<LevelUpData>>)> cb) {
  if (Tables::GetLevelUpRewardConfig)
    return Tables::GetLevelUpRewardConfig(name, name, std::move(cb));
  // The list is handed on as an optional just as the reader gave it, without looking at the
  // packaged file.
  LevelUpRewardConfig::GetLevelUpRewardConfig(
      name, name, [cb](std::optional<std::vector<LevelUpData>> list) { cb(std::move(list)); });
}

template <>
void GetTable<ChapterRewardData>(
    const std::string& name,
    std::function<void(std::optional<std::vector<ChapterRewardData>>)> cb) {
  if (Tables::GetChapterRewardConfig)
    return Tables::GetChapterRewardConfig(name, name, std::move(cb));
  // As with the level-up table, a nullopt here comes from the reader itself and not from
  // MissingIsNone.
  ChapterRewardConfig::GetChapterRewardConfig(
      name, name,
      [cb](std::optional<std::vector<ChapterRewardData>> list) { cb(std::move(list)); });
}

template <>
void GetTable<PetData>(const std::string& name,
                       std::function<void(std::optional<std::vector<PetData>>)> cb) {
  if (Tables::GetPetRewardConfig) return Tables::GetPetRewardConfig(name, name, std::move(cb));
  // Wrapped like the background and sticker tables, so an empty list from an unreadable packaged
  // file reaches cb as nullopt.
  PetRewardConfig::GetPetRewardConfig(name, name, MissingIsNone<PetData>(name, cb));
}

}  // namespace session::ports
