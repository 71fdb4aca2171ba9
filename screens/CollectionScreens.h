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
  engine::Node* backgroundContent = nullptr;
  engine::GridLayout* gridLayoutBackground = nullptr;
  engine::Node* stickerContent = nullptr;
  engine::VerticalLayout* verticalLayoutSticker = nullptr;
  engine::Node* petContent = nullptr;
  engine::GridLayout* gridLayoutPet = nullptr;
  ItemTemplate backgroundItemTemplate;
  ItemTemplate stickerCollectionItemTemplate;
  ItemTemplate petItemTemplate;
  engine::Vec2 backgroundTemplateCell{300, 533};     // the background template's cell size
  engine::Vec2 stickerItemSize{960, 420};            // the sticker template's size
  std::vector<UIBackgroundItem*> uiBackgroundItems;  // made on the first build
  std::vector<UIStickerCollectionItem*> uIStickerCollectionItems;
  std::vector<UIPetItem*> uIPetItems;
  bool itemsBuilt[3] = {false, false, false};  // backgrounds, stickers, pets
  engine::Node* targetCoin = nullptr;
  engine::Node* targetLife = nullptr;

  void InitBackgrounds();
  void InitStickerReward();
  void InitPetReward();
  void RevealThisMonthsPet(const std::vector<PetData>& rows);
  void UnSelectImage();
  void UnApplyImage();
  void ButtonQuit();
  void ButtonContinue();
  // The tabs: one section (backgrounds, stickers, pets) shows at a time, its tab lit.
  std::vector<engine::Node*> sections;
  std::vector<engine::Image*> tabs;
  engine::Color tabOn{1, 1, 1, 1}, tabOff{1, 1, 1, 1};
  void SelectTab(int tab);

 protected:
  void OnEnable() override;
  // The pets section opens on this month's pet the first time it shows after the page opens.
  void Update() override;

 private:
  bool _revealPet = false;
};

class UIBackgroundItem : public engine::Component {
 public:
  UICollection* curUICollection = nullptr;
  engine::Image* image = nullptr;
  engine::Image* outlineApplied = nullptr;
  size_t rowIndex = 0;  // position of backgroundData in GameMaster's list
  BackgroundData* backgroundData = nullptr;
  engine::Node* buttonApply = nullptr;
  engine::Text* unlockText = nullptr;
  std::string spriteLocked;
  engine::Color lockedColor{0.16f, 0.24f, 0.46f, 1};  // tint of spriteLocked
  engine::Image* lockIcon = nullptr;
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

class UIStickerItem : public engine::Component {
 public:
  engine::Text* stickerNumber = nullptr;
  engine::Image* stickerImage = nullptr;
  engine::Image* outlineImage = nullptr;
  engine::Image* shadowImage = nullptr;
  engine::Image* board = nullptr;
  engine::Image* stickerNumberBoard = nullptr;
  engine::Color blueBoard{0.25f, 0.55f, 0.95f, 1}, greyBoard{0.45f, 0.47f, 0.52f, 1};
  engine::Color blueStickerNumber{0.2f, 0.45f, 0.9f, 1}, greyStickerNumber{0.4f, 0.42f, 0.46f, 1};

  void Init(int stickerId, int stickerNumber);
};

class UIStickerCollectionItem : public engine::Component {
 public:
  engine::Node* stickerContent = nullptr;
  std::vector<UIStickerItem*> stickerItems;
  engine::Image* lifeIcon = nullptr;
  engine::Image* coinIcon = nullptr;
  engine::Text* collectionName = nullptr;
  engine::Text* coinText = nullptr;
  engine::Text* lifeText = nullptr;
  engine::Image* tradeButtonImage = nullptr;
  engine::Button* tradeButton = nullptr;
  std::string greenButton = "Images/UI/button_green", greyButton = "Images/UI/button_grey";
  CoinExplore* coinExplore = nullptr;
  CoinExplore* lifeExplore = nullptr;
  StickerCollectionData stickerCollectionData;
  UICollection* uICollection = nullptr;
  engine::Image* stickerImage = nullptr;
  engine::Image* stickerOutLine = nullptr;
  engine::Text* stickerTxt = nullptr;
  engine::Image* boosterImage = nullptr;
  engine::Text* boosterTxt = nullptr;
  engine::Text* hintText = nullptr;            // under the stickers: what the player can do next
  std::vector<std::string> listSpriteBooster;  // search, shuffle, rocket

  static constexpr const char* COLLECT_HINT = "Collect all four to trade them in";
  static constexpr const char* READY_HINT = "All four collected: trade them in";

  void Init(UICollection* uiCollection, const StickerCollectionData& row);
  void OnClickButtonTradeIn();
  bool IsComplete() const { return _complete; }

 private:
  bool _complete = false;
};

class UIPetItem : public engine::Component {
 public:
  engine::Text* date = nullptr;
  engine::Text* petName = nullptr;
  engine::Image* petImage = nullptr;
  engine::Image* board = nullptr;
  std::string boardSprite, lockSprite;
  std::vector<engine::Image*> fillLevels;  // one per level mark
  engine::Text* completeText = nullptr;
  engine::Image* lockIcon = nullptr;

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
  engine::Image* background = nullptr;
  engine::Node* infinityLifeReward = nullptr;
  engine::Text* text_infinityLifeReward = nullptr;
  engine::Node* boosterReward = nullptr;
  engine::Image* boosterImage = nullptr;
  std::vector<std::string> listSpriteBooster;  // search, shuffle, rocket
  engine::Image* stickerImage = nullptr;
  engine::Image* stickerOutline = nullptr;
  engine::Image* stickerShadow = nullptr;
  engine::Text* text_Coin = nullptr;

  // Grants the chapter's rewards at once and shows them; false (nothing granted) when the
  // chapter has no row.
  bool InitUI(int level, std::function<void()> callback);
  void ButtonClaim();
  void LoadBackground();
};

class UIBackgroundBonus : public UIPanel {
 public:
  std::function<void()> OnClaimed;
  engine::Image* mainBackground = nullptr;
  engine::Image* imageBackgroundmini = nullptr;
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
