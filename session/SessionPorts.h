// What the session controller calls in subsystems that are built on their own: advertising
// (AdsManager, AdsLogicController), analytics (AnalyticService), the configuration table
// readers, and the end-of-level screens. Each is a hook named after the call it stands for; the
// owning subsystem (or the scene that builds it) fills it. A hook left empty does what is
// written beside it, so start-up and the level flow run end to end without the subsystem.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "session/ConfigRecords.h"

// Interstitial placements.
enum class FLOW_ADS : int32_t {
  NONE = 0,
  INTER_HOME = 1,
  INTER_GAME = 2,
  INTER_COMPLETE_GAME = 3,
  INTER_SETTING = 4,
  INTER_LANGUAGE = 5,
  INTER_TUTORIAL = 6,
  INTER_PAUSE_GAME = 7,
};

// Analytics destinations (only the one the session uses is named).
enum class ANALYTIC_MODULE : int32_t { APPSFLYER = 3 };

namespace session::ports {

struct Ads {
  // AdsManager.Initialize. Empty: nothing.
  static inline std::function<void()> Initialize;
  // AdsLogicController.Initialize. Empty: nothing.
  static inline std::function<void()> LogicInitialize;
  // AdsManager.ShowAdsReward(showComplete(success, amount)). Empty: there is no ad network, so
  // the reward is granted at once (success, 100), as the simulated provider does.
  static inline std::function<void(std::function<void(bool success, float amount)>)> ShowAdsReward;
  // AdsManager.ShowAdsBanner(showComplete), showComplete may be empty. Empty: nothing.
  static inline std::function<void(std::function<void(bool)>)> ShowAdsBanner;
  // AdsLogicController.CheckShowInterstitial(from). Empty: refused.
  static inline std::function<bool(FLOW_ADS)> CheckShowInterstitial;
  // AdsManager.ShowAdsInterstitial(showComplete). Empty: reported at once as not shown.
  static inline std::function<void(std::function<void(bool)>)> ShowAdsInterstitial;
};

struct Analytics {
  using EventData = std::map<std::string, std::string>;
  // AnalyticService.LogEvent(name, data, module). Empty: the event is logged as an info line.
  static inline std::function<void(const std::string&, const EventData&, ANALYTIC_MODULE)> LogEvent;
};

// The configuration table readers: (local name, online name, callback with the parsed list).
// Empty: the reader is absent and reports an empty list at once.
struct Tables {
  template <typename R>
  using Getter = std::function<void(const std::string& localUrl, const std::string& onlineUrl,
                                    std::function<void(std::vector<R>)> callback)>;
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

}  // namespace session::ports
