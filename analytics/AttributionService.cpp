/*
 * Ties the static attribution client to a scene component. The constructor settles the settings,
 * Awake hands them to the client and starts it, and the client calls back later through the
 * listener methods, which log what they receive. The client holds a plain pointer to this
 * component, so the life token goes along with it.
 */
#include "analytics/AttributionService.h"

#include "engine/platform/Application.h"

#ifndef TWINPATH_APPSFLYER_DEV_KEY
// Lets the code compile when the build does not define the key.
#define TWINPATH_APPSFLYER_DEV_KEY ""
#endif

std::string AttributionService::BuildDevKey() {
  return TWINPATH_APPSFLYER_DEV_KEY;
}

AttributionService::AttributionService() : AttributionService(Settings{}) {}

AttributionService::AttributionService(Settings settings)
    : devKey(settings.devKey.empty() ? BuildDevKey() : std::move(settings.devKey)),
      appID(std::move(settings.appID)),
      UWPAppID(std::move(settings.UWPAppID)),
      isDebug(settings.isDebug),
      getConversionData(settings.getConversionData) {}

void AttributionService::Awake() {
  SingletonComponent<AttributionService>::Awake();
  // A component about to be destroyed must neither register itself as the listener nor start the
  // client.
  if (IsDestroyPending()) return;
  // Comes first because initSDK and startSDK already write debug lines.
  AttributionClient::setIsDebug(isDebug);
  // Without getConversionData the listener is null, and startSDK then returns before queuing a
  // callback.
  AttributionClient::initSDK(devKey, engine::Application::Identifier(),
                             getConversionData ? this : nullptr,
                             getConversionData ? LifeToken() : std::weak_ptr<char>());
  AttributionClient::startSDK();
}

void AttributionService::sendEvent(
    const std::string& eventName,
    const std::optional<std::map<std::string, std::string>>& eventValues) {
  // Needs no instance, so events can be sent whether or not the component exists.
  AttributionClient::sendEvent(eventName, eventValues);
}

void AttributionService::onConversionDataSuccess(const std::string& conversionData) {
  AttributionClient::ClientLog("didReceiveConversionData", conversionData);
  (void)AttributionClient::CallbackStringToDictionary(conversionData);
}

void AttributionService::onConversionDataFail(const std::string& error) {
  AttributionClient::ClientLog("didReceiveConversionDataWithError", error);
}

void AttributionService::onAppOpenAttribution(const std::string& attributionData) {
  AttributionClient::ClientLog("onAppOpenAttribution", attributionData);
  (void)AttributionClient::CallbackStringToDictionary(attributionData);
}

void AttributionService::onAppOpenAttributionFailure(const std::string& error) {
  AttributionClient::ClientLog("onAppOpenAttributionFailure", error);
}
