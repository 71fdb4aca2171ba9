/*
 * Fetches a JSON object of settings, keeps it whole and tells subscribers when it is replaced.
 * Start and Fetch both lead to FetchRoutine, which hands the parsed answer to Deliver; values
 * passed to Deliver directly take the same path. Handlers get no arguments and read what they need
 * through the getters. The handler table is static, so subscribing needs no instance, while the
 * values belong to the component.
 */
#include "remote/RemoteSettingsService.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Settings.h"
#include "engine/io/WebRequest.h"

namespace {

constexpr const char* TAG = "RemoteSettings";
constexpr size_t kMaxBytes = 1024 * 1024;  // a settings object is a few hundred bytes

}  // namespace

// Ids count up and are not handed out again, so unsubscribing with an old id cannot remove a newer
// handler.
int RemoteSettingsService::Subscribe(UpdateHandler handler) {
  int id = _nextId++;
  _handlers[id] = std::move(handler);
  return id;
}

void RemoteSettingsService::Unsubscribe(int id) {
  _handlers.erase(id);
}

void RemoteSettingsService::Start() {
  Fetch();
}

bool RemoteSettingsService::Fetch() {
  std::string address = engine::Settings::GetString(KEY_ADDRESS);
  if (address.empty()) return false;
  StartRoutine(FetchRoutine(std::move(address)));
  return true;
}

engine::Routine RemoteSettingsService::FetchRoutine(std::string address) {
  engine::WebRequest::Options options;
  options.maxBytes = kMaxBytes;
  auto request = engine::WebRequest::Get(address, options);
  // The request is a local of the routine, which keeps this pointer valid across the wait.
  engine::WebRequest* pending = request.get();
  co_await engine::Until{[pending] { return pending->IsDone(); }};
  std::string error = request->Error();
  std::string body = request->TakeText();
  request->Release();
  if (!error.empty()) {
    engine::Log::WarningTag(TAG, "fetch failed: " + error);
    co_return;
  }
  // Unreadable text gives a discarded value instead of an exception, and Deliver refuses it like
  // any other non-object.
  nlohmann::json values = nlohmann::json::parse(body, nullptr, false);
  if (!Deliver(values)) engine::Log::WarningTag(TAG, "the answer is not a JSON object");
}

bool RemoteSettingsService::Deliver(const nlohmann::json& values) {
  if (!values.is_object()) return false;
  // Values and count are updated before the handlers run, so a handler already reads the new
  // state.
  _values = values;
  ++_deliveries;
  // A handler may subscribe or leave while the event runs: walk a copy.
  std::vector<UpdateHandler> handlers;
  // A handler that is removed during the run is still called this time; one that is added waits
  // for the next delivery.
  for (auto& [id, handler] : _handlers) handlers.push_back(handler);
  for (auto& handler : handlers) {
    if (handler) handler();
  }
  return true;
}

bool RemoteSettingsService::HasKey(std::string_view key) const {
  return _values.contains(std::string(key));
}

std::string RemoteSettingsService::GetString(std::string_view key,
                                             std::string_view fallback) const {
  auto it = _values.find(std::string(key));
  // A key holding null gives the fallback here, although HasKey reports it as present.
  if (it == _values.end() || it->is_null()) return std::string(fallback);
  if (it->is_string()) return it->get<std::string>();
  return it->dump();
}

bool RemoteSettingsService::GetBool(std::string_view key, bool fallback) const {
  auto it = _values.find(std::string(key));
  if (it == _values.end()) return fallback;
  if (it->is_boolean()) return it->get<bool>();
  if (it->is_number()) return it->get<double>() != 0;
  // Only the two words count as text: "TRUE" is true, but "1" gives the fallback, unlike the
  // number 1.
  if (it->is_string()) {
    std::string text = it->get<std::string>();
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (text == "true") return true;
    if (text == "false") return false;
  }
  return fallback;
}
