// The engine's custom-event analytics channel, our own small layer: an event with its name and
// whole parameter map goes to the analytics journal with route "engine".
#pragma once

#include <string>

#include "analytics/AnalyticModule.h"

class EngineAnalytics {
 public:
  static void CustomEvent(const std::string& name, const AnalyticParams& params, int module);
};
