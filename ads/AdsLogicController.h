// The interstitial policy: a switch per placement and a quiet time after each allowed
// placement (60 s by default) and after each rewarded video watched to the reward (30 s). The
// times are on the game clock (scaled time since start), so a page that slows or stops the
// clock stretches them. The state lives for the running game only; nothing is stored.
#pragma once

#include <cstdint>
#include <optional>

#include "ads/AdsTypes.h"
#include "core/SingletonComponent.h"

// Designer values of the policy; the defaults are the game's constants.
struct AdsLogicData {
  bool EnableInterstitialHome = true;
  bool EnableInterstitialGame = true;
  bool EnableInterstitialCompleteGame = true;
  bool EnableInterstitialSetting = true;
  bool EnableInterstitialLanguage = true;
  bool EnableInterstitialTutorial = true;
  bool EnableInterstitialPauseGame = true;
  int32_t MinDurationInterstitialAndReward;  // seconds of quiet after a watched reward (30)
  int32_t MinDurationInterstitial;           // seconds of quiet after an allowed placement (60)
  int32_t MaxBoosterPerDay;                  // 5; kept for the designers, nothing reads it
  int32_t MaxRevive;                         // 5; kept for the designers, nothing reads it
  int32_t ReviveBonus;                       // 100; kept for the designers, nothing reads it
  int32_t NextLevelBonus;                    // 30; kept for the designers, nothing reads it

  AdsLogicData();
};

class AdsLogicController : public SingletonComponent<AdsLogicController> {
 public:
  // The values in force; a scene may set them before Initialize. Empty: defaults.
  std::optional<AdsLogicData> Data;
  // Earliest game-clock time (seconds) at which a placement may be allowed; 0 after Initialize.
  float _nextTimeShowInterstitial = 0;

  // Start-up, right after AdsManager.Initialize.
  void Initialize() override;
  // Whether the placement may show an interstitial now; when it may, the quiet time starts
  // (before anything is shown, so it runs even if nothing is loaded or ads are removed).
  bool CheckShowInterstitial(FLOW_ADS from);
  // After every rewarded video: a watched one moves the quiet time to now + 30 s, even when
  // that brings it closer.
  void ResetAfterWatchedReward(bool watchedSuccess);

  static double GameClock();

 private:
  const AdsLogicData& Values();
};
