// What the screens share: the profile, a life spent on leaving a level, the
// advertising calls through the session's advertising (GameMaster::Ads), and the store and privacy
// addresses.
#pragma once

#include <functional>
#include <string>

#include "ads/AdsTypes.h"

struct UserData;
struct MetaData;

namespace screens {

UserData& Profile();
MetaData& Meta();
void SaveProfile();

// Leaving a level: one life, unless an infinite-lives period runs; the profile is saved.
void SpendLife();

// A rewarded video; done(success, amount).
void ShowAdsReward(std::function<void(bool success, float amount)> done);
// An interstitial when the policy allows the placement; the result is only logged, with
// logFormat ("... {0}") given "True" or "False".
void MaybeInterstitial(FLOW_ADS placement, const std::string& logFormat);

// Opens an address in the browser or store; an empty one logs "Unable to open URL, invalid OS".
void OpenAddress(const std::string& url);

}  // namespace screens
