// The collection, daily puzzle, level list and reward pop-up pages (see CollectionPages.h).
#include "app/CollectionPages.h"

#include <functional>
#include <string>

#include "app/PageParts.h"
#include "board/GameController.h"
#include "engine/scene/Node.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PagedList.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widgets.h"
#include "levels/LevelData.h"
#include "levels/MissionManager.h"
#include "levels/ResourcesManager.h"
#include "session/GameMaster.h"
#include "session/SessionPorts.h"
#include "ui/UIManager.h"
#include "ui/screens/CollectionScreens.h"
#include "ui/screens/DailyPuzzleScreens.h"
#include "ui/screens/EndScreens.h"
#include "ui/screens/HomeScreens.h"
#include "ui/screens/LevelScreens.h"
#include "ui/screens/LivesScreens.h"

namespace {

using namespace pageparts;

// [Section] Looks and small builders --------------------------------------------------------------

const Color SHADE{0.03f, 0.05f, 0.14f, 0.72f};
const Color CARD{0.11f, 0.18f, 0.38f, 0.96f};

const char* const PANEL = "Images/UI/panel";
const char* const LOCK = "Images/UI/lock";
const char* const CHECK = "emoji:\u2705";
// Shared by the trade-in card and the chapter reward pop-up, so both hold the same pictures in the
// same order.
const std::vector<std::string> BOOSTERS = {"Images/SEARCH", "Images/SHUFFLE", "Images/ROCKET"};

// Raycasts are switched off so that a decoration does not take presses meant for the button or
// scroll area around it. A caller that needs the picture to be hit must switch them on again. The
// sprite may be empty when a component fills it in later.
engine::Image* Picture(engine::Node* parent, const std::string& name, Vec2 pos, Vec2 size,
                       const std::string& sprite, Color color = WHITE) {
  auto* image = Box(parent, name, pos, size)->AddComponent<engine::Image>();
  image->sprite = sprite;
  image->color = color;
  image->raycastTarget = false;
  image->preserveAspect = true;
  return image;
}

// A Picture stretched to the full size instead of keeping its proportions, because a plate has to
// cover its rectangle whatever its shape. It keeps Picture's disabled raycasts.
engine::Image* Plate(engine::Node* parent, const std::string& name, Vec2 pos, Vec2 size,
                     Color color) {
  engine::Image* image = Picture(parent, name, pos, size, PANEL, color);
  image->preserveAspect = false;
  return image;
}

// The image and the button share one node, and unlike Picture the image is not taken out of
// raycasts. A null onClick adds no handler, for callers that attach one afterwards, and an empty
// caption adds no label. The label is inset by 12 at each side and 8 at top and bottom: a 320 by
// 130 button gets a 296 by 114 label.
engine::Button* MakeButton(engine::Node* parent, const std::string& name,
                           const std::string& caption, Vec2 pos, Vec2 size, Color color,
                           std::function<void()> onClick, float fontSize = 52,
                           const char* sprite = "Images/UI/button") {
  engine::Node* node = Box(parent, name, pos, size);
  auto* look = node->AddComponent<engine::Image>();
  look->sprite = sprite;
  look->color = color;
  auto* button = node->AddComponent<engine::Button>();
  if (onClick) button->AddOnClick(std::move(onClick));
  if (!caption.empty()) Label(node, "Label", {0, 0}, {size.x - 24, size.y - 16}, caption, fontSize);
  return button;
}

// Builds the common shape of a page: a full-screen node with the Panel component and a child that
// must stay named Frame, since paths such as Frame/TabStickers are looked up by that name. The
// pop-ups pass no backdrop because they add a background and shade of their own.
template <typename Panel>
Panel* MakePanel(engine::Node* root, const char* name, bool backdrop, Vec2 frameSize, Vec2 framePos,
                 bool framed) {
  engine::Node* node = Box(root, name, {0, 0}, {1080, 1920});
  auto* panel = node->AddComponent<Panel>();
  if (backdrop) node->AddComponent<engine::Image>()->color = SHADE;
  engine::Node* frame = Box(node, "Frame", framePos, frameSize);
  if (framed) {
    engine::Image* look = Plate(frame, "Look", {0, 0}, frameSize, FRAME);
    (void)look;
  }
  // Pages start hidden, so building them all at once shows none of them; UIManager brings them up
  // by page name.
  node->SetActive(false);
  return panel;
}

// A full-page header: title and a close button at the top right.
void Header(engine::Node* frame, const std::string& title, std::function<void()> onClose) {
  // Positions count from the centre of the 1080 by 1920 frame, with y upwards. The bar spans 760
  // to 960, which is the top edge; pages place their content below 760. The title ends at x 350
  // and the close button starts at 380, so they do not touch.
  Plate(frame, "HeaderBack", {0, 860}, {1080, 200}, Color{0.07f, 0.11f, 0.26f, 0.92f});
  Label(frame, "Title", {0, 860}, {700, 130}, title, 84, GOLD);
  MakeButton(frame, "Close", "X", {440, 860}, {120, 120}, STOP, std::move(onClose), 60);
}

// A viewport that scrolls its content (drag with momentum, mouse wheel), masked to its
// rectangle.
engine::ScrollView* MakeScroll(engine::Node* parent, const std::string& name, Vec2 pos, Vec2 size,
                               engine::Node** content) {
  engine::Node* view = Box(parent, name, pos, size);
  auto* back = view->AddComponent<engine::Image>();
  back->color = Color{0, 0, 0, 0.001f};  // takes the drags between items
  auto* scroll = view->AddComponent<engine::ScrollView>();
  *content = Box(view, "Content", {0, 0}, {size.x, size.y});
  // The content node goes to the ScrollView and, through the out pointer, to the caller, because
  // layouts and items belong on the content and not on the viewport.
  scroll->content = *content;
  return scroll;
}

// [Section] Collection items -------------------------------------------------------------------

engine::Node* BuildBackgroundItem(engine::Node* parent) {
  // About the proportions of the 1080 by 1920 screen (300 / 533 is 0.563), so a stretched
  // background picture is hardly distorted.
  const Vec2 cell{300, 533};
  engine::Node* node = Box(parent, "BackgroundItem", {0, 0}, cell);
  auto* item = node->AddComponent<UIBackgroundItem>();
  // Created first so that it lies under the edge plate. Being 16 larger each way, it shows as a
  // gold rim 8 wide when the item switches it on.
  item->outlineApplied = Plate(node, "Applied", {0, 0}, {cell.x + 16, cell.y + 16}, GOLD);
  Plate(node, "Edge", {0, 0}, {cell.x, cell.y}, WELL);
  engine::Image* image = Picture(node, "Image", {0, 0}, {cell.x - 12, cell.y - 12}, "");
  image->preserveAspect = false;
  // Picture switched hits off, but the item's node has no image of its own, so this picture is the
  // surface through which the item's button is pressed.
  image->raycastTarget = true;
  item->image = image;
  item->spriteLocked = PANEL;
  node->AddComponent<engine::Button>()->AddOnClick(Call(item, &UIBackgroundItem::OnClickItem));
  item->lockIcon = Picture(node, "Lock", {0, 70}, {120, 120}, LOCK);
  item->unlockText = Label(node, "Unlock", {0, -90}, {270, 200}, "", 36, SOFT);
  item->buttonApply = MakeButton(node, "Apply", "Apply", {0, -200}, {240, 100}, GO,
                                 Call(item, &UIBackgroundItem::OnClickButtonApply), 46)
                          ->GetNode();
  return node;
}

// Layers are created from back to front: board, outline, shadow, sticker, then the number in the
// lower right corner. The outline is 146 wide against the sticker's 124, which leaves a rim of 11.
// The sprites stay empty here, and the grey colours come from the slot component's own fields.
UIStickerItem* BuildStickerSlot(engine::Node* parent, const std::string& name, Vec2 pos) {
  engine::Node* node = Box(parent, name, pos, {165, 220});
  auto* slot = node->AddComponent<UIStickerItem>();
  slot->board = Plate(node, "Board", {0, 15}, {160, 180}, slot->greyBoard);
  slot->outlineImage = Picture(node, "Outline", {0, 22}, {146, 146}, "", Color{1, 1, 1, 0.35f});
  slot->shadowImage = Picture(node, "Shadow", {0, 20}, {124, 124}, "");
  slot->stickerImage = Picture(node, "Sticker", {0, 20}, {124, 124}, "");
  slot->stickerNumberBoard =
      Plate(node, "NumberBoard", {52, -72}, {76, 60}, slot->greyStickerNumber);
  slot->stickerNumber = Label(node, "Number", {52, -72}, {76, 56}, "0", 38);
  return slot;
}

engine::Node* BuildStickerCollectionItem(engine::Node* parent) {
  const Vec2 size{1000, 440};
  engine::Node* node = Box(parent, "StickerCollectionItem", {0, 0}, size);
  auto* item = node->AddComponent<UIStickerCollectionItem>();
  Plate(node, "Back", {0, 0}, size, CARD);
  item->collectionName = Label(node, "Name", {-230, 170}, {500, 80}, "", 52, GOLD);
  item->collectionName->align = engine::TextAlign::Left;
  item->stickerContent = Box(node, "Stickers", {-150, 20}, {700, 240});
  // Four slots centred in the 700 wide box at x -255, -85, 85 and 255. The step of 170 leaves 5
  // between slots 165 wide. The list order is the order from left to right.
  for (int i = 0; i < 4; ++i)
    item->stickerItems.push_back(BuildStickerSlot(
        item->stickerContent, "Slot" + std::to_string(i + 1), {-255 + 170.0f * i, 0}));
  // The rewards, right of the stickers.
  Label(node, "Rewards", {330, 170}, {300, 60}, "Rewards", 40, SOFT);
  item->coinIcon = Picture(node, "Coin", {260, 95}, {70, 70}, COIN);
  // A child of the coin icon, so it is hidden along with it. Its x of 90 is relative to the icon
  // at 260, which puts it at 350, in line with the life text. The life text hangs on the card
  // itself and has to be hidden separately.
  item->coinText = Label(item->coinIcon->GetNode(), "Text", {90, 0}, {120, 60}, "", 44);
  item->lifeIcon = Picture(node, "Life", {260, 15}, {70, 70}, HEART);
  item->lifeText = Label(node, "LifeText", {350, 15}, {120, 60}, "", 44);
  item->boosterImage = Picture(node, "Booster", {440, 95}, {80, 80}, "");
  item->boosterTxt = Label(node, "BoosterText", {485, 60}, {50, 50}, "", 40);
  // The reward sticker is a child of its outline, so hiding the outline hides both; 72 inside 84
  // leaves a rim of 6. The count next to it is not part of that group.
  item->stickerOutLine = Picture(node, "RewardStickerOutline", {440, 15}, {84, 84}, "");
  item->stickerImage =
      Picture(item->stickerOutLine->GetNode(), "RewardSticker", {0, 0}, {72, 72}, "");
  item->stickerTxt = Label(node, "RewardStickerText", {480, -20}, {60, 50}, "1", 36);
  item->listSpriteBooster = BOOSTERS;
  item->tradeButton = MakeButton(node, "Trade", "Trade in", {330, -150}, {320, 110}, WHITE,
                                 Call(item, &UIStickerCollectionItem::OnClickButtonTradeIn), 48,
                                 "Images/UI/button_grey");
  // Kept beside the button so that the item can change the look of the button without searching
  // for its image.
  item->tradeButtonImage = item->tradeButton->GetNode()->GetComponent<engine::Image>();
  Label(node, "Hint", {-200, -165}, {560, 60}, "Collect all four to trade them in", 32, SOFT);
  // The bursts start at the trade button.
  engine::Node* burst = Box(item->tradeButton->GetNode(), "CoinBurst", {0, 0}, {10, 10});
  item->coinExplore = burst->AddComponent<CoinExplore>();
  // A factory: every call makes a new icon under the node it is given. It captures nothing, so it
  // stays valid after this builder returns. Raycasts are off so that flying icons do not block
  // presses on the page.
  item->coinExplore->coinTemplate = [](engine::Node* p) {
    engine::Node* icon = p->CreateChild("CoinIcon");
    icon->size = {80, 80};
    auto* image = icon->AddComponent<engine::Image>();
    image->sprite = COIN;
    image->raycastTarget = false;
    return icon;
  };
  engine::Node* lifeBurst = Box(item->tradeButton->GetNode(), "LifeBurst", {0, 0}, {10, 10});
  item->lifeExplore = lifeBurst->AddComponent<CoinExplore>();
  // The same factory for lives, with a larger heart icon.
  item->lifeExplore->coinTemplate = [](engine::Node* p) {
    engine::Node* icon = p->CreateChild("LifeIcon");
    icon->size = {90, 90};
    auto* image = icon->AddComponent<engine::Image>();
    image->sprite = HEART;
    image->raycastTarget = false;
    return icon;
  };
  return node;
}

engine::Node* BuildPetItem(engine::Node* parent) {
  const Vec2 size{300, 420};
  engine::Node* node = Box(parent, "PetItem", {0, 0}, size);
  auto* item = node->AddComponent<UIPetItem>();
  // The open and the locked state use the same plate picture here.
  item->boardSprite = PANEL;
  item->lockSprite = PANEL;
  item->board = Plate(node, "Board", {0, 0}, size, CARD);
  item->date = Label(node, "Date", {0, 170}, {280, 56}, "", 34, SOFT);
  item->petImage = Picture(node, "Pet", {0, 30}, {220, 220}, "");
  item->petName = Label(node, "Name", {0, -115}, {280, 60}, "", 44, GOLD);
  // Each mark is an empty star with a filled one of the same size on top, at x -80, 0 and 80. Only
  // the filled stars go into fillLevels, so hiding one uncovers the empty star beneath it. The
  // list runs from left to right.
  for (int k = 0; k < 3; ++k) {
    engine::Node* holder =
        Box(node, "Mark" + std::to_string(k + 1), {-80 + 80.0f * k, -175}, {60, 60});
    Picture(holder, "Empty", {0, 0}, {56, 56}, STAR_EMPTY);
    item->fillLevels.push_back(Picture(holder, "Fill", {0, 0}, {56, 56}, STAR));
  }
  item->lockIcon = Picture(node, "Lock", {0, 60}, {130, 130}, LOCK);
  // Lies over the place of the name (y -170 to -30 against -145 to -85), so only one of the two
  // texts can be readable at a time.
  item->completeText = Label(node, "Complete", {0, -100}, {280, 140}, "", 36, SOFT);
  return node;
}

// [Section] Collection page ----------------------------------------------------------------------

UICollection* BuildCollection(engine::Node* root) {
  auto* page = MakePanel<UICollection>(root, "CollectionPanel", true, {1080, 1920}, {0, 0}, false);
  engine::Node* f = Frame(page);
  Header(f, "Collection", Call(page, &UICollection::ButtonQuit));
  // The coin and life counts the bursts fly to.
  engine::Node* coins = Box(f, "Coins", {-400, 860}, {200, 90});
  Picture(coins, "Icon", {-60, 0}, {80, 80}, COIN);
  // The counter component sits on the same node that is handed out as targetCoin, so coins fly to
  // the place where the number is shown.
  auto* coinView = coins->AddComponent<UICoin>();
  coinView->coin = Label(coins, "Count", {40, 0}, {140, 70}, "0", 46);
  page->targetCoin = coins;
  // Lives on the right, by the close button, the count drawn on the heart as in the lives chip.
  engine::Node* life = Picture(f, "LifeTarget", {300, 860}, {100, 100}, HEART)->GetNode();
  auto* lifeView = life->AddComponent<UILife>();
  lifeView->lifeCount = Label(life, "Count", {0, 4}, {90, 80}, "5", UILife::COUNT_FONT);
  lifeView->fontScale = 1.1f;
  page->targetLife = life;

  // Between the tabs and the banner strip at the bottom.
  const Vec2 viewSize{1000, 1330};
  // With a height of 1330 around -50 the viewport spans 615 to -715. The tabs end at 635, which
  // leaves a gap of 20, and 245 stay free below for the banner.
  const Vec2 viewPos{0, -50};
  struct Tab {
    const char* name;
    const char* caption;
    engine::ScrollView* scroll = nullptr;
    engine::Button* button = nullptr;
  };
  static const char* const NAMES[] = {"Backgrounds", "Stickers", "Pets"};
  // Held by a shared pointer because the button handlers outlive this function. Every copy of
  // select sees the same list, including the buttons that are filled in after select has been
  // made.
  auto tabs = std::make_shared<std::vector<Tab>>();
  engine::Node* contents[3] = {};
  for (int i = 0; i < 3; ++i) {
    Tab tab{NAMES[i], NAMES[i]};
    // All the sections are built before any tab button, because select switches sections and
    // buttons together.
    tab.scroll = MakeScroll(f, std::string(NAMES[i]) + "Section", viewPos, viewSize, &contents[i]);
    tabs->push_back(tab);
  }
  engine::Ref<UICollection> ref(page);
  // Shows the chosen section, hides the others and colours the tabs to match. The button test
  // covers a tab whose button has not been made yet.
  auto select = [tabs](int chosen) {
    for (int i = 0; i < 3; ++i) {
      Tab& t = (*tabs)[static_cast<size_t>(i)];
      if (t.scroll) t.scroll->GetNode()->SetActive(i == chosen);
      if (t.button)
        t.button->GetNode()->GetComponent<engine::Image>()->color = i == chosen ? GOLD : NEUTRAL;
    }
  };
  // Tabs 320 wide at x -340, 0 and 340 reach from -500 to 500, the width of the viewport. The node
  // names, such as TabStickers, are also the paths OpenCollectionPage clicks.
  for (int i = 0; i < 3; ++i) {
    (*tabs)[static_cast<size_t>(i)].button = MakeButton(
        f, std::string("Tab") + NAMES[i], NAMES[i], {-340 + 340.0f * i, 690}, {320, 110}, NEUTRAL,
        [select, i] { select(i); }, 44);
  }
  // Has to follow both loops: until this call all three sections are active on top of each other
  // and no tab is gold. Backgrounds is the tab shown first.
  select(0);

  // The contents follow the order of NAMES: 0 backgrounds, 1 stickers, 2 pets. Reordering the
  // names means changing these indices too.
  page->backgroundContent = contents[0];
  page->gridLayoutBackground = contents[0]->AddComponent<engine::GridLayout>();
  page->gridLayoutBackground->columns = 3;
  page->gridLayoutBackground->padding = {10, 10, 20, 20};
  // Two neighbouring gold rims take 8 each out of the 20 between columns, so 4 stay free even if
  // both were shown. Three columns and two gaps take 940 of the 1000 available.
  page->gridLayoutBackground->spacing = {20, 30};
  page->gridLayoutBackground->alignment = engine::GridAlign::UpperCenter;
  // The page gets the builder function, not a finished node, and can make as many items as its
  // data needs. The sticker and pet templates work the same way.
  page->backgroundItemTemplate = &BuildBackgroundItem;

  page->stickerContent = contents[1];
  // One card per row: the cards are 1000 wide, the full viewport, so there is no padding at the
  // sides.
  page->verticalLayoutSticker = contents[1]->AddComponent<engine::VerticalLayout>();
  page->verticalLayoutSticker->spacing = 30;
  page->verticalLayoutSticker->padding = {0, 0, 20, 20};
  page->stickerCollectionItemTemplate = &BuildStickerCollectionItem;

  page->petContent = contents[2];
  page->gridLayoutPet = contents[2]->AddComponent<engine::GridLayout>();
  page->gridLayoutPet->columns = 3;
  page->gridLayoutPet->cellSize = {300, 420};
  page->gridLayoutPet->spacing = {0, 30};
  page->gridLayoutPet->padding = {0, 0, 20, 20};
  page->gridLayoutPet->alignment = engine::GridAlign::UpperCenter;
  page->petItemTemplate = &BuildPetItem;
  return page;
}

// [Section] Daily puzzle page --------------------------------------------------------------------

engine::Node* BuildDateCell(engine::Node* parent) {
  engine::Node* node = Box(parent, "DateItem", {0, 0}, {140, 100});
  auto* cell = node->AddComponent<CalendarDateItem>();
  // Created before the day number so that the gold circle lies behind it.
  cell->iconSeleting = Picture(node, "Selecting", {0, 0}, {96, 96}, "Images/UI/circle", GOLD);
  cell->dateText = Label(node, "Day", {0, 0}, {120, 90}, "", 48);
  cell->iconCompleted = Picture(node, "Completed", {38, -28}, {44, 44}, CHECK);
  // An almost invisible image over the whole 140 by 100 cell. The circle and the tick have
  // raycasts off, so this is what makes the button react between them as well.
  auto* hit = node->AddComponent<engine::Image>();
  hit->color = Color{0, 0, 0, 0.001f};
  node->AddComponent<engine::Button>()->AddOnClick(Call(cell, &CalendarDateItem::OnClickDateItem));
  return node;
}

UIDailyPuzzle* BuildDailyPuzzle(engine::Node* root) {
  auto* page =
      MakePanel<UIDailyPuzzle>(root, "DailyPuzzlePanel", true, {1080, 1920}, {0, 0}, false);
  engine::Node* f = Frame(page);
  Header(f, "Daily Puzzle", Call(page, &UIDailyPuzzle::ButtonClose));

  // The page is stacked from top to bottom: calendar 710 to -130, pet card -155 to -555, play
  // button -585 to -725. A change in one height has to keep these gaps.
  engine::Node* cal = Box(f, "Calendar", {0, 290}, {1020, 840});
  page->_calendarPanel = cal;
  Plate(cal, "Back", {0, 0}, {1020, 840}, CARD);
  page->_TitleYearMonthText = Label(cal, "Month", {0, 345}, {600, 100}, "", 64, GOLD);
  page->buttonPreviousMonth = MakeButton(cal, "PreviousMonth", "<", {-420, 345}, {120, 110},
                                         NEUTRAL, Call(page, &UIDailyPuzzle::MonthPrev), 64);
  page->buttonNextMonth = MakeButton(cal, "NextMonth", ">", {420, 345}, {120, 110}, NEUTRAL,
                                     Call(page, &UIDailyPuzzle::MonthNext), 64);
  // The week starts on Sunday. The headings stand at x -420 to 420 in steps of 140, which are the
  // column centres of the 980 wide grid below (-490 + 70 is -420).
  static const char* const DAYS[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  for (int i = 0; i < 7; ++i)
    Label(cal, DAYS[i], {-420 + 140.0f * i, 255}, {130, 60}, DAYS[i], 36, SOFT);
  // Room for seven columns of 140 and six rows of 100. Six rows are needed when a 31-day month
  // starts on a Saturday: 6 empty cells and 31 days make 37, more than the 35 of five rows.
  engine::Node* grid = Box(cal, "Dates", {0, -80}, {980, 600});
  auto* layout = grid->AddComponent<engine::GridLayout>();
  layout->columns = 7;
  layout->alignment = engine::GridAlign::UpperCenter;
  page->dateItemContainer = grid;
  page->dateItem = &BuildDateCell;

  // The month's pet: three stages under covers, the name, the solved days.
  engine::Node* pet = Box(f, "Pet", {0, -355}, {1020, 400});
  Plate(pet, "Back", {0, 0}, {1020, 400}, CARD);
  page->petName = Label(pet, "Name", {0, 160}, {600, 70}, "", 52, GOLD);
  // Addresses of the page's separate fields, so that one loop can fill all of them.
  engine::Image** stages[3] = {&page->pet_level1, &page->pet_level2, &page->pet_level3};
  engine::Image** covers[3] = {&page->hide_pet_level1, &page->hide_pet_level2,
                               &page->hide_pet_level3};
  for (int i = 0; i < 3; ++i) {
    // Stages at x -300, 0 and 300. Each cover is created after its stage with the same place and
    // size, so it hides that stage until the cover is switched off.
    const Vec2 pos{-300 + 300.0f * i, 25};
    *stages[i] = Picture(pet, "Stage" + std::to_string(i + 1), pos, {200, 200}, "");
    *covers[i] = Picture(pet, "Cover" + std::to_string(i + 1), pos, {200, 200}, "",
                         Color{0.05f, 0.07f, 0.16f, 0.92f});
  }
  engine::Node* bar = Box(pet, "Progress", {-60, -140}, {760, 56});
  Plate(bar, "Back", {0, 0}, {760, 56}, WELL);
  page->progressOfMonth = bar->AddComponent<engine::Slider>();
  // The bar only displays progress; the player must not be able to drag it.
  page->progressOfMonth->interactable = false;
  // Smaller than the 760 by 56 bar by 8 on every side, so the dark back shows as a border.
  engine::Node* fill = Box(bar, "Fill", {0, 0}, {744, 40});
  auto* fillImage = fill->AddComponent<engine::Image>();
  fillImage->color = GO;
  fillImage->type = engine::ImageType::Filled;
  fillImage->raycastTarget = false;
  page->progressOfMonth->fill = fill;
  page->go_CompleteCount = Box(bar, "CompleteCount", {0, 0}, {200, 56});
  page->text_CompleteCount = Label(page->go_CompleteCount, "Text", {0, 0}, {200, 50}, "0", 40);
  page->lastDateOfMonth = Label(pet, "LastDate", {420, -140}, {140, 110}, "", 36, SOFT);

  // The empty caption keeps MakeButton from adding its own label. The page needs a pointer to the
  // label to change the text, and the label is moved right to make room for the video icon.
  page->buttonPlay = MakeButton(f, "Play", "", {0, -655}, {620, 140}, GO,
                                Call(page, &UIDailyPuzzle::ButtonPlayDailyPuzzle));
  page->_dateOfButtonPlay =
      Label(page->buttonPlay->GetNode(), "Label", {30, 0}, {480, 120}, "Play", 60);
  page->iconAD =
      Picture(page->buttonPlay->GetNode(), "Video", {-240, 0}, {80, 80}, VIDEO_ICON)->GetNode();
  return page;
}

// [Section] Level list ---------------------------------------------------------------------------

engine::Node* BuildLevelButton(engine::Node* parent) {
  engine::Node* node = Box(parent, "LevelItem", {0, 0}, {260, 240});
  auto* item = node->AddComponent<LevelItem>();
  // The background image is on the item's own node, so it is also the surface the button is
  // pressed on. It starts with the lock picture.
  item->imageBG = node->AddComponent<engine::Image>();
  item->imageBG->sprite = item->lockImage;
  node->AddComponent<engine::Button>()->AddOnClick(Call(item, &LevelItem::OnClick));
  item->levelText = Label(node, "Number", {0, 20}, {220, 120}, "", 84);
  // Addresses of the three star fields, filled from left to right by the loop.
  engine::Node** stars[3] = {&item->start1, &item->start2, &item->start3};
  for (int k = 0; k < 3; ++k) {
    // The middle star hangs 8 lower: the positions are (-70, -75), (0, -83) and (70, -75).
    const Vec2 pos{-70 + 70.0f * k, -75 + (k == 1 ? -8.0f : 0.0f)};
    // The empty star stays visible under the earned one, so hiding the earned star is enough to
    // show it as missing.
    Picture(node, "StarSlot" + std::to_string(k + 1), pos, {62, 62}, STAR_EMPTY);
    *stars[k] = Picture(node, "Star" + std::to_string(k + 1), pos, {62, 62}, STAR)->GetNode();
  }
  return node;
}

engine::Node* BuildLevelPageNode(engine::Node* parent) {
  // The same size as the picker's viewport, so one page fills it exactly. Three columns take 3 x
  // 260 + 2 x 50 = 880 of the width. Four rows take 4 x 240 + 3 x 50 = 1110 plus 10 padding of the
  // 1160 height, so twelve levels fit.
  engine::Node* node = Box(parent, "PageLevel", {0, 0}, {1000, 1160});
  auto* grid = node->AddComponent<engine::GridLayout>();
  grid->columns = 3;
  grid->cellSize = {260, 240};
  grid->spacing = {50, 50};
  grid->padding = {0, 0, 10, 0};
  grid->alignment = engine::GridAlign::UpperCenter;
  return node;
}

// Rebuilds the level grid when a mission button is pressed on the level page itself.
class MissionStrip : public engine::Component {
 public:
  LevelPanel* panel = nullptr;
  std::vector<MissionItem*> items;
  // A locked mission is ignored. Otherwise the item's own press handling runs first and the grid
  // is rebuilt after it, so the grid is drawn for the mission just pressed. MissionManager has to
  // exist by then.
  void Press(MissionItem* item) {
    if (MissionManager::Instance()->GetMissionState(item->MissionID) == MissionState::IsLock)
      return;
    item->OnPressMissionItem();
    if (panel) panel->InitLevelGrid();
  }
};

LevelPanel* BuildLevels(engine::Node* root) {
  auto* page = MakePanel<LevelPanel>(root, "LevelPanel", true, {1080, 1920}, {0, 0}, false);
  engine::Node* f = Frame(page);
  Header(f, "Levels", Call(page, &LevelPanel::ButtonBack));
  page->titleText = Label(f, "Mission", {0, 540}, {800, 90}, "", 60, GOLD);

  // The missions: one button each, with the lock and the stars earned.
  engine::Node* strip = Box(f, "Missions", {0, 680}, {1040, 170});
  auto* missions = strip->AddComponent<MissionStrip>();
  missions->panel = page;
  // Relies on the MISSION_ID values running without gaps from 0 to EXTEND_06. Value 0 is captioned
  // Classic, value 2 becomes Ext 2.
  for (int m = 0; m <= static_cast<int>(MISSION_ID::EXTEND_06); ++m) {
    const auto id = static_cast<MISSION_ID>(m);
    const std::string caption = m == 0 ? "Classic" : "Ext " + std::to_string(m);
    // Buttons 140 wide in steps of 149. The strip has room for seven: the last stands at 447 and
    // ends at 517, with the strip's edge at 520. The handler is left out because it needs the
    // MissionItem, which is added below.
    engine::Button* b = MakeButton(strip, "Mission" + std::to_string(m), "", {-447 + 149.0f * m, 0},
                                   {140, 160}, NEUTRAL, nullptr);
    auto* item = b->GetNode()->AddComponent<MissionItem>();
    item->MissionID = id;
    Label(b->GetNode(), "Name", {0, 45}, {130, 50}, caption, 32);
    item->starText = Label(b->GetNode(), "Stars", {0, -45}, {130, 46}, "", 28, GOLD);
    // The open mark and the lock occupy the same spot, so the item is expected to show one of them
    // at a time.
    item->animalObject =
        Picture(b->GetNode(), "Open", {0, 0}, {54, 54}, "emoji:\U0001F43E")->GetNode();
    item->lockObject = Picture(b->GetNode(), "Lock", {0, 0}, {60, 60}, LOCK)->GetNode();
    // The handler holds references that can be tested instead of raw pointers, so a press after
    // either component is gone does nothing.
    engine::Ref<MissionStrip> stripRef(missions);
    engine::Ref<MissionItem> itemRef(item);
    b->AddOnClick([stripRef, itemRef] {
      if (stripRef && itemRef) stripRef->Press(itemRef.Get());
    });
    missions->items.push_back(item);
  }

  engine::Node* view = Box(f, "Picker", {0, -90}, {1000, 1160});
  // Clips the content to the viewport, so that neighbouring pages do not show beside the current
  // one.
  view->AddComponent<engine::RectMask>();
  auto* back = view->AddComponent<engine::Image>();
  // Nearly transparent, but present so that a drag can also start between the level buttons.
  back->color = Color{0, 0, 0, 0.001f};
  page->picker = view->AddComponent<engine::PagedList>();
  page->pickerContent = Box(view, "Content", {0, 0}, {1000, 1160});
  page->picker->content = page->pickerContent;
  page->pageLevel = &BuildLevelPageNode;
  page->levelItem = &BuildLevelButton;
  // Placed at the centre of the picker, where the grid would otherwise be.
  page->emptyText =
      Label(f, "Empty", {0, -90}, {900, 100}, "This mission has no levels yet", 52, SOFT);

  page->pageText = Label(f, "PageNumber", {0, -690}, {300, 80}, "", 48);
  engine::Ref<engine::PagedList> pickerRef(page->picker);
  engine::Ref<LevelPanel> panelRef(page);
  // The page index passed in is ignored; ShowPageNumber works out the text by itself.
  page->picker->onPageChanged = [panelRef](int) {
    if (LevelPanel* p = panelRef.Get()) p->ShowPageNumber();
  };
  // Asks for the page before the current one without checking the limits; on page 0 that is -1,
  // and the range is left to GoToPage. The next button does the same at the other end.
  MakeButton(
      f, "PreviousPage", "<", {-300, -690}, {120, 100}, NEUTRAL,
      [pickerRef] {
        if (engine::PagedList* p = pickerRef.Get()) p->GoToPage(p->CurrentPage() - 1);
      },
      64);
  MakeButton(
      f, "NextPage", ">", {300, -690}, {120, 100}, NEUTRAL,
      [pickerRef] {
        if (engine::PagedList* p = pickerRef.Get()) p->GoToPage(p->CurrentPage() + 1);
      },
      64);
  return page;
}

// [Section] Reward pop-ups -----------------------------------------------------------------------

UIChapterReward* BuildChapterReward(engine::Node* root) {
  auto* pop =
      MakePanel<UIChapterReward>(root, "ChapterRewardPanel", false, {900, 1120}, {0, 0}, true);
  engine::Node* node = pop->GetNode();
  // Background and shade are children of the panel node, outside the frame, so they cover the
  // whole screen. The background is stretched to fill it.
  pop->background = Picture(node, "Background", {0, 0}, {1080, 1920}, "");
  pop->background->preserveAspect = false;
  Picture(node, "Shade", {0, 0}, {1080, 1920}, "", SHADE)->preserveAspect = false;
  engine::Node* f = Frame(pop);
  // MakePanel made the frame before the background and the shade, so it would lie under them. This
  // moves it to the front.
  f->SetAsLastSibling();
  Label(f, "Title", {0, 450}, {800, 120}, "Chapter complete!", 76, GOLD);
  Label(f, "Subtitle", {0, 360}, {800, 70}, "Your rewards", 46, SOFT);
  Picture(f, "Coin", {-200, 200}, {120, 120}, COIN);
  pop->text_Coin = Label(f, "Coins", {-40, 200}, {200, 100}, "", 72);
  pop->stickerOutline = Picture(f, "StickerOutline", {220, 200}, {190, 190}, "");
  // Drawn before the sticker and shifted by 8 to the right and 8 down, so that its edge shows as a
  // shadow.
  pop->stickerShadow =
      Picture(f, "StickerShadow", {228, 192}, {170, 170}, "", Color{0, 0, 0, 0.35f});
  pop->stickerImage = Picture(f, "Sticker", {220, 200}, {170, 170}, "");
  engine::Node* lives = Box(f, "InfiniteLives", {-200, -40}, {300, 200});
  // Heart, minutes and unit hang on one node, so the whole reward can be shown or hidden through
  // this field. The booster group below works the same way.
  pop->infinityLifeReward = lives;
  Picture(lives, "Heart", {0, 20}, {150, 150}, HEART);
  pop->text_infinityLifeReward = Label(lives, "Minutes", {0, 20}, {140, 80}, "", 52);
  Label(lives, "Unit", {0, -85}, {260, 50}, "minutes of lives", 32, SOFT);
  engine::Node* booster = Box(f, "Booster", {200, -40}, {300, 220});
  pop->boosterReward = booster;
  pop->boosterImage = Picture(booster, "Image", {0, 10}, {160, 160}, "");
  Label(booster, "Count", {90, -70}, {80, 60}, "x1", 44);
  pop->listSpriteBooster = BOOSTERS;
  MakeButton(f, "Claim", "Claim", {0, -400}, {460, 150}, GO,
             Call(pop, &UIChapterReward::ButtonClaim), 64);
  return pop;
}

UIBackgroundBonus* BuildBackgroundBonus(engine::Node* root) {
  auto* pop =
      MakePanel<UIBackgroundBonus>(root, "BackgroundBonusPanel", false, {860, 1260}, {0, 0}, true);
  engine::Node* node = pop->GetNode();
  pop->mainBackground = Picture(node, "Background", {0, 0}, {1080, 1920}, "");
  pop->mainBackground->preserveAspect = false;
  Picture(node, "Shade", {0, 0}, {1080, 1920}, "", SHADE)->preserveAspect = false;
  engine::Node* f = Frame(pop);
  // Lifts the frame over the background and shade, which were created after it.
  f->SetAsLastSibling();
  Label(f, "Title", {0, 530}, {780, 110}, "New background!", 72, GOLD);
  // The gold plate is 20 larger than the picture each way and lies behind it, which gives a border
  // of 10.
  Plate(f, "MiniEdge", {0, 40}, {430, 746}, GOLD);
  pop->imageBackgroundmini = Picture(f, "Mini", {0, 40}, {410, 726}, "");
  pop->imageBackgroundmini->preserveAspect = false;
  Label(f, "Note", {0, -400}, {760, 70}, "It is yours to keep in the collection", 40, SOFT);
  MakeButton(f, "Claim", "Use it", {0, -520}, {460, 140}, GO,
             Call(pop, &UIBackgroundBonus::ButtonClaim), 62);
  return pop;
}

std::string PreviewOf(const BackgroundData& row) {
  return "Images/Previews/" + row.backgroundUrl;
}

}  // namespace

// [Section] Entry points -------------------------------------------------------------------------

CollectionPages BuildCollectionPages(engine::Node* root, HUDStartPannel* home,
                                     GameController* board) {
  // Builds the pages under root, then connects them to the rest of the game through static hooks
  // and the home page's buttons. Home and board may be null; the parts that need them are then
  // left out or find nothing. The pages still have to be registered with AddCollectionPages before
  // ShowPage can find them.
  CollectionPages pages;
  UICollection* collection = BuildCollection(root);
  UIDailyPuzzle* dailyPuzzle = BuildDailyPuzzle(root);
  LevelPanel* levels = BuildLevels(root);
  // The reward pop-ups are built after the full pages, so they are later siblings and lie in
  // front.
  UIChapterReward* chapter = BuildChapterReward(root);
  UIBackgroundBonus* bonus = BuildBackgroundBonus(root);
  pages = {collection, dailyPuzzle, levels, chapter, bonus};

  // The applied background behind every page.
  if (engine::Node* canvas = root->Parent()) {
    auto* main = canvas->AddComponent<UIMainBackground>();
    main->mainBackground = canvas->GetComponent<engine::Image>();
  }

  // The small pictures of the backgrounds, in table order, for the level-complete screen.
  if (board) {
    // The hook is static and can outlive the board, so it tests a reference on each call. A board
    // that is gone or an unknown id gives an empty string.
    engine::Ref<GameController> boardRef(board);
    screens::StickerSpriteById = [boardRef](int id) {
      const GameController* b = boardRef.Get();
      const std::string* sprite = b ? b->GetStickerById(id) : nullptr;
      return sprite ? *sprite : std::string();
    };
  }
  if (board && GameMaster::HasInstance()) {
    // Filled only while empty, so pictures that are already there are neither replaced nor
    // doubled. The position in this list equals the row in _backgroundDatas, which the background
    // bonus hook below relies on.
    auto& thumbs = board->miniBackground;
    if (thumbs.empty())
      for (const BackgroundData& row : GameMaster::Instance()->_backgroundDatas)
        thumbs.push_back(PreviewOf(row));
  }

  if (home) {
    // The new buttons form one row in the home frame, at x -340, 0 and 340. Without a child named
    // Frame none of them is made.
    engine::Node* f = home->GetNode()->Find("Frame");
    if (f) {
      home->buttonCollection =
          MakeButton(f, "Collection", "Collection", {340, -560}, {320, 130}, NEUTRAL,
                     Call(home, &HUDStartPannel::OnClickButtonCollection), 48)
              ->GetNode();
      home->buttonDailyPuzzle =
          MakeButton(f, "DailyPuzzle", "Daily", {0, -560}, {320, 130}, NEUTRAL,
                     Call(home, &HUDStartPannel::OnButtonDailyPuzzle), 48)
              ->GetNode();
      // Not stored in a field like the other two. OpenCollectionPage finds it by the path
      // Frame/Levels, so the name must stay.
      MakeButton(
          f, "Levels", "Levels", {-340, -560}, {320, 130}, NEUTRAL,
          [] { UIManager::Instance()->ShowPage("LevelPage"); }, 48);
    }
  }

  engine::Ref<UIChapterReward> chapterRef(chapter);
  // False tells the caller that no pop-up opened, either because it is gone or because InitUI
  // refused the level. InitUI runs before ShowPage, so the content is set before the pop-up
  // appears.
  LevelCompletePanel::OpenChapterReward = [chapterRef](int level, std::function<void()> onClose) {
    UIChapterReward* pop = chapterRef.Get();
    if (!pop || !pop->InitUI(level, std::move(onClose))) return false;
    UIManager::Instance()->ShowPage("UIChapterReward");
    return true;
  };
  engine::Ref<UIBackgroundBonus> bonusRef(bonus);
  engine::Ref<GameController> thumbsRef(board);
  LevelCompletePanel::OpenBackgroundBonus = [bonusRef, thumbsRef](int backgroundId, int theme,
                                                                  std::function<void()> onClose) {
    UIBackgroundBonus* pop = bonusRef.Get();
    if (!pop) return false;
    std::string mini;
    if (const GameController* b = thumbsRef.Get()) {
      // Theme is a position in the thumbnail list. With 5 thumbnails, 0 to 4 are valid; for -1 or
      // 5 the picture name stays empty and the pop-up still opens.
      if (theme >= 0 && static_cast<size_t>(theme) < b->miniBackground.size())
        mini = b->miniBackground[static_cast<size_t>(theme)];
    }
    pop->InitUI(backgroundId, mini, std::move(onClose));
    UIManager::Instance()->ShowPage("UIBackgroundBonus");
    return true;
  };
  engine::Ref<UICollection> collectionRef(collection);
  // Lets session code refresh the backgrounds without knowing the page class; it does nothing once
  // the page is gone.
  session::ports::Screens::InitBackgrounds = [collectionRef] {
    if (UICollection* c = collectionRef.Get()) c->InitBackgrounds();
  };
  return pages;
}

void AddCollectionPages(UIManager& ui, const CollectionPages& pages, UIPanel* play,
                        UIPanel* complete) {
  // Captures the manager by reference, which is enough because the helper is used only during this
  // call.
  auto page = [&ui](const char* name, std::vector<UIPanel*> panels) {
    UIManager::Page p;
    p.name = name;
    for (UIPanel* panel : panels) p.panels.emplace_back(panel);
    ui.pages.push_back(std::move(p));
  };
  page("UICollection", {pages.collection});
  page("UIDailyPuzzle", {pages.dailyPuzzle});
  page("LevelPage", {pages.levels});
  // The two reward pages list the play and complete panels together with the pop-up, so that these
  // belong to the page too and can stay up behind it.
  page("UIChapterReward", {play, complete, pages.chapterReward});
  page("UIBackgroundBonus", {play, complete, pages.backgroundBonus});
}

// Compares whole names. The two entries with a colon are not registered pages but targets that
// OpenCollectionPage turns into a tab press.
bool IsCollectionPage(const std::string& page) {
  for (const char* name : {"UICollection", "UICollection:Stickers", "UICollection:Pets",
                           "UIDailyPuzzle", "LevelPage", "UIChapterReward", "UIBackgroundBonus"})
    if (page == name) return true;
  return false;
}

// Opens a page by the route a player's press would take, using the home handlers and real button
// clicks where there are any. False means that something on the route was missing or refused.
bool OpenCollectionPage(const std::string& target) {
  if (!UIManager::HasInstance()) return false;
  UIManager* ui = UIManager::Instance();
  auto panelNamed = [ui](const char* name) -> UIPanel* {
    engine::Node* node = ui->GetNode()->Find(name);
    return node ? node->GetComponent<UIPanel>() : nullptr;
  };
  UIPanel* homePanel = panelNamed("StartPanel");
  auto* home = homePanel ? homePanel->GetNode()->GetComponent<HUDStartPannel>() : nullptr;
  // Each step tolerates a missing panel, node or button and then gives false; otherwise the result
  // is whatever Click reports.
  auto click = [](UIPanel* panel, const char* path) {
    engine::Node* node = panel ? panel->GetNode()->Find(path) : nullptr;
    auto* button = node ? node->GetComponent<engine::Button>() : nullptr;
    return button && button->Click();
  };
  // A prefix test: rfind limited to position 0 matches UICollection with or without a tab suffix.
  // An unknown suffix opens the page on whatever tab it has.
  if (target.rfind("UICollection", 0) == 0) {
    if (!home) return false;
    // The page is opened before the tab is clicked, so that the click lands on a page already in
    // use.
    home->OnClickButtonCollection();
    UIPanel* collection = panelNamed("CollectionPanel");
    if (target == "UICollection:Stickers") return click(collection, "Frame/TabStickers");
    if (target == "UICollection:Pets") return click(collection, "Frame/TabPets");
    return true;
  }
  if (target == "UIDailyPuzzle") {
    if (!home) return false;
    home->OnButtonDailyPuzzle();
    return true;
  }
  if (target == "LevelPage") return click(homePanel, "Frame/Levels");
  // The hook is tested because it is unset until BuildCollectionPages has run. Level 10 with no
  // close callback is used, and the result is false if the pop-up refuses that level.
  if (target == "UIChapterReward")
    return LevelCompletePanel::OpenChapterReward && LevelCompletePanel::OpenChapterReward(10, {});
  if (target == "UIBackgroundBonus") {
    if (!LevelCompletePanel::OpenBackgroundBonus || !GameMaster::HasInstance()) return false;
    auto& rows = GameMaster::Instance()->_backgroundDatas;
    // The second row is the one shown, so at least two are needed.
    if (rows.size() < 2) return false;
    // This changes the game's real unlock state, not just the display. The 1 passed below is the
    // same row's position in the thumbnail list.
    GameMaster::Instance()->UnlockBackgroundByID(rows[1].backgroundId);
    return LevelCompletePanel::OpenBackgroundBonus(rows[1].backgroundId, 1, {});
  }
  return false;
}
