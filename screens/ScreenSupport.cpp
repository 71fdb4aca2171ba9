// What the screens share (see ScreenSupport.h).
#include "screens/ScreenSupport.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "profile/SaveManager.h"
#include "session/GameMaster.h"
#include "ui/UIManager.h"

namespace screens {

// Returns a reference to the manager's own data, so changes made through it are what SaveProfile
// stores.
UserData& Profile() {
  return SaveManager::Instance()->Data;
}

MetaData& Meta() {
  return Profile().MetaData;
}

void SaveProfile() {
  SaveManager::Instance()->SaveData();
}

void SpendLife() {
  MetaData& meta = Meta();
  // Leaves before the save as well, since nothing has changed.
  if (meta.IsInfinityLife) return;
  meta.life(meta.life() - 1);
  SaveProfile();
}

void ShowAdsReward(std::function<void(bool, float)> done) {
  GameMaster::Instance()->Ads().ShowAdsReward(std::move(done));
}

void MaybeInterstitial(FLOW_ADS placement, const std::string& logFormat) {
  // logFormat is captured by copy, so the callback does not depend on the caller's string still
  // existing. A placement that was not allowed logs nothing.
  GameMaster::Instance()->MaybeInterstitial(placement, [logFormat](bool allowed, bool shown) {
    if (allowed) engine::Log::Info(engine::Format(logFormat, shown ? "True" : "False"));
  });
}

void OpenAddress(const std::string& url) {
  if (url.empty()) {
    engine::Log::Warning("Unable to open URL, invalid OS");
    return;
  }
  engine::Application::OpenURL(url);
}

}  // namespace screens
