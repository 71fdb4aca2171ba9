// Keeps its object (its root, really) across scene loads.
#pragma once

#include "engine/scene/Component.h"

class DontDestroyGO : public engine::Component {
 protected:
  void Awake() override;
};
