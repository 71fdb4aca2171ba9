// The design load runs one step per frame:
//   1. ask for "LevelTileDesign"; when it arrives parse it, or log that it is missing
//   2. wait a frame at a time until that request is done
//   3. ask for "LevelRewardDesign" the same way
//   4. wait one frame and end; the reward design lands whenever its asset arrives
// A text that arrives but does not parse counts as done too (its table stays absent), so
// start-up never waits forever on a broken asset.
#include "levels/DesignManager.h"

#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "engine/scene/Object.h"

void DesignManager::Request(const std::string& key,
                            std::function<void(std::optional<std::string>)> onText) {
  // The answer may come after this manager is gone; it is then dropped.
  engine::Ref<DesignManager> self(this);
  AssetCallback guarded = [self, onText = std::move(onText)](std::optional<std::string> text) {
    if (self.Get()) onText(std::move(text));
  };
  if (loadAsset) {
    loadAsset(key, std::move(guarded));
  } else {
    guarded(engine::Resources::LoadText(key));
  }
}

engine::Routine DesignManager::LoadDesigns() {
  _tileDone = false;
  _rewardDone = false;
  Request("LevelTileDesign", [this](std::optional<std::string> text) {
    if (!text) {
      engine::Log::Error("Cant Find file {LevelTileDesign}");
    } else {
      std::string error;
      LevelTileDesign = ::LevelTileDesign::FromJson(*text, &error);
      if (!LevelTileDesign) engine::Log::Error("LevelTileDesign could not be read: " + error);
    }
    _tileDone = true;
  });
  while (!_tileDone) co_await engine::NextFrame{};

  Request("LevelRewardDesign", [this](std::optional<std::string> text) {
    if (!text) {
      engine::Log::Error("Cant Find file {LevelRewardDesign}");
    } else {
      std::string error;
      LevelRewardDesign = ::LevelRewardDesign::FromJson(*text, &error);
      if (!LevelRewardDesign) engine::Log::Error("LevelRewardDesign could not be read: " + error);
    }
    _rewardDone = true;
  });
  co_await engine::NextFrame{};
}
