// The store set-up component of the first scene: opens the save store with its file name when
// it is created, and keeps its object across scene loads when asked to.
#pragma once

#include <string>
#include <utility>

#include "engine/scene/Component.h"

class SaveGameSetup : public engine::Component {
 public:
  std::string fileName = "Profile.bin";
  bool dontDestroyOnLoad = false;  // set in the scene

  SaveGameSetup() = default;
  // The scene's values; they must be known before the component wakes.
  SaveGameSetup(std::string fileName_, bool dontDestroyOnLoad_)
      : fileName(std::move(fileName_)), dontDestroyOnLoad(dontDestroyOnLoad_) {}

 protected:
  void Awake() override;
};
