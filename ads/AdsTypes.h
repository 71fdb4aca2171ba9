// The interstitial placements and the advertisement kinds shared by the ads manager, its
// providers and the screens that ask for advertisements.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Where an interstitial would appear; the policy answers per placement.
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

enum class ADSTYPE : int32_t {
  ADS_INTERSTITIAL = 0,
  ADS_REWARD = 1,
  ADS_BANNER = 2,
};

// "ADS_INTERSTITIAL", "ADS_REWARD", "ADS_BANNER"; the number for any other value.
std::string ToString(ADSTYPE type);
// "INTER_HOME" and so on; the number for any other value.
std::string ToString(FLOW_ADS from);

// Completions of the advertising calls.
using AdsBoolCallback = std::function<void(bool success)>;
using AdsRewardCallback = std::function<void(bool success, float amount)>;

// Log text of a success flag ("true" / "false").
inline const char* AdsFlag(bool value) {
  return value ? "true" : "false";
}
