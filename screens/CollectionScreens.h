// The collection page (`UICollection`, page "UICollection") with its three scrolling sections
// and their items (`UIBackgroundItem`, `UIStickerCollectionItem` with its `UIStickerItem`
// slots, `UIPetItem`), the applied background behind the game (`UIMainBackground`), and the
// two reward pop-ups after a level (`UIChapterReward`, page "UIChapterReward";
// `UIBackgroundBonus`, page "UIBackgroundBonus"). The rules are in rewards/CollectionRules.h.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "core/SingletonComponent.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/PageField.h"
#include "rewards/ConfigRecords.h"
#include "ui/UIPanel.h"

class CoinExplore;
namespace engine {
class Button;
class GridLayout;
class Image;
class Node;
class Text;
class VerticalLayout;
}  // namespace engine

class UIBackgroundItem;
class UIStickerCollectionItem;
class UIPetItem;

// Builds one item inside a section and returns its node (the item component on it).
using ItemTemplate = std::function<engine::Node*(engine::Node* parent)>;

class UICollection : public UIPanel {
 public:
  engine::PageField<engine::Node> backgroundContent{this};
  engine::PageField<engine::GridLayout> gridLayoutBackground{this};
  engine::PageField<engine::Node> stickerContent{this};
  engine::PageField<engine::VerticalLayout> verticalLayoutSticker{this};
  engine::PageField<engine::Node> petContent{this};
  engine::PageField<engine::GridLayout> gridLayoutPet{this};
  ItemTemplate backgroundItemTemplate;
  ItemTemplate stickerCollectionItemTemplate;
  ItemTemplate petItemTemplate;
  engine::Vec2 backgroundTemplateCell{300, 533};     // the background template's cell size
  engine::Vec2 stickerItemSize{960, 420};            // the sticker template's size
  std::vector<UIBackgroundItem*> uiBackgroundItems;  // made on the first build
  std::vector<UIStickerCollectionItem*> uIStickerCollectionItems;
  std::vector<UIPetItem*> uIPetItems;
  bool itemsBuilt[3] = {false, false, false};  // backgrounds, stickers, pets
  engine::PageField<engine::Node> targetCoin{this};
  engine::PageField<engine::Node> targetLife{this};

  void InitBackgrounds();
  void InitStickerReward();
  void InitPetReward();
  void RevealThisMonthsPet(const std::vector<PetData>& rows);
  void UnSelectImage();
  void UnApplyImage();
  void ButtonQuit();
  void ButtonContinue();
  // The tabs: one section (backgrounds, stickers, pets) shows at a time, its tab lit.
  engine::PageFieldList<engine::Node> sections{this};
  engine::PageFieldList<engine::Image> tabs{this};
  engine::Color tabOn{1, 1, 1, 1}, tabOff{1, 1, 1, 1};
  void SelectTab(int tab);

 protected:
  void OnEnable() override;
  // The pets section opens on this month's pet the first time it shows after the page opens.
  void Update() override;

 private:
  bool _revealPet = false;
};

class UIBackgroundItem : public engine::Component, public engine::PageFieldOwner {
 public:
  UICollection* curUICollection = nullptr;
  engine::PageField<engine::Image> image{this};
  engine::PageField<engine::Image> outlineApplied{this};
  size_t rowIndex = 0;  // position of backgroundData in GameMaster's list
  BackgroundData* backgroundData = nullptr;
  engine::PageField<engine::Node> buttonApply{this};
  engine::PageField<engine::Text> unlockText{this};
  std::string spriteLocked;
  engine::Color lockedColor{0.16f, 0.24f, 0.46f, 1};  // tint of spriteLocked
  engine::PageField<engine::Image> lockIcon{this};
  std::string spriteImage;  // the loaded picture; empty until loaded

  void Init(UICollection* uiCollection, BackgroundData* backgroundData, size_t rowIndex);
  void LoadImage();
  void OnClickItem();
  void OnClickButtonApply();
  void Unselect();
  void UnApply();

 private:
  void ShowStatus();
};

class UIStickerItem : public engine::Component, public engine::PageFieldOwner {
 public:
  engine::PageField<engine::Text> stickerNumber{this};
  engine::PageField<engine::Image> stickerImage{this};
  engine::PageField<engine::Image> outlineImage{this};
  engine::PageField<engine::Image> shadowImage{this};
  engine::PageField<engine::Image> board{this};
  engine::PageField<engine::Image> stickerNumberBoard{this};
  engine::Color blueBoard{0.25f, 0.55f, 0.95f, 1}, greyBoard{0.45f, 0.47f, 0.52f, 1};
  engine::Color blueStickerNumber{0.2f, 0.45f, 0.9f, 1}, greyStickerNumber{0.4f, 0.42f, 0.46f, 1};

  void Init(int stickerId, int stickerNumber);
};

class UIStickerCollectionItem : public engine::Component, public engine::PageFieldOwner {
 public:
  engine::PageField<engine::Node> stickerContent{this};
  engine::PageFieldList<UIStickerItem> stickerItems{this};
  engine::PageField<engine::Image> lifeIcon{this};
  engine::PageField<engine::Image> coinIcon{this};
  engine::PageField<engine::Text> collectionName{this};
  engine::PageField<engine::Text> coinText{this};
  engine::PageField<engine::Text> lifeText{this};
  engine::PageField<engine::Image> tradeButtonImage{this};
  engine::PageField<engine::Button> tradeButton{this};
  std::string greenButton = "Images/UI/button_green", greyButton = "Images/UI/button_grey";
  engine::PageField<CoinExplore> coinExplore{this};
  engine::PageField<CoinExplore> lifeExplore{this};
  StickerCollectionData stickerCollectionData;
  UICollection* uICollection = nullptr;
  engine::PageField<engine::Image> stickerImage{this};
  engine::PageField<engine::Image> stickerOutLine{this};
  engine::PageField<engine::Text> stickerTxt{this};
  engine::PageField<engine::Image> boosterImage{this};
  engine::PageField<engine::Text> boosterTxt{this};
  engine::PageField<engine::Text> hintText{this};  // under the stickers: what to do next
  std::vector<std::string> listSpriteBooster;      // search, shuffle, rocket

  static constexpr const char* COLLECT_HINT = "Collect all four to trade them in";
  static constexpr const char* READY_HINT = "All four collected: trade them in";

  void Init(UICollection* uiCollection, const StickerCollectionData& row);
  void OnClickButtonTradeIn();
  bool IsComplete() const { return _complete; }

 private:
  bool _complete = false;
};

class UIPetItem : public engine::Component, public engine::PageFieldOwner {
 public:
  engine::PageField<engine::Text> date{this};
  engine::PageField<engine::Text> petName{this};
  engine::PageField<engine::Image> petImage{this};
  engine::PageField<engine::Image> board{this};
  std::string boardSprite, lockSprite;
  engine::PageFieldList<engine::Image> fillLevels{this};  // one per level mark
  engine::PageField<engine::Text> completeText{this};
  engine::PageField<engine::Image> lockIcon{this};

  void Init(UICollection* uiCollection, const PetData& row);
  void LoadPet(const std::string& petUrl);
};

// The applied background behind the game and home screens.
class UIMainBackground : public engine::Component {
 public:
  engine::Image* mainBackground = nullptr;

  void LoadBackground(int idBackground);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void OnUpdateMainBackground(engine::Component* sender, const EventManager::Payload& param);
};

class UIChapterReward : public UIPanel {
 public:
  std::function<void()> OnClaimed;
  engine::PageField<engine::Image> background{this};
  engine::PageField<engine::Node> infinityLifeReward{this};
  engine::PageField<engine::Text> text_infinityLifeReward{this};
  engine::PageField<engine::Node> boosterReward{this};
  engine::PageField<engine::Image> boosterImage{this};
  std::vector<std::string> listSpriteBooster;  // search, shuffle, rocket
  engine::PageField<engine::Image> stickerImage{this};
  engine::PageField<engine::Image> stickerOutline{this};
  engine::PageField<engine::Image> stickerShadow{this};
  engine::PageField<engine::Text> text_Coin{this};

  // Grants the chapter's rewards at once and shows them; false (nothing granted) when the
  // chapter has no row.
  bool InitUI(int level, std::function<void()> callback);
  void ButtonClaim();
  void LoadBackground();
};

class UIBackgroundBonus : public UIPanel {
 public:
  std::function<void()> OnClaimed;
  engine::PageField<engine::Image> mainBackground{this};
  engine::PageField<engine::Image> imageBackgroundmini{this};
  int idNewBackgroundUnlock = 0;

  void InitUI(int idNewBackgroundUnlock, const std::string& miniBackground,
              std::function<void()> callback);
  void ButtonClaim();
  void LoadBackground();
};

namespace screens {
// Puts a loaded picture ("Images" or "Pets") on an image; failures leave it as it was.
void LoadPicture(engine::Image* image, const std::string& url, const std::string& folder,
                 std::function<void(const std::string& sprite)> onSprite = {});
}  // namespace screens
