/*
 * Runs the config start-up as one coroutine: set defaults, fetch, activate, then copy the result
 * into GameConfig. Each step polls its task until it completes. A fetch that does not succeed ends
 * the routine early, leaving GameConfig::REVIVE_ADS untouched.
 */
#include "remote/RemoteConfigManager.h"

#include <chrono>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/io/Settings.h"
#include "levels/GameConst.h"

namespace {
constexpr const char* TAG = "RemoteConfigManager";
}

bool RemoteConfigManager::StartIfConfigured() {
  if (engine::Settings::GetString(Vantor::RemoteConfigClient::KEY_ADDRESS).empty()) return false;
  StartRoutine(InitializeAsync());
  return true;
}

void RemoteConfigManager::InitRemoteConfigData(
    std::map<std::string, Vantor::ConfigValue>& defaults) const {
  // The default is the current value, so when the server does not send the key, copying it back
  // changes nothing: 90 goes out as "90" and returns as 90.
  defaults["REVIVE_ADS"] = Vantor::ConfigValue{std::to_string(int32_t{GameConfig::REVIVE_ADS})};
}

Vantor::ConfigValue RemoteConfigManager::GetConfigValue(const std::string& key) const {
  return Vantor::RemoteConfigClient::Instance()->GetValue(key);
}

// For example, 4294967386 is 2^32 + 90 and is kept as 90.
void RemoteConfigManager::GetNewRemoteconfigData() {
  // Read as 64 bits, kept as the low 32 (two's complement wrap).
  GameConfig::REVIVE_ADS =
      static_cast<int32_t>(static_cast<uint32_t>(GetConfigValue("REVIVE_ADS").LongValue()));
}

engine::Routine RemoteConfigManager::InitializeAsync() {
  Vantor::RemoteConfigClient* client = Vantor::RemoteConfigClient::Instance();
  std::map<std::string, Vantor::ConfigValue> defaults;
  InitRemoteConfigData(defaults);
  Vantor::RemoteConfigTaskPtr op = client->SetDefaultsAsync(defaults);
  Vantor::RemoteConfigTask* pending = op.get();
  co_await engine::Until{[pending] { return pending->IsCompleted(); }};
  engine::Log::ErrorTag(TAG, "Initailize OP1 Complete!!!");

  op = Vantor::RemoteConfigClient::Instance()->FetchAsync(std::chrono::seconds(0));
  // Must be refreshed with each new op: assigning op may destroy the earlier task, and the wait
  // reads through this raw pointer.
  pending = op.get();
  co_await engine::Until{[pending] { return pending->IsCompleted(); }};
  if (Vantor::RemoteConfigClient::Instance()->LastFetchStatusValue() !=
      Vantor::LastFetchStatus::Success) {
    co_return;
  }
  engine::Log::ErrorTag(TAG, "Initailize OP2 Complete!!!");
  op = Vantor::RemoteConfigClient::Instance()->ActivateAsync();
  pending = op.get();
  co_await engine::Until{[pending] { return pending->IsCompleted(); }};
  GetNewRemoteconfigData();
}
