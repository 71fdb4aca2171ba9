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
  engine::PageField<engine::Node> backgroundContent{this, "backgroundContent"};
  engine::PageField<engine::GridLayout> gridLayoutBackground{this, "gridLayoutBackground"};
  engine::PageField<engine::Node> stickerContent{this, "stickerContent"};
  engine::PageField<engine::VerticalLayout> verticalLayoutSticker{this, "verticalLayoutSticker"};
  engine::PageField<engine::Node> petContent{this, "petContent"};
  engine::PageField<engine::GridLayout> gridLayoutPet{this, "gridLayoutPet"};
  ItemTemplate backgroundItemTemplate;
  ItemTemplate stickerCollectionItemTemplate;
  ItemTemplate petItemTemplate;
  engine::Vec2 backgroundTemplateCell{300, 533};     // the background template's cell size
  engine::Vec2 stickerItemSize{960, 420};            // the sticker template's size
  std::vector<UIBackgroundItem*> uiBackgroundItems;  // made on the first build
  std::vector<UIStickerCollectionItem*> uIStickerCollectionItems;
  std::vector<UIPetItem*> uIPetItems;
  bool itemsBuilt[3] = {false, false, false};  // backgrounds, stickers, pets
  engine::PageField<engine::Node> targetCoin{this, "targetCoin"};
  engine::PageField<engine::Node> targetLife{this, "targetLife"};

  void InitBackgrounds();
  void InitStickerReward();
  void InitPetReward();
  void RevealThisMonthsPet(const std::vector<PetData>& rows);
  void UnSelectImage();
  void UnApplyImage();
  void ButtonQuit();
  void ButtonContinue();
  // The tabs: one section (backgrounds, stickers, pets) shows at a time, its tab lit.
  engine::PageFieldList<engine::Node> sections{this, "sections"};
  engine::PageFieldList<engine::Image> tabs{this, "tabs"};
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
  engine::PageField<engine::Image> image{this, "image"};
  engine::PageField<engine::Image> outlineApplied{this, "outlineApplied"};
  size_t rowIndex = 0;  // position of backgroundData in GameMaster's list
  BackgroundData* backgroundData = nullptr;
  engine::PageField<engine::Node> buttonApply{this, "buttonApply"};
  engine::PageField<engine::Text> unlockText{this, "unlockText"};
  std::string spriteLocked;
  engine::Color lockedColor{0.16f, 0.24f, 0.46f, 1};  // tint of spriteLocked
  engine::PageField<engine::Image> lockIcon{this, "lockIcon"};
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
  engine::PageField<engine::Text> stickerNumber{this, "stickerNumber"};
  engine::PageField<engine::Image> stickerImage{this, "stickerImage"};
  engine::PageField<engine::Image> outlineImage{this, "outlineImage"};
  engine::PageField<engine::Image> shadowImage{this, "shadowImage"};
  engine::PageField<engine::Image> board{this, "board"};
  engine::PageField<engine::Image> stickerNumberBoard{this, "stickerNumberBoard"};
  engine::Color blueBoard{0.25f, 0.55f, 0.95f, 1}, greyBoard{0.45f, 0.47f, 0.52f, 1};
  engine::Color blueStickerNumber{0.2f, 0.45f, 0.9f, 1}, greyStickerNumber{0.4f, 0.42f, 0.46f, 1};

  void Init(int stickerId, int stickerNumber);
};

class UIStickerCollectionItem : public engine::Component, public engine::PageFieldOwner {
 public:
  engine::PageField<engine::Node> stickerContent{this, "stickerContent"};
  engine::PageFieldList<UIStickerItem> stickerItems{this, "stickerItems"};
  engine::PageField<engine::Image> lifeIcon{this, "lifeIcon"};
  engine::PageField<engine::Image> coinIcon{this, "coinIcon"};
  engine::PageField<engine::Text> collectionName{this, "collectionName"};
  engine::PageField<engine::Text> coinText{this, "coinText"};
  engine::PageField<engine::Text> lifeText{this, "lifeText"};
  engine::PageField<engine::Image> tradeButtonImage{this, "tradeButtonImage"};
  engine::PageField<engine::Button> tradeButton{this, "tradeButton"};
  std::string greenButton = "Images/UI/button_green", greyButton = "Images/UI/button_grey";
  engine::PageField<CoinExplore> coinExplore{this, "coinExplore"};
  engine::PageField<CoinExplore> lifeExplore{this, "lifeExplore"};
  StickerCollectionData stickerCollectionData;
  UICollection* uICollection = nullptr;
  engine::PageField<engine::Image> stickerImage{this, "stickerImage"};
  engine::PageField<engine::Image> stickerOutLine{this, "stickerOutLine"};
  engine::PageField<engine::Text> stickerTxt{this, "stickerTxt"};
  engine::PageField<engine::Image> boosterImage{this, "boosterImage"};
  engine::PageField<engine::Text> boosterTxt{this, "boosterTxt"};
  engine::PageField<engine::Text> hintText{this,
                                           "hintText"};  // under the stickers: what to do next
  std::vector<std::string> listSpriteBooster;            // search, shuffle, rocket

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
  engine::PageField<engine::Text> date{this, "date"};
  engine::PageField<engine::Text> petName{this, "petName"};
  engine::PageField<engine::Image> petImage{this, "petImage"};
  engine::PageField<engine::Image> board{this, "board"};
  std::string boardSprite, lockSprite;
  engine::PageFieldList<engine::Image> fillLevels{this, "fillLevels"};  // one per level mark
  engine::PageField<engine::Text> completeText{this, "completeText"};
  engine::PageField<engine::Image> lockIcon{this, "lockIcon"};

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
  engine::PageField<engine::Image> background{this, "background"};
  engine::PageField<engine::Node> infinityLifeReward{this, "infinityLifeReward"};
  engine::PageField<engine::Text> text_infinityLifeReward{this, "text_infinityLifeReward"};
  engine::PageField<engine::Node> boosterReward{this, "boosterReward"};
  engine::PageField<engine::Image> boosterImage{this, "boosterImage"};
  std::vector<std::string> listSpriteBooster;  // search, shuffle, rocket
  engine::PageField<engine::Image> stickerImage{this, "stickerImage"};
  engine::PageField<engine::Image> stickerOutline{this, "stickerOutline"};
  engine::PageField<engine::Image> stickerShadow{this, "stickerShadow"};
  engine::PageField<engine::Text> text_Coin{this, "text_Coin"};

  // Grants the chapter's rewards at once and shows them; false (nothing granted) when the
  // chapter has no row.
  bool InitUI(int level, std::function<void()> callback);
  void ButtonClaim();
  void LoadBackground();
};

class UIBackgroundBonus : public UIPanel {
 public:
  std::function<void()> OnClaimed;
  engine::PageField<engine::Image> mainBackground{this, "mainBackground"};
  engine::PageField<engine::Image> imageBackgroundmini{this, "imageBackgroundmini"};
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
