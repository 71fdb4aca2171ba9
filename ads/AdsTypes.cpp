/*
 * Turns the advertising enums into their enumerator names, for display and logs. SimulateAdsPanel
 * shows the ADSTYPE text on its overlay.
 */
#include "ads/AdsTypes.h"

std::string ToString(ADSTYPE type) {
  switch (type) {
    case ADSTYPE::ADS_INTERSTITIAL:
      return "ADS_INTERSTITIAL";
    case ADSTYPE::ADS_REWARD:
      return "ADS_REWARD";
    case ADSTYPE::ADS_BANNER:
      return "ADS_BANNER";
  }
  // Reached only by a number outside the enum, such as one made by a cast: 9 gives "9". A new
  // enumerator needs its own case, or it too appears as a number.
  return std::to_string(static_cast<int32_t>(type));
}

std::string ToString(FLOW_ADS from) {
  switch (from) {
    case FLOW_ADS::NONE:
      return "NONE";
    case FLOW_ADS::INTER_HOME:
      return "INTER_HOME";
    case FLOW_ADS::INTER_GAME:
      return "INTER_GAME";
    case FLOW_ADS::INTER_COMPLETE_GAME:
      return "INTER_COMPLETE_GAME";
    case FLOW_ADS::INTER_SETTING:
      return "INTER_SETTING";
    case FLOW_ADS::INTER_LANGUAGE:
      return "INTER_LANGUAGE";
    case FLOW_ADS::INTER_TUTORIAL:
      return "INTER_TUTORIAL";
    case FLOW_ADS::INTER_PAUSE_GAME:
      return "INTER_PAUSE_GAME";
  }
  return std::to_string(static_cast<int32_t>(from));
}
