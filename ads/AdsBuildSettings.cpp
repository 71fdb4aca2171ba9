/*
 * Supplies the advertising ids as strings fixed at compile time. Each macro the build defines
 * wins; the ifndef blocks fill in only those left undefined. A build's definition must expand to
 * something std::string can be made from, such as a quoted literal.
 */
#include "ads/AdsBuildSettings.h"

#ifndef TWINPATH_ADS_APP_ID
#define TWINPATH_ADS_APP_ID "twinpath-house~app"
#endif
#ifndef TWINPATH_ADS_INTERSTITIAL_UNIT
#define TWINPATH_ADS_INTERSTITIAL_UNIT "twinpath-house/interstitial"
#endif
#ifndef TWINPATH_ADS_REWARDED_UNIT
#define TWINPATH_ADS_REWARDED_UNIT "twinpath-house/rewarded"
#endif
#ifndef TWINPATH_ADS_BANNER_UNIT
#define TWINPATH_ADS_BANNER_UNIT "twinpath-house/banner"
#endif

namespace AdsBuildSettings {
std::string ApplicationId() {
  return TWINPATH_ADS_APP_ID;
}
std::string InterstitialUnitId() {
  return TWINPATH_ADS_INTERSTITIAL_UNIT;
}
std::string RewardedUnitId() {
  return TWINPATH_ADS_REWARDED_UNIT;
}
std::string BannerUnitId() {
  return TWINPATH_ADS_BANNER_UNIT;
}
}  // namespace AdsBuildSettings
