// The collection page, its items, the main background and the two reward pop-ups (see
// CollectionScreens.h).
#include "screens/CollectionScreens.h"

#include <algorithm>
#include <cmath>

#include "board/GameController.h"
#include "core/PageNames.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widgets.h"
#include "profile/DateTime.h"
#include "profile/UserData.h"
#include "remote/ImageLoader.h"
#include "rewards/CollectionRules.h"
#include "rewards/DailyCalendar.h"
#include "screens/LivesScreens.h"
#include "screens/ScreenSupport.h"
#include "session/GameMaster.h"
#include "ui/UIManager.h"

using EventManager::EventCallback;
using EventManager::EventID;
namespace bus = EventManager::EventDispatcherExtension;

namespace {

void SetActive(engine::Node* node, bool active) {
  if (node) node->SetActive(active);
}
// Takes a component and switches its whole node, not just the component. A plain Node* still picks
// the overload above, since a non-template match is preferred.
template <typename C>
void SetActive(C* component, bool active) {
  if (component && component->GetNode()) component->GetNode()->SetActive(active);
}
// Needed beside the pointer overload because template deduction does not look through a
// PageField's conversions.
template <typename C>
void SetActive(const engine::PageField<C>& field, bool active) {
  SetActive(field.Get(), active);
}

// The picture of a sticker (a tile kind): the board's GetStickerById. The board wakes only with
// the game page, so it is found in the scene, awake or not.
std::string StickerSprite(int id) {
  // With no board in the scene, or no sprite for the id, the result is an empty name, which
  // callers assign to their images as it is.
  const GameController* board = engine::App::Current().FindAnyComponent<GameController>();
  const std::string* sprite = board ? board->GetStickerById(id) : nullptr;
  return sprite ? *sprite : std::string();
}

// A pop-up shown as its own page goes back to the page under it; otherwise it just hides.
void HidePopUp(UIPanel* panel, const char* page) {
  // The current page is asked at the moment of the call, so when a claim callback has already
  // moved to another page, only the panel is hidden and that newer page stays.
  UIManager* pages = UIManager::HasInstance() ? UIManager::Instance() : nullptr;
  if (pages && pages->GetCurrentPage() == page) {
    pages->ShowPage(pages->previousPage);
  } else {
    panel->SetVisible(false, false);
  }
}

}  // namespace

namespace screens {

// An empty address returns at once and leaves the image as it is. The image is looked up again
// through ref when the answer comes, as it may be gone by then. onSprite runs even in that case,
// so a caller that captures an object has to check it as well.
void LoadPicture(engine::Image* image, const std::string& url, const std::string& folder,
                 std::function<void(const std::string&)> onSprite) {
  if (url.empty()) return;
  engine::Ref<engine::Image> ref(image);
  kit::ImageLoader::Instance()->GetImage(
      url, folder,
      [ref, onSprite](kit::TexturePtr texture) {
        // A texture without a sprite name changes nothing: the old picture stays and onSprite is
        // not called.
        if (!texture || texture->sprite.empty()) return;
        if (engine::Image* img = ref.Get()) img->sprite = texture->sprite;
        if (onSprite) onSprite(texture->sprite);
      },
      [url](const std::string& why) {
        // A picture that cannot be had leaves the old one; the log says which and why.
        engine::Log::Warning("Picture not loaded: " + url + ": " + why);
      });
}

}  // namespace screens

// [Section] The page -----------------------------------------------------------------------------

void UICollection::OnEnable() {
  // Runs at each opening of the page. The three Init calls build their items the first time and
  // afterwards only refresh them.
  UIPanel::OnEnable();
  InitBackgrounds();
  InitStickerReward();
  InitPetReward();
  // Each section opens at its top (its height may have changed with the build); the pets at
  // this month's.
  for (engine::Node* content :
       std::initializer_list<engine::Node*>{backgroundContent, stickerContent, petContent}) {
    // The scroll view is looked for on the parent of each content node, and a section without one
    // is skipped.
    engine::Node* view = content ? content->Parent() : nullptr;
    if (auto* scroll = view ? view->GetComponent<engine::ScrollView>() : nullptr)
      scroll->SetScrollPosition({0, 0});
  }
  // The scroll to this month's pet is left to Update, because the pet section may still be hidden
  // behind its tab.
  _revealPet = true;
}

// Waits until the pet section is really visible, then scrolls once. The flag is cleared first, so
// later switches between tabs keep the player's own scroll position until the page is opened
// again.
void UICollection::Update() {
  if (!_revealPet || !petContent || !petContent->ActiveInHierarchy()) return;
  _revealPet = false;
  if (GameMaster::HasInstance()) RevealThisMonthsPet(GameMaster::Instance()->petDatas());
}

// Builds one item per background on the first run and re-initialises the items by position on
// later ones. Each item keeps a pointer into the GameMaster's rows and writes its status there, so
// those rows must stay in place while the items use them; every run hands out the pointers afresh.
void UICollection::InitBackgrounds() {
  GameMaster* gm = GameMaster::Instance();
  std::vector<BackgroundData>& rows = gm->backgroundDatas();  // refreshes the statuses
  const int count = static_cast<int>(rows.size());
  if (!gridLayoutBackground || !backgroundContent) return;
  engine::GridLayout& grid = *gridLayoutBackground;
  // A grid with no column count set is treated as one column, so the helpers do not receive zero
  // or less.
  const int columns = std::max(grid.columns, 1);
  const collections::CellSize cell = collections::BackgroundCell(
      backgroundContent->size.x, grid.padding.left, grid.padding.right, grid.spacing.x, columns,
      {backgroundTemplateCell.x, backgroundTemplateCell.y});
  grid.cellSize = {cell.width, cell.height};
  if (!itemsBuilt[0]) {
    itemsBuilt[0] = true;
    // The height comes from the number of rows, so it does not depend on the nodes being laid out
    // yet.
    backgroundContent->size.y =
        collections::GridSectionHeight(count, columns, grid.spacing.y, cell.height);
    for (int i = 0; i < count && backgroundItemTemplate; ++i) {
      engine::Node* node = backgroundItemTemplate(backgroundContent);
      auto* item = node ? node->GetComponent<UIBackgroundItem>() : nullptr;
      if (!item) continue;
      uiBackgroundItems.push_back(item);
      item->Init(this, &rows[static_cast<size_t>(i)], static_cast<size_t>(i));
    }
    grid.Rebuild();
    return;
  }
  for (size_t i = 0; i < uiBackgroundItems.size() && i < rows.size(); ++i)
    uiBackgroundItems[i]->Init(this, &rows[i], i);
}

// Called when the page opens and again after each trade-in, when the counts and buttons must
// follow the changed profile.
void UICollection::InitStickerReward() {
  GameMaster* gm = GameMaster::Instance();
  const std::vector<StickerCollectionData>& rows = gm->stickerCollectionDatas();
  const int count = static_cast<int>(rows.size());
  if (!stickerContent) return;
  if (!itemsBuilt[1]) {
    itemsBuilt[1] = true;
    const float spacing = verticalLayoutSticker ? verticalLayoutSticker->spacing : 0;
    for (const StickerCollectionData& row : rows) {
      if (!stickerCollectionItemTemplate) break;
      engine::Node* node = stickerCollectionItemTemplate(stickerContent);
      auto* item = node ? node->GetComponent<UIStickerCollectionItem>() : nullptr;
      if (!item) continue;
      uIStickerCollectionItems.push_back(item);
      item->Init(this, row);
      // The item height is known only once a node exists, hence the place inside the loop. Every
      // pass sets the height for the full count, not a running sum, so the last item's height
      // decides.
      stickerContent->size.y = collections::ListSectionHeight(count, node->size.y, spacing);
    }
    if (verticalLayoutSticker) verticalLayoutSticker->Rebuild();
    return;
  }
  for (size_t i = 0; i < uIStickerCollectionItems.size() && i < rows.size(); ++i)
    uIStickerCollectionItems[i]->Init(this, rows[i]);
}

void UICollection::InitPetReward() {
  GameMaster* gm = GameMaster::Instance();
  const std::vector<PetData>& rows = gm->petDatas();
  const int count = static_cast<int>(rows.size());
  if (!gridLayoutPet || !petContent) return;
  engine::GridLayout& grid = *gridLayoutPet;
  const int columns = std::max(grid.columns, 1);
  // Here the cells keep their size and the gap between columns is derived from the width, while
  // the backgrounds keep the gap and fit the cell. It must be set before Rebuild places the items.
  grid.spacing.x = collections::PetSpacingX(petContent->size.x, grid.cellSize.x, columns);
  if (!itemsBuilt[2]) {
    itemsBuilt[2] = true;
    petContent->size.y =
        collections::GridSectionHeight(count, columns, grid.spacing.y, grid.cellSize.y);
    for (const PetData& row : rows) {
      if (!petItemTemplate) break;
      engine::Node* node = petItemTemplate(petContent);
      auto* item = node ? node->GetComponent<UIPetItem>() : nullptr;
      if (!item) continue;
      uIPetItems.push_back(item);
      item->Init(this, row);
    }
    grid.Rebuild();
  } else {
    for (size_t i = 0; i < uIPetItems.size() && i < rows.size(); ++i)
      uIPetItems[i]->Init(this, rows[i]);
  }
}

void UICollection::RevealThisMonthsPet(const std::vector<PetData>& rows) {
  // The list runs from the calendar's first month: it opens on this month's pet, not on the
  // locked ones of the months before.
  const LocalDate today = ToLocalDate(DateTime::UtcNow());
  // The month is taken from the player's local date, not from UTC, so the pet changes at local
  // midnight.
  const PetData* pet = daily::PetRowForMonth(rows, today.year, today.month);
  engine::Node* view = petContent ? petContent->Parent() : nullptr;
  auto* scroll = view ? view->GetComponent<engine::ScrollView>() : nullptr;
  if (!pet || !scroll) return;
  // This subtraction gives an index only because pet points into rows itself; a pointer to a copy
  // would break it.
  const size_t index = static_cast<size_t>(pet - rows.data());
  if (!gridLayoutPet) return;
  // Its grid row at the top of the view, from the grid's measures (the section may be hidden
  // behind its tab now, its cells not yet laid out).
  const engine::GridLayout& grid = *gridLayoutPet;
  // Integer division turns the index into a grid row. With 3 columns, index 7 is row 2; with a top
  // padding of 10, cells 300 high and a gap of 20, the view scrolls to 10 + 2 * 320 = 650.
  const int row = static_cast<int>(index) / std::max(grid.columns, 1);
  scroll->SetScrollPosition(
      {0, grid.padding.top + static_cast<float>(row) * (grid.cellSize.y + grid.spacing.y)});
}

// Goes through all items, but only one whose status is Selected reacts, so the applied background
// keeps its outline.
void UICollection::UnSelectImage() {
  for (UIBackgroundItem* item : uiBackgroundItems) item->Unselect();
}

void UICollection::UnApplyImage() {
  for (UIBackgroundItem* item : uiBackgroundItems) item->UnApply();
}

void UICollection::ButtonQuit() {
  UIManager::Instance()->ShowPage(pagename::START);
}

// Exactly the section with this index is shown. An index outside the list hides every section and
// gives all tabs the off colour.
void UICollection::SelectTab(int tab) {
  for (size_t i = 0; i < sections.size(); ++i) sections[i]->SetActive(static_cast<int>(i) == tab);
  for (size_t i = 0; i < tabs.size(); ++i)
    tabs[i]->color = static_cast<int>(i) == tab ? tabOn : tabOff;
}

void UICollection::ButtonContinue() {
  GameMaster::Instance()->ResumeGame();
}

// [Section] Background item ----------------------------------------------------------------------

void UIBackgroundItem::Init(UICollection* page, BackgroundData* row, size_t index) {
  // Runs again at each opening, so the status is drawn anew from the row. A locked row asks for no
  // picture; its download starts at the first Init that finds it unlocked.
  curUICollection = page;
  backgroundData = row;
  rowIndex = index;
  ShowStatus();
  if (row && row->backgroundStatus != BackgroundStatus::Locked) LoadImage();
}

// Derives the whole look from the row's status: text and lock for Locked, the apply button for
// Selected, the outline for Applied, and none of these for Unlocked.
void UIBackgroundItem::ShowStatus() {
  if (!backgroundData) return;
  const BackgroundStatus status = backgroundData->backgroundStatus;
  const bool locked = status == BackgroundStatus::Locked;
  if (image) {
    image->sprite = locked ? spriteLocked : spriteImage;
    image->color = locked ? lockedColor : engine::Color{1, 1, 1, 1};
  }
  if (unlockText) unlockText->text = locked ? backgroundData->unlock : std::string();
  SetActive(unlockText, locked);
  SetActive(lockIcon, locked);
  SetActive(buttonApply, status == BackgroundStatus::Selected);
  SetActive(outlineApplied, status == BackgroundStatus::Applied);
}

void UIBackgroundItem::LoadImage() {
  // A picture already received is not asked for again. After a failed load spriteImage is still
  // empty, so the next Init tries once more.
  if (!spriteImage.empty() || !backgroundData) return;
  engine::Ref<UIBackgroundItem> self(this);
  screens::LoadPicture(image, backgroundData->backgroundUrl, "Images",
                       [self](const std::string& sprite) {
                         // LoadPicture has already set the visible sprite; this copy lets
                         // ShowStatus put it back at a later Init.
                         if (UIBackgroundItem* item = self.Get()) item->spriteImage = sprite;
                       });
}

// Statuses move from Unlocked to Selected by a tap, to Applied by the button, and back to Unlocked
// when another item takes the place. Taps on locked, selected or applied items do nothing.
void UIBackgroundItem::OnClickItem() {
  if (!backgroundData || backgroundData->backgroundStatus != BackgroundStatus::Unlocked) return;
  // Must come before this item becomes Selected, or the sweep over all items would take its own
  // selection back.
  if (curUICollection) curUICollection->UnSelectImage();
  SetActive(buttonApply, true);
  backgroundData->backgroundStatus = BackgroundStatus::Selected;
}

void UIBackgroundItem::OnClickButtonApply() {
  if (!backgroundData || backgroundData->backgroundStatus != BackgroundStatus::Selected) return;
  // The old applied item is released first; after the status change below, the sweep would reset
  // this one too.
  if (curUICollection) curUICollection->UnApplyImage();
  SetActive(buttonApply, false);
  SetActive(outlineApplied, true);
  backgroundData->backgroundStatus = BackgroundStatus::Applied;
  screens::Profile().UserProgress.currentBackgroundId = backgroundData->backgroundId;
}

void UIBackgroundItem::Unselect() {
  if (!backgroundData || backgroundData->backgroundStatus != BackgroundStatus::Selected) return;
  SetActive(buttonApply, false);
  SetActive(outlineApplied, false);
  backgroundData->backgroundStatus = BackgroundStatus::Unlocked;
}

void UIBackgroundItem::UnApply() {
  if (!backgroundData || backgroundData->backgroundStatus != BackgroundStatus::Applied) return;
  SetActive(buttonApply, false);
  SetActive(outlineApplied, false);
  backgroundData->backgroundStatus = BackgroundStatus::Unlocked;
}

// [Section] Sticker collections ------------------------------------------------------------------

void UIStickerItem::Init(int stickerId, int number) {
  // There are three looks: held stickers show the picture on blue boards with their count;
  // stickers at zero that the profile rules have data for show the picture on grey boards with
  // "0"; the others show only the grey boards.
  const std::string sprite = StickerSprite(stickerId);
  if (stickerImage) {
    stickerImage->sprite = sprite;
    stickerImage->SetEnabled(false);  // drawn through its shadow and outline
  }
  if (shadowImage) shadowImage->sprite = sprite;
  if (outlineImage) outlineImage->sprite = sprite;
  const bool held = number > 0;
  SetActive(stickerImage, held);
  SetActive(outlineImage, held);
  SetActive(shadowImage, held);
  if (board) board->color = held ? blueBoard : greyBoard;
  if (stickerNumberBoard) stickerNumberBoard->color = held ? blueStickerNumber : greyStickerNumber;
  if (stickerNumber) stickerNumber->text = held ? std::to_string(number) : "0";
  // Must follow the calls above, which hide the pictures for a count of zero; this switches them
  // on again without touching the grey colours.
  if (!held && ProfileRules::GetStickerDataWithId(stickerId)) {
    SetActive(stickerImage, true);
    SetActive(outlineImage, true);
    SetActive(shadowImage, true);
  }
}

void UIStickerCollectionItem::Init(UICollection* page, const StickerCollectionData& row) {
  uICollection = page;
  // Kept as a copy, since the trade-in handler needs the row long after this call.
  stickerCollectionData = row;
  if (collectionName) collectionName->text = row.collectionName;
  if (page) {
    if (coinExplore) coinExplore->target = page->targetCoin;
    if (lifeExplore) lifeExplore->target = page->targetLife;
  }
  // The slots join the row's sticker ids with the numbers from the profile. They are matched to
  // the item widgets by position, and the shorter list ends the loop.
  const std::vector<collections::StickerSlot> slots =
      collections::CollectionSlots(row, screens::Profile());
  for (size_t i = 0; i < slots.size() && i < stickerItems.size(); ++i)
    stickerItems[i]->Init(slots[i].id, slots[i].number);
  // Judged over all slots, including those without a widget. The same flag sets the button, the
  // hint and whether OnClickButtonTradeIn goes ahead.
  _complete = collections::IsComplete(slots);
  if (tradeButtonImage) tradeButtonImage->sprite = _complete ? greenButton : greyButton;
  if (tradeButton) tradeButton->interactable = _complete;
  if (hintText) hintText->text = _complete ? READY_HINT : COLLECT_HINT;

  SetActive(coinIcon, row.rewardCoin > 0);
  if (row.rewardCoin > 0 && coinText) coinText->text = std::to_string(row.rewardCoin);
  // The infinite_lives and reward_sticker_id cells are read leniently, so an empty or unreadable
  // one arrives as 0 and its reward is hidden here and below.
  SetActive(lifeIcon, row.infiniteLives > 0);
  SetActive(lifeText, row.infiniteLives > 0);
  // A value of 30 is shown as "30m".
  if (row.infiniteLives > 0 && lifeText) lifeText->text = std::to_string(row.infiniteLives) + "m";
  if (row.rewardStickerId > 0) {
    const std::string sprite = StickerSprite(row.rewardStickerId);
    if (stickerImage) stickerImage->sprite = sprite;
    if (stickerOutLine) stickerOutLine->sprite = sprite;
    SetActive(stickerOutLine, true);
    SetActive(stickerTxt, true);
  } else {
    SetActive(stickerOutLine, false);
    SetActive(stickerTxt, false);
  }
  // A negative index means the type has no booster picture. The upper bound is checked as well,
  // because the sprite list is filled separately from the table.
  const int booster = collections::BoosterPictureIndex(row.type);
  if (booster >= 0 && static_cast<size_t>(booster) < listSpriteBooster.size()) {
    if (boosterImage) boosterImage->sprite = listSpriteBooster[static_cast<size_t>(booster)];
    SetActive(boosterImage, true);
    SetActive(boosterTxt, true);
    if (boosterTxt) boosterTxt->text = "1";
  } else {
    SetActive(boosterImage, false);
    SetActive(boosterTxt, false);
  }
}

void UIStickerCollectionItem::OnClickButtonTradeIn() {
  // The button is clickable only when complete; a second press in the same frame is refused
  // here as well, so stickers never go below what the player holds.
  if (!_complete) return;
  // Cleared before anything is handed out. The InitStickerReward call at the end works it out
  // again from the profile, so a player who still holds a full set can trade once more.
  _complete = false;
  // The numbers given to CreateCoins do not follow the reward: 3 for coins whether the row gives
  // 50 or 500, and 1 for lives. The row itself goes to TradeIn.
  if (stickerCollectionData.rewardCoin > 0 && coinExplore) coinExplore->CreateCoins(3);
  if (stickerCollectionData.infiniteLives > 0 && lifeExplore) lifeExplore->CreateCoins(1);
  GameMaster::Instance()->TradeIn(stickerCollectionData);
  // All collections are refreshed, not just this one, as they all take their counts from the same
  // profile.
  if (uICollection) uICollection->InitStickerReward();
}

// [Section] Pets ---------------------------------------------------------------------------------

void UIPetItem::Init(UICollection*, const PetData& row) {
  // The owned entry supplies only the level; title, name and pictures come from the table row. The
  // level must not be read from the row, where curPetLevel is 0 for every pet.
  const PetData* owned = collections::OwnedPet(screens::Profile(), row.id);
  SetActive(date, owned != nullptr);
  SetActive(petName, owned != nullptr);
  SetActive(petImage, owned != nullptr);
  SetActive(lockIcon, owned == nullptr);
  SetActive(completeText, owned == nullptr);
  if (board) board->sprite = owned ? boardSprite : lockSprite;
  if (!owned) {
    // Hides the parent of each level mark, so whatever surrounds the mark goes with it.
    for (engine::Image* mark : fillLevels)
      if (mark && mark->GetNode()) SetActive(mark->GetNode()->Parent(), false);
    if (completeText) completeText->text = "Complete\n" + row.monthTitle;
    return;
  }
  if (date) date->text = row.monthTitle;
  if (petName) petName->text = row.petName;
  const int level = owned->curPetLevel;
  for (size_t k = 0; k < fillLevels.size(); ++k) {
    engine::Image* mark = fillLevels[k];
    if (!mark || !mark->GetNode()) continue;
    SetActive(mark->GetNode()->Parent(), true);
    // Levels count from 0, so level 0 fills the first mark and level 1 the first two. The parent
    // is shown for every mark, filled or not, since a locked state may have hidden it earlier.
    mark->GetNode()->SetActive(level >= static_cast<int>(k));
  }
  LoadPet(collections::PetPictureForLevel(row, level));
}

void UIPetItem::LoadPet(const std::string& petUrl) {
  screens::LoadPicture(petImage, petUrl, "Pets");
}

// [Section] Main background ----------------------------------------------------------------------

void UIMainBackground::OnEnable() {
  // Listener, event and method must be the same here and in OnDisable, so that the removal names
  // what was registered.
  bus::RegisterListener(this, EventID::UpdateMainBackground,
                        EventCallback(this, &UIMainBackground::OnUpdateMainBackground));
}

void UIMainBackground::OnDisable() {
  bus::RemoveListener(this, EventID::UpdateMainBackground,
                      EventCallback(this, &UIMainBackground::OnUpdateMainBackground));
}

// Shows the background stored in the profile at the start; later changes arrive through the event.
void UIMainBackground::Start() {
  LoadBackground(screens::Profile().UserProgress.currentBackgroundId);
}

void UIMainBackground::OnUpdateMainBackground(engine::Component*,
                                              const EventManager::Payload& param) {
  // A payload that carries no id for this event is ignored and the picture stays.
  if (const int32_t* id = EventManager::Get<EventManager::EventID::UpdateMainBackground>(param))
    LoadBackground(*id);
}

void UIMainBackground::LoadBackground(int idBackground) {
  // Reads the _backgroundDatas field directly, because calling backgroundDatas() would also
  // refresh the statuses. If no address is found for the id and the result is empty, LoadPicture
  // keeps the present picture.
  if (!GameMaster::HasInstance()) return;
  screens::LoadPicture(
      mainBackground,
      collections::BackgroundUrlOf(GameMaster::Instance()->_backgroundDatas, idBackground),
      "Images");
}

// [Section] Chapter reward -----------------------------------------------------------------------

void UIChapterReward::LoadBackground() {
  if (!GameMaster::HasInstance()) return;
  screens::LoadPicture(
      background,
      collections::BackgroundUrlOf(GameMaster::Instance()->_backgroundDatas,
                                   screens::Profile().UserProgress.currentBackgroundId),
      "Images");
}

// The reward is granted here, when the pop-up is filled, not when the player claims it, so each
// call with a matching level grants again. A false result means no row was found and nothing was
// granted; the callback is stored by then all the same.
bool UIChapterReward::InitUI(int level, std::function<void()> callback) {
  OnClaimed = std::move(callback);
  LoadBackground();
  const ChapterRewardData* found =
      collections::ChapterRowFor(GameMaster::Instance()->chapterRewardDatas(), level);
  if (!found) {
    engine::Log::Warning("UIChapterReward: no chapter reward for level " + std::to_string(level));
    return false;
  }
  // Copied before granting, so the texts below do not depend on what happens to the table
  // afterwards.
  const ChapterRewardData row = *found;
  const int booster = collections::GrantChapterReward(row);
  if (text_Coin) text_Coin->text = std::to_string(row.coinReward);
  const std::string sticker = StickerSprite(row.stickerID_Unlock);
  for (engine::Image* image :
       std::initializer_list<engine::Image*>{stickerImage, stickerOutline, stickerShadow})
    if (image) image->sprite = sticker;
  SetActive(infinityLifeReward, row.timeInfiniteLives > 0);
  if (row.timeInfiniteLives > 0 && text_infinityLifeReward)
    text_infinityLifeReward->text = std::to_string(row.timeInfiniteLives);
  // The grant returns the index of the booster picture; a negative or too large one hides the
  // booster part.
  const bool hasBooster = booster >= 0 && static_cast<size_t>(booster) < listSpriteBooster.size();
  SetActive(boosterReward, hasBooster);
  if (hasBooster && boosterImage) {
    boosterImage->sprite = listSpriteBooster[static_cast<size_t>(booster)];
    // The width check guards the division below. If the native size cannot be set, the node keeps
    // the size it has.
    if (boosterImage->SetNativeSize() && boosterImage->GetNode()->size.x > 0) {
      engine::Node* node = boosterImage->GetNode();
      // Scales to a width of 230 and keeps the proportions: a picture of 460 by 300 becomes 230 by
      // 150.
      node->size = {230, node->size.y * (230 / node->size.x)};
    }
  }
  return true;
}

void UIChapterReward::ButtonClaim() {
  static constexpr const char* PAGE = pagename::CHAPTER_REWARD;
  if (OnClaimed) {
    // Taken out and cleared before the call, so a second press cannot run it again and a callback
    // that opens the pop-up anew can store its own. The explicit null is needed because a
    // moved-from std::function has no guaranteed state.
    auto claimed = std::move(OnClaimed);
    OnClaimed = nullptr;
    claimed();
  }
  // Comes after the callback, since HidePopUp has to see the page the callback may have opened.
  HidePopUp(this, PAGE);
}

// [Section] Background bonus ---------------------------------------------------------------------

void UIBackgroundBonus::LoadBackground() {
  if (!GameMaster::HasInstance()) return;
  screens::LoadPicture(
      mainBackground,
      collections::BackgroundUrlOf(GameMaster::Instance()->_backgroundDatas,
                                   screens::Profile().UserProgress.currentBackgroundId),
      "Images");
}

// Only prepares the pop-up: the picture behind it is still the player's current background, and
// the new id waits in idNewBackgroundUnlock until the claim. miniBackground is a sprite name set
// directly, not an address to load.
void UIBackgroundBonus::InitUI(int id, const std::string& miniBackground,
                               std::function<void()> callback) {
  OnClaimed = std::move(callback);
  if (imageBackgroundmini) imageBackgroundmini->sprite = miniBackground;
  LoadBackground();
  idNewBackgroundUnlock = id;
}

void UIBackgroundBonus::ButtonClaim() {
  static constexpr const char* PAGE = pagename::BACKGROUND_BONUS;
  // Relies on InitUI having stored the id. The profile is changed and saved before the callback
  // runs, so the callback already finds the new background there.
  screens::Profile().UserProgress.currentBackgroundId = idNewBackgroundUnlock;
  screens::SaveProfile();
  if (OnClaimed) {
    // Emptied before the call for the same reason as in the chapter reward: one claim runs the
    // callback once, even if it opens this pop-up again.
    auto claimed = std::move(OnClaimed);
    OnClaimed = nullptr;
    claimed();
  }
  HidePopUp(this, PAGE);
}
