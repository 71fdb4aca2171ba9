/*
 * Keeps the client's whole state in one static record and answers a start with a fixed install
 * result. The order matters: initSDK stores the listener and the key flag that startSDK reads, and
 * setIsDebug has to precede both for their log lines to appear. sendEvent depends on none of this
 * and writes to the journal even before a start.
 */
#include "analytics/AttributionClient.h"

#include <nlohmann/json.hpp>

#include "analytics/AnalyticsJournal.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"

namespace {

struct ClientState {
  bool debug = false;
  bool started = false;
  bool hasKey = false;
  std::string appId;
  AttributionListener* listener = nullptr;
  // The listener pointer is not owned; this token tells whether its object still exists.
  std::weak_ptr<char> listenerLife;
};

ClientState& State() {
  static ClientState state;
  return state;
}

void Debug(const std::string& text) {
  if (State().debug) engine::Log::InfoTag("AppsFlyer", text);
}

}  // namespace

void AttributionClient::setIsDebug(bool debug) {
  State().debug = debug;
}

void AttributionClient::initSDK(const std::string& devKey, const std::string& appId,
                                AttributionListener* listener, std::weak_ptr<char> listenerLife) {
  ClientState& s = State();
  s.hasKey = !devKey.empty();
  s.appId = appId;
  s.listener = listener;
  s.listenerLife = std::move(listenerLife);
  // The key itself is never written anywhere.
  Debug("initSDK app id " + appId + ", developer key " + (s.hasKey ? "set" : "missing") +
        (listener ? ", conversion listener registered" : ", no conversion listener"));
}

void AttributionClient::startSDK() {
  ClientState& s = State();
  s.started = true;
  Debug("startSDK");
  if (!s.listener) return;
  engine::App* app = engine::App::TryCurrent();
  if (!app) return;
  // Copied now, so the result reflects the key at the time of the start, whereas the listener is
  // read again when the step runs.
  const bool hasKey = s.hasKey;
  app->DelayedCalls().After(0, [hasKey] {
    ClientState& state = State();
    // Reset or another initSDK may have changed the listener meanwhile. An empty weak_ptr counts
    // as expired, so a listener registered without a token is not called.
    if (!state.listener || state.listenerLife.expired()) return;
    if (hasKey) {
      state.listener->onConversionDataSuccess(
          R"({"af_status":"Organic","af_message":"organic install","is_first_launch":"true"})");
    } else {
      state.listener->onConversionDataFail("no developer key: attribution is not available");
    }
  });
}

bool AttributionClient::IsStarted() {
  return State().started;
}

void AttributionClient::sendEvent(
    const std::string& eventName,
    const std::optional<std::map<std::string, std::string>>& eventValues) {
  // Starts as an object, so an event without values is recorded with {} and not null.
  nlohmann::ordered_json values = nlohmann::ordered_json::object();
  if (eventValues) {
    for (const auto& [key, value] : *eventValues) values[key] = value;
  }
  Debug("sendEvent " + eventName);
  AnalyticsJournal::Append("attribution", eventName, values, MODULE);
}

void AttributionClient::ClientLog(const std::string& tag, const std::string& text) {
  engine::Log::InfoTag("AppsFlyer", tag + " " + text);
}

std::map<std::string, std::string> AttributionClient::CallbackStringToDictionary(
    const std::string& text) {
  std::map<std::string, std::string> out;
  // With exceptions off, malformed text gives a discarded value, which the object test below
  // rejects along with arrays and plain numbers.
  const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (!parsed.is_object()) return out;
  for (const auto& [key, value] : parsed.items()) {
    // Text is taken as it is because dump would add quotes: {"a":"x","n":5} gives x and 5. The
    // replace handler keeps dump from throwing on invalid UTF-8.
    out[key] = value.is_string()
                   ? value.get<std::string>()
                   : value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  return out;
}

void AttributionClient::Reset() {
  // Also drops the listener, so a callback still queued by startSDK does nothing.
  State() = ClientState{};
}
