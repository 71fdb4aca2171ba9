// The collection, daily puzzle, level list and reward pop-up pages (see CollectionPages.h).
#include "app/CollectionPages.h"

#include <functional>
#include <memory>
#include <string>

#include "app/PageParts.h"
#include "board/GameController.h"
#include "core/PageNames.h"
#include "engine/scene/Node.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PagedList.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widgets.h"
#include "levels/LevelData.h"
#include "levels/MissionManager.h"
#include "levels/ResourcesManager.h"
#include "screens/CollectionScreens.h"
#include "screens/DailyPuzzleScreens.h"
#include "screens/EndScreens.h"
#include "screens/HomeScreens.h"
#include "screens/LevelScreens.h"
#include "screens/LivesScreens.h"
#include "session/GameMaster.h"
#include "ui/UIManager.h"
#include "ui/effects/Feel.h"

namespace {

using namespace pageparts;
using engine::Image;
using engine::TextAlign;

// The sticker collection rows and the chapter reward pop-up both receive this list as
// listSpriteBooster, so a change of its order or length reaches both.
const std::vector<std::string> BOOSTERS = {"Images/SEARCH", "Images/SHUFFLE", "Images/ROCKET"};
const char* const CHECK = "emoji:\u2705";

// A viewport that scrolls its content (drag with momentum, mouse wheel), masked to its
// rectangle; the content is the view's first child.
PageNode ScrollSection(std::string name, Vec2 at, Vec2 size, PageNode content) {
  // The content is given the viewport's own size in the last step, which replaces a size set by
  // the caller. The Configure callback reads Child(0), so it relies on the content being attached
  // by the time it runs, and on nothing being added ahead of it.
  return PageNode(std::move(name))
      .At(at.x, at.y)
      .Size(size.x, size.y)
      .Solid(CLEAR_HIT)
      .Scroll()
      .Configure<engine::ScrollView>([](engine::ScrollView& view) {
        view.content = engine::Ref<engine::Node>(view.GetNode()->Child(0));
      })
      .Child(content.Size(size.x, size.y));
}

// [Section] Collection items, one per row of their tables ---------------------------------------

// clang-format off
PageNode BackgroundItem() {
  using P = UIBackgroundItem;
  // The cell must match the 300 x 533 grid of the Backgrounds section in CollectionPage. The gold
  // plate is 316 x 549 and so stands out 8 on each side. Two neighbours use 16 of the 20 between
  // columns, so their outlines don't touch. The picture is 12 smaller than the cell, which leaves
  // an edge of 6 around it.
  const Vec2 cell{300, 533};
  return PageNode("BackgroundItem").Size(cell.x, cell.y).OnClick(&P::OnClickItem).Add<P>()
      .Children({
        Plate("Applied", {0, 0}, {cell.x + 16, cell.y + 16}, GOLD).Field(&P::outlineApplied),
        Plate("Edge", {0, 0}, cell, WELL),
        PageNode("Image").Size(cell.x - 12, cell.y - 12).Picture("").Field(&P::image),
        Icon("Lock", {0, 70}, {120, 120}, LOCK).Field(&P::lockIcon),
        Caption("Unlock", {0, -90}, {270, 200}, "", 36, SOFT).Field(&P::unlockText),
        ActionButton("Apply", "Apply", GO, {240, 100}, nullptr, 46).At(0, -200)
            .OnClick(&P::OnClickButtonApply).Field(&P::buttonApply),
      })
      .With<P>([](P& item, engine::Node&) { item.spriteLocked = PANEL; });
}

// One of a sticker collection's four stickers.
PageNode StickerSlot(int n) {
  using P = UIStickerItem;
  // The stickerItems field belongs to the surrounding UIStickerCollectionItem, not to the slot's
  // own UIStickerItem. A slot can therefore only be used inside such an item, and the four slots
  // reach the same field in the order they are listed there.
  return PageNode("Slot" + std::to_string(n)).Size(165, 220).Add<P>()
      .Field(&UIStickerCollectionItem::stickerItems)
      .Children({
        Plate("Board", {0, 15}, {160, 180}, WHITE).Field(&P::board),
        Icon("Outline", {0, 22}, {146, 146}, "", {1, 1, 1, 0.35f}).Field(&P::outlineImage),
        Icon("Shadow", {0, 20}, {124, 124}, "").Field(&P::shadowImage),
        Icon("Sticker", {0, 20}, {124, 124}, "").Field(&P::stickerImage),
        Plate("NumberBoard", {52, -72}, {76, 60}, WHITE).Field(&P::stickerNumberBoard),
        Caption("Number", {52, -72}, {76, 56}, "0", 38).Field(&P::stickerNumber),
      })
      // The slot starts grey, in its own colours.
      .With<P>([](P& slot, engine::Node&) {
        // The grey colours are values of the slot component itself, so they can only be applied
        // once it exists, here rather than in the Plate calls above.
        if (slot.board) slot.board->color = slot.greyBoard;
        if (slot.stickerNumberBoard) slot.stickerNumberBoard->color = slot.greyStickerNumber;
      });
}

PageNode StickerCollectionItem() {
  using P = UIStickerCollectionItem;
  // The item is split at about x = 200. The sticker row is 700 wide around -150 and ends at 200;
  // four slots of 165 with gaps of 5 take 675 of it. The rewards begin at 225, the left edge of
  // the coin icon (260 - 35). A wider slot or a fifth one would run into them.
  const Vec2 size{1000, 440};
  return PageNode("StickerCollectionItem").Size(size.x, size.y).Add<P>()
      .Children({
        Plate("Back", {0, 0}, size, CARD),
        Caption("Name", {-230, 170}, {500, 80}, "", 52, GOLD, TextAlign::Left)
            .Field(&P::collectionName),
        PageNode("Stickers").At(-150, 20).Size(700, 240).Row(5).Field(&P::stickerContent)
            .Children({StickerSlot(1), StickerSlot(2), StickerSlot(3), StickerSlot(4)}),
        // The rewards, right of the stickers (art direction).
        Caption("Rewards", {330, 170}, {300, 60}, "Rewards", 40, SOFT),
        Icon("Coin", {260, 95}, {70, 70}, COIN).Field(&P::coinIcon)
            .Child(Caption("Text", {90, 0}, {120, 60}, "", 44).Field(&P::coinText)),
        Icon("Life", {260, 15}, {70, 70}, HEART).Field(&P::lifeIcon),
        Caption("LifeText", {350, 15}, {120, 60}, "", 44).ShrinkToFit(28).Field(&P::lifeText),
        Icon("Booster", {440, 95}, {80, 80}, "").Field(&P::boosterImage),
        Caption("BoosterText", {485, 60}, {50, 50}, "", 40).Field(&P::boosterTxt),
        Icon("RewardStickerOutline", {440, 15}, {84, 84}, "").Field(&P::stickerOutLine)
            .Child(Icon("RewardSticker", {0, 0}, {72, 72}, "").Field(&P::stickerImage)),
        Caption("RewardStickerText", {480, -20}, {60, 50}, "1", 36).Field(&P::stickerTxt),
        ActionButton("Trade", "Trade in", WHITE, {320, 110}, nullptr, 48,
                     "Images/UI/button_grey").At(330, -150)
            .OnClick(&P::OnClickButtonTradeIn).Field(&P::tradeButton)
            .Field(&P::tradeButtonImage)
            .Children({
              // The bursts start at the trade button.
              PageNode("CoinBurst").Size(10, 10).Add<CoinExplore>().Field(&P::coinExplore)
                  .With<CoinExplore>([](CoinExplore& c, engine::Node&) {
                    // The burst gets the function that builds an icon, not a finished node, so it
                    // can make as many as it needs.
                    c.coinTemplate = &BuildCoinIcon;
                  }),
              PageNode("LifeBurst").Size(10, 10).Add<CoinExplore>().Field(&P::lifeExplore)
                  .With<CoinExplore>([](CoinExplore& c, engine::Node&) {
                    c.coinTemplate = &BuildLifeIcon;
                  }),
            }),
        Caption("Hint", {-200, -165}, {560, 60}, P::COLLECT_HINT, 32, SOFT).Field(&P::hintText),
      })
      .With<P>([](P& item, engine::Node&) { item.listSpriteBooster = BOOSTERS; });
}

PageNode PetItem() {
  using P = UIPetItem;
  const Vec2 size{300, 420};
  // The row is put together before the item because its marks come from a loop. Three marks of 60
  // with gaps of 20 take 220 of the 240 width.
  PageNode marks = PageNode("Marks").At(0, -175).Size(240, 60).Row(20);
  for (int k = 1; k <= 3; ++k) {
    // The filled star lies over the empty one at the same place and size, so hiding it uncovers
    // the empty star. The three filled stars go to the one fillLevels field in the order 1, 2, 3.
    marks.Child(PageNode("Mark" + std::to_string(k)).Size(60, 60).Children({
      Icon("Empty", {0, 0}, {56, 56}, STAR_EMPTY),
      Icon("Fill", {0, 0}, {56, 56}, STAR).Field(&P::fillLevels),
    }));
  }
  return PageNode("PetItem").Size(size.x, size.y).Add<P>()
      .Children({
        Plate("Board", {0, 0}, size, CARD).Field(&P::board),
        Caption("Date", {0, 170}, {280, 56}, "", 34, SOFT).Field(&P::date),
        Icon("Pet", {0, 30}, {220, 220}, "").Field(&P::petImage),
        Caption("Name", {0, -115}, {280, 60}, "", 44, GOLD).Field(&P::petName),
        marks,
        Icon("Lock", {0, 60}, {130, 130}, LOCK).Field(&P::lockIcon),
        Caption("Complete", {0, -100}, {280, 140}, "", 36, SOFT).Field(&P::completeText),
      })
      .With<P>([](P& item, engine::Node&) {
        // Both states use the same panel picture, so the board alone doesn't tell a locked pet
        // from an open one; the lock icon and the texts have to.
        item.boardSprite = PANEL;
        item.lockSprite = PANEL;
      });
}
// clang-format on

engine::Node* BuildBackgroundItem(engine::Node* parent) {
  // This and the other small Build functions share one shape, parent in and new node out, so that
  // a page can keep them as templates. Each call describes the item afresh, and no state is shared
  // between rows.
  return BuildItem(parent, BackgroundItem());
}
engine::Node* BuildStickerCollectionItem(engine::Node* parent) {
  return BuildItem(parent, StickerCollectionItem());
}
engine::Node* BuildPetItem(engine::Node* parent) {
  return BuildItem(parent, PetItem());
}

// [Section] Collection page ----------------------------------------------------------------------

// clang-format off
std::vector<PageNode> CollectionPage() {
  using P = UICollection;
  // The sections lie between the tabs and the banner strip at the bottom.
  const Vec2 viewSize{1000, 1330};
  // With a height of 1330 around -50 the viewport runs from -715 to 615. The tabs, 110 high around
  // 690, begin at 635, which leaves a gap of 20. Change one of these and the others have to
  // follow.
  const Vec2 viewAt{0, -50};
  auto tab = [](const char* name, const char* caption, int i) {
    // The index goes to SelectTab, and the button joins the tabs field. The tabs are made as 0, 1,
    // 2 for Backgrounds, Stickers and Pets, the same order in which the sections are listed. Keep
    // both orders alike, or a tab will no longer stand for its own section.
    PageNode button = ActionButton(name, caption, NEUTRAL, {320, 110}, nullptr, 44)
        .OnClick(&P::SelectTab, i).Field(&P::tabs);
    if (i == 0) button.FirstFocus();  // the keys start on the tabs, not on the close button
    return button;
  };
  return {PageWithHeader("Collection", &P::ButtonQuit, {
    // The coin and life counts the bursts fly to.
    PageNode("Coins").At(-400, 0).Size(200, 90).Add<UICoin>().Field(&P::targetCoin).Children({
      Icon("Icon", {-60, 0}, {80, 80}, COIN),
      Caption("Count", {40, 0}, {140, 70}, "0", 46).Field(&UICoin::coin),
    }),
    // Lives on the right, by the close button, the count drawn on the heart as in the lives
    // chip.
    Icon("LifeTarget", {300, 0}, {100, 100}, HEART).Add<UILife>().Field(&P::targetLife)
        .Child(Caption("Count", {0, 4}, {90, 80}, "5", UILife::COUNT_FONT)
                   .Field(&UILife::lifeCount))
        .With<UILife>([](UILife& life, engine::Node&) { life.fontScale = 1.1f; }),
  }).Children({
    ScrollSection("BackgroundsSection", viewAt, viewSize, PageNode("Content")
        .Grid({300, 533}, 3, {20, 30}, {10, 10, 20, 20}, engine::GridAlign::UpperCenter)
        .Field(&P::backgroundContent).Field(&P::gridLayoutBackground))
        .Field(&P::sections),
    ScrollSection("StickersSection", viewAt, viewSize, PageNode("Content")
        .Column(30, {0, 0, 20, 20}, false)
        .Field(&P::stickerContent).Field(&P::verticalLayoutSticker))
        .Field(&P::sections),
    ScrollSection("PetsSection", viewAt, viewSize, PageNode("Content")
        .Grid({300, 420}, 3, {0, 30}, {0, 0, 20, 20}, engine::GridAlign::UpperCenter)
        .Field(&P::petContent).Field(&P::gridLayoutPet))
        .Field(&P::sections),
    PageNode("Tabs").At(0, 690).Size(1000, 110).Row(20).Children({
      tab("TabBackgrounds", "Backgrounds", 0),
      tab("TabStickers", "Stickers", 1),
      tab("TabPets", "Pets", 2),
    }),
  })};
}
// clang-format on

UICollection* BuildCollection(engine::Node* root) {
  // OpenCollectionPage looks this panel up by the name "CollectionPanel", so the two must be
  // renamed together.
  auto* page = BuildPanel<UICollection>(*root, {"CollectionPanel", SHADE}, CollectionPage());
  page->tabOn = GOLD;
  page->tabOff = NEUTRAL;
  // The tab colours are set before this first selection. The item templates are only set after it,
  // so they are still unset while this call runs.
  page->SelectTab(0);
  page->backgroundItemTemplate = &BuildBackgroundItem;
  page->stickerCollectionItemTemplate = &BuildStickerCollectionItem;
  page->petItemTemplate = &BuildPetItem;
  return page;
}

// [Section] Daily puzzle page --------------------------------------------------------------------

// clang-format off
// One day of the calendar, a row of the month's table.
PageNode DateCell() {
  using P = CalendarDateItem;
  // The size equals the cell of the Dates grid in DailyPuzzlePage; seven cells of 140 fill its
  // width of 980 exactly.
  return PageNode("DateItem").Size(140, 100).Solid(CLEAR_HIT).OnClick(&P::OnClickDateItem)
      .Add<P>()
      .Children({
        Icon("Selecting", {0, 0}, {96, 96}, "Images/UI/circle", GOLD).Field(&P::iconSelecting),
        Caption("Day", {0, 0}, {120, 90}, "", 48).Field(&P::dateText),
        Icon("Completed", {38, -28}, {44, 44}, CHECK).Field(&P::iconCompleted),
      });
}

std::vector<PageNode> DailyPuzzlePage() {
  using P = UIDailyPuzzle;
  static const char* const DAYS[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  // A day name is 130 wide with a gap of 10, so names repeat every 140, the width of a date cell.
  // That keeps each name above its column, and changing the width or the gap alone would shift
  // them apart.
  PageNode days = PageNode("Days").At(0, 255).Size(980, 60).Row(10);
  for (const char* day : DAYS) days.Child(Caption(day, {0, 0}, {130, 60}, day, 36, SOFT));
  // The date area is 600 high, room for six rows of 100, the most weeks a month can touch: 31 days
  // starting on a Saturday need 6 + 31 = 37 cells, which is more than five rows of seven.
  PageNode calendar = PageNode("Calendar").At(0, 290).Size(1020, 840).Field(&P::_calendarPanel)
      .Children({
        Plate("Back", {0, 0}, {1020, 840}, CARD),
        Caption("Month", {0, 345}, {600, 100}, "", 64, GOLD).Field(&P::_TitleYearMonthText),
        ActionButton("PreviousMonth", "<", NEUTRAL, {120, 110}, nullptr, 64).At(-420, 345)
            .OnClick(&P::MonthPrev).Field(&P::buttonPreviousMonth),
        ActionButton("NextMonth", ">", NEUTRAL, {120, 110}, nullptr, 64).At(420, 345)
            .OnClick(&P::MonthNext).Field(&P::buttonNextMonth),
        days,
        PageNode("Dates").At(0, -80).Size(980, 600)
            .Grid({140, 100}, 7, {}, {}, engine::GridAlign::UpperCenter)
            .Field(&P::dateItemContainer),
      });

  // The month's pet: three stages under covers, the name, the solved days.
  PageNode stages = PageNode("Stages").At(0, 25).Size(1000, 200).Row(100);
  for (int n = 1; n <= 3; ++n) {
    const std::string stage = std::to_string(n);
    // A pointer to member picks the page's field for this stage, so one loop can serve fields with
    // separate names. The last branch takes whatever is not 1 or 2, so raising the loop's limit
    // would bind a further stage to the level 3 fields again.
    engine::PageField<Image> P::*shown = n == 1 ? &P::pet_level1 : n == 2 ? &P::pet_level2 : &P::pet_level3;
    engine::PageField<Image> P::*cover = n == 1 ? &P::hide_pet_level1 : n == 2 ? &P::hide_pet_level2
                                                             : &P::hide_pet_level3;
    // The cover is listed after the pet and has the same size, so it lies on top and its dark,
    // nearly opaque colour leaves just a hint of the pet.
    stages.Child(PageNode("Stage" + stage).Size(200, 200).Children({
      Icon("Pet", {0, 0}, {200, 200}, "").Field(shown),
      Icon("Cover", {0, 0}, {200, 200}, "", {0.05f, 0.07f, 0.16f, 0.92f}).Field(cover),
    }));
  }
  // The panel covers y from -555 to -155, between the calendar, which ends at -130, and the play
  // button, whose top is at -585. Inside it the progress bar ends at x = 320 and the last date
  // begins at 350.
  PageNode pet = PageNode("Pet").At(0, -355).Size(1020, 400).Children({
    Plate("Back", {0, 0}, {1020, 400}, CARD),
    Caption("Name", {0, 160}, {600, 70}, "", 52, GOLD).Field(&P::petName),
    stages,
    Bar("Progress", {760, 56}, GO).At(-60, -140).Field(&P::progressOfMonth).Child(
        PageNode("CompleteCount").Size(200, 56).Field(&P::go_CompleteCount)
            .Child(Caption("Text", {0, 0}, {200, 50}, "0", 40).Field(&P::text_CompleteCount))),
    Caption("LastDate", {420, -140}, {140, 110}, "", 36, SOFT).Field(&P::lastDateOfMonth),
  });

  // The play button is given no caption of its own. Its text is the Label child, bound to
  // _dateOfButtonPlay so that the page can change it, and set 30 to the right to leave room for
  // the video icon.
  return {PageWithHeader("Daily Puzzle", &P::ButtonClose).Children({
    calendar,
    pet,
    ActionButton("Play", "", GO, {620, 140}).At(0, -655).OnClick(&P::ButtonPlayDailyPuzzle)
        .Field(&P::buttonPlay).FirstFocus().Children({
          Caption("Label", {30, 0}, {480, 120}, "Play", 60).Field(&P::_dateOfButtonPlay),
          Icon("Video", {-240, 0}, {80, 80}, VIDEO_ICON).Field(&P::iconAD),
        }),
  })};
}
// clang-format on

engine::Node* BuildDateCell(engine::Node* parent) {
  return BuildItem(parent, DateCell());
}

UIDailyPuzzle* BuildDailyPuzzle(engine::Node* root) {
  auto* page = BuildPanel<UIDailyPuzzle>(*root, {"DailyPuzzlePanel", SHADE}, DailyPuzzlePage());
  // No date cell is made here. The page only gets the builder and can create the cells for
  // whichever month it shows.
  page->dateItem = &BuildDateCell;
  return page;
}

// [Section] Level list ---------------------------------------------------------------------------

// clang-format off
// One level's button, a row of the mission's level table.
PageNode LevelButton() {
  using P = LevelItem;
  PageNode stars = PageNode("Stars").At(0, -75).Size(200, 62).Row(8);
  for (int k = 1; k <= 3; ++k) {
    const std::string n = std::to_string(k);
    // As with the pet stages, the loop picks one of three separately named fields. Only the filled
    // star is bound; the empty slot beneath it has no field and stays as the background.
    engine::PageField<engine::Node> P::*star = k == 1 ? &P::star1 : k == 2 ? &P::star2 : &P::star3;
    stars.Child(PageNode("Star" + n).Size(62, 62).Children({
      Icon("Slot", {0, 0}, {62, 62}, STAR_EMPTY),
      Icon("Star", {0, 0}, {62, 62}, STAR).Field(star),
    }));
  }
  return PageNode("LevelItem").Size(260, 240).Picture("").OnClick(&P::OnClick).Add<P>()
      .Field(&P::imageBG)
      .Children({
        Caption("Number", {0, 20}, {220, 120}, "", 84).Field(&P::levelText),
        stars,
      })
      .With<P>([](P& item, engine::Node&) {
        // The button is described without a picture and starts with the item's own lock image, so
        // it looks locked until the item changes it.
        if (item.imageBG) item.imageBG->sprite = item.lockImage;
      });
}

// One page of the level picker: a grid of level buttons.
PageNode LevelPageGrid() {
  // The size is that of the Picker in LevelsPage, so one page fills the view. Three columns take 3
  // x 260 + 2 x 50 = 880 of the width. Four rows take 4 x 240 + 3 x 50 = 1110, and with the
  // padding of 10 they fit in 1160, so a page has room for 12 buttons.
  return PageNode("PageLevel").Size(1000, 1160)
      .Grid({260, 240}, 3, {50, 50}, {0, 0, 10, 0}, engine::GridAlign::UpperCenter);
}

// A mission's button, with its lock and the stars earned.
PageNode MissionButton(int m) {
  using P = MissionItem;
  // The loop number is cast straight to the enum, so the MISSION_ID values must run from 0 without
  // gaps. The id is captured by value because the description outlives this function and is only
  // built later.
  const auto id = static_cast<MISSION_ID>(m);
  return ActionButton("Mission" + std::to_string(m), "", NEUTRAL, {140, 160})
      .OnClick(&P::OnPressOnLevelPage)
      .Add<P>().Configure<P>([id](P& item) { item.MissionID = id; })
      .Children({
        Caption("Name", {0, 50}, {130, 44}, m == 0 ? "Classic" : "Ext " + std::to_string(m), 32),
        Caption("Stars", {0, -50}, {130, 40}, "", 28, GOLD).Field(&P::starText),
        Icon("Open", {0, 0}, {44, 44}, "emoji:\U0001F43E").Field(&P::animalObject),
        Icon("Lock", {0, 0}, {44, 44}, LOCK).Field(&P::lockObject),
      });
}

// This counts correctly only while EXTEND_06 is the last mission and the values start at 0. A
// mission added after it gets no button until this line names the new one.
constexpr int MISSION_COUNT = static_cast<int>(MISSION_ID::EXTEND_06) + 1;

std::vector<PageNode> LevelsPage() {
  using P = LevelPanel;
  // The strip has room for seven buttons: 7 x 140 + 6 x 9 = 1034 of 1040. An eighth would need
  // narrower buttons or a second row.
  PageNode missions = PageNode("Missions").At(0, 680).Size(1040, 170).Row(9);
  for (int m = 0; m < MISSION_COUNT; ++m) missions.Child(MissionButton(m));
  // The picker's Content node is bound twice, to the panel's pickerContent and to the content of
  // the PagedList, so the panel and the list work on the same node. The "Empty" caption is centred
  // on the picker, where the levels would otherwise be.
  return {PageWithHeader("Levels", &P::ButtonBack).Children({
    Caption("Mission", {0, 540}, {800, 90}, "", 60, GOLD).Field(&P::titleText),
    missions,
    PageNode("Picker").At(0, -90).Size(1000, 1160).Solid(CLEAR_HIT).Mask()
        .Add<engine::PagedList>().Field(&P::picker)
        .Child(PageNode("Content").Size(1000, 1160).Field(&P::pickerContent)
                   .Field(&engine::PagedList::content)),
    Caption("Empty", {0, -90}, {900, 100}, "This mission has no levels yet", 52, SOFT)
        .Field(&P::emptyText),
    PageNode("Pages").At(0, -690).Size(720, 100).Row(120).Children({
      ActionButton("PreviousPage", "<", NEUTRAL, {120, 100}, nullptr, 64)
          .OnClick(&P::PreviousPage),
      Caption("PageNumber", {0, 0}, {300, 80}, "", 48).Field(&P::pageText),
      ActionButton("NextPage", ">", NEUTRAL, {120, 100}, nullptr, 64).OnClick(&P::NextPage),
    }),
  })};
}
// clang-format on

engine::Node* BuildLevelButton(engine::Node* parent) {
  return BuildItem(parent, LevelButton());
}

engine::Node* BuildLevelPageNode(engine::Node* parent) {
  return BuildItem(parent, LevelPageGrid());
}

LevelPanel* BuildLevels(engine::Node* root) {
  auto* page = BuildPanel<LevelPanel>(*root, {"LevelPanel", SHADE}, LevelsPage());
  // The panel gets two builders, one for a page's grid and one for a single button, since how many
  // of each are needed depends on the mission.
  page->pageLevel = &BuildLevelPageNode;
  page->levelItem = &BuildLevelButton;
  // The callback is stored in the picker and may run later, so it holds a Ref and checks it
  // instead of keeping a bare pointer to the panel. The new page's index is ignored;
  // ShowPageNumber takes no argument.
  engine::Ref<LevelPanel> panelRef(page);
  if (page->picker) {
    page->picker->onPageChanged = [panelRef](int) {
      if (LevelPanel* p = panelRef.Get()) p->ShowPageNumber();
    };
  }
  return page;
}

// [Section] Reward pop-ups -----------------------------------------------------------------------

// A reward pop-up over the applied background, dimmed, in the game's dialog frame.
std::vector<PageNode> RewardPopup(PageNode background, PageNode frame) {
  // The order is the drawing order: the background, the shade that dims it, then the dialog.
  // Moving the shade to the end would dim the dialog as well.
  return {
      std::move(background),
      Plate("Shade", {0, 0}, {1080, 1920}, SHADE, ""),
      std::move(frame),
  };
}

// clang-format off
std::vector<PageNode> ChapterRewardPage() {
  using P = UIChapterReward;
  // Coins, minutes, sticker and booster are left blank and bound to fields, because the reward
  // depends on the level. The booster's "x1" is fixed text without a field.
  return RewardPopup(
    Plate("Background", {0, 0}, {1080, 1920}, WHITE, "").Field(&P::background),
    DialogFrame({900, 1120}, "Chapter complete!", {0, 0}, {
      // The pop-up's own art (tools/content/make_art.py) behind the rewards.
      Pic("Rays", {0, 90}, {760, 760}, "Images/UI/reward_rays"),
      CelebrationBurst({-300, 450}), CelebrationBurst({300, 450}),
    }).Add<Celebration>().Children({
      Caption("Subtitle", {0, 330}, {800, 70}, "Your rewards", 46, SOFT),
      Icon("Coin", {-200, 180}, {120, 120}, COIN),
      Caption("Coins", {-40, 180}, {200, 100}, "", 72).Field(&P::text_Coin),
      Icon("StickerOutline", {220, 180}, {190, 190}, "").Field(&P::stickerOutline),
      Icon("StickerShadow", {228, 172}, {170, 170}, "", {0, 0, 0, 0.35f})
          .Field(&P::stickerShadow),
      Icon("Sticker", {220, 180}, {170, 170}, "").Field(&P::stickerImage),
      PageNode("InfiniteLives").At(-200, -60).Size(300, 200).Field(&P::infinityLifeReward)
          .Children({
            Icon("Heart", {0, 20}, {150, 150}, HEART),
            Caption("Minutes", {0, 20}, {140, 80}, "", 52).Field(&P::text_infinityLifeReward),
            Caption("Unit", {0, -85}, {260, 50}, "minutes of lives", 32, SOFT),
          }),
      PageNode("Booster").At(200, -60).Size(300, 220).Field(&P::boosterReward).Children({
        Icon("Image", {0, 10}, {160, 160}, "").Field(&P::boosterImage),
        Caption("Count", {90, -70}, {80, 60}, "x1", 44),
      }),
      ActionButton("Claim", "Claim", GO, {460, 150}, nullptr, 64).At(0, -400)
          .OnClick(&P::ButtonClaim),
    })
    .With<P>([](P& pop, engine::Node&) { pop.listSpriteBooster = BOOSTERS; }));
}

std::vector<PageNode> BackgroundBonusPage() {
  using P = UIBackgroundBonus;
  // The gold edge is 20 larger than the small picture both ways and shows as a border of 10. At
  // 410 x 726 the picture keeps nearly the proportions of the 1080 x 1920 canvas, so the
  // background isn't visibly stretched.
  return RewardPopup(
    Plate("Background", {0, 0}, {1080, 1920}, WHITE, "").Field(&P::mainBackground),
    DialogFrame({860, 1260}, "New background!", {0, 0}, {
      Pic("Rays", {0, 40}, {820, 820}, "Images/UI/reward_rays"),
      CelebrationBurst({-300, 530}), CelebrationBurst({300, 530}),
    }).Add<Celebration>().Children({
      Plate("MiniEdge", {0, 20}, {430, 746}, GOLD),
      Plate("Mini", {0, 20}, {410, 726}, WHITE, "").Field(&P::imageBackgroundmini),
      Caption("Note", {0, -400}, {760, 70}, "It is yours to keep in the collection", 40, SOFT)
          .ShrinkToFit(32),
      ActionButton("Claim", "Use it", GO, {460, 140}, nullptr, 62).At(0, -520)
          .OnClick(&P::ButtonClaim),
    }));
}
// clang-format on

UIChapterReward* BuildChapterReward(engine::Node* root) {
  return BuildPanel<UIChapterReward>(*root, {"ChapterRewardPanel", SHADE, false},
                                     ChapterRewardPage());
}

UIBackgroundBonus* BuildBackgroundBonus(engine::Node* root) {
  return BuildPanel<UIBackgroundBonus>(*root, {"BackgroundBonusPanel", SHADE, false},
                                       BackgroundBonusPage());
}

// The row's backgroundUrl is used as the file name without adding an extension: "forest" gives
// "Images/Previews/forest".
std::string PreviewOf(const BackgroundData& row) {
  return "Images/Previews/" + row.backgroundUrl;
}

}  // namespace

// [Section] Entry points -------------------------------------------------------------------------

CollectionPages BuildCollectionPages(engine::Node* root, GameController* board) {
  CollectionPages pages;
  UICollection* collection = BuildCollection(root);
  UIDailyPuzzle* dailyPuzzle = BuildDailyPuzzle(root);
  LevelPanel* levels = BuildLevels(root);
  UIChapterReward* chapter = BuildChapterReward(root);
  UIBackgroundBonus* bonus = BuildBackgroundBonus(root);
  // The values go in by position, so they must follow the field order of CollectionPages. The
  // board is not among them and is null until it is set at the end.
  pages = {collection, dailyPuzzle, levels, chapter, bonus};

  // The applied background behind every page.
  if (engine::Node* canvas = root->Parent()) {
    // The component sits on the canvas, the parent of root, and uses the canvas's own Image, so
    // the background belongs to no single page. A root without a parent skips this step.
    auto* main = canvas->AddComponent<UIMainBackground>();
    main->mainBackground = canvas->GetComponent<engine::Image>();
  }

  // The small pictures of the backgrounds, in table order, for the level-complete screen.
  if (board && GameMaster::HasInstance()) {
    // The list is filled only when empty, so a board that already has its pictures keeps them and
    // a second call adds no duplicates. Entry n belongs to row n of the background table, and the
    // bonus pop-up relies on that when it looks up a picture by theme. GameMaster has to exist by
    // now, or the list stays as it is.
    auto& thumbs = board->miniBackground;
    if (thumbs.empty())
      for (const BackgroundData& row : GameMaster::Instance()->_backgroundDatas)
        thumbs.push_back(PreviewOf(row));
  }
  pages.board = board;
  return pages;
}

void HookRewardPopups(const CollectionPages& pages, LevelCompletePanel* complete) {
  if (!complete) return;
  // CollectionPages holds plain UIPanel pointers, so the cast brings back the real type. If the
  // page is missing or of another type the Ref is empty, and the callback below answers false.
  engine::Ref<UIChapterReward> chapterRef(dynamic_cast<UIChapterReward*>(pages.chapterReward));
  complete->OpenChapterReward = [chapterRef](int level, std::function<void()> onClose) {
    UIChapterReward* pop = chapterRef.Get();
    // InitUI runs before the page is shown and may refuse the level. In that case no page opens,
    // and false tells the caller that there is no pop-up to wait for.
    if (!pop || !pop->InitUI(level, std::move(onClose))) return false;
    UIManager::Instance()->ShowPage(pagename::CHAPTER_REWARD);
    return true;
  };
  engine::Ref<UIBackgroundBonus> bonusRef(dynamic_cast<UIBackgroundBonus*>(pages.backgroundBonus));
  engine::Ref<GameController> thumbsRef(pages.board);
  complete->OpenBackgroundBonus = [bonusRef, thumbsRef](int backgroundId, int theme,
                                                        std::function<void()> onClose) {
    UIBackgroundBonus* pop = bonusRef.Get();
    if (!pop) return false;
    std::string mini;
    if (const GameController* b = thumbsRef.Get()) {
      // The theme is a position in the list, not a background id. With three pictures, 0 to 2 find
      // one, while -1 or 3 leave mini empty. The pop-up opens either way, so a missing picture
      // doesn't cost the player the reward.
      if (theme >= 0 && static_cast<size_t>(theme) < b->miniBackground.size())
        mini = b->miniBackground[static_cast<size_t>(theme)];
    }
    pop->InitUI(backgroundId, mini, std::move(onClose));
    UIManager::Instance()->ShowPage(pagename::BACKGROUND_BONUS);
    return true;
  };
}

bool IsCollectionPage(const std::string& page) {
  namespace pn = pagename;
  // The names must match in full. The two tab targets are checked separately below because they
  // are not page names of their own; OpenCollectionPage turns them into a click on a tab.
  for (const char* name :
       {pn::COLLECTION, pn::DAILY_PUZZLE, pn::LEVELS, pn::CHAPTER_REWARD, pn::BACKGROUND_BONUS})
    if (page == name) return true;
  return page == "UICollection:Stickers" || page == "UICollection:Pets";
}

bool OpenCollectionPage(const std::string& target) {
  if (!UIManager::HasInstance()) return false;
  UIManager* ui = UIManager::Instance();
  // The search starts at the UIManager's node and gives null both when no node has the name and
  // when the node has no UIPanel, so callers need a single check.
  auto panelNamed = [ui](const char* name) -> UIPanel* {
    engine::Node* node = ui->GetNode()->Find(name);
    return node ? node->GetComponent<UIPanel>() : nullptr;
  };
  UIPanel* homePanel = panelNamed("StartPanel");
  auto* home = homePanel ? homePanel->GetNode()->GetComponent<HUDStartPanel>() : nullptr;
  // A null panel, a wrong path, a node without a Button and a click that is not accepted all end
  // as false, so the result can be returned directly as the outcome of the whole request.
  auto click = [](UIPanel* panel, const char* path) {
    engine::Node* node = panel ? panel->GetNode()->Find(path) : nullptr;
    auto* button = node ? node->GetComponent<engine::Button>() : nullptr;
    return button && button->Click();
  };
  // rfind with position 0 tests for a prefix, so this branch takes the plain page and its tab
  // variants. The home page's own handler opens the page first, and only then is a tab clicked.
  if (target.rfind("UICollection", 0) == 0) {
    if (!home) return false;
    home->OnClickButtonCollection();
    UIPanel* collection = panelNamed("CollectionPanel");
    // The path is made of node names given in CollectionPage, so renaming the Tabs row or a tab
    // there breaks this target.
    if (target == "UICollection:Stickers") return click(collection, "Frame/Tabs/TabStickers");
    if (target == "UICollection:Pets") return click(collection, "Frame/Tabs/TabPets");
    return true;
  }
  if (target == "UIDailyPuzzle") {
    if (!home) return false;
    home->OnButtonDailyPuzzle();
    return true;
  }
  if (target == pagename::LEVELS) {
    if (!home) return false;
    home->OnButtonLevels();
    return true;
  }
  auto* complete = ui->GetNode()->GetComponentInChildren<LevelCompletePanel>(true);
  // OpenChapterReward is empty until HookRewardPopups has run, and calling an empty std::function
  // throws, hence the test before the call. The pop-up is asked for level 10 with no action on
  // closing.
  if (target == "UIChapterReward")
    return complete && complete->OpenChapterReward && complete->OpenChapterReward(10, {});
  if (target == "UIBackgroundBonus") {
    if (!complete || !complete->OpenBackgroundBonus || !GameMaster::HasInstance()) return false;
    auto& rows = GameMaster::Instance()->_backgroundDatas;
    // The second row is used, so the table needs at least two. The id comes from rows[1] and the
    // theme passed on is 1, which keeps the background and its small picture on the same row. The
    // background is unlocked before the pop-up opens.
    if (rows.size() < 2) return false;
    GameMaster::Instance()->UnlockBackgroundByID(rows[1].backgroundId);
    return complete->OpenBackgroundBonus(rows[1].backgroundId, 1, {});
  }
  return false;
}
