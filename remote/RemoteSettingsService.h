// Our stand-in for the engine's remote-settings service: a JSON object of key -> value fetched
// with a web request from the address in the stored setting "RemoteSettingsURL" (empty by
// default: no fetch, no traffic). A delivery replaces the values and raises the update event.
// The service fetches once when it starts; Fetch() asks again.
#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "core/SingletonComponent.h"
#include "engine/core/Routine.h"

class RemoteSettingsService : public SingletonComponent<RemoteSettingsService> {
 public:
  static inline const std::string KEY_ADDRESS = "RemoteSettingsURL";
  using UpdateHandler = std::function<void()>;

  // Subscribers of the update event; returns an id for Unsubscribe.
  static int Subscribe(UpdateHandler handler);
  static void Unsubscribe(int id);

  // Starts a fetch from the stored address; false (nothing sent) when the address is empty.
  bool Fetch();
  // Takes values as if fetched (a JSON object) and raises the update event. False, with the
  // old values kept, when `values` is not an object.
  bool Deliver(const nlohmann::json& values);

  bool HasKey(std::string_view key) const;
  // Text of a value (numbers and booleans in their JSON spelling); fallback when absent.
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  // true/false, or the texts "true"/"false" in any case, or a number (non-zero is true).
  bool GetBool(std::string_view key, bool fallback = false) const;
  int Deliveries() const { return _deliveries; }

 protected:
  void Start() override;

 private:
  engine::Routine FetchRoutine(std::string address);
  nlohmann::json _values = nlohmann::json::object();
  int _deliveries = 0;
  static inline std::map<int, UpdateHandler> _handlers;
  static inline int _nextId = 1;
};
