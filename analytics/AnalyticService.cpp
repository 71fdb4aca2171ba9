/*
 * Sends each event to at most one destination, chosen by its module value, and turns standard
 * exceptions from sending into a warning. LogEvent is static and uses nothing of the component,
 * which only has to survive scene loads.
 */
#include "analytics/AnalyticService.h"

#include <exception>

#include "analytics/AttributionService.h"
#include "analytics/EngineAnalytics.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace kit {

void AnalyticService::Awake() {
  SingletonComponent<AnalyticService>::Awake();
  // A component the base Awake has marked for destruction must not have its node kept across
  // scenes.
  if (IsDestroyPending()) return;
  if (engine::Node* node = GetNode()) engine::App::Current().Scenes().DontDestroyOnLoad(node);
}

void AnalyticService::LogEvent(const std::string& customEventName, const AnalyticParams& eventData,
                               ANALYTIC_MODULE type) {
  try {
    switch (type) {
      case ANALYTIC_MODULE::FIREBASE:
      case ANALYTIC_MODULE::FIREBASE_COUNTLY:
      case ANALYTIC_MODULE::ENGINE_FACEBOOK:
      case ANALYTIC_MODULE::FIREBASE_APPSFLYER:
        return;
      case ANALYTIC_MODULE::APPSFLYER:
        AttributionService::sendEvent(customEventName, std::nullopt);
        return;
      default:
        // The module number travels with the event: ENGINE_FIREBASE arrives as 7.
        EngineAnalytics::CustomEvent(customEventName, eventData, static_cast<int>(type));
        return;
    }
  } catch (const std::exception& e) {
    engine::Log::WarningTag("Analytics", std::string("event not sent: ") + e.what());
  }
}

}  // namespace kit
