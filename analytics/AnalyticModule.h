// Destinations an analytics event can be sent to (AnalyticService::LogEvent routes on it).
#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

enum class ANALYTIC_MODULE : int32_t {
  ALL = 0,
  ENGINE = 1,
  FIREBASE = 2,
  APPSFLYER = 3,
  FACEBOOK = 4,
  FIREBASE_COUNTLY = 5,
  COUNTLY = 6,
  ENGINE_FIREBASE = 7,
  ENGINE_APPSFLYER = 8,
  ENGINE_FACEBOOK = 9,
  ENGINE_FIREBASE_APPSFLYER = 10,
  ENGINE_APPSFLYER_FACEBOOK = 11,
  ENGINE_FACEBOOK_FIREBASE = 12,
  ALL_EXCLUDE_APPSFLYER = 13,
  FIREBASE_APPSFLYER = 14,
};

// Parameters of an event: text keys, values of any JSON kind (text, numbers, flags, lists).
using AnalyticParams = std::map<std::string, nlohmann::json>;
