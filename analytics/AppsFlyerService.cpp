/*
 * Feeds the component's settings to the attribution client and logs what comes back. On Awake the
 * client receives the debug flag, then the key and listener, then the start call; its callbacks
 * return through the listener methods, which log the text. Sending an event needs no instance,
 * since it is forwarded straight to the client.
 */
#include "analytics/AppsFlyerService.h"

#include "engine/platform/Application.h"

#ifndef TWINPATH_APPSFLYER_DEV_KEY
#define TWINPATH_APPSFLYER_DEV_KEY ""
#endif

std::string AppsFlyerService::BuildDevKey() {
  return TWINPATH_APPSFLYER_DEV_KEY;
}

AppsFlyerService::AppsFlyerService() : AppsFlyerService(Settings{}) {}

AppsFlyerService::AppsFlyerService(Settings settings)
    : devKey(settings.devKey.empty() ? BuildDevKey() : std::move(settings.devKey)),
      appID(std::move(settings.appID)),
      UWPAppID(std::move(settings.UWPAppID)),
      isDebug(settings.isDebug),
      getConversionData(settings.getConversionData) {}

void AppsFlyerService::Awake() {
  SingletonComponent<AppsFlyerService>::Awake();
  // The base Awake can leave this component marked for destruction; it must then not replace the
  // listener the client already holds.
  if (IsDestroyPending()) return;
  AppsFlyerClient::setIsDebug(isDebug);
  // Listener and life token go together: without conversion data both are empty and startSDK
  // queues no report.
  AppsFlyerClient::initSDK(devKey, engine::Application::Identifier(),
                           getConversionData ? this : nullptr,
                           getConversionData ? LifeToken() : std::weak_ptr<char>());
  AppsFlyerClient::startSDK();
}

void AppsFlyerService::sendEvent(
    const std::string& eventName,
    const std::optional<std::map<std::string, std::string>>& eventValues) {
  AppsFlyerClient::sendEvent(eventName, eventValues);
}

void AppsFlyerService::onConversionDataSuccess(const std::string& conversionData) {
  AppsFlyerClient::AFLog("didReceiveConversionData", conversionData);
  (void)AppsFlyerClient::CallbackStringToDictionary(conversionData);
}

void AppsFlyerService::onConversionDataFail(const std::string& error) {
  AppsFlyerClient::AFLog("didReceiveConversionDataWithError", error);
}

void AppsFlyerService::onAppOpenAttribution(const std::string& attributionData) {
  AppsFlyerClient::AFLog("onAppOpenAttribution", attributionData);
  (void)AppsFlyerClient::CallbackStringToDictionary(attributionData);
}

void AppsFlyerService::onAppOpenAttributionFailure(const std::string& error) {
  AppsFlyerClient::AFLog("onAppOpenAttributionFailure", error);
}
