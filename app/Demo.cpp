// The demo run and --goto (see Demo.h).
#include "app/Demo.h"

#include <array>
#include <cstring>

#include "app/CollectionPages.h"
#include "board/BoardCursor.h"
#include "board/CellItem.h"
#include "board/DebugOptions.h"
#include "board/GameController.h"
#include "core/PageNames.h"
#include "engine/core/App.h"
#include "engine/platform/Focus.h"
#include "engine/scene/Node.h"
#include "profile/GameDataMgr.h"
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

// [Section] --demo-keys and --demo-taps ----------------------------------------------------------

void KeyDemoDriver::Press(engine::Key key) {
  if (press) {
    press(key, true);
    press(key, false);
    return;
  }
  engine::Input::QueueKeyDown(key);
  engine::Input::QueueKeyUp(key);
}

void KeyDemoDriver::PlayBoard() {
  GameController* board = GameController::Instance();
  BoardCursor* cursor = board->GetNode()->GetComponent<BoardCursor>();
  if (!cursor) return;
  using engine::Key;
  // The first key brings the focus ring up on the board; from the booster bar Up goes back.
  if (!engine::Focus::RingVisible()) return Press(Key::Down);
  if (engine::Focus::Current() != cursor) return Press(Key::Up);
  if (!board->firstSelected) {
    // The pair is chosen afresh for each selection: the board moves after every pair.
    const auto pair = board->FindFirstPair();
    if (!pair) return;  // the game shuffles a board without one
    const CellItem* a = board->cellItems[static_cast<size_t>(pair->first)];
    const CellItem* b = board->cellItems[static_cast<size_t>(pair->second)];
    _first = {a->posX, a->posY};
    _second = {b->posX, b->posY};
    _hasPair = true;
  } else if (!_hasPair ||
             !(CellPos{board->firstSelected->posX, board->firstSelected->posY} == _first)) {
    // A selection this driver did not make: tapping it again lets it go.
    _first = _second = {board->firstSelected->posX, board->firstSelected->posY};
    _hasPair = false;
  }
  const CellPos target = board->firstSelected && _hasPair ? _second : _first;
  const CellPos at = cursor->cell;
  if (at == target) {
    Press(Key::Return);
    if (board->firstSelected) _hasPair = false;  // the pair is made (or the selection dropped)
    _vertical = false;
    return;
  }
  // On the target's row or column the arrow that way lands on it (the next tile along the
  // line). Elsewhere an arrow may jump past the target's column (or row) to the nearest tile
  // that way: then the other axis is tried first.
  const int dx = target.posX - at.posX;
  const int dy = target.posY - at.posY;
  if (dx != 0 && dy != 0 && _lastDx != 0 && (dx > 0) != (_lastDx > 0)) _vertical = true;
  if (dx != 0 && dy != 0 && _lastDy != 0 && (dy > 0) != (_lastDy > 0)) _vertical = false;
  const bool vertical = dx == 0 || (dy != 0 && _vertical);
  _lastDx = vertical ? 0 : dx;
  _lastDy = vertical ? dy : 0;
  Press(!vertical ? (dx > 0 ? Key::Right : Key::Left) : (dy > 0 ? Key::Up : Key::Down));
}

void DemoPlayer::Update() {
  if (_done || !Ready()) return;
  const std::string page = Page();
  if (page != _page) {
    std::fprintf(out, "%s: page %s\n", Name(), page.c_str());
    _page = page;
    _idle = 0;
    _samePage = 0;
    _wait = 0;
    _nothingToPress = 0;
  }
  const bool onBoard = page == pagename::GAME && GameController::HasInstance();
  if (onBoard) {
    const size_t tiles = GameController::Instance()->cellItems.size();
    if (!_inLevel && tiles > 0) {
      _inLevel = true;
      std::fprintf(out,
                   "%s: level %d, %zu tiles, %.0f s, %d lives, boosters %lld/%lld/%lld "
                   "(hint/shuffle/rocket)\n",
                   Name(), ShownLevelNumber(GameMaster::Instance()->levelID), tiles,
                   GameMaster::Instance()->timeCurrent, GameMaster::Instance()->GetAmountOfLives(),
                   static_cast<long long>(GameDataMgr::BoosterSearch()),
                   static_cast<long long>(GameDataMgr::BoosterShuffle()),
                   static_cast<long long>(GameDataMgr::BoosterRocket()));
      std::fflush(out);
    } else if (tiles < _tiles) {
      _idle = 0;  // a pair made
    }
    _tiles = tiles;
  }
  // A result page counts once shown, also when a dialog (the rating) came over it at once.
  if (_inLevel && page != pagename::GAME &&
      (IsResultPage(page) || IsResultPage(UIManager::Instance()->previousPage))) {
    _inLevel = false;
    ++_cleared;
    std::fprintf(out, "%s: level %d cleared (%d of %d)\n", Name(),
                 ShownLevelNumber(GameMaster::Instance()->levelID), _cleared, levels);
    std::fflush(out);
    if (_cleared >= levels) {
      _done = true;
      return;
    }
  } else if (_inLevel && page != pagename::GAME && page != pagename::PAUSE) {
    _inLevel = false;  // failed or left: it is played again from its start
    std::fprintf(out, "%s: level %d not cleared (%s)\n", Name(),
                 ShownLevelNumber(GameMaster::Instance()->levelID), page.c_str());
  }
  if (++_idle > STUCK_FRAMES) {
    std::fprintf(out, "%s: stuck on %s (no page change and no pair for 20 s)\n", Name(),
                 page.c_str());
    std::fflush(out);
    _done = true;
    _failed = true;
    return;
  }
  if (++_wait < GAP) return;
  _wait = 0;
  if (onBoard) {
    GameController* board = GameController::Instance();
    if (!board->IsBusy() && !board->cellItems.empty()) PlayBoard();
    return;
  }
  // A page with no control yet (its rewards on their way) is waited for, up to three seconds;
  // then it is treated as any page that stays put.
  if (engine::Focus::Stops(engine::App::Current()).empty() && _nothingToPress < 3 * 60) {
    _nothingToPress += GAP;
    return;
  }
  ++_samePage;
  PlayPage(page);
}

// Between levels: Enter on the page's main control (the focus starts there; the first press may
// only bring the ring up); a page that stays put is a dialog to dismiss with Escape. A dialog
// Escape does not close either: Down moves the focus to its next control, then Enter.
void KeyDemoDriver::PlayPage(const std::string& page) {
  using engine::Key;
  if (_samePage % 4 == 0 && page != pagename::START) {
    if (_samePage == 4) {
      const engine::Component* focus = engine::Focus::Current();
      std::fprintf(out, "demo-keys: Escape on %s (Enter on %s left it there)\n", page.c_str(),
                   focus ? focus->GetNode()->name.c_str() : "no focused control");
    }
    Press(Key::Escape);
  } else {
    Press(_samePage > 8 && _samePage % 4 == 1 ? Key::Down : Key::Return);
  }
}

// [Section] --demo-taps -------------------------------------------------------------------------

void TapDemoDriver::Tap(engine::Vec2 at) {
  if (touch) {
    touch(at, true);
    touch(at, false);
    return;
  }
  engine::Input::QueueClick(at);
}

void TapDemoDriver::PlayBoard() {
  GameController* board = GameController::Instance();
  const CellItem* chosen = board->firstSelected;
  const CellItem* target = nullptr;
  if (!chosen) {
    const auto pair = board->FindFirstPair();
    if (!pair) return;  // the game shuffles a board without one
    const CellItem* a = board->cellItems[static_cast<size_t>(pair->first)];
    const CellItem* b = board->cellItems[static_cast<size_t>(pair->second)];
    _first = {a->posX, a->posY};
    _second = {b->posX, b->posY};
    _hasPair = true;
    target = a;
  } else if (_hasPair && CellPos{chosen->posX, chosen->posY} == _first) {
    const std::optional<size_t> twin = board->Model().IndexAt(_second);
    if (twin && *twin < board->cellItems.size()) target = board->cellItems[*twin];
    _hasPair = false;
  }
  // A selection this driver did not make (or whose twin moved away): tapping it lets it go.
  if (!target) target = chosen;
  if (target && target->GetNode()) Tap(target->GetNode()->WorldPosition());
}

// Between levels: a tap on the control the focus would start on (the page's main control); a
// page that stays put gets its controls tapped in reading order, one after another.
void TapDemoDriver::PlayPage(const std::string& page) {
  engine::App& app = engine::App::Current();
  engine::Component* target = engine::Focus::StartStop(app);
  if (_samePage > 3) {
    std::vector<engine::Component*> stops;
    for (engine::Component* c : engine::Focus::Stops(app))
      if (dynamic_cast<engine::Selectable*>(c)) stops.push_back(c);
    if (!stops.empty()) target = stops[static_cast<size_t>(_samePage) % stops.size()];
    if (_samePage == 4)
      std::fprintf(out, "demo-taps: %s stayed after taps on its main control\n", page.c_str());
  }
  if (!dynamic_cast<engine::Selectable*>(target)) return;
  Tap(engine::Centre(engine::WorldBounds(target->GetNode())));
}