// The ad network's application id and the three ad-unit ids: settings of the build (CMake
// cache variables TWINPATH_ADS_APP_ID, TWINPATH_ADS_INTERSTITIAL_UNIT, TWINPATH_ADS_REWARDED_UNIT,
// TWINPATH_ADS_BANNER_UNIT), compiled into AdsBuildSettings.cpp only.
#pragma once

#include <string>

namespace AdsBuildSettings {
std::string ApplicationId();
std::string InterstitialUnitId();
std::string RewardedUnitId();
std::string BannerUnitId();
}  // namespace AdsBuildSettings
