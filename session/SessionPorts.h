// What the session controller calls in subsystems built on their own: advertising
// (AdsManager, AdsLogicController), analytics (AnalyticService), the configuration table
// readers, and the end-of-level screens. The calls go through the functions at the end of this
// file. Each hook, when set, stands in for the call it is named after (tests watch or steer the
// flow with them); left empty, the real subsystem answers, or, where it is absent, what is
// written beside the hook, so start-up and the level flow always run end to end.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdsTypes.h"
#include "analytics/AnalyticModule.h"
#include "rewards/ConfigRecords.h"

namespace session::ports {

struct Ads {
  // AdsManager.Initialize. Empty: the scene's AdsManager, if any.
  static inline std::function<void()> Initialize;
  // AdsLogicController.Initialize. Empty: the policy's own.
  static inline std::function<void()> LogicInitialize;
  // AdsManager.ShowAdsReward(showComplete(success, amount)). Empty: the scene's AdsManager;
  // without one there is no ad network, so the reward is granted at once (success, 100).
  static inline std::function<void(std::function<void(bool success, float amount)>)> ShowAdsReward;
  // AdsManager.ShowAdsBanner(showComplete), showComplete may be empty. Empty: the scene's
  // AdsManager, if any.
  static inline std::function<void(std::function<void(bool)>)> ShowAdsBanner;
  // AdsLogicController.CheckShowInterstitial(from). Empty: the policy's answer.
  static inline std::function<bool(FLOW_ADS)> CheckShowInterstitial;
  // AdsManager.ShowAdsInterstitial(showComplete). Empty: the scene's AdsManager; without one,
  // reported at once as not shown.
  static inline std::function<void(std::function<void(bool)>)> ShowAdsInterstitial;
};

struct Analytics {
  using EventData = AnalyticParams;
  // AnalyticService.LogEvent(name, data, module). Empty: AnalyticService.
  static inline std::function<void(const std::string&, const EventData&, ANALYTIC_MODULE)> LogEvent;
};

// The configuration table readers: (local name, online name, callback). The callback gets the
// parsed list, or none when the table could not be read at all (a damaged line table, a
// packaged file that is missing). Empty: the table's reader (BackgroundConfig and the others).
struct Tables {
  template <typename R>
  using Getter = std::function<void(const std::string& localUrl, const std::string& onlineUrl,
                                    std::function<void(std::optional<std::vector<R>>)> callback)>;
  static inline Getter<BackgroundData> GetBackgroundConfig;
  static inline Getter<StickerCollectionData> GetStickerRewardConfig;
  static inline Getter<LevelUpData> GetLevelUpRewardConfig;
  static inline Getter<ChapterRewardData> GetChapterRewardConfig;
  static inline Getter<PetData> GetPetRewardConfig;
};

struct Screens {
  // LevelCompletePanel.SetData(levelID). Empty: nothing.
  static inline std::function<void(int levelID)> LevelCompleteSetData;
  // LevelFailedPanel.SetData(level text, score, best score, isTimesup). Empty: nothing.
  static inline std::function<void(const std::string& level, int64_t score, int64_t bestScore,
                                   bool isTimesup)>
      LevelFailedSetData;
  // UIManager.GetUICollection()->InitBackgrounds(), when there is a collection screen. Empty:
  // nothing.
  static inline std::function<void()> InitBackgrounds;
};

// Every hook back to empty (tests start from here).
void ResetAll();

// The calls themselves: the hook when set, else the subsystem.
void AdsInitialize();
void AdsLogicInitialize();
void ShowAdsReward(std::function<void(bool success, float amount)> showComplete);
void ShowAdsBanner();
bool CheckShowInterstitial(FLOW_ADS from);
void ShowAdsInterstitial(std::function<void(bool)> showComplete);
void LogEvent(const std::string& name, const Analytics::EventData& data, ANALYTIC_MODULE module);
// Reads one table (the hook when set, else its reader); the callback comes now or on a later
// frame, or never when the reader cannot answer.
template <typename R>
void GetTable(const std::string& name, std::function<void(std::optional<std::vector<R>>)> callback);
template <>
void GetTable<BackgroundData>(const std::string&,
                              std::function<void(std::optional<std::vector<BackgroundData>>)>);
template <>
void GetTable<StickerCollectionData>(
    const std::string&, std::function<void(std::optional<std::vector<StickerCollectionData>>)>);
template <>
void GetTable<LevelUpData>(const std::string&,
                           std::function<void(std::optional<std::vector<LevelUpData>>)>);
template <>
void GetTable<ChapterRewardData>(
    const std::string&, std::function<void(std::optional<std::vector<ChapterRewardData>>)>);
template <>
void GetTable<PetData>(const std::string&,
                       std::function<void(std::optional<std::vector<PetData>>)>);

}  // namespace session::ports
