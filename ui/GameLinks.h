// The addresses the game opens: the store page of this application and the privacy policy.
// They are stored settings, so a build or a remote setting can change them; the values here
// are what a fresh install uses. The privacy policy is a page shipped with the game
// (data/privacy.html) unless the setting names an address.
#pragma once

#include <string>

struct GameLinks {
  // Stored-setting keys.
  static inline const std::string KEY_STORE_URL_ANDROID = "StoreUrlAndroid";
  static inline const std::string KEY_STORE_URL_IOS = "StoreUrlIOS";
  static inline const std::string KEY_PRIVACY_URL = "PrivacyUrl";

  // "{0}" stands for the application identifier.
  static inline const std::string DEFAULT_STORE_URL_ANDROID = "market://details?id={0}";
  static inline const std::string DEFAULT_STORE_URL_IOS = "https://apps.apple.com/app/{0}";
  static inline const std::string DEFAULT_PRIVACY_URL;            // empty: the shipped page
  static inline const std::string PRIVACY_PAGE = "privacy.html";  // in the data folder

  static std::string StoreUrlTemplateAndroid();
  static std::string StoreUrlTemplateIOS();
  static std::string PrivacyUrl();
  // Opens the privacy policy: the stored address, else the page shipped with the game.
  static bool OpenPrivacyPolicy();
  // The Android store address with the application identifier filled in.
  static std::string StoreUrl();
};
