/*
 * Copies an event's parameters into an ordered JSON object and queues it on AnalyticsJournal with
 * the caller's module number.
 */
#include "analytics/EngineAnalytics.h"

#include "analytics/AnalyticsJournal.h"

void EngineAnalytics::CustomEvent(const std::string& name, const AnalyticParams& params,
                                  int module) {
  nlohmann::ordered_json values = nlohmann::ordered_json::object();
  for (const auto& [key, value] : params) values[key] = value;
  AnalyticsJournal::Append("engine", name, values, module);
}
