// The one way analytics events leave the game. LogEvent routes on the module:
//   ALL, ENGINE, FACEBOOK, COUNTLY, ENGINE_FIREBASE, ENGINE_APPSFLYER,
//   ENGINE_FIREBASE_APPSFLYER, ENGINE_APPSFLYER_FACEBOOK, ENGINE_FACEBOOK_FIREBASE,
//   ALL_EXCLUDE_APPSFLYER and any other number -> the engine's analytics (name and all params)
//   APPSFLYER                                  -> the attribution client, the name only
//   FIREBASE, FIREBASE_COUNTLY, ENGINE_FACEBOOK, FIREBASE_APPSFLYER -> dropped
// Nothing is reported back and nothing fails towards the caller. The component keeps no state;
// it survives scene loads.
#pragma once

#include <string>

#include "analytics/AnalyticModule.h"
#include "core/SingletonComponent.h"

namespace kit {

class AnalyticService : public SingletonComponent<AnalyticService> {
 public:
  static void LogEvent(const std::string& customEventName, const AnalyticParams& eventData,
                       ANALYTIC_MODULE type);

 protected:
  void Awake() override;
};

}  // namespace kit
