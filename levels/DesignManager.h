// Owns the two design tables, loaded once at start-up by a frame-stepped routine that the
// start-up sequence waits for.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/SingletonComponent.h"
#include "engine/core/Routine.h"
#include "levels/DesignTables.h"

class DesignManager : public SingletonComponent<DesignManager> {
 public:
  std::optional<::LevelTileDesign> LevelTileDesign;      // none until loaded (or when missing)
  std::optional<::LevelRewardDesign> LevelRewardDesign;  // none until loaded (or when missing)

  // Asks for the text asset with a key and answers once, now or on a later frame, with its text
  // or none. The default reads the packaged resource of that name at once; tests and a remote
  // loader put their own in place.
  using AssetCallback = std::function<void(std::optional<std::string> text)>;
  using AssetLoader = std::function<void(const std::string& key, AssetCallback onLoaded)>;
  AssetLoader loadAsset;

  // The initialisation routine: the tile design, then (without waiting for it to arrive) the
  // reward design; see DesignManager.cpp.
  engine::Routine LoadDesigns();

  bool TileDesignRequestDone() const { return _tileDone; }
  bool RewardDesignRequestDone() const { return _rewardDone; }

 private:
  void Request(const std::string& key, std::function<void(std::optional<std::string>)> onText);

  bool _tileDone = false;
  bool _rewardDone = false;
};
