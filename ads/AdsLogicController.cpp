/*
 * Decides whether an interstitial may appear, from a switch per placement and one quiet time
 * shared by all placements. CheckShowInterstitial tests the switch, then the clock, and starts a
 * new quiet time when it says yes. ResetAfterWatchedReward overwrites the same deadline.
 */
#include "ads/AdsLogicController.h"

#include "engine/core/Time.h"
#include "levels/GameConst.h"

AdsLogicData::AdsLogicData()
    : MinDurationInterstitialAndReward(GameConfig::MIN_DURATION_INTERSTITIAL_VS_REWARD),
      MinDurationInterstitial(GameConfig::MIN_DURATION_INTERSTITIAL),
      MaxBoosterPerDay(GameConfig::MAX_BOOSTER_ADS_PER_DAY),
      MaxRevive(GameConfig::MAX_REVIVE_ADS),
      ReviveBonus(GameConfig::REVIVE_ADS_BONUS_TIME),
      NextLevelBonus(GameConfig::NEXT_LEVEL_ADS_BONUS) {}

double AdsLogicController::GameClock() {
  return engine::Time::TimeSinceStart();
}

void AdsLogicController::Initialize() {
  // Values already set are kept; only the deadline is reset.
  if (!Data) Data = AdsLogicData();
  _nextTimeShowInterstitial = 0;
}

const AdsLogicData& AdsLogicController::Values() {
  // Fills in the defaults on first use, so a check made before Initialize also works.
  if (!Data) Data = AdsLogicData();
  return *Data;
}

bool AdsLogicController::CheckShowInterstitial(FLOW_ADS from) {
  const AdsLogicData& d = Values();
  bool enabled = false;
  switch (from) {
    case FLOW_ADS::INTER_HOME:
      enabled = d.EnableInterstitialHome;
      break;
    case FLOW_ADS::INTER_GAME:
      enabled = d.EnableInterstitialGame;
      break;
    case FLOW_ADS::INTER_COMPLETE_GAME:
      enabled = d.EnableInterstitialCompleteGame;
      break;
    case FLOW_ADS::INTER_SETTING:
      enabled = d.EnableInterstitialSetting;
      break;
    case FLOW_ADS::INTER_LANGUAGE:
      enabled = d.EnableInterstitialLanguage;
      break;
    case FLOW_ADS::INTER_TUTORIAL:
      enabled = d.EnableInterstitialTutorial;
      break;
    case FLOW_ADS::INTER_PAUSE_GAME:
      enabled = d.EnableInterstitialPauseGame;
      break;
    case FLOW_ADS::NONE:
    default:
      return false;
  }
  if (!enabled) return false;
  const double now = GameClock();
  // A refusal leaves the deadline alone, so repeated asking does not prolong the quiet time. With
  // 60 s, a yes at 100 sets 160: 159 is refused, 160 allowed.
  if (now < _nextTimeShowInterstitial) return false;
  _nextTimeShowInterstitial = static_cast<float>(now + d.MinDurationInterstitial);
  return true;
}

void AdsLogicController::ResetAfterWatchedReward(bool watchedSuccess) {
  if (!watchedSuccess) return;
  // Replaces the deadline rather than taking the later one: a deadline of 160 becomes 140 after a
  // reward at 110.
  _nextTimeShowInterstitial =
      static_cast<float>(GameClock() + Values().MinDurationInterstitialAndReward);
}
