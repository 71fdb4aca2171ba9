// The demo run and --goto (see Demo.h).
#include "app/Demo.h"

#include <array>
#include <cstring>

#include "app/CollectionPages.h"
#include "board/DebugOptions.h"
#include "board/GameController.h"
#include "core/PageNames.h"
#include "engine/core/App.h"
#include "engine/scene/Node.h"
#include "profile/SaveManager.h"
#include "screens/HomeScreens.h"
#include "session/GameMaster.h"
#include "ui/UIManager.h"

namespace {
using EventManager::EventCallback;
using EventManager::EventID;
namespace bus = EventManager::EventDispatcherExtension;

std::string Page() {
  return UIManager::HasInstance() ? UIManager::Instance()->GetCurrentPage() : std::string();
}
bool Ready() {
  return GameMaster::HasInstance() && GameMaster::Instance()->isFinishLoading &&
         UIManager::HasInstance();
}
bool IsResultPage(const std::string& page) {
  return page == pagename::LEVEL_COMPLETED || page == pagename::WIN;
}
}  // namespace

void DemoDriver::OnEnable() {
  bus::RegisterListener(this, EventID::UpdateScoreTotal, EventCallback(this, &DemoDriver::OnScore));
}

void DemoDriver::OnDisable() {
  bus::RemoveListener(this, EventID::UpdateScoreTotal, EventCallback(this, &DemoDriver::OnScore));
}

void DemoDriver::OnScore(engine::Component* sender, const EventManager::Payload&) {
  // The session posts the new total for each pair; a total posted again (a level's start) leaves
  // the board as it was, so only a total with fewer tiles on the board is a pair.
  (void)sender;
  if (!_started || _done || !GameController::HasInstance()) return;
  const size_t left = GameController::Instance()->cellItems.size();
  if (left >= _tilesAtLastPair) return;
  _tilesAtLastPair = left;
  ++_pairs;
  std::fprintf(out, "demo: pair %d, %zu tiles left, %.1f s on the clock\n", _pairs, left,
               GameMaster::Instance()->timeCurrent);
  std::fflush(out);
}

void DemoDriver::Update() {
  if (_done || !Ready()) return;
  const std::string page = Page();
  // A result page counts once shown, even when a dialog (the rating) opened over it in the same
  // frame: then it is the page before.
  const bool result =
      IsResultPage(page) || (_started && IsResultPage(UIManager::Instance()->previousPage));
  if (result) {
    _done = true;
    if (DebugOptions* options = DebugOptions::Current()) options->GodMod(false);
    std::fprintf(out, "demo: level %d cleared with %d pairs, %d star(s)\n",
                 ShownLevelNumber(GameMaster::Instance()->levelID), _pairs,
                 static_cast<int>(GameMaster::Instance()->levelState) - 1);
    return;
  }
  if (page == pagename::START && !_started) {
    // A player who has played before starts on the home page: the demo presses Play.
    if (HUDStartPanel* home = engine::App::Current().FindAnyComponent<HUDStartPanel>())
      home->OnButtonPlay();
    return;
  }
  if (page == pagename::MORE_LIVES || page == pagename::REVIVE || page == pagename::LEVEL_FAILED) {
    std::fprintf(out, "demo: cannot finish the level (%s)\n", page.c_str());
    _done = true;
    _failed = true;
    return;
  }
  if (page == pagename::GAME && !_started) {
    _started = true;
    _tilesAtLastPair = GameController::Instance()->cellItems.size();
    std::fprintf(out, "demo: level %d, %zu tiles, %.0f s\n",
                 ShownLevelNumber(GameMaster::Instance()->levelID),
                 GameController::Instance()->cellItems.size(), GameMaster::Instance()->timeCurrent);
    DebugOptions::CreateCurrent().GodMod(true);
  }
}

// [Section] --goto ------------------------------------------------------------------------------

// Every page of the page table, and the collection page opened on its other two tabs.
const char* const* GotoPages() {
  static const auto PAGES = [] {
    std::array<const char*, pagename::ALL.size() + 3> pages{};
    size_t n = 0;
    for (const char* page : pagename::ALL) pages[n++] = page;
    pages[n++] = "UICollection:Stickers";
    pages[n++] = "UICollection:Pets";
    pages[n] = nullptr;
    return pages;
  }();
  return PAGES.data();
}

bool IsGotoPage(const std::string& page) {
  for (const char* const* p = GotoPages(); *p; ++p)
    if (page == *p) return true;
  return false;
}

void GotoPage::Update() {
  if (_done || !Ready()) return;
  // Let the first page settle (a first run goes into level 1) before jumping.
  if (++_wait < 30) return;
  _done = true;
  const auto fail = [this] {
    _failed = true;
    std::fprintf(stderr, "twinpath: --goto %s could not be opened\n", page.c_str());
  };
  if (IsCollectionPage(page)) {
    if (!OpenCollectionPage(page)) fail();
    return;
  }
  GameMaster* gm = GameMaster::Instance();
  const bool needsLevel = page != pagename::START && page != pagename::MORE_LIVES &&
                          page != pagename::SETTING && page != pagename::HOW_TO_PLAY;
  if (needsLevel &&
      (!GameController::HasInstance() || GameController::Instance()->cellItems.empty()))
    gm->PlayGame(0);
  // The game page plays on as when Play reached it (the clock runs, taps and boosters work);
  // every page over a level stands the clock still, as it does when play opens it.
  if (page != pagename::GAME) gm->StopPlay();
  if (page == pagename::LEVEL_COMPLETED || page == pagename::WIN || page == pagename::RATING) {
    UIManager::Instance()->ShowPage(pagename::LEVEL_COMPLETED, true);
    gm->Screens().LevelCompleteSetData(ShownLevelNumber(gm->levelID));
  } else if (page == pagename::LEVEL_FAILED) {
    gm->DoLevelFail(true);
    return;
  }
  UIManager::Instance()->ShowPage(page, true);
  if (Page() != page) fail();
}
