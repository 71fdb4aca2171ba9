// One reward on screen: its icon (the named image of the reward's _extends) and its number.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Widgets.h"
#include "levels/LevelInfoData.h"

class RewardView : public engine::Component {
 public:
  engine::Image* _icon = nullptr;   // designer-set
  engine::Text* _number = nullptr;  // designer-set
  bool SetNativeSize = false;       // designer-set: the icon keeps its image's own size

  static constexpr float ICON_SIZE = 120;  // layout units

  // What a reward shows, without any widget: the icon's image name, its picture path ("" when
  // no image has that name), its size, and the number text.
  struct Look {
    std::string iconName;
    std::string sprite;
    engine::Vec2 iconSize{ICON_SIZE, ICON_SIZE};
    std::string number;
  };
  static Look Describe(const RewardData& data, bool nativeSize);

  // Shows the reward on the designer-set widgets (those left unset are skipped).
  void Initialize(const RewardData& data);
};
