// The reward view's data side: icon by name (upper-cased, trimmed _extends), number text.
#include "levels/RewardView.h"

#include "engine/scene/Node.h"
#include "levels/ResourcesManager.h"
#include "levels/TextParse.h"

// Turns a reward into what the player sees in two steps: Describe works out the picture, size and
// number text without touching a widget, and Initialize copies that result onto the widgets that
// are set.
RewardView::Look RewardView::Describe(const RewardData& data, bool nativeSize) {
  Look look;
  look.iconName = LevelText::ToUpper(LevelText::Trim(data._extends));
  // When no image has this name, the path stays empty and the 120 by 120 default size is kept,
  // even with nativeSize set.
  if (const SpriteDefine* sprite = ResourcesManager::Instance()->GetSpriteResource(look.iconName)) {
    look.sprite = sprite->_sprite;
    if (nativeSize) look.iconSize = sprite->_size;
  }
  look.number = data._rewardID == REWARD_ID::REMOVE_ADS ? "No Ads" : std::to_string(data._num);
  return look;
}

void RewardView::Initialize(const RewardData& data) {
  Look look = Describe(data, SetNativeSize);
  if (_icon) {
    _icon->sprite = look.sprite;
    if (engine::Node* node = _icon->GetNode()) node->size = look.iconSize;
  }
  if (_number) _number->text = look.number;
}
