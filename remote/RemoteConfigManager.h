// Registers the in-game defaults with the remote-config client, fetches and activates the
// server's values, and copies REVIVE_ADS (seconds a watched revive adds to the level clock)
// into GameConfig::REVIVE_ADS. Start-up runs InitializeAsync only when the client's address
// setting is non-empty (StartIfConfigured); otherwise REVIVE_ADS keeps its built-in 90.
#pragma once

#include <map>
#include <string>

#include "core/SingletonComponent.h"
#include "engine/core/Routine.h"
#include "remote/RemoteConfigClient.h"

class RemoteConfigManager : public SingletonComponent<RemoteConfigManager> {
 public:
  engine::Routine InitializeAsync();
  // Starts InitializeAsync on this component when "RemoteConfigURL" is set; false otherwise.
  bool StartIfConfigured();
  kit::ConfigValue GetConfigValue(const std::string& key) const;
  void InitRemoteConfigData(std::map<std::string, kit::ConfigValue>& defaults) const;
  void GetNewRemoteconfigData();
};
