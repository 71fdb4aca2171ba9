/*
 * Keeps local copies of remote-settings values, so the properties can be read without asking the
 * service. Start subscribes, each update runs HandleRemoteUpdate, which writes the values into
 * engine::Settings, and OnDestroy unsubscribes. The properties are static and share only the
 * settings store, so they need no live component.
 */
#include "remote/GameRemoteSettings.h"

#include <map>

#include "engine/io/Settings.h"
#include "engine/platform/Application.h"
#include "remote/RemoteSettingsService.h"

namespace {

// A function-local static is built on first use, so the table is ready whenever a static property
// asks for it.
const std::map<std::string, std::string>& Defaults() {
  static const std::map<std::string, std::string> defaults = {
      {"BannerIOSID", TWINPATH_DEFAULT_BannerIOSID},
      {"FullScreenIOSID", TWINPATH_DEFAULT_FullScreenIOSID},
      {"BannerAndroidID", TWINPATH_DEFAULT_BannerAndroidID},
      {"FullScreenAndroidID", TWINPATH_DEFAULT_FullScreenAndroidID},
      {"AdMobAndroidAppID", TWINPATH_DEFAULT_AdMobAndroidAppID},
      {"AdMobIOSAppID", TWINPATH_DEFAULT_AdMobIOSAppID},
      {"IOSLinkAds", TWINPATH_DEFAULT_IOSLinkAds},
      {"IOSLinkShare", TWINPATH_DEFAULT_IOSLinkShare},
      {"AndroidLinkShare", TWINPATH_DEFAULT_AndroidLinkShare},
      {"AndroidLinkAds", TWINPATH_DEFAULT_AndroidLinkAds},
  };
  return defaults;
}

std::string Read(const std::string& key) {
  return engine::Settings::GetString(key, GameRemoteSettings::BuiltInDefault(key));
}

void Write(const std::string& key, const std::string& value) {
  engine::Settings::SetString(key, value);
}

}  // namespace

std::string GameRemoteSettings::BuiltInDefault(const std::string& key) {
  auto it = Defaults().find(key);
  return it == Defaults().end() ? std::string() : it->second;
}

// Name and Key are separate because IOSAppID is stored under "AppID"; for the other properties
// they are the same text. Changing a Key would leave a value already stored under the old one
// unread.
#define TWINPATH_REMOTE_PROPERTY(Name, Key)                      \
  std::string GameRemoteSettings::Name() {                       \
    return Read(Key);                                            \
  }                                                              \
  void GameRemoteSettings::Set##Name(const std::string& value) { \
    Write(Key, value);                                           \
  }

TWINPATH_REMOTE_PROPERTY(BannerIOSID, "BannerIOSID")
TWINPATH_REMOTE_PROPERTY(FullScreenIOSID, "FullScreenIOSID")
TWINPATH_REMOTE_PROPERTY(BannerAndroidID, "BannerAndroidID")
TWINPATH_REMOTE_PROPERTY(FullScreenAndroidID, "FullScreenAndroidID")
TWINPATH_REMOTE_PROPERTY(AdMobAndroidAppID, "AdMobAndroidAppID")
TWINPATH_REMOTE_PROPERTY(AdMobIOSAppID, "AdMobIOSAppID")
TWINPATH_REMOTE_PROPERTY(IOSLinkAds, "IOSLinkAds")
TWINPATH_REMOTE_PROPERTY(IOSLinkShare, "IOSLinkShare")
TWINPATH_REMOTE_PROPERTY(AndroidLinkShare, "AndroidLinkShare")
TWINPATH_REMOTE_PROPERTY(IOSAppID, "AppID")
TWINPATH_REMOTE_PROPERTY(AndroidLinkAds, "AndroidLinkAds")
#undef TWINPATH_REMOTE_PROPERTY

void GameRemoteSettings::Start() {
  // The subscription holds a Ref instead of a plain this, so an update that finds Get() null is
  // ignored.
  engine::Ref<GameRemoteSettings> self(this);
  _subscription = RemoteSettingsService::Subscribe([self] {
    if (GameRemoteSettings* settings = self.Get()) settings->HandleRemoteUpdate();
  });
  // The service, made beside this at start-up, fetches when it starts.
}

void GameRemoteSettings::OnDestroy() {
  // Zero stands for no subscription, so a second call, or one before Start, does nothing.
  if (_subscription) RemoteSettingsService::Unsubscribe(_subscription);
  _subscription = 0;
}

void GameRemoteSettings::HandleRemoteUpdate() {
  RemoteSettingsService& service = *RemoteSettingsService::Instance();
  // A missing key: the ad ids and links fall back to the build's default, the two app ids to
  // what is stored so far (else the default).
  for (const char* key :
       {"BannerIOSID", "FullScreenIOSID", "BannerAndroidID", "FullScreenAndroidID", "IOSLinkAds",
        "IOSLinkShare", "AndroidLinkShare"}) {
    Write(key, service.GetString(key, BuiltInDefault(key)));
  }
  for (const char* key : {"AdMobAndroidAppID", "AdMobIOSAppID"}) {
    Write(key, service.GetString(key, Read(key)));
  }
  // Stored unchanged; a missing key reads as empty text.
  SetIOSAppID(service.GetString("AppID"));

  bool enableUpdate = service.GetBool("EnableUpdate", false);
  std::string versionAndroid = service.GetString("VersionAndroid");
  // The version texts are compared for inequality only, with no notion of order, and EnableUpdate,
  // false when missing, must be on.
  if (enableUpdate && versionAndroid != engine::Application::Version()) {
    UpdateVersionCallBack::Raise(versionAndroid, "");
  }

  // AndroidLinkAds is left out of the loop above because the stored link must be read before the
  // new one replaces it; after the write a changed link would look unchanged. Listeners get the
  // old link.
  std::string storedLink = AndroidLinkAds();
  if (storedLink != service.GetString("AndroidLinkAds")) {
    UpdateLinkAdsCallBack::Raise(storedLink);
  }
  SetAndroidLinkAds(service.GetString("AndroidLinkAds", BuiltInDefault("AndroidLinkAds")));
  engine::Settings::Save();
}
