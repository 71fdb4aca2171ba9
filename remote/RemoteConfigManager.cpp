/*
 * Runs the remote-config start-up as one routine: defaults, fetch, activation, then the copy into
 * GameConfig. Each step waits for the task of the step before. A fetch that does not end in
 * success stops the routine before activation, so GameConfig keeps the value it had.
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
  if (engine::Settings::GetString(kit::RemoteConfigClient::KEY_ADDRESS).empty()) return false;
  StartRoutine(InitializeAsync());
  return true;
}

void RemoteConfigManager::InitRemoteConfigData(
    std::map<std::string, kit::ConfigValue>& defaults) const {
  // The current number is registered as the default, so a server answer without this key reads
  // back the same number.
  defaults["REVIVE_ADS"] = kit::ConfigValue{std::to_string(int32_t{GameConfig::REVIVE_ADS})};
}

kit::ConfigValue RemoteConfigManager::GetConfigValue(const std::string& key) const {
  return kit::RemoteConfigClient::Instance()->GetValue(key);
}

// Text that is not a number arrives as 0. As an example of the wrap, 4294967297 is stored as 1.
void RemoteConfigManager::GetNewRemoteconfigData() {
  // Read as 64 bits, kept as the low 32 (two's complement wrap).
  GameConfig::REVIVE_ADS =
      static_cast<int32_t>(static_cast<uint32_t>(GetConfigValue("REVIVE_ADS").LongValue()));
}

engine::Routine RemoteConfigManager::InitializeAsync() {
  kit::RemoteConfigClient* client = kit::RemoteConfigClient::Instance();
  std::map<std::string, kit::ConfigValue> defaults;
  InitRemoteConfigData(defaults);
  kit::RemoteConfigTaskPtr op = client->SetDefaultsAsync(defaults);
  // op keeps the task alive while the wait uses the raw pointer, so op may be reassigned only
  // after the wait ends.
  kit::RemoteConfigTask* pending = op.get();
  co_await engine::Until{[pending] { return pending->IsCompleted(); }};
  engine::Log::ErrorTag(TAG, "Initailize OP1 Complete!!!");

  op = kit::RemoteConfigClient::Instance()->FetchAsync(std::chrono::seconds(0));
  pending = op.get();
  co_await engine::Until{[pending] { return pending->IsCompleted(); }};
  if (kit::RemoteConfigClient::Instance()->LastFetchStatusValue() !=
      kit::LastFetchStatus::Success) {
    co_return;
  }
  engine::Log::ErrorTag(TAG, "Initailize OP2 Complete!!!");
  op = kit::RemoteConfigClient::Instance()->ActivateAsync();
  pending = op.get();
  co_await engine::Until{[pending] { return pending->IsCompleted(); }};
  // This must follow activation, since reads do not see fetched values before it.
  GetNewRemoteconfigData();
}
