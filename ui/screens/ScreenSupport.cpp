// What the screens share (see ScreenSupport.h).
#include "ui/screens/ScreenSupport.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "profile/SaveManager.h"
#include "ui/UIManager.h"

namespace screens {

namespace ports = session::ports;

// Hands out the SaveManager's own data, not a copy: changes through it hold at once in memory and
// reach storage with SaveProfile. The SaveManager must exist by then.
UserData& Profile() {
  return SaveManager::Instance()->Data;
}

MetaData& Meta() {
  return Profile().MetaData;
}

void SaveProfile() {
  SaveManager::Instance()->SaveData();
}

void ShowPage(const std::string& page) {
  UIManager::Instance()->ShowPage(page);
}

void SpendLife() {
  MetaData& meta = Meta();
  if (meta.IsInfinityLife) return;
  meta.life(meta.life() - 1);
  SaveProfile();
}

// With no ad port set, done is called before this returns and reports success, so the reward is
// still granted.
void ShowAdsReward(std::function<void(bool, float)> done) {
  if (ports::Ads::ShowAdsReward) {
    ports::Ads::ShowAdsReward(std::move(done));
  } else if (done) {
    done(true, 100);
  }
}

// An unset check counts as no ad due.
void MaybeInterstitial(FLOW_ADS placement, const std::string& logFormat) {
  if (!ports::Ads::CheckShowInterstitial || !ports::Ads::CheckShowInterstitial(placement)) return;
  // The format is captured by value because the callback may run after this call has returned. A
  // format ending in "interstitial: {0}" logs "interstitial: True" when the ad was shown.
  auto log = [logFormat](bool shown) {
    engine::Log::Info(engine::Format(logFormat, shown ? "True" : "False"));
  };
  if (ports::Ads::ShowAdsInterstitial) {
    ports::Ads::ShowAdsInterstitial(log);
  } else {
    log(false);
  }
}

void OpenAddress(const std::string& url) {
  if (url.empty()) {
    engine::Log::Warning("Unable to open URL, invalid OS");
    return;
  }
  engine::Application::OpenURL(url);
}

}  // namespace screens
