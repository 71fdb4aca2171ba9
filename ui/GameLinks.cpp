// Store and privacy addresses from the stored settings.
#include "ui/GameLinks.h"

#include "engine/core/Format.h"
#include "engine/io/Settings.h"
#include "engine/platform/Application.h"

// The stored value wins over the default; "{0}" is still unfilled in the result.
std::string GameLinks::StoreUrlTemplateAndroid() {
  return engine::Settings::GetString(KEY_STORE_URL_ANDROID, DEFAULT_STORE_URL_ANDROID);
}

std::string GameLinks::StoreUrlTemplateIOS() {
  return engine::Settings::GetString(KEY_STORE_URL_IOS, DEFAULT_STORE_URL_IOS);
}

// Empty unless a setting names an address, which OpenPrivacyPolicy takes as the sign to use the
// shipped page.
std::string GameLinks::PrivacyUrl() {
  return engine::Settings::GetString(KEY_PRIVACY_URL, DEFAULT_PRIVACY_URL);
}

bool GameLinks::OpenPrivacyPolicy() {
  const std::string url = PrivacyUrl();
  if (url.empty()) return engine::Application::OpenPackagedPage(PRIVACY_PAGE);
  return engine::Application::OpenURL(url);
}

// Fills "{0}" in the Android template; the iOS one is not consulted.
std::string GameLinks::StoreUrl() {
  return engine::Format(StoreUrlTemplateAndroid(), engine::Application::Identifier());
}
