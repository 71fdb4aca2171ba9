// Copies a fixed set of remote-settings keys (advertising ids, store and share links, the store
// app id) into the stored settings whenever the remote-settings service delivers values, and
// announces a newer application version and a changed more-games link. Every stored key is the
// remote key; each property reads its stored text, falling back to the build's default.
#pragma once

#include <string>

#include "core/SingletonComponent.h"
#include "remote/Notification.h"

class GameRemoteSettings : public SingletonComponent<GameRemoteSettings> {
 public:
  // (version text, description text): the page manager offers the version-update dialog.
  struct VersionTag;
  using UpdateVersionCallBack = StaticNotification<VersionTag, std::string, std::string>;
  // (link text stored before the update): the more-games button marks itself as not pressed.
  struct LinkAdsTag;
  using UpdateLinkAdsCallBack = StaticNotification<LinkAdsTag, std::string>;

  static std::string BannerIOSID();
  static void SetBannerIOSID(const std::string& value);
  static std::string FullScreenIOSID();
  static void SetFullScreenIOSID(const std::string& value);
  static std::string BannerAndroidID();
  static void SetBannerAndroidID(const std::string& value);
  static std::string FullScreenAndroidID();
  static void SetFullScreenAndroidID(const std::string& value);
  static std::string AdMobAndroidAppID();
  static void SetAdMobAndroidAppID(const std::string& value);
  static std::string AdMobIOSAppID();
  static void SetAdMobIOSAppID(const std::string& value);
  static std::string IOSLinkAds();
  static void SetIOSLinkAds(const std::string& value);
  static std::string IOSLinkShare();
  static void SetIOSLinkShare(const std::string& value);
  static std::string AndroidLinkShare();
  static void SetAndroidLinkShare(const std::string& value);
  static std::string IOSAppID();  // stored under "AppID"; no built-in default
  static void SetIOSAppID(const std::string& value);
  static std::string AndroidLinkAds();  // the more-games button opens it
  static void SetAndroidLinkAds(const std::string& value);

  // The build's default for a key ("" for "AppID" and unknown keys).
  static std::string BuiltInDefault(const std::string& key);

  // Run by the service's update event.
  void HandleRemoteUpdate();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  int _subscription = 0;
};
