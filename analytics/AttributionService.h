// Starts the attribution client when created (debug mode, developer key, the application's
// own identifier, and this component as the conversion listener when getConversionData is
// set) and logs the attribution callbacks. The developer key is a build setting
// (TWINPATH_APPSFLYER_DEV_KEY) unless the scene gives one; it is never logged.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "analytics/AttributionClient.h"
#include "core/SingletonComponent.h"

class AttributionService : public SingletonComponent<AttributionService>,
                           public AttributionListener {
 public:
  struct Settings {
    std::string devKey;    // empty: the build setting
    std::string appID;     // store app id; nothing reads it
    std::string UWPAppID;  // another platform's app id; nothing reads it
    bool isDebug = false;  // the client's debug log
    bool getConversionData = true;
  };

  AttributionService();
  explicit AttributionService(Settings settings);

  std::string devKey;
  std::string appID;
  std::string UWPAppID;
  bool isDebug = false;
  bool getConversionData = true;

  static void sendEvent(const std::string& eventName,
                        const std::optional<std::map<std::string, std::string>>& eventValues);

  void onConversionDataSuccess(const std::string& conversionData) override;
  void onConversionDataFail(const std::string& error) override;
  void onAppOpenAttribution(const std::string& attributionData) override;
  void onAppOpenAttributionFailure(const std::string& error) override;

  static std::string BuildDevKey();

 protected:
  void Awake() override;
};
