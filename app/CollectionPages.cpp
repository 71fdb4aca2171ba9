// The collection, daily puzzle, level list and reward pop-up pages (see CollectionPages.h).
#include "app/CollectionPages.h"

#include <functional>
#include <memory>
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
#include "ui/AndroidBackButton.h"
#include "ui/UIManager.h"
#include "ui/effects/Feel.h"
#include "ui/screens/CollectionScreens.h"
#include "ui/screens/DailyPuzzleScreens.h"
#include "ui/screens/EndScreens.h"
#include "ui/screens/HomeScreens.h"
#include "ui/screens/LevelScreens.h"
#include "ui/screens/LivesScreens.h"

namespace {

using namespace pageparts;
using engine::BuiltPage;
using engine::TextAlign;

// [Section] Looks and the lines pages are made of -----------------------------------------------

const Color SHADE{0.03f, 0.05f, 0.14f, 0.72f};
const Color CARD{0.11f, 0.18f, 0.38f, 0.96f};
const Color CLEAR_HIT{0, 0, 0, 0.001f};  // takes presses and drags, draws nothing to speak of

const char* const PANEL = "Images/UI/panel";
const char* const LOCK = "Images/UI/lock";
const char* const CHECK = "emoji:\u2705";
const std::vector<std::string> BOOSTERS = {"Images/SEARCH", "Images/SHUFFLE", "Images/ROCKET"};

// A picture in its own shape that takes no presses.
PageNode Pic(std::string name, Vec2 at, Vec2 size, std::string sprite, Color color = WHITE) {
  return PageNode(std::move(name))
      .At(at.x, at.y)
      .Size(size.x, size.y)
      .Picture(std::move(sprite), color)
      .NoHits()
      .KeepAspect();
}

// A picture stretched over its box that takes no presses (a plate, a filled backdrop).
PageNode Plate(std::string name, Vec2 at, Vec2 size, Color color, std::string sprite = PANEL) {
  return PageNode(std::move(name))
      .At(at.x, at.y)
      .Size(size.x, size.y)
      .Picture(std::move(sprite), color)
      .NoHits();
}

// A framed pop-up's content node.
PageNode PopupFrame(Vec2 size) {
  return PageNode("Frame").Size(size.x, size.y).Child(Plate("Look", {0, 0}, size, FRAME));
}

// A full page's content node, with the header: the title and a close button at the top right
// (action "close"; the back key presses it too).
PageNode PageWithHeader(const std::string& title) {
  return PageNode("Frame")
      .Size(1080, 1920)
      .Children({
          Plate("HeaderBack", {0, 860}, {1080, 200}, {0.07f, 0.11f, 0.26f, 0.92f}),
          Caption("Title", {0, 860}, {700, 130}, title, 84, GOLD),
          TintButton("Close", "X", {440, 860}, {120, 120}, STOP, "close", 60)
              .Add<AndroidBackButton>(),
      });
}

// A viewport that scrolls its content (drag with momentum, mouse wheel), masked to its
// rectangle; bound as key + "View", its content as key.
PageNode ScrollSection(std::string name, Vec2 at, Vec2 size, const std::string& key,
                       PageNode content) {
  return PageNode(std::move(name))
      .At(at.x, at.y)
      .Size(size.x, size.y)
      .Solid(CLEAR_HIT)
      .Scroll()
      .Bind(key + "View")
      .Child(content.Size(size.x, size.y).Bind(key));
}

// One icon of a burst.
PageNode BurstIcon(std::string name, float side, const char* sprite) {
  return PageNode(std::move(name)).Size(side, side).Picture(sprite).NoHits();
}

engine::Node* BuildCoinIcon(engine::Node* parent) {
  return engine::BuildPage(*parent, {BurstIcon("CoinIcon", 80, COIN)}).Roots()[0];
}
engine::Node* BuildLifeIcon(engine::Node* parent) {
  return engine::BuildPage(*parent, {BurstIcon("LifeIcon", 90, HEART)}).Roots()[0];
}

// [Section] Collection items, one per row of their tables ---------------------------------------

// clang-format off
PageNode BackgroundItem() {
  const Vec2 cell{300, 533};
  return PageNode("BackgroundItem").Size(cell.x, cell.y).OnClick("select")
      .Add<UIBackgroundItem>().Bind("item")
      .Children({
        Plate("Applied", {0, 0}, {cell.x + 16, cell.y + 16}, GOLD).Bind("applied"),
        Plate("Edge", {0, 0}, cell, WELL),
        PageNode("Image").Size(cell.x - 12, cell.y - 12).Picture("").Bind("image"),
        Pic("Lock", {0, 70}, {120, 120}, LOCK).Bind("lock"),
        Caption("Unlock", {0, -90}, {270, 200}, "", 36, SOFT).Bind("unlock"),
        TintButton("Apply", "Apply", {0, -200}, {240, 100}, GO, "apply", 46).Bind("apply"),
      });
}

// One of a sticker collection's four stickers (keys "slot<n>" and "slot<n>Board" and so on).
PageNode StickerSlot(int n) {
  const std::string key = "slot" + std::to_string(n);
  return PageNode("Slot" + std::to_string(n)).At(-255 + 170.0f * (n - 1), 0).Size(165, 220)
      .Add<UIStickerItem>().Bind(key)
      .Children({
        Plate("Board", {0, 15}, {160, 180}, WHITE).Bind(key + "Board"),
        Pic("Outline", {0, 22}, {146, 146}, "", {1, 1, 1, 0.35f}).Bind(key + "Outline"),
        Pic("Shadow", {0, 20}, {124, 124}, "").Bind(key + "Shadow"),
        Pic("Sticker", {0, 20}, {124, 124}, "").Bind(key + "Sticker"),
        Plate("NumberBoard", {52, -72}, {76, 60}, WHITE).Bind(key + "NumberBoard"),
        Caption("Number", {52, -72}, {76, 56}, "0", 38).Bind(key + "Number"),
      });
}

PageNode StickerCollectionItem() {
  const Vec2 size{1000, 440};
  return PageNode("StickerCollectionItem").Size(size.x, size.y)
      .Add<UIStickerCollectionItem>().Bind("item")
      .Children({
        Plate("Back", {0, 0}, size, CARD),
        Caption("Name", {-230, 170}, {500, 80}, "", 52, GOLD, TextAlign::Left).Bind("name"),
        PageNode("Stickers").At(-150, 20).Size(700, 240).Bind("stickers").Children({
          StickerSlot(1), StickerSlot(2), StickerSlot(3), StickerSlot(4),
        }),
        // The rewards, right of the stickers.
        Caption("Rewards", {330, 170}, {300, 60}, "Rewards", 40, SOFT),
        Pic("Coin", {260, 95}, {70, 70}, COIN).Bind("coin")
            .Child(Caption("Text", {90, 0}, {120, 60}, "", 44).Bind("coinText")),
        Pic("Life", {260, 15}, {70, 70}, HEART).Bind("life"),
        Caption("LifeText", {350, 15}, {120, 60}, "", 44).Bind("lifeText"),
        Pic("Booster", {440, 95}, {80, 80}, "").Bind("booster"),
        Caption("BoosterText", {485, 60}, {50, 50}, "", 40).Bind("boosterText"),
        Pic("RewardStickerOutline", {440, 15}, {84, 84}, "").Bind("rewardOutline")
            .Child(Pic("RewardSticker", {0, 0}, {72, 72}, "").Bind("rewardSticker")),
        Caption("RewardStickerText", {480, -20}, {60, 50}, "1", 36).Bind("rewardStickerText"),
        TintButton("Trade", "Trade in", {330, -150}, {320, 110}, WHITE, "trade", 48,
                   "Images/UI/button_grey").Bind("trade")
            .Children({
              // The bursts start at the trade button.
              PageNode("CoinBurst").Size(10, 10).Add<CoinExplore>().Bind("coinBurst"),
              PageNode("LifeBurst").Size(10, 10).Add<CoinExplore>().Bind("lifeBurst"),
            }),
        Caption("Hint", {-200, -165}, {560, 60}, "Collect all four to trade them in", 32, SOFT),
      });
}

PageNode PetItem() {
  const Vec2 size{300, 420};
  PageNode item = PageNode("PetItem").Size(size.x, size.y).Add<UIPetItem>().Bind("item")
      .Children({
        Plate("Board", {0, 0}, size, CARD).Bind("board"),
        Caption("Date", {0, 170}, {280, 56}, "", 34, SOFT).Bind("date"),
        Pic("Pet", {0, 30}, {220, 220}, "").Bind("pet"),
        Caption("Name", {0, -115}, {280, 60}, "", 44, GOLD).Bind("name"),
      });
  for (int k = 1; k <= 3; ++k) {
    item.Child(PageNode("Mark" + std::to_string(k)).At(-160 + 80.0f * k, -175).Size(60, 60)
        .Children({
          Pic("Empty", {0, 0}, {56, 56}, STAR_EMPTY),
          Pic("Fill", {0, 0}, {56, 56}, STAR).Bind("mark" + std::to_string(k)),
        }));
  }
  return item.Children({
    Pic("Lock", {0, 60}, {130, 130}, LOCK).Bind("lock"),
    Caption("Complete", {0, -100}, {280, 140}, "", 36, SOFT).Bind("complete"),
  });
}
// clang-format on

engine::Node* BuildBackgroundItem(engine::Node* parent) {
  BuiltPage page = engine::BuildPage(*parent, {BackgroundItem()});
  auto* item = page.Get<UIBackgroundItem>("item");
  page.Connect({
      {"select", Call(item, &UIBackgroundItem::OnClickItem)},
      {"apply", Call(item, &UIBackgroundItem::OnClickButtonApply)},
  });
  if (item) {
    page.Bind("applied", item->outlineApplied);
    page.Bind("image", item->image);
    item->spriteLocked = PANEL;
    page.Bind("lock", item->lockIcon);
    page.Bind("unlock", item->unlockText);
    page.Bind("apply", item->buttonApply);
  }
  return page.Roots()[0];
}

engine::Node* BuildStickerCollectionItem(engine::Node* parent) {
  BuiltPage page = engine::BuildPage(*parent, {StickerCollectionItem()});
  auto* item = page.Get<UIStickerCollectionItem>("item");
  page.Connect({{"trade", Call(item, &UIStickerCollectionItem::OnClickButtonTradeIn)}});
  if (!item) return page.Roots()[0];
  page.Bind("name", item->collectionName);
  page.Bind("stickers", item->stickerContent);
  for (int n = 1; n <= 4; ++n) {
    const std::string key = "slot" + std::to_string(n);
    UIStickerItem* slot = nullptr;
    if (!page.Bind(key, slot)) continue;
    page.Bind(key + "Board", slot->board);
    page.Bind(key + "Outline", slot->outlineImage);
    page.Bind(key + "Shadow", slot->shadowImage);
    page.Bind(key + "Sticker", slot->stickerImage);
    page.Bind(key + "NumberBoard", slot->stickerNumberBoard);
    page.Bind(key + "Number", slot->stickerNumber);
    // The slot starts grey, in its own colours.
    if (slot->board) slot->board->color = slot->greyBoard;
    if (slot->stickerNumberBoard) slot->stickerNumberBoard->color = slot->greyStickerNumber;
    item->stickerItems.push_back(slot);
  }
  page.Bind("coin", item->coinIcon);
  page.Bind("coinText", item->coinText);
  page.Bind("life", item->lifeIcon);
  page.Bind("lifeText", item->lifeText);
  page.Bind("booster", item->boosterImage);
  page.Bind("boosterText", item->boosterTxt);
  page.Bind("rewardOutline", item->stickerOutLine);
  page.Bind("rewardSticker", item->stickerImage);
  page.Bind("rewardStickerText", item->stickerTxt);
  item->listSpriteBooster = BOOSTERS;
  page.Bind("trade", item->tradeButton);
  page.Bind("trade", item->tradeButtonImage);
  if (page.Bind("coinBurst", item->coinExplore)) item->coinExplore->coinTemplate = &BuildCoinIcon;
  if (page.Bind("lifeBurst", item->lifeExplore)) item->lifeExplore->coinTemplate = &BuildLifeIcon;
  return page.Roots()[0];
}

engine::Node* BuildPetItem(engine::Node* parent) {
  BuiltPage page = engine::BuildPage(*parent, {PetItem()});
  auto* item = page.Get<UIPetItem>("item");
  if (!item) return page.Roots()[0];
  item->boardSprite = PANEL;
  item->lockSprite = PANEL;
  page.Bind("board", item->board);
  page.Bind("date", item->date);
  page.Bind("pet", item->petImage);
  page.Bind("name", item->petName);
  for (const char* key : {"mark1", "mark2", "mark3"}) {
    engine::Image* fill = nullptr;
    if (page.Bind(key, fill)) item->fillLevels.push_back(fill);
  }
  page.Bind("lock", item->lockIcon);
  page.Bind("complete", item->completeText);
  return page.Roots()[0];
}

// [Section] Collection page ----------------------------------------------------------------------

// The sections' content keys, in tab order (their scroll views are bound as key + "View").
const char* const SECTIONS[] = {"backgrounds", "stickers", "pets"};

// How each section lays out its items.
void BackgroundsGrid(engine::GridLayout& grid) {
  grid.columns = 3;
  grid.padding = {10, 10, 20, 20};
  grid.spacing = {20, 30};
  grid.alignment = engine::GridAlign::UpperCenter;
}
void StickersColumn(engine::VerticalLayout& column) {
  column.spacing = 30;
  column.padding = {0, 0, 20, 20};
}
void PetsGrid(engine::GridLayout& grid) {
  grid.columns = 3;
  grid.cellSize = {300, 420};
  grid.spacing = {0, 30};
  grid.padding = {0, 0, 20, 20};
  grid.alignment = engine::GridAlign::UpperCenter;
}

// clang-format off
std::vector<PageNode> CollectionPage() {
  // The sections lie between the tabs and the banner strip at the bottom.
  const Vec2 viewSize{1000, 1330};
  const Vec2 viewAt{0, -50};
  return {PageWithHeader("Collection").Children({
    // The coin and life counts the bursts fly to.
    PageNode("Coins").At(-400, 860).Size(200, 90).Add<UICoin>().Bind("coins").Children({
      Pic("Icon", {-60, 0}, {80, 80}, COIN),
      Caption("Count", {40, 0}, {140, 70}, "0", 46).Bind("coinCount"),
    }),
    // Lives on the right, by the close button, the count drawn on the heart as in the lives
    // chip.
    Pic("LifeTarget", {300, 860}, {100, 100}, HEART).Add<UILife>().Bind("lives")
        .Child(Caption("Count", {0, 4}, {90, 80}, "5", UILife::COUNT_FONT).Bind("lifeCount")),
    ScrollSection("BackgroundsSection", viewAt, viewSize, "backgrounds", PageNode("Content")
        .Add<engine::GridLayout>().Configure<engine::GridLayout>(&BackgroundsGrid)),
    ScrollSection("StickersSection", viewAt, viewSize, "stickers", PageNode("Content")
        .Add<engine::VerticalLayout>().Configure<engine::VerticalLayout>(&StickersColumn)),
    ScrollSection("PetsSection", viewAt, viewSize, "pets", PageNode("Content")
        .Add<engine::GridLayout>().Configure<engine::GridLayout>(&PetsGrid)),
    TintButton("TabBackgrounds", "Backgrounds", {-340, 690}, {320, 110}, NEUTRAL, "tab0", 44)
        .Bind("tab0"),
    TintButton("TabStickers", "Stickers", {0, 690}, {320, 110}, NEUTRAL, "tab1", 44).Bind("tab1"),
    TintButton("TabPets", "Pets", {340, 690}, {320, 110}, NEUTRAL, "tab2", 44).Bind("tab2"),
  })};
}
// clang-format on

UICollection* BuildCollection(engine::Node* root) {
  auto [page, built] =
      BuildPanel<UICollection>(*root, {"CollectionPanel", SHADE, false}, CollectionPage());
  // One section shows at a time, its tab lit.
  struct Tab {
    engine::Ref<engine::Node> section;
    engine::Ref<engine::Image> look;
  };
  auto tabs = std::make_shared<std::vector<Tab>>(3);
  for (size_t i = 0; i < 3; ++i) {
    built.Bind(std::string(SECTIONS[i]) + "View", (*tabs)[i].section);
    built.Bind("tab" + std::to_string(i), (*tabs)[i].look);
  }
  auto select = [tabs](size_t chosen) {
    for (size_t i = 0; i < tabs->size(); ++i) {
      Tab& t = (*tabs)[i];
      if (engine::Node* s = t.section.Get()) s->SetActive(i == chosen);
      if (engine::Image* look = t.look.Get()) look->color = i == chosen ? GOLD : NEUTRAL;
    }
  };
  built.Connect({
      {"close", Call(page, &UICollection::ButtonQuit)},
      {"tab0", [select] { select(0); }},
      {"tab1", [select] { select(1); }},
      {"tab2", [select] { select(2); }},
  });
  select(0);

  if (auto* coins = built.Get<UICoin>("coins")) built.Bind("coinCount", coins->coin);
  built.Bind("coins", page->targetCoin);
  if (auto* life = built.Get<UILife>("lives")) {
    built.Bind("lifeCount", life->lifeCount);
    life->fontScale = 1.1f;
  }
  built.Bind("lives", page->targetLife);

  for (const char* key : SECTIONS) {
    engine::ScrollView* scroll = nullptr;
    engine::Node* content = nullptr;
    if (built.Bind(std::string(key) + "View", scroll) && built.Bind(key, content))
      scroll->content = engine::Ref<engine::Node>(content);
  }

  built.Bind("backgrounds", page->backgroundContent);
  built.Bind("backgrounds", page->gridLayoutBackground);
  page->backgroundItemTemplate = &BuildBackgroundItem;
  built.Bind("stickers", page->stickerContent);
  built.Bind("stickers", page->verticalLayoutSticker);
  page->stickerCollectionItemTemplate = &BuildStickerCollectionItem;
  built.Bind("pets", page->petContent);
  built.Bind("pets", page->gridLayoutPet);
  page->petItemTemplate = &BuildPetItem;
  return page;
}

// [Section] Daily puzzle page --------------------------------------------------------------------

// clang-format off
// One day of the calendar, a row of the month's table.
PageNode DateCell() {
  return PageNode("DateItem").Size(140, 100).Solid(CLEAR_HIT).OnClick("date")
      .Add<CalendarDateItem>().Bind("cell")
      .Children({
        Pic("Selecting", {0, 0}, {96, 96}, "Images/UI/circle", GOLD).Bind("selecting"),
        Caption("Day", {0, 0}, {120, 90}, "", 48).Bind("day"),
        Pic("Completed", {38, -28}, {44, 44}, CHECK).Bind("completed"),
      });
}

std::vector<PageNode> DailyPuzzlePage() {
  static const char* const DAYS[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  PageNode calendar = PageNode("Calendar").At(0, 290).Size(1020, 840).Bind("calendar").Children({
    Plate("Back", {0, 0}, {1020, 840}, CARD),
    Caption("Month", {0, 345}, {600, 100}, "", 64, GOLD).Bind("month"),
    TintButton("PreviousMonth", "<", {-420, 345}, {120, 110}, NEUTRAL, "previousMonth", 64)
        .Bind("previousMonth"),
    TintButton("NextMonth", ">", {420, 345}, {120, 110}, NEUTRAL, "nextMonth", 64)
        .Bind("nextMonth"),
  });
  for (int i = 0; i < 7; ++i)
    calendar.Child(Caption(DAYS[i], {-420 + 140.0f * i, 255}, {130, 60}, DAYS[i], 36, SOFT));
  calendar.Child(PageNode("Dates").At(0, -80).Size(980, 600).Add<engine::GridLayout>()
      .Configure<engine::GridLayout>([](engine::GridLayout& grid) {
        grid.columns = 7;
        grid.alignment = engine::GridAlign::UpperCenter;
      })
      .Bind("dates"));

  // The month's pet: three stages under covers, the name, the solved days.
  PageNode pet = PageNode("Pet").At(0, -355).Size(1020, 400).Children({
    Plate("Back", {0, 0}, {1020, 400}, CARD),
    Caption("Name", {0, 160}, {600, 70}, "", 52, GOLD).Bind("petName"),
  });
  for (int n = 1; n <= 3; ++n) {
    const Vec2 at{-600 + 300.0f * n, 25};
    const std::string stage = std::to_string(n);
    pet.Children({
      Pic("Stage" + stage, at, {200, 200}, "").Bind("stage" + stage),
      Pic("Cover" + stage, at, {200, 200}, "", {0.05f, 0.07f, 0.16f, 0.92f}).Bind("cover" + stage),
    });
  }
  pet.Children({
    PageNode("Progress").At(-60, -140).Size(760, 56).Add<engine::Slider>()
        .Configure<engine::Slider>([](engine::Slider& slider) {
          slider.interactable = false;
          slider.fill = slider.GetNode()->Find("Fill");
        })
        .Bind("progress")
        .Children({
          Plate("Back", {0, 0}, {760, 56}, WELL),
          PageNode("Fill").Size(744, 40).Solid(GO).NoHits().Filled(),
          PageNode("CompleteCount").Size(200, 56).Bind("completeCount")
              .Child(Caption("Text", {0, 0}, {200, 50}, "0", 40).Bind("completeCountText")),
        }),
    Caption("LastDate", {420, -140}, {140, 110}, "", 36, SOFT).Bind("lastDate"),
  });

  return {PageWithHeader("Daily Puzzle").Children({
    calendar,
    pet,
    TintButton("Play", "", {0, -655}, {620, 140}, GO, "play").Bind("play").Children({
      Caption("Label", {30, 0}, {480, 120}, "Play", 60).Bind("playLabel"),
      Pic("Video", {-240, 0}, {80, 80}, VIDEO_ICON).Bind("video"),
    }),
  })};
}
// clang-format on

engine::Node* BuildDateCell(engine::Node* parent) {
  BuiltPage page = engine::BuildPage(*parent, {DateCell()});
  auto* cell = page.Get<CalendarDateItem>("cell");
  page.Connect({{"date", Call(cell, &CalendarDateItem::OnClickDateItem)}});
  if (cell) {
    page.Bind("selecting", cell->iconSeleting);
    page.Bind("day", cell->dateText);
    page.Bind("completed", cell->iconCompleted);
  }
  return page.Roots()[0];
}

UIDailyPuzzle* BuildDailyPuzzle(engine::Node* root) {
  auto [page, built] =
      BuildPanel<UIDailyPuzzle>(*root, {"DailyPuzzlePanel", SHADE, false}, DailyPuzzlePage());
  built.Connect({
      {"close", Call(page, &UIDailyPuzzle::ButtonClose)},
      {"previousMonth", Call(page, &UIDailyPuzzle::MonthPrev)},
      {"nextMonth", Call(page, &UIDailyPuzzle::MonthNext)},
      {"play", Call(page, &UIDailyPuzzle::ButtonPlayDailyPuzzle)},
  });
  built.Bind("calendar", page->_calendarPanel);
  built.Bind("month", page->_TitleYearMonthText);
  built.Bind("previousMonth", page->buttonPreviousMonth);
  built.Bind("nextMonth", page->buttonNextMonth);
  built.Bind("dates", page->dateItemContainer);
  page->dateItem = &BuildDateCell;
  built.Bind("petName", page->petName);
  built.Bind("stage1", page->pet_level1);
  built.Bind("stage2", page->pet_level2);
  built.Bind("stage3", page->pet_level3);
  built.Bind("cover1", page->hide_pet_level1);
  built.Bind("cover2", page->hide_pet_level2);
  built.Bind("cover3", page->hide_pet_level3);
  built.Bind("progress", page->progressOfMonth);
  built.Bind("completeCount", page->go_CompleteCount);
  built.Bind("completeCountText", page->text_CompleteCount);
  built.Bind("lastDate", page->lastDateOfMonth);
  built.Bind("play", page->buttonPlay);
  built.Bind("playLabel", page->_dateOfButtonPlay);
  built.Bind("video", page->iconAD);
  return page;
}

// [Section] Level list ---------------------------------------------------------------------------

// clang-format off
// One level's button, a row of the mission's level table.
PageNode LevelButton() {
  PageNode item = PageNode("LevelItem").Size(260, 240).Picture("").OnClick("level")
      .Add<LevelItem>().Bind("item")
      .Child(Caption("Number", {0, 20}, {220, 120}, "", 84).Bind("number"));
  for (int k = 1; k <= 3; ++k) {
    const Vec2 at{-140 + 70.0f * k, -75 + (k == 2 ? -8.0f : 0.0f)};
    const std::string n = std::to_string(k);
    item.Children({
      Pic("StarSlot" + n, at, {62, 62}, STAR_EMPTY),
      Pic("Star" + n, at, {62, 62}, STAR).Bind("star" + n),
    });
  }
  return item;
}

// One page of the level picker: a grid of level buttons.
PageNode LevelPageGrid() {
  return PageNode("PageLevel").Size(1000, 1160).Add<engine::GridLayout>()
      .Configure<engine::GridLayout>([](engine::GridLayout& grid) {
        grid.columns = 3;
        grid.cellSize = {260, 240};
        grid.spacing = {50, 50};
        grid.padding = {0, 0, 10, 0};
        grid.alignment = engine::GridAlign::UpperCenter;
      });
}

// A mission's button, with its lock and the stars earned (keys "mission<m>", "mission<m>Stars"
// and so on; action "mission<m>").
PageNode MissionButton(int m) {
  const std::string key = "mission" + std::to_string(m);
  const auto id = static_cast<MISSION_ID>(m);
  return TintButton("Mission" + std::to_string(m), "", {-447 + 149.0f * m, 0}, {140, 160},
                    NEUTRAL, key)
      .Add<MissionItem>().Configure<MissionItem>([id](MissionItem& item) { item.MissionID = id; })
      .Bind(key)
      .Children({
        Caption("Name", {0, 45}, {130, 50}, m == 0 ? "Classic" : "Ext " + std::to_string(m), 32),
        Caption("Stars", {0, -45}, {130, 46}, "", 28, GOLD).Bind(key + "Stars"),
        Pic("Open", {0, 0}, {54, 54}, "emoji:\U0001F43E").Bind(key + "Open"),
        Pic("Lock", {0, 0}, {60, 60}, LOCK).Bind(key + "Lock"),
      });
}

constexpr int MISSION_COUNT = static_cast<int>(MISSION_ID::EXTEND_06) + 1;

std::vector<PageNode> LevelsPage() {
  PageNode missions = PageNode("Missions").At(0, 680).Size(1040, 170).Bind("missions");
  for (int m = 0; m < MISSION_COUNT; ++m) missions.Child(MissionButton(m));
  return {PageWithHeader("Levels").Children({
    Caption("Mission", {0, 540}, {800, 90}, "", 60, GOLD).Bind("title"),
    missions,
    PageNode("Picker").At(0, -90).Size(1000, 1160).Solid(CLEAR_HIT).Mask()
        .Add<engine::PagedList>().Bind("picker")
        .Child(PageNode("Content").Size(1000, 1160).Bind("pickerContent")),
    Caption("Empty", {0, -90}, {900, 100}, "This mission has no levels yet", 52, SOFT)
        .Bind("empty"),
    Caption("PageNumber", {0, -690}, {300, 80}, "", 48).Bind("pageNumber"),
    TintButton("PreviousPage", "<", {-300, -690}, {120, 100}, NEUTRAL, "previousPage", 64),
    TintButton("NextPage", ">", {300, -690}, {120, 100}, NEUTRAL, "nextPage", 64),
  })};
}
// clang-format on

engine::Node* BuildLevelButton(engine::Node* parent) {
  BuiltPage page = engine::BuildPage(*parent, {LevelButton()});
  auto* item = page.Get<LevelItem>("item");
  page.Connect({{"level", Call(item, &LevelItem::OnClick)}});
  if (item) {
    if (page.Bind("item", item->imageBG)) item->imageBG->sprite = item->lockImage;
    page.Bind("number", item->levelText);
    page.Bind("star1", item->start1);
    page.Bind("star2", item->start2);
    page.Bind("star3", item->start3);
  }
  return page.Roots()[0];
}

engine::Node* BuildLevelPageNode(engine::Node* parent) {
  return engine::BuildPage(*parent, {LevelPageGrid()}).Roots()[0];
}

// Rebuilds the level grid when a mission button is pressed on the level page itself.
class MissionStrip : public engine::Component {
 public:
  LevelPanel* panel = nullptr;
  std::vector<MissionItem*> items;
  void Press(MissionItem* item) {
    if (MissionManager::Instance()->GetMissionState(item->MissionID) == MissionState::IsLock)
      return;
    item->OnPressMissionItem();
    if (panel) panel->InitLevelGrid();
  }
};

LevelPanel* BuildLevels(engine::Node* root) {
  auto [page, built] = BuildPanel<LevelPanel>(*root, {"LevelPanel", SHADE, false}, LevelsPage());
  engine::PagedList* picker = nullptr;
  built.Bind("picker", picker);
  engine::Ref<engine::PagedList> pickerRef(picker);
  auto turn = [pickerRef](int by) {
    return [pickerRef, by] {
      if (engine::PagedList* p = pickerRef.Get()) p->GoToPage(p->CurrentPage() + by);
    };
  };
  engine::PageActions actions{
      {"close", Call(page, &LevelPanel::ButtonBack)},
      {"previousPage", turn(-1)},
      {"nextPage", turn(+1)},
  };
  // The missions: pressing one on this page also rebuilds the grid.
  engine::Node* strip = nullptr;
  MissionStrip* missions = nullptr;
  if (built.Bind("missions", strip)) {
    missions = strip->AddComponent<MissionStrip>();
    missions->panel = page;
  }
  engine::Ref<MissionStrip> stripRef(missions);
  for (int m = 0; m < MISSION_COUNT; ++m) {
    const std::string key = "mission" + std::to_string(m);
    MissionItem* item = nullptr;
    if (!built.Bind(key, item)) continue;
    built.Bind(key + "Stars", item->starText);
    built.Bind(key + "Open", item->animalObject);
    built.Bind(key + "Lock", item->lockObject);
    engine::Ref<MissionItem> itemRef(item);
    actions[key] = [stripRef, itemRef] {
      if (stripRef && itemRef) stripRef->Press(itemRef.Get());
    };
    if (missions) missions->items.push_back(item);
  }
  built.Connect(actions);

  built.Bind("title", page->titleText);
  page->picker = picker;
  built.Bind("pickerContent", page->pickerContent);
  if (picker) built.Bind("pickerContent", picker->content);
  page->pageLevel = &BuildLevelPageNode;
  page->levelItem = &BuildLevelButton;
  built.Bind("empty", page->emptyText);
  built.Bind("pageNumber", page->pageText);
  engine::Ref<LevelPanel> panelRef(page);
  if (picker) {
    picker->onPageChanged = [panelRef](int) {
      if (LevelPanel* p = panelRef.Get()) p->ShowPageNumber();
    };
  }
  return page;
}

// [Section] Reward pop-ups -----------------------------------------------------------------------

// clang-format off
std::vector<PageNode> ChapterRewardPage() {
  return {
    Plate("Background", {0, 0}, {1080, 1920}, WHITE, "").Bind("background"),
    Plate("Shade", {0, 0}, {1080, 1920}, SHADE, ""),
    PopupFrame({900, 1120}).Add<Celebration>().Children({
      // The pop-up's own art (tools/content/make_art.py) behind the rewards.
      Pic("Rays", {0, 90}, {760, 760}, "Images/UI/reward_rays"),
      CelebrationBurst({-300, 450}), CelebrationBurst({300, 450}),
      Caption("Title", {0, 450}, {800, 120}, "Chapter complete!", 76, GOLD),
      Caption("Subtitle", {0, 360}, {800, 70}, "Your rewards", 46, SOFT),
      Pic("Coin", {-200, 200}, {120, 120}, COIN),
      Caption("Coins", {-40, 200}, {200, 100}, "", 72).Bind("coins"),
      Pic("StickerOutline", {220, 200}, {190, 190}, "").Bind("stickerOutline"),
      Pic("StickerShadow", {228, 192}, {170, 170}, "", {0, 0, 0, 0.35f}).Bind("stickerShadow"),
      Pic("Sticker", {220, 200}, {170, 170}, "").Bind("sticker"),
      PageNode("InfiniteLives").At(-200, -40).Size(300, 200).Bind("lives").Children({
        Pic("Heart", {0, 20}, {150, 150}, HEART),
        Caption("Minutes", {0, 20}, {140, 80}, "", 52).Bind("minutes"),
        Caption("Unit", {0, -85}, {260, 50}, "minutes of lives", 32, SOFT),
      }),
      PageNode("Booster").At(200, -40).Size(300, 220).Bind("booster").Children({
        Pic("Image", {0, 10}, {160, 160}, "").Bind("boosterImage"),
        Caption("Count", {90, -70}, {80, 60}, "x1", 44),
      }),
      TintButton("Claim", "Claim", {0, -400}, {460, 150}, GO, "claim", 64),
    }),
  };
}

std::vector<PageNode> BackgroundBonusPage() {
  return {
    Plate("Background", {0, 0}, {1080, 1920}, WHITE, "").Bind("background"),
    Plate("Shade", {0, 0}, {1080, 1920}, SHADE, ""),
    PopupFrame({860, 1260}).Add<Celebration>().Children({
      Pic("Rays", {0, 40}, {820, 820}, "Images/UI/reward_rays"),
      CelebrationBurst({-300, 530}), CelebrationBurst({300, 530}),
      Caption("Title", {0, 530}, {780, 110}, "New background!", 72, GOLD),
      Plate("MiniEdge", {0, 40}, {430, 746}, GOLD),
      Plate("Mini", {0, 40}, {410, 726}, WHITE, "").Bind("mini"),
      Caption("Note", {0, -400}, {760, 70}, "It is yours to keep in the collection", 40, SOFT),
      TintButton("Claim", "Use it", {0, -520}, {460, 140}, GO, "claim", 62),
    }),
  };
}
// clang-format on

UIChapterReward* BuildChapterReward(engine::Node* root) {
  auto [pop, built] =
      BuildPanel<UIChapterReward>(*root, {"ChapterRewardPanel", SHADE, false}, ChapterRewardPage());
  built.Connect({{"claim", Call(pop, &UIChapterReward::ButtonClaim)}});
  built.Bind("background", pop->background);
  built.Bind("coins", pop->text_Coin);
  built.Bind("stickerOutline", pop->stickerOutline);
  built.Bind("stickerShadow", pop->stickerShadow);
  built.Bind("sticker", pop->stickerImage);
  built.Bind("lives", pop->infinityLifeReward);
  built.Bind("minutes", pop->text_infinityLifeReward);
  built.Bind("booster", pop->boosterReward);
  built.Bind("boosterImage", pop->boosterImage);
  pop->listSpriteBooster = BOOSTERS;
  return pop;
}

UIBackgroundBonus* BuildBackgroundBonus(engine::Node* root) {
  auto [pop, built] = BuildPanel<UIBackgroundBonus>(*root, {"BackgroundBonusPanel", SHADE, false},
                                                    BackgroundBonusPage());
  built.Connect({{"claim", Call(pop, &UIBackgroundBonus::ButtonClaim)}});
  built.Bind("background", pop->mainBackground);
  built.Bind("mini", pop->imageBackgroundmini);
  return pop;
}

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
  pages = {collection, dailyPuzzle, levels, chapter, bonus};

  // The applied background behind every page.
  if (engine::Node* canvas = root->Parent()) {
    auto* main = canvas->AddComponent<UIMainBackground>();
    main->mainBackground = canvas->GetComponent<engine::Image>();
  }

  // The small pictures of the backgrounds, in table order, for the level-complete screen.
  if (board && GameMaster::HasInstance()) {
    auto& thumbs = board->miniBackground;
    if (thumbs.empty())
      for (const BackgroundData& row : GameMaster::Instance()->_backgroundDatas)
        thumbs.push_back(PreviewOf(row));
  }
  pages.board = board;
  return pages;
}

void AddCollectionPages(UIManager& ui, const CollectionPages& pages, UIPanel* play,
                        LevelCompletePanel* complete) {
  // The level-complete screen opens the two pop-ups of this scene.
  if (complete) {
    engine::Ref<UIChapterReward> chapterRef(dynamic_cast<UIChapterReward*>(pages.chapterReward));
    complete->OpenChapterReward = [chapterRef](int level, std::function<void()> onClose) {
      UIChapterReward* pop = chapterRef.Get();
      if (!pop || !pop->InitUI(level, std::move(onClose))) return false;
      UIManager::Instance()->ShowPage("UIChapterReward");
      return true;
    };
    engine::Ref<UIBackgroundBonus> bonusRef(
        dynamic_cast<UIBackgroundBonus*>(pages.backgroundBonus));
    engine::Ref<GameController> thumbsRef(pages.board);
    complete->OpenBackgroundBonus = [bonusRef, thumbsRef](int backgroundId, int theme,
                                                          std::function<void()> onClose) {
      UIBackgroundBonus* pop = bonusRef.Get();
      if (!pop) return false;
      std::string mini;
      if (const GameController* b = thumbsRef.Get()) {
        if (theme >= 0 && static_cast<size_t>(theme) < b->miniBackground.size())
          mini = b->miniBackground[static_cast<size_t>(theme)];
      }
      pop->InitUI(backgroundId, mini, std::move(onClose));
      UIManager::Instance()->ShowPage("UIBackgroundBonus");
      return true;
    };
  }
  auto page = [&ui](const char* name, std::vector<UIPanel*> panels) {
    UIManager::Page p;
    p.name = name;
    for (UIPanel* panel : panels) p.panels.emplace_back(panel);
    ui.pages.push_back(std::move(p));
  };
  page("UICollection", {pages.collection});
  page("UIDailyPuzzle", {pages.dailyPuzzle});
  page("LevelPage", {pages.levels});
  page("UIChapterReward", {play, complete, pages.chapterReward});
  page("UIBackgroundBonus", {play, complete, pages.backgroundBonus});
}

bool IsCollectionPage(const std::string& page) {
  for (const char* name : {"UICollection", "UICollection:Stickers", "UICollection:Pets",
                           "UIDailyPuzzle", "LevelPage", "UIChapterReward", "UIBackgroundBonus"})
    if (page == name) return true;
  return false;
}

bool OpenCollectionPage(const std::string& target) {
  if (!UIManager::HasInstance()) return false;
  UIManager* ui = UIManager::Instance();
  auto panelNamed = [ui](const char* name) -> UIPanel* {
    engine::Node* node = ui->GetNode()->Find(name);
    return node ? node->GetComponent<UIPanel>() : nullptr;
  };
  UIPanel* homePanel = panelNamed("StartPanel");
  auto* home = homePanel ? homePanel->GetNode()->GetComponent<HUDStartPannel>() : nullptr;
  auto click = [](UIPanel* panel, const char* path) {
    engine::Node* node = panel ? panel->GetNode()->Find(path) : nullptr;
    auto* button = node ? node->GetComponent<engine::Button>() : nullptr;
    return button && button->Click();
  };
  if (target.rfind("UICollection", 0) == 0) {
    if (!home) return false;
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
  auto* complete = ui->GetNode()->GetComponentInChildren<LevelCompletePanel>(true);
  if (target == "UIChapterReward")
    return complete && complete->OpenChapterReward && complete->OpenChapterReward(10, {});
  if (target == "UIBackgroundBonus") {
    if (!complete || !complete->OpenBackgroundBonus || !GameMaster::HasInstance()) return false;
    auto& rows = GameMaster::Instance()->_backgroundDatas;
    if (rows.size() < 2) return false;
    GameMaster::Instance()->UnlockBackgroundByID(rows[1].backgroundId);
    return complete->OpenBackgroundBonus(rows[1].backgroundId, 1, {});
  }
  return false;
}
