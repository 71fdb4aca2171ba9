// The collection page, the daily puzzle, the level list and the chapter pop-up, played through
// the real game headless (tests/data/app) with the tables filled in by each test.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/core/Clock.h"
#include "engine/platform/Focus.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMetrics.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PagedList.h"
#include "engine/ui/ScrollView.h"
#include "levels/MissionManager.h"
#include "levels/ResourcesManager.h"
#include "profile/GameDataMgr.h"
#include "profile/ProfileRules.h"
#include "profile/UserDataJson.h"
#include "screens/CollectionScreens.h"
#include "screens/DailyPuzzleScreens.h"
#include "screens/EndScreens.h"
#include "screens/HomeScreens.h"
#include "screens/LevelScreens.h"

namespace {

// Drives the game's menu pages as a player would and checks what they show, what they grant and
// what they write to the profile. Row makers such as this one fill tables that the Collections
// fixture hands to the game at start-up; a test then edits the profile, goes to a page with Open
// and reads its widgets. The order counts: rows have to be ready before StartAtHome, and profile
// edits before the Open that should see them. The keyboard, daily puzzle and level list fixtures
// build on Collections, while the screenshot test starts from GameRun and the packaged data.
BackgroundData Background(int id, const std::string& url) {
  BackgroundData row;
  row.backgroundId = id;
  row.order = id;
  row.backgroundUrl = url;
  // The text follows from the id, five levels a step: id 3 reads "Finish level 15 to unlock",
  // which is what the locked item is checked against.
  row.unlock = "Finish level " + std::to_string(5 * id) + " to unlock";
  return row;
}

// Makes a pet row in which only the id and the month vary. The stage pictures and the name are the
// same each time, and curPetLevel is left at its default, so a test that needs a won pet raises
// the stage on a copy.
PetData Pet(int id, const std::string& month) {
  PetData pet;
  pet.id = id;
  pet.monthTitle = month;
  pet.level1Pet = "pet_cat_1";
  pet.level2Pet = "pet_cat_2";
  pet.level3Pet = "pet_cat_3";
  pet.petName = "Mochi";
  return pet;
}

// One pet a month, August 2021 ... December 2026 (65 of them), named by their month.
std::vector<PetData> MonthlyPetsUntilDecember2026() {
  static const char* const MONTHS[] = {"January",   "February", "March",    "April",
                                       "May",       "June",     "July",     "August",
                                       "September", "October",  "November", "December"};
  std::vector<PetData> pets;
  for (int i = 0; i < 65; ++i) {
    // Months are counted through from year 0, with 7 for August because MONTHS starts at 0. The
    // remainder by 12 gives the name and the quotient the year: i = 0 makes 24259, which is 7 and
    // 2021, and i = 64 makes 24323, which is 11 and 2026.
    const int index = 2021 * 12 + 7 + i;
    pets.push_back(Pet(i + 1, std::string(MONTHS[index % 12]) + " " + std::to_string(index / 12)));
  }
  return pets;
}

// Shown by its own switches (the section holding it may be another tab).
bool Shown(const engine::Component* c) {
  // Null counts as not shown. The node and the component have separate switches, and either one is
  // enough to hide it, so both are asked.
  return c && c->GetNode()->ActiveSelf() && c->Enabled();
}
// The overload for fields that hold a node and not a component, where there is no enabled flag to
// ask.
bool Shown(const engine::Node* n) {
  return n && n->ActiveSelf();
}

class Collections : public gametest::GameRun {
 protected:
  // The tiny catalogue with the packaged pictures the pages show.
  void SetUp() override {
    // The base fixture owns dir, from which the data folder below takes its name, so its set-up
    // runs first.
    GameRun::SetUp();
    const std::filesystem::path data = dir.parent_path() / (dir.filename().string() + "-data");
    // The copy stands beside dir and not inside it: /tmp/x gives /tmp/x-data. A folder left by an
    // interrupted run has to go, because a recursive copy without an overwrite option throws on a
    // file that already exists.
    std::filesystem::remove_all(data);
    std::filesystem::copy(std::string(TWINPATH_TEST_DATA) + "/app", data,
                          std::filesystem::copy_options::recursive);
    const std::filesystem::path packaged = TWINPATH_DATA_DIR;
    for (const char* picture :
         {"Images/bg_meadow.png", "Images/bg_ocean.png", "Images/bg_sunset.png",
          "Images/ROCKET.png", "Images/SEARCH.png", "Images/SHUFFLE.png", "Pets/pet_cat_1.png",
          "Pets/pet_cat_2.png", "Pets/pet_cat_3.png"}) {
      std::filesystem::create_directories((data / picture).parent_path());
      // copy_file refuses an existing target too, so a picture on this list must not be one the
      // tiny catalogue already brings. create_directories above has no such limit and does nothing
      // when the folder is there.
      std::filesystem::copy_file(packaged / picture, data / picture);
    }
    // The game is pointed at the copy once the copy is complete. Start-up comes later, in
    // StartAtHome, and finds the tables and pictures together.
    engine::Paths::SetDataDir(data);
    dataDir = data;
  }
  void TearDown() override {
    GameRun::TearDown();
    std::error_code ec;
    // The folder goes only after the base tear-down has run. The error code is ignored, since a
    // folder that cannot be deleted should not fail a test that passed.
    std::filesystem::remove_all(dataDir, ec);
  }
  // The tables start-up reads (set before StartAtHome).
  std::vector<BackgroundData> backgrounds;
  std::vector<StickerCollectionData> stickers;
  std::vector<ChapterRewardData> chapters;
  std::vector<PetData> pets;
  // Where the copied catalogue lies, kept so that TearDown knows what to delete.
  std::filesystem::path dataDir;

  // Start-up with those tables, then the home page (a fresh profile would go straight into
  // level 1).
  void StartAtHome() {
    // Each reader holds this and looks at its vector when the game calls it, so rows added by then
    // are seen. done is called within the call itself, so the tables are there without waiting for
    // a file or a worker.
    fake.tables->backgroundReader = [this](auto&, auto done) { done(backgrounds); };
    fake.tables->stickerReader = [this](auto&, auto done) { done(stickers); };
    fake.tables->chapterReader = [this](auto&, auto done) { done(chapters); };
    fake.tables->petReader = [this](auto&, auto done) { done(pets); };
    StartAndSettle();
    GM()->StopPlay();
    UIManager::Instance()->ShowPage("StartPage", true);
    Frames(2);
    ASSERT_EQ(Page(), "StartPage");
  }
  HUDStartPanel* Home() { return app->FindAnyComponent<HUDStartPanel>(); }
  template <typename T>
  T* Panel() {
    return app->FindAnyComponent<T>();
  }
  // Goes home first and then presses what a player would press, so a page that is already up is
  // left and opened afresh; tests use that to make it read the profile again. Only the three names
  // below lead anywhere: another one stays on StartPage and fails the last check. A failed ASSERT
  // leaves this helper, not the test that called it.
  void Open(const std::string& page) {
    UIManager::Instance()->ShowPage("StartPage", true);
    Frames(1);
    if (page == "UICollection") Home()->OnClickButtonCollection();
    if (page == "UIDailyPuzzle") Home()->OnButtonDailyPuzzle();
    if (page == "LevelPage") Click(Home()->GetNode()->Find("Frame/Modes/Levels"));
    Frames(2);
    ASSERT_EQ(Page(), page);
  }
  // True only if the node exists, has a button and that button took the press. A wrong path given
  // to Find therefore shows up as false and not as a crash.
  static bool Press(engine::Node* node) {
    auto* b = node ? node->GetComponent<engine::Button>() : nullptr;
    return b && b->Click();
  }
};

// [Section] Backgrounds --------------------------------------------------------------------------

TEST_F(Collections, SelectingApplyingAndReadingTheListAgain) {
  backgrounds = {Background(0, "bg_meadow"), Background(1, "bg_ocean"), Background(2, "bg_sunset"),
                 Background(3, "bg_forest")};
  StartAtHome();
  // Set between start-up and Open, so the page's first reading finds 0 to 2 unlocked, with 0
  // applied, and 3 locked.
  Data().listBackgroundDataUnlocked = {0, 1, 2};
  Data().UserProgress.currentBackgroundId = 0;
  Open("UICollection");
  UICollection* page = Panel<UICollection>();
  ASSERT_EQ(page->uiBackgroundItems.size(), 4u);
  auto item = [page](int i) { return page->uiBackgroundItems[static_cast<size_t>(i)]; };
  // The status is read from the game's table and the widgets from the page, so each step below
  // checks that the two agree. The rows were given in id order, which makes position and id the
  // same number here.
  auto status = [this](int i) {
    return GM()->_backgroundDatas[static_cast<size_t>(i)].backgroundStatus;
  };
  EXPECT_EQ(status(0), BackgroundStatus::Applied);
  EXPECT_TRUE(Shown(item(0)->outlineApplied));
  EXPECT_EQ(status(3), BackgroundStatus::Locked);
  EXPECT_TRUE(Shown(item(3)->lockIcon));
  EXPECT_EQ(item(3)->unlockText->text, "Finish level 15 to unlock");
  EXPECT_FALSE(Shown(item(1)->lockIcon));
  EXPECT_EQ(item(1)->image->sprite, "Images/bg_ocean");  // the packaged picture

  // A then B: only B is selected.
  ASSERT_TRUE(Press(item(1)->GetNode()));
  ASSERT_TRUE(Press(item(2)->GetNode()));
  EXPECT_EQ(status(1), BackgroundStatus::Unlocked);
  EXPECT_FALSE(Shown(item(1)->buttonApply));
  EXPECT_EQ(status(2), BackgroundStatus::Selected);
  EXPECT_TRUE(Shown(item(2)->buttonApply));
  // A locked one and the applied one take no click.
  Press(item(3)->GetNode());
  // The result of Press is left unchecked: what counts is that the statuses stay as they were,
  // whether the button or its handler turned the click away.
  Press(item(0)->GetNode());
  EXPECT_EQ(status(3), BackgroundStatus::Locked);
  EXPECT_EQ(status(0), BackgroundStatus::Applied);
  // Applying B: the old one is Unlocked, the profile names B.
  ASSERT_TRUE(Press(item(2)->buttonApply));
  EXPECT_EQ(status(2), BackgroundStatus::Applied);
  EXPECT_TRUE(Shown(item(2)->outlineApplied));
  EXPECT_EQ(status(0), BackgroundStatus::Unlocked);
  EXPECT_FALSE(Shown(item(0)->outlineApplied));
  EXPECT_EQ(Data().UserProgress.currentBackgroundId, 2);

  // Selected and left: the next reading of the list makes it Unlocked again.
  ASSERT_TRUE(Press(item(1)->GetNode()));
  EXPECT_EQ(status(1), BackgroundStatus::Selected);
  Open("UICollection");
  EXPECT_EQ(status(1), BackgroundStatus::Unlocked);
  EXPECT_FALSE(Shown(item(1)->buttonApply));
  EXPECT_EQ(status(2), BackgroundStatus::Applied);
  EXPECT_EQ(page->uiBackgroundItems.size(), 4u);  // made once

  // The section: 4 items in 3 columns are 4 div 3 + 4 mod 3 = 2 rows high.
  const engine::GridLayout* grid = page->gridLayoutBackground;
  EXPECT_FLOAT_EQ(page->backgroundContent->size.y, 2 * (grid->spacing.y + grid->cellSize.y));
}

TEST_F(Collections, TheMainBackgroundFollowsTheAnnouncedId) {
  // Two rows share id 1, which tells a search that stops at the first match from one that lets a
  // later row win. bg_ocean would mean the first kind.
  backgrounds = {Background(0, "bg_meadow"), Background(1, "bg_ocean"), Background(1, "bg_sunset")};
  StartAtHome();
  UIMainBackground* main = app->FindAnyComponent<UIMainBackground>();
  ASSERT_NE(main, nullptr);
  EventManager::EventDispatcher::PostEvent(EventManager::EventID::UpdateMainBackground, nullptr,
                                           int32_t{1});
  EXPECT_EQ(main->mainBackground->sprite, "Images/bg_sunset");  // the last row with the id
  EventManager::EventDispatcher::PostEvent(EventManager::EventID::UpdateMainBackground, nullptr,
                                           int32_t{7});
  EXPECT_EQ(main->mainBackground->sprite, "Images/bg_sunset");  // nothing to load: kept
}

// [Section] Stickers and pets --------------------------------------------------------------------

TEST_F(Collections, ACompleteCollectionTradesInOnceThenGoesGrey) {
  StickerCollectionData row;
  row.collectionId = 1;
  row.collectionName = "Farm Friends";
  row.stickersId = {2, 3};
  row.rewardCoin = 100;
  row.infiniteLives = 30;
  row.type = "Rocket";
  StickerCollectionData other = row;
  other.collectionName = "Under the Sea";
  other.stickersId = {4, 5};
  stickers = {row, other};
  StartAtHome();
  // Pairs of sticker id and count. The farm set needs 2 and 3 and has both; the sea set needs 4
  // and 5 and lacks 5, so the page holds one set that can be traded and one that cannot.
  Data().stickerDatas = {{2, 1}, {3, 1}, {4, 1}};
  Data().MetaData.coin(10);
  const int rockets = GameDataMgr::BoosterRocket();
  // Three lives give the header a plain number to begin with, so the sign it shows later can only
  // come from the trade.
  Data().MetaData.life(3);
  Open("UICollection");
  UICollection* page = Panel<UICollection>();
  // The header's heart, where the lives fly, shows the count.
  engine::Node* lifeCount = page->targetLife->Find("Count");
  ASSERT_NE(lifeCount, nullptr);
  EXPECT_EQ(lifeCount->GetComponent<engine::Text>()->text, "3");
  ASSERT_EQ(page->uIStickerCollectionItems.size(), 2u);
  UIStickerCollectionItem* farm = page->uIStickerCollectionItems[0];
  UIStickerCollectionItem* sea = page->uIStickerCollectionItems[1];
  EXPECT_EQ(farm->collectionName->text, "Farm Friends");
  EXPECT_TRUE(farm->tradeButton->interactable);
  EXPECT_EQ(farm->tradeButtonImage->sprite, farm->greenButton);
  // The line under the stickers says what the player can do now.
  EXPECT_EQ(farm->hintText->text, "All four collected: trade them in");
  EXPECT_EQ(sea->hintText->text, "Collect all four to trade them in");
  EXPECT_EQ(farm->lifeText->text, "30m");
  EXPECT_EQ(farm->coinText->text, "100");
  EXPECT_TRUE(Shown(farm->boosterImage));
  EXPECT_EQ(farm->boosterImage->sprite, "Images/ROCKET");
  // One sticker missing: grey, not clickable; the missing slot shows 0 on grey.
  EXPECT_FALSE(sea->tradeButton->interactable);
  EXPECT_EQ(sea->tradeButtonImage->sprite, sea->greyButton);
  EXPECT_EQ(sea->stickerItems[1]->stickerNumber->text, "0");
  EXPECT_FALSE(Shown(sea->stickerItems[1]->shadowImage));
  EXPECT_EQ(sea->stickerItems[0]->stickerNumber->text, "1");
  // Showing the page granted nothing.
  EXPECT_EQ(Data().MetaData.coin(), 10);
  // The trade button of a hidden tab takes no press; on the stickers tab it does.
  EXPECT_FALSE(farm->tradeButton->Click());
  EXPECT_EQ(Data().MetaData.coin(), 10);
  ASSERT_TRUE(Press(page->GetNode()->Find("Frame/Tabs/TabStickers")));

  ASSERT_TRUE(farm->tradeButton->Click());
  EXPECT_EQ(Data().MetaData.coin(), 110);
  EXPECT_EQ(GameDataMgr::BoosterRocket(), rockets + 1);
  // The remaining time is in seconds. Thirty minutes were granted, and asking for more than 29
  // leaves room for the time that has run since.
  EXPECT_GT(GM()->TimeRemainingForInfinityLife(), 29 * 60);
  Frames(1);
  EXPECT_EQ(lifeCount->GetComponent<engine::Text>()->text, "\xE2\x88\x9E");  // infinite lives
  EXPECT_EQ(ProfileRules::GetStickerDataWithId(2)->number, 0);
  // Every slot at 0 (the entries kept, so the pictures stay), the button grey.
  EXPECT_EQ(farm->stickerItems[0]->stickerNumber->text, "0");
  EXPECT_TRUE(Shown(farm->stickerItems[0]->shadowImage));
  EXPECT_FALSE(farm->tradeButton->interactable);
  EXPECT_EQ(farm->tradeButtonImage->sprite, farm->greyButton);
  EXPECT_EQ(farm->hintText->text, "Collect all four to trade them in");
  EXPECT_FALSE(farm->tradeButton->Click());
  // Calls the handler past the button, which has just refused a press, to show that the handler
  // checks the stickers for itself. The coins stay at 110 and the counts at 0, not below.
  farm->OnClickButtonTradeIn();  // even called directly
  EXPECT_EQ(Data().MetaData.coin(), 110);
  EXPECT_EQ(ProfileRules::GetStickerDataWithId(3)->number, 0);
}

TEST_F(Collections, SectionsScrollByWheelAndDragWithinTheirContent) {
  for (int i = 0; i < 12; ++i) backgrounds.push_back(Background(i, "bg_meadow"));
  StartAtHome();
  Open("UICollection");
  UICollection* page = Panel<UICollection>();
  engine::Node* view = page->backgroundContent->Parent();
  auto* scroll = view->GetComponent<engine::ScrollView>();
  ASSERT_NE(scroll, nullptr);
  // 12 in 3 columns: 4 rows, taller than the view; the range is what does not fit.
  EXPECT_FLOAT_EQ(scroll->ScrollRange().y, page->backgroundContent->size.y - view->size.y);
  EXPECT_FLOAT_EQ(scroll->ScrollPosition().y, 0);
  // A negative wheel step leads towards later rows, which ScrollPosition reports as a growing y.
  engine::Input::QueueWheel(view->WorldPosition(), {0, -2});
  Frames(30);
  const float wheeled = scroll->ScrollPosition().y;
  EXPECT_GT(wheeled, 100);
  // A drag upward shows later rows; a flick goes on after the release.
  const engine::Vec2 at = view->WorldPosition();
  engine::Input::QueuePointerDown(at);
  Frames(1);
  for (int i = 1; i <= 6; ++i) {
    // Each point is measured from where the press began, 30 units further a frame and 180 in the
    // end, so the pointer is still in motion when it lets go. Only 100 of these units are asked
    // for below.
    engine::Input::QueuePointerMove(at + engine::Vec2{0, 30.0f * i});
    Frames(1);
  }
  engine::Input::QueuePointerUp(at + engine::Vec2{0, 180});
  Frames(1);
  const float released = scroll->ScrollPosition().y;
  EXPECT_GT(released, wheeled + 100);
  Frames(20);
  // After the release the list may run on or stand still, but it must not slide back, and the end
  // of its range has to hold it.
  EXPECT_GE(scroll->ScrollPosition().y, released);
  EXPECT_LE(scroll->ScrollPosition().y, scroll->ScrollRange().y);
  // Reopened, the section starts at its top.
  Open("UICollection");
  EXPECT_FLOAT_EQ(scroll->ScrollPosition().y, 0);
}

TEST_F(Collections, OpeningThePageAgainChangesNothingInTheProfile) {
  backgrounds = {Background(0, "bg_meadow"), Background(1, "bg_ocean")};
  pets = {Pet(1, "August 2021")};
  StartAtHome();
  Data().listBackgroundDataUnlocked = {0};
  Open("UICollection");
  // Comparing the profile as JSON covers its written fields together, without naming them one by
  // one. The snapshot comes after the first opening, so what shows up is only what a repeated
  // opening changes.
  const std::string before = profile::ToJson(Data());
  for (int i = 0; i < 3; ++i) Open("UICollection");
  EXPECT_EQ(profile::ToJson(Data()), before);
}

TEST_F(Collections, PetsShowTheStageTheProfileHolds) {
  pets = {Pet(1, "August 2021"), Pet(2, "September 2021")};
  StartAtHome();
  // A copy of the table's row is raised to stage 2 and put into the profile. The table's own row
  // is not written to, so the stage shown has to come from the profile.
  PetData won = PetData::CopyOf(GM()->_petRewardDatas[1]);
  won.curPetLevel = 2;
  Data().petDatasUnlocked = {won};
  Open("UICollection");
  UICollection* page = Panel<UICollection>();
  ASSERT_EQ(page->uIPetItems.size(), 2u);
  UIPetItem* locked = page->uIPetItems[0];
  UIPetItem* pet = page->uIPetItems[1];
  EXPECT_TRUE(Shown(locked->lockIcon));
  EXPECT_EQ(locked->completeText->text, "Complete\nAugust 2021");
  EXPECT_FALSE(Shown(locked->petName));
  // The marks of a locked pet are hidden as a group. Shown looks at a node's own switch only, so
  // the parent that holds them has to be asked, not a mark.
  EXPECT_FALSE(Shown(locked->fillLevels[0]->GetNode()->Parent()));
  EXPECT_FALSE(Shown(pet->lockIcon));
  EXPECT_EQ(pet->petName->text, "Mochi");
  EXPECT_EQ(pet->date->text, "September 2021");
  // Level 2: marks 0, 1 and 2 lit.
  EXPECT_TRUE(Shown(pet->fillLevels[0]));
  EXPECT_TRUE(Shown(pet->fillLevels[1]));
  EXPECT_TRUE(Shown(pet->fillLevels[2]));
  EXPECT_EQ(pet->board->sprite, pet->boardSprite);
}

TEST_F(Collections, ThePetListOpensOnThisMonthsPet) {
  // Set before start-up, so that whatever reads the date from there on sees December 2026, the
  // month of the last of the 65 pets.
  engine::ScopedFakeClock clock{engine::MakeUtc(2026, 12, 23, 12)};
  pets = MonthlyPetsUntilDecember2026();
  StartAtHome();
  Open("UICollection");
  UICollection* page = Panel<UICollection>();
  ASSERT_TRUE(Press(page->GetNode()->Find("Frame/Tabs/TabPets")));
  Frames(2);
  ASSERT_EQ(page->uIPetItems.size(), 65u);
  // The content is as tall as the list, and its parent is the window it moves behind. Comparing
  // their world bounds tells what is on view, with one unit of slack for rounding.
  engine::Node* view = page->petContent->Parent();
  const engine::Rect shown = engine::WorldBounds(view);
  const engine::Rect current = engine::WorldBounds(page->uIPetItems.back()->GetNode());
  EXPECT_GE(current.minY, shown.minY - 1);
  EXPECT_LE(current.maxY, shown.maxY + 1);
  // The first (locked) months are scrolled away, above the view (y up).
  const engine::Rect first = engine::WorldBounds(page->uIPetItems.front()->GetNode());
  EXPECT_GT(first.minY, shown.maxY);
}

// [Section] By keys only ----------------------------------------------------------------------

class CollectionKeys : public Collections {
 protected:
  // Press and release go into separate frames, so the engine sees the key down for one step and up
  // in the next, and two calls in a row count as two presses.
  void Key(engine::Key k) {
    engine::Input::QueueKeyDown(k);
    app->Step(gametest::DT);
    engine::Input::QueueKeyUp(k);
    app->Step(gametest::DT);
  }
  // Gives a readable text even when nothing has the focus, so loops and failure messages need no
  // null check.
  std::string FocusName() const {
    engine::Component* c = engine::Focus::Current();
    return c ? c->GetNode()->name : "<none>";
  }
  // Tab round the page until the named stop has the focus.
  bool TabTo(const std::string& name) {
    // Presses nothing if the stop already has the focus. After 30 presses it gives up, so a stop
    // that Tab does not reach ends as false and not as an endless walk.
    for (int i = 0; i < 30 && FocusName() != name; ++i) Key(engine::Key::Tab);
    return FocusName() == name;
  }
  static bool InView(engine::Node* item, engine::Node* view) {
    // Only the height is compared, as these lists scroll up and down. The item has to fit whole,
    // give or take one unit; one cut by the edge does not count.
    const engine::Rect box = engine::WorldBounds(item), window = engine::WorldBounds(view);
    return box.minY >= window.minY - 1 && box.maxY <= window.maxY + 1;
  }
};

TEST_F(CollectionKeys, TheKeysStartOnTheTabsAndScrollToEveryPetAndEveryStickerSet) {
  engine::ScopedFakeClock clock{engine::MakeUtc(2026, 12, 23, 12)};
  pets = MonthlyPetsUntilDecember2026();
  // Five sets, the first complete (its trade-in lit), the others not: the only control of the
  // list sits in its first item.
  for (int i = 0; i < 5; ++i) {
    StickerCollectionData row;
    row.collectionId = i + 1;
    row.collectionName = "Set " + std::to_string(i + 1);
    // Consecutive pairs: the first set takes stickers 2 and 3, the fifth 10 and 11. The profile
    // gets 2 and 3 below, which completes the first set and adds nothing to the others.
    row.stickersId = {2 + 2 * i, 3 + 2 * i};
    row.rewardCoin = 10;
    row.infiniteLives = 30 * (i + 1);  // up to "150m"
    stickers.push_back(row);
  }
  StartAtHome();
  Data().stickerDatas = {{2, 1}, {3, 1}};
  Open("UICollection");
  UICollection* page = Panel<UICollection>();
  Key(engine::Key::Tab);  // the ring comes up on the first tab, not on the close button
  EXPECT_EQ(FocusName(), "TabBackgrounds");

  ASSERT_TRUE(TabTo("TabStickers"));
  Key(engine::Key::Return);
  Frames(2);
  engine::Node* stickerView = page->stickerContent->Parent();
  engine::Node* lastSet = page->uIStickerCollectionItems.back()->GetNode();
  // If the last set were in view from the start, the loop below would press nothing and prove
  // nothing.
  ASSERT_FALSE(InView(lastSet, stickerView));
  Key(engine::Key::Down);  // into the list
  // Stops at the press that brings the set into view. Twelve is a ceiling that turns an item out
  // of reach into a failure, not the number of presses needed.
  for (int i = 0; i < 12 && !InView(lastSet, stickerView); ++i) Key(engine::Key::Down);
  EXPECT_TRUE(InView(lastSet, stickerView)) << "the last sticker set is out of the keys' reach";
  EXPECT_TRUE(engine::Focus::RingVisible());
  // Its three-digit minutes of lives stay on one line in their box.
  const engine::Text& minutes = *page->uIStickerCollectionItems.back()->lifeText;
  ASSERT_EQ(minutes.text, "150m");
  // Measures the text at its drawn size within the width of its box. A second line would make the
  // result taller than the box, so the height alone gives a wrap away.
  const engine::TextMeasure m =
      engine::MeasureText(minutes.text, minutes.DrawnFontSize(), minutes.GetNode()->size.x);
  EXPECT_LE(m.size.y, minutes.GetNode()->size.y + 0.5f) << "\"150m\" wraps";

  ASSERT_TRUE(TabTo("TabPets"));
  Key(engine::Key::Return);
  Frames(2);
  engine::Node* petView = page->petContent->Parent();
  engine::Node* firstPet = page->uIPetItems.front()->GetNode();
  ASSERT_FALSE(InView(firstPet, petView));  // it opens on this month's, at the end
  Key(engine::Key::Down);                   // from the tabs into the list
  ASSERT_EQ(FocusName(), petView->name);
  // Up scrolls here while the focus stays on the list itself, as the name check after the loop
  // shows. Only once the top is reached does the same key move the focus away.
  for (int i = 0; i < 40 && !InView(firstPet, petView); ++i) Key(engine::Key::Up);
  EXPECT_TRUE(InView(firstPet, petView)) << "the first months' pets are out of the keys' reach";
  EXPECT_EQ(FocusName(), petView->name);
  Key(engine::Key::Up);  // at the top: up leaves the list for the tabs
  // rfind limited to position 0 can match at the beginning only, so this is a test for the prefix:
  // whichever tab takes the focus will do.
  EXPECT_EQ(FocusName().rfind("Tab", 0), 0u) << FocusName();
}

// [Section] Daily puzzle -------------------------------------------------------------------------

class DailyPuzzle : public Collections {
 protected:
  // Now: Wednesday 2026-12-23, 15:30 local (UTC + 2).
  engine::ScopedFakeClock clock{engine::MakeUtc(2026, 12, 23, 13, 30), std::chrono::hours(2)};
  // Writes a solved day straight into the profile, with no puzzle played. The tests call it before
  // Open, or open the page once more afterwards, so that the page counts the day.
  void Solve(int year, int month, int day) {
    Data().dailyPuzzlesCompleted.emplace_back(year, month, day, true);
  }
  UIDailyPuzzle* Page_() { return Panel<UIDailyPuzzle>(); }
  // Finds a day's cell by its local date, because the fixture's clock runs two hours ahead of UTC.
  // The page has 42 cells and a month at most 31 days, so some are left over; those with alpha 0
  // are passed over. Null means that no visible cell carries the day.
  CalendarDateItem* Cell(int day) {
    for (CalendarDateItem* cell : Page_()->_dateItemDatas) {
      auto* group = cell->GetNode()->GetComponent<engine::CanvasGroup>();
      if (group && group->alpha > 0 && ToLocalDate(cell->dayOfThisItem).day == day) return cell;
    }
    return nullptr;
  }
  int Selected() {
    int n = 0;
    // isSelecting is added as 0 or 1, so the sum shows a second selected cell as well as a missing
    // one.
    for (CalendarDateItem* cell : Page_()->_dateItemDatas) n += cell->isSelecting;
    return n;
  }
};

TEST_F(DailyPuzzle, TodaySolvedOpensOnYesterdayWithTheVideoMark) {
  StartAtHome();
  Solve(2026, 12, 23);
  Open("UIDailyPuzzle");
  UIDailyPuzzle* page = Page_();
  // Six weeks of seven days are enough for any month: 31 days that begin on the last day of a week
  // need 6 + 31 = 37 cells.
  EXPECT_EQ(page->_dateItems.size(), 42u);
  EXPECT_EQ(page->_dateItems[0]->name, "DateItem1");
  EXPECT_EQ(page->_TitleYearMonthText->text, "December 2026");
  // Today, the 23rd, is solved, so the choice falls back to the latest day still open. That day
  // has passed, and a past day costs a video, hence the mark checked below.
  EXPECT_EQ(ToLocalDate(page->daySelecting).day, 22);
  EXPECT_TRUE(Cell(22)->isSelecting);
  EXPECT_EQ(Selected(), 1);
  EXPECT_TRUE(Shown(page->iconAD));
  EXPECT_TRUE(page->buttonPlay->interactable);
  EXPECT_EQ(page->_dateOfButtonPlay->text, "Play Dec 22");
  EXPECT_EQ(Cell(23)->ColorIndex(), 0);  // solved
  EXPECT_EQ(Cell(22)->ColorIndex(), 2);  // selected
  EXPECT_EQ(Cell(21)->ColorIndex(), 1);
  EXPECT_EQ(Cell(24)->ColorIndex(), 3);  // future

  // Playing it takes a rewarded video, then starts the puzzle of the 22nd.
  int videos = 0;
  // The faked video answers with success inside the call, so the puzzle has started by the time
  // Click returns. The counter shows that the video was asked for exactly once.
  fake.ads->reward = [&videos](std::function<void(bool, float)> done) {
    ++videos;
    done(true, 100);
  };
  // (The tiny catalogue has no level for the 22nd: the session goes home after the attempt.)
  ASSERT_TRUE(page->buttonPlay->Click());
  EXPECT_EQ(videos, 1);
  EXPECT_TRUE(GM()->isDailyPuzzle);
  EXPECT_EQ(ToLocalDate(GM()->currentDateDailyPuzzle).day, 22);
}

TEST_F(DailyPuzzle, AVideoNotWatchedStartsNothingAndTodayIsFree) {
  StartAtHome();
  // Answers at once that the video was not watched. It stays installed for the whole test, so the
  // start of today's puzzle further down shows that today does not depend on a video.
  fake.ads->reward = [](std::function<void(bool, float)> done) { done(false, 0); };
  Open("UIDailyPuzzle");
  UIDailyPuzzle* page = Page_();
  EXPECT_EQ(ToLocalDate(page->daySelecting).day, 23);
  EXPECT_FALSE(Shown(page->iconAD));
  ASSERT_TRUE(Press(Cell(20)->GetNode()));
  EXPECT_TRUE(Shown(page->iconAD));
  ASSERT_TRUE(page->buttonPlay->Click());
  EXPECT_EQ(Page(), "UIDailyPuzzle");  // no video, no puzzle
  EXPECT_FALSE(GM()->isDailyPuzzle);
  ASSERT_TRUE(Press(Cell(23)->GetNode()));
  EXPECT_FALSE(Shown(page->iconAD));
  ASSERT_TRUE(page->buttonPlay->Click());  // today: no video asked
  EXPECT_TRUE(GM()->isDailyPuzzle);
  EXPECT_EQ(ToLocalDate(GM()->currentDateDailyPuzzle).day, 23);
}

TEST_F(DailyPuzzle, EveryDaySolvedSelectsNothingAndFutureDaysCannotBeChosen) {
  StartAtHome();
  for (int day = 1; day <= 23; ++day) Solve(2026, 12, day);
  Open("UIDailyPuzzle");
  UIDailyPuzzle* page = Page_();
  EXPECT_EQ(Selected(), 0);
  EXPECT_FALSE(page->buttonPlay->interactable);
  // daySelecting holds a date even when no cell is selected. It is kept here to show that the
  // future day, called through its handler and so past the button, does not replace it.
  const DateTime before = page->daySelecting;
  Cell(27)->OnClickDateItem();
  EXPECT_EQ(page->daySelecting, before);
  EXPECT_EQ(Selected(), 0);
  EXPECT_EQ(Cell(27)->ColorIndex(), 3);
}

TEST_F(DailyPuzzle, AnEarlierMonthAlwaysNeedsAVideoAndAugust2021IsTheFirst) {
  StartAtHome();
  Open("UIDailyPuzzle");
  UIDailyPuzzle* page = Page_();
  page->MonthPrev();
  EXPECT_EQ(page->_TitleYearMonthText->text, "November 2026");
  // November is over, so its last day is the latest one to play. None of its days is today, which
  // is why the 30th and the 1st both carry the video mark.
  EXPECT_EQ(ToLocalDate(page->daySelecting).day, 30);
  EXPECT_TRUE(Shown(page->iconAD));
  ASSERT_TRUE(Press(Cell(1)->GetNode()));
  EXPECT_TRUE(Shown(page->iconAD));
  EXPECT_TRUE(Shown(page->buttonNextMonth));
  // Back to September 2021, then August 2021 where the previous-month button goes.
  for (int i = 0; i < 62; ++i) page->MonthPrev();
  // From November 2026 back to September 2021 is 5 * 12 + 2 = 62 steps, one short of the first
  // month, so the button is checked on both sides of the limit.
  EXPECT_EQ(page->_TitleYearMonthText->text, "September 2021");
  EXPECT_TRUE(Shown(page->buttonPreviousMonth));
  page->MonthPrev();
  EXPECT_EQ(page->_TitleYearMonthText->text, "August 2021");
  EXPECT_FALSE(Shown(page->buttonPreviousMonth));
  page->MonthNext();
  EXPECT_TRUE(Shown(page->buttonPreviousMonth));
}

TEST_F(DailyPuzzle, MonthsStepFromAugust2021ToThisMonthAndThePlayButtonFollows) {
  StartAtHome();
  for (int day = 1; day <= 30; ++day) Solve(2026, 11, day);  // November all played
  Open("UIDailyPuzzle");
  UIDailyPuzzle* page = Page_();
  EXPECT_EQ(page->_TitleYearMonthText->text, "December 2026");
  EXPECT_FALSE(Shown(page->buttonNextMonth));  // nothing after the current month
  // The button is hidden, so the method is called directly: it has to hold the limit without the
  // button's help.
  page->MonthNext();
  EXPECT_EQ(page->_TitleYearMonthText->text, "December 2026");
  ASSERT_TRUE(Press(page->buttonPreviousMonth->GetNode()));
  EXPECT_EQ(page->_TitleYearMonthText->text, "November 2026");
  EXPECT_FALSE(page->buttonPlay->interactable);
  // With all 30 days solved there is no day to offer, so the play button is off and its label says
  // so in place of a date. October, a step further back, has its last day open again.
  EXPECT_EQ(page->_dateOfButtonPlay->text, UIDailyPuzzle::NOTHING_TO_PLAY);
  ASSERT_TRUE(Press(page->buttonPreviousMonth->GetNode()));
  EXPECT_EQ(page->_TitleYearMonthText->text, "October 2026");
  EXPECT_TRUE(page->buttonPlay->interactable);
  EXPECT_EQ(page->_dateOfButtonPlay->text, "Play Oct 31");
  // Forward again, a step at a time, up to this month and not past it.
  ASSERT_TRUE(Shown(page->buttonNextMonth));
  ASSERT_TRUE(Press(page->buttonNextMonth->GetNode()));
  ASSERT_TRUE(Press(page->buttonNextMonth->GetNode()));
  EXPECT_EQ(page->_TitleYearMonthText->text, "December 2026");
  EXPECT_EQ(page->_dateOfButtonPlay->text, "Play Dec 23");
  EXPECT_TRUE(page->buttonPlay->interactable);
  EXPECT_FALSE(Shown(page->buttonNextMonth));
  // From the first month all the way up.
  for (int i = 0; i < 80; ++i) page->MonthPrev();
  // Eighty steps back were asked for and only 64 exist, so the surplus ones left the page on its
  // first month.
  EXPECT_EQ(page->_TitleYearMonthText->text, "August 2021");
  int steps = 0;
  // The walk ends when the button hides after the last month. The cap of 100 lies well above the
  // 64 expected, so a button that stayed would fail the count and not hang the test.
  while (Shown(page->buttonNextMonth) && steps < 100) {
    page->MonthNext();
    ++steps;
  }
  EXPECT_EQ(steps, 64);  // August 2021 + 64 months = December 2026
  EXPECT_EQ(page->_TitleYearMonthText->text, "December 2026");
}

TEST_F(DailyPuzzle, TheFifthSolvedDayGrantsTheMonthsPet) {
  pets = {Pet(1, "August 2021"), Pet(9, "December 2026")};
  StartAtHome();
  for (int day = 1; day <= 4; ++day) Solve(2026, 12, day);
  Open("UIDailyPuzzle");
  UIDailyPuzzle* page = Page_();
  EXPECT_EQ(page->text_CompleteCount->text, "4");
  EXPECT_EQ(page->lastDateOfMonth->text, "31\nWIN");
  // The slider shows the share of the whole month, 4 of December's 31 days or about 0.129, and not
  // the way to the next pet stage.
  EXPECT_NEAR(page->progressOfMonth->value, 4 / 31.f, 1e-5);
  EXPECT_EQ(page->petName->text, "Mochi");
  for (engine::Image* cover : std::initializer_list<engine::Image*>{
           page->hide_pet_level1, page->hide_pet_level2, page->hide_pet_level3})
    EXPECT_TRUE(cover->Enabled());
  EXPECT_TRUE(Data().petDatasUnlocked.empty());

  Solve(2026, 12, 5);
  // Read again, the page counts five days: the first cover goes and the pet joins the profile at
  // stage 1. The December row has id 9 but stands second in the table, so the check on 9 tells the
  // id from the position.
  Open("UIDailyPuzzle");
  EXPECT_FALSE(page->hide_pet_level1->Enabled());
  EXPECT_TRUE(page->hide_pet_level2->Enabled());
  ASSERT_EQ(Data().petDatasUnlocked.size(), 1u);
  EXPECT_EQ(Data().petDatasUnlocked[0].id, 9);
  EXPECT_EQ(Data().petDatasUnlocked[0].curPetLevel, 1);
}

TEST_F(DailyPuzzle, AMonthWithoutAPetRowHidesTheSliderAndThePets) {
  pets = {Pet(1, "August 2021")};
  StartAtHome();
  Open("UIDailyPuzzle");
  UIDailyPuzzle* page = Page_();
  EXPECT_FALSE(Shown(page->progressOfMonth));
  EXPECT_FALSE(Shown(page->pet_level1));
  page->MonthPrev();
  // With the step above these make 64, the way from December 2026 to August 2021, whose month
  // title does match a pet row.
  for (int i = 0; i < 63; ++i) page->MonthPrev();
  EXPECT_EQ(page->_TitleYearMonthText->text, "August 2021");
  EXPECT_TRUE(Shown(page->progressOfMonth));
}

// [Section] Level list ---------------------------------------------------------------------------

class LevelList : public Collections {
 protected:
  // The classic mission made of twelve copies of its first level (IDs 0..11).
  static void TwelveClassicLevels() {
    // The mission is changed in place in the shared manager, so the list and the game both see the
    // new levels. The catalogue has to be loaded for that, so the tests call this after
    // StartAtHome.
    MissionData* classic = ResourcesManager::Instance()->GetMissionByID(MISSION_ID::CLASSIC);
    // Taken by value, because a reference into levels would dangle once clear() has destroyed its
    // elements.
    const LevelData first = classic->levels[0];
    classic->levels.clear();
    for (int i = 0; i < 12; ++i) {
      LevelData level = first;
      level.ID = i;
      classic->levels.push_back(level);
    }
  }
  // Active pages of the picker and the buttons on each.
  std::vector<int> Pages() {
    LevelPanel* panel = Panel<LevelPanel>();
    std::vector<int> sizes;
    for (size_t i = 0; i < panel->pickerContent->ChildCount(); ++i) {
      engine::Node* page = panel->pickerContent->Child(i);
      // Inactive pages and pages already marked for destruction are left out, so a grid that was
      // just rebuilt is not counted together with the one it replaces.
      if (page->ActiveSelf() && !page->IsDestroyPending())
        sizes.push_back(static_cast<int>(page->ChildCount()));
    }
    return sizes;
  }
  MissionItem* Mission(MISSION_ID id) {
    for (MissionItem* m : app->FindAllComponents<MissionItem>())
      if (m->MissionID == id) return m;
    return nullptr;
  }
  LevelItem* Button(int index) {
    LevelPanel* panel = Panel<LevelPanel>();
    auto items = panel->pickerContent->GetComponentsInChildren<LevelItem>(false);
    // The index runs on across the pages: with twelve on each, 23 is the last button of the second
    // page. Past the end the answer is null.
    return index < static_cast<int>(items.size()) ? items[static_cast<size_t>(index)] : nullptr;
  }
};

TEST_F(LevelList, PagesOfTwelveAndNoEmptyPage) {
  StartAtHome();
  MissionData* classic = ResourcesManager::Instance()->GetMissionByID(MISSION_ID::CLASSIC);
  const LevelData first = classic->levels[0];
  // 25 leaves a single button for a third page, while 24 fills two pages exactly, where a count
  // that always adds one would make an empty page. Going from 25 down to 24 also shows that no
  // page of the longer list stays behind.
  for (int n : {25, 24}) {
    classic->levels.clear();
    for (int i = 0; i < n; ++i) {
      LevelData level = first;
      level.ID = i;
      classic->levels.push_back(level);
    }
    // The list shows the mission named here, so it has to be set before the page opens.
    MissionManager::Instance()->MissionCurrentID = MISSION_ID::CLASSIC;
    Open("LevelPage");
    EXPECT_EQ(Pages(), n == 25 ? (std::vector<int>{12, 12, 1}) : (std::vector<int>{12, 12}));
    // Positions count from 0 and labels from 1, so position 23 carries "24".
    EXPECT_EQ(Button(24 - 1)->levelText->text, "24");
    EXPECT_EQ(Panel<LevelPanel>()->pageText->text, n == 25 ? "1 / 3" : "1 / 2");
  }
}

TEST_F(LevelList, StatesStarsAndMissionLocks) {
  StartAtHome();
  // The level with ID 1 gets two stars. The list shows it as "02", counted from 1 and padded to
  // two digits.
  MissionManager::Instance()->SaveLevelState(1, MISSION_ID::CLASSIC, LevelState::IsTwoStar);
  MissionManager::Instance()->MissionCurrentID = MISSION_ID::CLASSIC;
  Open("LevelPage");
  Frames(1);  // the mission buttons read their state at the end of the frame
  LevelItem* two = Button(1);
  EXPECT_EQ(two->levelText->text, "02");
  EXPECT_EQ(two->imageBG->sprite, two->passImage);
  EXPECT_TRUE(Shown(two->star1));
  EXPECT_TRUE(Shown(two->star2));
  EXPECT_FALSE(Shown(two->star3));
  EXPECT_EQ(two->levelText->color, two->passColor);
  LevelItem* locked = Button(2);
  EXPECT_EQ(locked->imageBG->sprite, locked->lockImage);
  EXPECT_EQ(locked->levelText->color, locked->lockColor);
  EXPECT_FALSE(Shown(locked->star1));

  EXPECT_TRUE(Shown(Mission(MISSION_ID::EXTEND_01)->animalObject));
  EXPECT_FALSE(Shown(Mission(MISSION_ID::EXTEND_01)->lockObject));
  EXPECT_TRUE(Shown(Mission(MISSION_ID::EXTEND_02)->lockObject));
  // The 2 is the grade stored above; no other classic level has been given stars in this test.
  EXPECT_EQ(Mission(MISSION_ID::CLASSIC)->starText->text, "2/9");
  // A locked level and a locked mission take no tap.
  locked->OnClick();
  EXPECT_EQ(Page(), "LevelPage");
  // The button itself takes this press, yet the current mission stays as it was, so the lock is
  // checked behind the button and not by switching it off.
  ASSERT_TRUE(Press(Mission(MISSION_ID::EXTEND_02)->GetNode()));
  EXPECT_EQ(MissionManager::Instance()->MissionCurrentID, MISSION_ID::CLASSIC);
  // The open mission shows its own grid.
  ASSERT_TRUE(Press(Mission(MISSION_ID::EXTEND_01)->GetNode()));
  EXPECT_EQ(Pages(), (std::vector<int>{1}));
  EXPECT_EQ(Panel<LevelPanel>()->titleText->text, "Forest");
}

TEST_F(LevelList, AMissionWithoutLevelsShowsOneLineAndNoPages) {
  StartAtHome();
  MissionManager::Instance()->MissionCurrentID = MISSION_ID::EXTEND_04;  // not in this catalogue
  Open("LevelPage");
  EXPECT_TRUE(Pages().empty());
  EXPECT_TRUE(Shown(Panel<LevelPanel>()->emptyText));
}

TEST_F(LevelList, AButtonPlaysItsLevelAndAReplayNeverMovesProgressBack) {
  StartAtHome();
  // The player is on level 2 with level 0 at three stars.
  Data().UserProgress.currentLevel = 2;
  MissionManager::Instance()->SaveLevelState(0, MISSION_ID::CLASSIC, LevelState::IsThreeStar);
  MissionManager::Instance()->SaveLevelState(1, MISSION_ID::CLASSIC, LevelState::IsOneStar);
  // Levels 0 and 1 are won, and 2 is merely open and the profile's current one. Playing 0 or 1
  // from the list is therefore a replay, playing 2 is not.
  MissionManager::Instance()->SaveLevelState(2, MISSION_ID::CLASSIC, LevelState::IsOpen);
  MissionManager::Instance()->MissionCurrentID = MISSION_ID::CLASSIC;
  Open("LevelPage");
  Click(Button(0)->GetNode());
  ASSERT_EQ(Page(), "GamePage");
  EXPECT_EQ(GM()->currentLevel.ID, 0);
  EXPECT_TRUE(GM()->isReplay);
  // Won with little time left: one star, the three stay; the profile stays on level 2.
  GM()->timeCurrent = 0.05f * GM()->timePlay;
  ClearBoard();
  StepUntil([this] { return Page() == "LevelCompleted"; }, 200);
  ASSERT_EQ(Page(), "LevelCompleted");
  EXPECT_EQ(MissionManager::Instance()->GetLevelState(0, MISSION_ID::CLASSIC),
            LevelState::IsThreeStar);
  EXPECT_EQ(Data().UserProgress.currentLevel, 2);
  // The saved profile is asked as well as the one in memory, since progress written back wrongly
  // would otherwise only show at the next start.
  EXPECT_EQ(Stored().UserProgress.currentLevel, 2);
  // Its Next leads back to the list.
  GM()->NextLevel();
  EXPECT_EQ(Page(), "LevelPage");
  Frames(2);  // the grid lays its buttons out

  // A better grade on a replay is kept.
  Click(Button(1)->GetNode());
  ASSERT_EQ(GM()->currentLevel.ID, 1);
  // Cleared straight away, with the clock hardly run down, so this win earns three stars and
  // replaces the one star stored before.
  ClearBoard();
  StepUntil([this] { return Page() == "LevelCompleted"; }, 200);
  EXPECT_EQ(MissionManager::Instance()->GetLevelState(1, MISSION_ID::CLASSIC),
            LevelState::IsThreeStar);
  EXPECT_EQ(Data().UserProgress.currentLevel, 2);

  // The profile's own level plays as from the home screen and moves progress on.
  UIManager::Instance()->ShowPage("StartPage", true);
  Open("LevelPage");
  Frames(1);
  Click(Button(2)->GetNode());
  EXPECT_EQ(GM()->currentLevel.ID, 2);
  EXPECT_FALSE(GM()->isReplay);
}

TEST_F(LevelList, ATenthLevelRewardsItsFirstClearOnlyAndNotAReplay) {
  StartAtHome();
  // Twelve classic levels; level 10 (ID 9) ends chapter 1 and carries every kind of level-up
  // reward.
  TwelveClassicLevels();
  GM()->_chapterRewardDatas = {{1, 10, 50, 3, 0, "Search"}};
  LevelUpData reward;
  // Level numbers in this table count from 1, so 10 stands for the level with ID 9.
  reward.level = 10;
  reward.coinBonus = 40;
  reward.stickerID_Unlock = 2;
  reward.timeInfiniteLives = LevelCompletePanel::INFINITE_LIVES_MINUTES;
  GM()->levelUpDatas() = {reward};
  Data().MetaData.coin(0);
  MissionManager::Instance()->MissionCurrentID = MISSION_ID::CLASSIC;
  // The real pop-up, counted (the win page may come over it).
  int opened = 0;
  // Takes a copy of the real opener before it is replaced. If the wrapper called
  // Complete()->OpenChapterReward, it would call itself without end.
  const auto open = Complete()->OpenChapterReward;
  Complete()->OpenChapterReward = [&opened, open](int level, std::function<void()> done) {
    ++opened;
    return open(level, std::move(done));
  };
  auto finish = [this](bool replay) {
    // Plays the level with ID 9 from the list and checks whether the game took it for a replay. A
    // failed ASSERT leaves only this lambda, so the checks after the call still run and may fail
    // as well.
    GM()->PlayLevelFromList(MISSION_ID::CLASSIC, 9);
    ASSERT_EQ(Page(), "GamePage");
    ASSERT_EQ(GM()->currentLevel.ID, 9);
    ASSERT_EQ(GM()->isReplay, replay);
    ClearBoard();
    StepUntil([this] { return Page() == "LevelCompleted"; }, 200);
    ASSERT_EQ(Page(), "LevelCompleted");
    Frames(130);  // past the chapter pop-up's wait
  };

  // First clear, from the profile's own level: coins, a sticker, infinite lives, the pop-up.
  Data().UserProgress.currentLevel = 9;
  // Opened along with currentLevel, so that ID 9 is the profile's own level and the first run
  // counts as progress.
  MissionManager::Instance()->SaveLevelState(9, MISSION_ID::CLASSIC, LevelState::IsOpen);
  finish(false);
  EXPECT_EQ(opened, 1);
  // 40 from the level's row and 50 from the chapter's row, 90 in all.
  EXPECT_EQ(Data().MetaData.coin(), 40 + 50);
  ASSERT_NE(ProfileRules::GetStickerDataWithId(2), nullptr);
  EXPECT_EQ(ProfileRules::GetStickerDataWithId(2)->number, 1);
  EXPECT_TRUE(Data().MetaData.IsInfinityLife);
  EXPECT_EQ(Data().UserProgress.currentLevel, 10);
  app->FindAnyComponent<UIChapterReward>()->ButtonClaim();

  // Replayed from the list later: the grade may improve, nothing else is granted again.
  Data().MetaData.IsInfinityLife = false;
  // The flag for infinite lives was cleared just above, so a second grant would show as the flag
  // coming back. The copy keeps the coins as they stood before the replay.
  const UserData before = Data();
  finish(true);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(Data().MetaData.coin(), before.MetaData.coin());
  EXPECT_EQ(ProfileRules::GetStickerDataWithId(2)->number, 1);
  EXPECT_FALSE(Data().MetaData.IsInfinityLife);
  EXPECT_EQ(Data().UserProgress.currentLevel, 10);
  LevelCompletePanel* panel = Panel<LevelCompletePanel>();
  EXPECT_EQ(panel->coinBonus, 0);  // nothing to triple
  EXPECT_FALSE(Shown(panel->coinRewardObject));
  EXPECT_FALSE(Shown(panel->stickerRewardObject));
  EXPECT_FALSE(Shown(panel->ButtonX3));
  EXPECT_TRUE(Shown(panel->buttonContinue));
  EXPECT_TRUE(Shown(panel->buttonHome));
  EXPECT_GE(MissionManager::Instance()->GetLevelState(9, MISSION_ID::CLASSIC),
            LevelState::IsOneStar);
}

TEST_F(LevelList, ALevelEndingAChapterAndAThemeShowsEachPopUpOnceThenTheCompletePage) {
  backgrounds = {Background(0, "bg_meadow"), Background(1, "bg_ocean")};
  StartAtHome();
  TwelveClassicLevels();
  GM()->_chapterRewardDatas = {{1, 10, 50, 3, 0, "Search"}};
  GM()->levelUpDatas() = {LevelUpData{10, 20, 0, 0, 1}};  // 20 coins: "Coins x3" is offered
  Board()->miniBackground = {"Images/bg_meadow", "Images/bg_ocean"};
  Data().UserProgress.currentLevel = 9;  // level 10
  MissionManager::Instance()->SaveLevelState(9, MISSION_ID::CLASSIC, LevelState::IsOpen);
  Data().MetaData.coin(0);
  Click(Home()->GetNode()->Find("Frame/Play"));
  ASSERT_EQ(Page(), "GamePage");
  ClearBoard();
  StepUntil([this] { return Page() == "LevelCompleted"; }, 200);
  ASSERT_EQ(Page(), "LevelCompleted");
  LevelCompletePanel* panel = Panel<LevelCompletePanel>();
  EXPECT_FALSE(Shown(panel->buttonContinue));

  std::vector<std::string> seen;
  for (int frame = 0; frame < 20 * 60; ++frame) {
    Frames(1);
    // A page is noted only when it differs from the last one noted, so seen holds the order of
    // pages and not one entry per frame. A pop-up that came twice would add entries and fail the
    // comparison.
    if (seen.empty() || seen.back() != Page()) seen.push_back(Page());
    if (Page() == "UIChapterReward" || Page() == "UIBackgroundBonus") {
      Frames(30);
      // The page beneath takes nothing: not a tap where "Coins x3" sits (on the chapter
      // pop-up's backdrop; the background pop-up has its own button there), nor the keys.
      if (Page() == "UIChapterReward") {
        const int coins = Data().MetaData.coin();
        Click(panel->activeButtonX3);
        EXPECT_EQ(Data().MetaData.coin(), coins);
        EXPECT_EQ(Page(), "UIChapterReward");
      }
      // The focus is looked at after each Tab, because a way down to the covered page might only
      // open once the pop-up's own stops have been passed.
      for (int i = 0; i < 6; ++i) {
        engine::Input::QueueKeyDown(engine::Key::Tab);
        Frames(1);
        engine::Input::QueueKeyUp(engine::Key::Tab);
        Frames(1);
        engine::Component* focus = engine::Focus::Current();
        ASSERT_NE(focus, nullptr);
        EXPECT_FALSE(focus->GetNode()->IsDescendantOf(panel->GetNode())) << focus->GetNode()->name;
      }
      // The page names and the names of the panel nodes differ, so the claim button is looked up
      // under the node that belongs to the page.
      const std::string panelName =
          Page() == "UIChapterReward" ? "ChapterRewardPanel" : "BackgroundBonusPanel";
      Click(ButtonNode(panelName, "Claim"));
    }
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"LevelCompleted", "UIChapterReward",
                                            "UIBackgroundBonus", "LevelCompleted"}));
  EXPECT_EQ(Data().MetaData.coin(), 20 + 50);  // the level's and the chapter's coins, once
  EXPECT_TRUE(Shown(panel->buttonContinue));
  EXPECT_TRUE(Shown(panel->buttonHome));
}

// The same finish by keys alone: each pop-up opens with the ring on its button, so Enter claims
// it, and after them the complete page's ring is on Next (not on "Coins x3", a video).
TEST_F(LevelList, ThePopUpQueueIsClaimedByEnterAndEndsOnNext) {
  backgrounds = {Background(0, "bg_meadow"), Background(1, "bg_ocean")};
  StartAtHome();
  TwelveClassicLevels();
  GM()->_chapterRewardDatas = {{1, 10, 50, 3, 0, "Search"}};
  GM()->levelUpDatas() = {LevelUpData{10, 20, 0, 0, 1}};
  Board()->miniBackground = {"Images/bg_meadow", "Images/bg_ocean"};
  Data().UserProgress.currentLevel = 9;
  MissionManager::Instance()->SaveLevelState(9, MISSION_ID::CLASSIC, LevelState::IsOpen);
  Click(Home()->GetNode()->Find("Frame/Play"));
  ASSERT_EQ(Page(), "GamePage");
  ClearBoard();
  auto press = [this](engine::Key key) {
    engine::Input::QueueKeyDown(key);
    Frames(1);
    engine::Input::QueueKeyUp(key);
    Frames(1);
  };
  StepUntil([this] { return Page() == "LevelCompleted"; }, 200);
  ASSERT_EQ(Page(), "LevelCompleted");
  // Enter while the pop-ups are still to come presses nothing: no video is played.
  const int coins = Data().MetaData.coin();
  press(engine::Key::Tab);  // the ring up, as a keyboard player has it
  for (int i = 0; i < 3; ++i) press(engine::Key::Return);
  auto focusName = [] {
    engine::Component* c = engine::Focus::Current();
    return c ? c->GetNode()->name : std::string("<none>");
  };
  for (const char* popUp : {"UIChapterReward", "UIBackgroundBonus"}) {
    // Gives up after 1200 frames, so a pop-up that does not come, or waits behind another that was
    // not claimed, fails the check below and does not hang the test.
    StepUntil([&] { return Page() == popUp; }, 20 * 60);
    ASSERT_EQ(Page(), popUp);
    Frames(60);
    EXPECT_EQ(focusName(), "Claim") << popUp;
    press(engine::Key::Return);
    Frames(30);
    EXPECT_NE(Page(), popUp) << "Enter did not claim it";
  }
  StepUntil([&] { return Page() == "LevelCompleted"; }, 60);
  LevelCompletePanel* panel = Panel<LevelCompletePanel>();
  // The page is back before its buttons are, and the focus can rest on Next only once that button
  // is shown.
  StepUntil([&] { return Shown(panel->buttonContinue); }, 120);
  Frames(30);
  EXPECT_EQ(Data().MetaData.coin(), coins + 50) << "the chapter's coins only";
  ASSERT_TRUE(Shown(panel->activeButtonX3)) << "Coins x3 was used up by an Enter";
  EXPECT_EQ(focusName(), "Next");
}

TEST_F(LevelList, AnExtensionMissionsLevelEarnsNoneOfTheMainMissionsRewards) {
  backgrounds = {Background(0, "bg_meadow"), Background(1, "bg_ocean")};
  StartAtHome();
  // Level 1 of the main mission gives coins and a theme; EXTEND_01 has a level 1 (ID 0) too.
  GM()->levelUpDatas() = {LevelUpData{1, 40, 0, 0, 1}};
  Board()->miniBackground = {"Images/bg_meadow", "Images/bg_ocean"};
  Data().UserProgress.currentMission = MISSION_ID::EXTEND_01;
  // ID 0 is level 1 here as well and would match the reward row set above by its number alone.
  // Coins and backgrounds left as they were show that the mission counts too.
  Data().UserProgress.currentLevel = 0;
  Data().MetaData.coin(0);
  Click(Home()->GetNode()->Find("Frame/Play"));
  ASSERT_EQ(Page(), "GamePage");
  ASSERT_EQ(GM()->currentLevel.MissionID, MISSION_ID::EXTEND_01);
  ClearBoard();
  StepUntil([this] { return Page() == "LevelCompleted"; }, 200);
  ASSERT_EQ(Page(), "LevelCompleted");
  Frames(300);  // the catalogue's last level: the win page comes over it, no pop-up
  EXPECT_EQ(Page(), "WinPage");
  EXPECT_EQ(Data().MetaData.coin(), 0);
  EXPECT_EQ(Data().listBackgroundDataUnlocked, std::vector<int>{0});
  EXPECT_EQ(Data().UserProgress.currentBackgroundId, 0);
  LevelCompletePanel* panel = Panel<LevelCompletePanel>();
  EXPECT_FALSE(Shown(panel->coinRewardObject));
  EXPECT_TRUE(Shown(panel->buttonContinue));
}

TEST_F(LevelList, NoLivesOpensTheLivesPage) {
  StartAtHome();
  // With no lives left, the tap on a level leads to the page for more lives and no game begins.
  Data().MetaData.life(0);
  MissionManager::Instance()->MissionCurrentID = MISSION_ID::CLASSIC;
  Open("LevelPage");
  Button(0)->OnClick();
  EXPECT_EQ(Page(), "UIMoreLives");
}

// [Section] Chapter reward -----------------------------------------------------------------------

TEST_F(Collections, AChapterPopUpAtLevelTwentyGrantsItsRowOnce) {
  StartAtHome();
  // Level 20 belongs to chapter 2, which has two rows. What is granted below is the later one: 150
  // coins, sticker 5, 60 minutes and a rocket, with no shuffle from the row before it.
  GM()->_chapterRewardDatas = {
      {1, 10, 50, 3, 0, "Search"}, {2, 10, 100, 4, 0, "Shuffle"}, {2, 10, 150, 5, 60, "Rocket x1"}};
  Data().MetaData.coin(0);
  const int rockets = GameDataMgr::BoosterRocket();
  const int shuffles = GameDataMgr::BoosterShuffle();
  int closed = 0;
  ASSERT_TRUE(Complete()->OpenChapterReward);
  ASSERT_TRUE(Complete()->OpenChapterReward(20, [&closed] { ++closed; }));
  Frames(2);
  EXPECT_EQ(Page(), "UIChapterReward");
  UIChapterReward* pop = app->FindAnyComponent<UIChapterReward>();
  ASSERT_NE(pop, nullptr);
  // The coins are in the profile while the pop-up is still open, so the claim button has only the
  // closing left to do. A player who quits before pressing it keeps the reward.
  EXPECT_EQ(Data().MetaData.coin(), 150);
  EXPECT_EQ(pop->text_Coin->text, "150");
  EXPECT_EQ(ProfileRules::GetStickerDataWithId(5)->number, 1);
  EXPECT_EQ(GameDataMgr::BoosterRocket(), rockets + 1);
  EXPECT_EQ(GameDataMgr::BoosterShuffle(), shuffles);
  EXPECT_GT(GM()->TimeRemainingForInfinityLife(), 59 * 60);
  EXPECT_TRUE(Shown(pop->infinityLifeReward));
  EXPECT_EQ(pop->text_infinityLifeReward->text, "60");
  EXPECT_EQ(pop->boosterImage->sprite, "Images/ROCKET");
  EXPECT_FLOAT_EQ(pop->boosterImage->GetNode()->size.x, 230);
  EXPECT_EQ(Stored().MetaData.coin(), 150);  // saved when set up

  pop->ButtonClaim();
  // The second press finds the reward already claimed: the callback has run once and the coins
  // stay at 150.
  pop->ButtonClaim();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(Data().MetaData.coin(), 150);
  EXPECT_NE(Page(), "UIChapterReward");
  // A chapter without a row opens nothing and grants nothing.
  EXPECT_FALSE(Complete()->OpenChapterReward(30, [] {}));
  EXPECT_EQ(Data().MetaData.coin(), 150);
}

TEST_F(Collections, TheBackgroundPopUpAppliesTheNewBackgroundOnClaim) {
  backgrounds = {Background(0, "bg_meadow"), Background(1, "bg_ocean"), Background(2, "bg_sunset")};
  StartAtHome();
  Data().UserProgress.currentBackgroundId = 2;  // applied by the player in between
  // Background 1 is unlocked but not applied, so the pop-up has something new to offer while 2 is
  // still in use. The id passed to it below is the one that ends up in the profile.
  GM()->UnlockBackgroundByID(1);
  int closed = 0;
  ASSERT_TRUE(Complete()->OpenBackgroundBonus(1, 1, [&closed] { ++closed; }));
  Frames(1);
  EXPECT_EQ(Page(), "UIBackgroundBonus");
  UIBackgroundBonus* pop = app->FindAnyComponent<UIBackgroundBonus>();
  EXPECT_EQ(pop->mainBackground->sprite, "Images/bg_sunset");  // the one applied until now
  pop->ButtonClaim();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(Data().UserProgress.currentBackgroundId, 1);
  EXPECT_EQ(Stored().UserProgress.currentBackgroundId, 1);
}

// [Section] Screenshots --------------------------------------------------------------------------

// The pages on the packaged data and tables, with a player who has won some of everything:
// build/<preset>/page-shots/collections-<name>.png.
class CollectionShots : public gametest::GameRun {};

TEST_F(CollectionShots, ThePagesDrawWithTheirPictures) {
  // This fixture comes straight from GameRun and makes no reduced copy of the catalogue. The
  // packaged folder is named before StartAndSettle, so start-up already uses it.
  engine::Paths::SetDataDir(TWINPATH_DATA_DIR);
  fake.tables->backgroundReader = [](auto&, auto done) {
    std::vector<BackgroundData> rows;
    const char* urls[] = {"bg_meadow", "bg_ocean",  "bg_sunset", "bg_forest",
                          "bg_snow",   "bg_desert", "bg_night"};
    for (int i = 0; i < 7; ++i) rows.push_back(Background(i, urls[i]));
    done(rows);
  };
  fake.tables->stickerReader = [](auto&, auto done) {
    StickerCollectionData farm{1, "Farm Friends", {5, 7, 8, 18}, 100, 0, 30, "Search"};
    StickerCollectionData sea{2, "Under the Sea", {3, 14, 16, 29}, 120, 0, 0, "Shuffle"};
    StickerCollectionData wild{3, "Wild Things", {2, 4, 6, 10}, 150, 1, 30, "Rocket"};
    done(std::vector<StickerCollectionData>{farm, sea, wild});
  };
  fake.tables->petReader = [](auto&, auto done) {
    std::vector<PetData> rows = {Pet(1, "November 2026"), Pet(2, "December 2026"),
                                 Pet(3, "January 2027")};
    rows[1].level1Pet = "pet_panda_1";
    rows[1].level2Pet = "pet_panda_2";
    rows[1].level3Pet = "pet_panda_3";
    rows[1].petName = "Bamboo";
    done(rows);
  };
  fake.tables->chapterReader = [](auto&, auto done) {
    done(std::vector<ChapterRewardData>{{1, 10, 75, 14, 60, "Search x1"}});
  };
  engine::ScopedFakeClock clock{engine::MakeUtc(2026, 12, 23, 13, 30), std::chrono::hours(2)};
  StartAndSettle();
  GM()->StopPlay();
  UserData& data = Data();
  data.listBackgroundDataUnlocked = {0, 1, 2};
  data.UserProgress.currentBackgroundId = 1;
  // The farm set 5, 7, 8, 18 is complete with a spare 5, the sea set has 3 and 16 of its four, and
  // the wild set has none. One picture so shows a set ready to trade, one partly filled and one
  // empty.
  data.stickerDatas = {{5, 2}, {7, 1}, {8, 1}, {18, 1}, {3, 1}, {16, 3}};
  PetData cat = PetData::CopyOf(GM()->_petRewardDatas[0]);
  cat.curPetLevel = 3;
  data.petDatasUnlocked = {cat};
  // Ten solved days with gaps among the 23 so far, so the calendar picture has solved and open
  // days side by side.
  for (int day : {1, 2, 4, 5, 8, 9, 12, 15, 18, 21})
    data.dailyPuzzlesCompleted.emplace_back(2026, 12, day, true);
  data.MetaData.coin(240);
  // Levels 0 to 3 get a different state each, so a single picture of the list shows three, two and
  // one star and an open level.
  MissionManager::Instance()->SaveLevelState(0, MISSION_ID::CLASSIC, LevelState::IsThreeStar);
  MissionManager::Instance()->SaveLevelState(1, MISSION_ID::CLASSIC, LevelState::IsTwoStar);
  MissionManager::Instance()->SaveLevelState(2, MISSION_ID::CLASSIC, LevelState::IsOneStar);
  MissionManager::Instance()->SaveLevelState(3, MISSION_ID::CLASSIC, LevelState::IsOpen);

  const std::filesystem::path out = std::filesystem::path(TWINPATH_BINARY_DIR) / "page-shots";
  std::filesystem::create_directories(out);
  // Steps 40 frames so that a page just opened can settle, then draws it with a fresh renderer
  // into a file of its own. A failed ASSERT ends this picture only, and the ones after it are
  // still taken.
  auto shoot = [&](const std::string& name) {
    Frames(40);
    engine::SoftwareRenderer renderer;
    ASSERT_TRUE(renderer.Ok()) << renderer.Error();
    renderer.RenderScene(*app);
    std::string why;
    ASSERT_TRUE(renderer.SaveScreenshot(out / ("collections-" + name + ".png"), &why)) << why;
  };
  HUDStartPanel* home = app->FindAnyComponent<HUDStartPanel>();
  UIManager::Instance()->ShowPage("StartPage", true);
  shoot("home");
  home->OnClickButtonCollection();
  shoot("backgrounds");
  UICollection* page = app->FindAnyComponent<UICollection>();
  // Item 2 is unlocked and item 1 is the applied one, so this click is accepted and selects it.
  page->uiBackgroundItems[2]->OnClickItem();  // selected: its apply button shows
  shoot("backgrounds-selected");
  page->GetNode()->Find("Frame/Tabs/TabStickers")->GetComponent<engine::Button>()->Click();
  shoot("stickers");
  page->GetNode()->Find("Frame/Tabs/TabPets")->GetComponent<engine::Button>()->Click();
  shoot("pets");
  home->OnButtonDailyPuzzle();
  shoot("daily-puzzle");
  UIManager::Instance()->ShowPage("LevelPage");
  shoot("levels");
  // Nothing claims the two pop-ups here, so they get an empty callback, and the test goes from one
  // to the next by opening it directly.
  ASSERT_TRUE(Complete()->OpenChapterReward(10, {}));
  shoot("chapter-reward");
  ASSERT_TRUE(Complete()->OpenBackgroundBonus(3, 3, {}));
  shoot("background-bonus");
  EXPECT_EQ(data.petDatasUnlocked.size(), 2u);  // ten December days won the month's pet
}

}  // namespace
