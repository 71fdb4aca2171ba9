// The in-game, pause and leave-a-level screens (see GameScreens.h).
#include "screens/GameScreens.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <optional>

#include "audio/AudioManager.h"
#include "board/BoosterWallet.h"
#include "board/CellItem.h"
#include "board/GameController.h"
#include "core/PageNames.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/ui/ClipAnimation.h"
#include "engine/ui/Motion.h"
#include "engine/ui/Widgets.h"
#include "profile/GameDataMgr.h"
#include "profile/TimeService.h"
#include "profile/UserData.h"
#include "rewards/CollectionRules.h"
#include "screens/CollectionScreens.h"
#include "screens/ScreenSupport.h"
#include "session/GameMaster.h"
#include "ui/UIManager.h"
#include "ui/effects/Switch.h"

namespace {
using EventManager::EventCallback;
using EventManager::EventID;
namespace bus = EventManager::EventDispatcherExtension;

// The count and the price tag are never shown together: 3 shows "3" and hides the price, while 0
// or a negative count hides the number and shows the price. Either widget may be missing.
void ShowCount(engine::Text* text, engine::Node* price, int64_t count) {
  const bool none = count < 1;
  if (text) {
    text->GetNode()->SetActive(!none);
    if (!none) text->text = std::to_string(count);
  }
  if (price) price->SetActive(none);
}
// Update calls this every frame, so a node already in the wanted state is left alone, and a null
// node is accepted.
void SetActive(engine::Node* node, bool active) {
  if (node && node->ActiveSelf() != active) node->SetActive(active);
}
}  // namespace

// [Section] In-game screen ----------------------------------------------------------------------

void GamePanel::OnEnable() {
  // Each registration here needs its twin in OnDisable with the same event and method. A pair
  // missing there would leave the hidden panel subscribed, and the next opening would register it
  // again.
  bus::RegisterListener(this, EventID::UpdateTime, EventCallback(this, &GamePanel::OnTime));
  bus::RegisterListener(this, EventID::UpdateLevel, EventCallback(this, &GamePanel::OnLevel));
  bus::RegisterListener(this, EventID::UpdateScoreTotal,
                        EventCallback(this, &GamePanel::OnScoreTotal));
  bus::RegisterListener(this, EventID::UpdateBoosterShuffle,
                        EventCallback(this, &GamePanel::OnShuffle));
  bus::RegisterListener(this, EventID::UpdateBoosterSearch,
                        EventCallback(this, &GamePanel::OnSearch));
  bus::RegisterListener(this, EventID::UpdateBoosterRocket,
                        EventCallback(this, &GamePanel::OnRocket));
  bus::RegisterListener(this, EventID::ShowWinEffect, EventCallback(this, &GamePanel::OnWin));
  if (anim) anim->GetNode()->SetActive(false);
  LoadBackground();
  // What the bus said while the screen was hidden is not heard again: start from the profile.
  UpdateSearchCount(GameDataMgr::BoosterSearch());
  UpdateShuffleCount(GameDataMgr::BoosterShuffle());
  UpdateRocketCount(GameDataMgr::BoosterRocket());
  // The score comes from the running game, not from the profile. With no GameMaster the label
  // keeps its old text until an event arrives.
  if (GameMaster::HasInstance()) UpdateScoreTotal(GameMaster::Instance()->scoreTotal);
}

// The callbacks are built afresh here, so removal relies on the same event, object and method as
// in OnEnable. Change both lists together.
void GamePanel::OnDisable() {
  bus::RemoveListener(this, EventID::UpdateTime, EventCallback(this, &GamePanel::OnTime));
  bus::RemoveListener(this, EventID::UpdateLevel, EventCallback(this, &GamePanel::OnLevel));
  bus::RemoveListener(this, EventID::UpdateScoreTotal,
                      EventCallback(this, &GamePanel::OnScoreTotal));
  bus::RemoveListener(this, EventID::UpdateBoosterShuffle,
                      EventCallback(this, &GamePanel::OnShuffle));
  bus::RemoveListener(this, EventID::UpdateBoosterSearch,
                      EventCallback(this, &GamePanel::OnSearch));
  bus::RemoveListener(this, EventID::UpdateBoosterRocket,
                      EventCallback(this, &GamePanel::OnRocket));
  bus::RemoveListener(this, EventID::ShowWinEffect, EventCallback(this, &GamePanel::OnWin));
}

void GamePanel::Update() {
  // A deal the game made on its own is told once the board is in front of the player (one made
  // as the level was built waits for the page).
  const GameMaster* gm = GameMaster::HasInstance() ? GameMaster::Instance() : nullptr;
  // A running count is compared, not a flag, so deals made while another page is in front are kept
  // for later. If the count goes from 2 to 4 meanwhile, one message appears, and it speaks of the
  // last deal only.
  const GameMaster::AutomaticShuffles* made = gm ? &gm->AutomaticShufflesMade() : nullptr;
  if (made && made->count != _automaticShufflesTold && UIManager::HasInstance() &&
      UIManager::Instance()->GetCurrentPage() == pagename::GAME)
    TellAutomaticShuffle(made->count, made->lastUsedBooster);
  // Unscaled time lets the message run out even if the game's time scale is zero.
  if (_messageLeft > 0) {
    _messageLeft -= engine::Time::UnscaledDeltaTime();
    if (_messageLeft <= 0 && messageText) messageText->GetNode()->SetActive(false);
  }
}

void GamePanel::TellAutomaticShuffle(int count, bool usedBooster) {
  // Remembering the count first is what stops Update from telling the same deal again on the next
  // frame.
  _automaticShufflesTold = count;
  ShowMessage(usedBooster ? "No pairs: shuffled, 1 Shuffle used" : "No pairs: shuffled");
  // The badge is the parent of the count label, so the whole badge pops, not just the digits. It
  // moves only when a booster was really used.
  engine::Node* badge = resetCountText ? resetCountText->GetNode()->Parent() : nullptr;
  if (badge && usedBooster) {
    badge->localScale = {1.6f, 1.6f};
    engine::Tweens::Scale(badge, 1.0f, 0.5f)->SetEase(engine::Ease::OutQuint);
  }
}

void GamePanel::OnTime(engine::Component*, const EventManager::Payload& p) {
  // The bus hands over an untyped payload. Get gives null when it holds no value for this event,
  // and the label then stays as it is. The handlers below follow the same pattern.
  if (const float* t = EventManager::Get<EventID::UpdateTime>(p)) UpdateTime(*t);
}
void GamePanel::OnLevel(engine::Component*, const EventManager::Payload& p) {
  if (const int32_t* l = EventManager::Get<EventID::UpdateLevel>(p)) UpdateLevel(*l);
}
void GamePanel::OnScoreTotal(engine::Component*, const EventManager::Payload& p) {
  if (const int64_t* v = EventManager::Get<EventID::UpdateScoreTotal>(p)) UpdateScoreTotal(*v);
}
void GamePanel::OnShuffle(engine::Component*, const EventManager::Payload& p) {
  if (const int64_t* v = EventManager::Get<EventID::UpdateBoosterShuffle>(p))
    UpdateShuffleCount(*v);
}
void GamePanel::OnSearch(engine::Component*, const EventManager::Payload& p) {
  if (const int64_t* v = EventManager::Get<EventID::UpdateBoosterSearch>(p)) UpdateSearchCount(*v);
}
void GamePanel::OnRocket(engine::Component*, const EventManager::Payload& p) {
  if (const int64_t* v = EventManager::Get<EventID::UpdateBoosterRocket>(p)) UpdateRocketCount(*v);
}
void GamePanel::OnWin(engine::Component*, const EventManager::Payload&) {
  PlayAnimWin();
}

void GamePanel::UpdateTime(float time) {
  // A clock that has run past the end shows as zero, not as a negative time.
  if (timeRemaining) timeRemaining->text = TimeService::FormatTimeSpanModify(time > 0 ? time : 0);
}

void GamePanel::UpdateScoreTotal(int64_t score) {
  if (!scoreText) return;
  std::string digits = std::to_string(score < 0 ? -score : score);
  // Padding comes before the sign, so the zeros stand between the minus and the digits: 42 gives
  // "0042", -7 gives "-0007", and 12345 is left as it is.
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
  scoreText->text = (score < 0 ? "-" : "") + digits;
}

void GamePanel::UpdateLevel(int level) {
  const bool daily = GameMaster::HasInstance() && GameMaster::Instance()->isDailyPuzzle;
  if (levelText) {
    // On a daily puzzle the level argument has no effect on the caption. Otherwise it is turned
    // into the number the player sees before it is printed.
    levelText->text = daily ? "Daily Puzzle" : "LEVEL " + std::to_string(ShownLevelNumber(level));
    levelText->color = daily ? engine::Color{1, 0.85f, 0.1f, 1} : engine::Color{1, 1, 1, 1};
    levelText->fontSize = daily ? 50 : 60;
  }
  // The shadow copies the finished caption, so this must come after the text and size are set
  // above. Its colour stays black for both kinds of level.
  if (levelShadowText && levelText) {
    levelShadowText->text = levelText->text;
    levelShadowText->fontSize = levelText->fontSize;
    levelShadowText->color = engine::Color{0, 0, 0, 1};
  }
  if (anim) anim->GetNode()->SetActive(false);  // a new level
}

void GamePanel::UpdateShuffleCount(int64_t count) {
  ShowCount(resetCountText, resetCountPrice, count);
}

void GamePanel::UpdateSearchCount(int64_t count) {
  ShowCount(hintText, hintPrice, count);
}

void GamePanel::UpdateRocketCount(int64_t count) {
  ShowCount(rocketText, rocketPrice, count);
}

// Asks whether a booster may be used, without taking anything: neither the booster nor the coins
// change here. Outside play it refuses silently; only a lack of coins is explained to the player.
bool GamePanel::CanUse(int64_t held) {
  if (!GameMaster::HasInstance() || !GameMaster::Instance()->isPlay()) return false;
  // One held booster is enough whatever the coins. With none held, coins exactly equal to the
  // price still pass.
  if (held >= 1 || screens::Meta().coin() >= board::BOOSTER_COIN_PRICE) return true;
  ShowMessage(engine::Format("Not enough coins: {0} needed", board::BOOSTER_COIN_PRICE));
  return false;
}

void GamePanel::OnButtonHint() {
  if (!CanUse(GameDataMgr::BoosterSearch())) return;
  GameController::Instance()->Hint();
}

void GamePanel::OnButtonShuffle() {
  if (!CanUse(GameDataMgr::BoosterShuffle())) return;
  GameController::Instance()->Swap();
  // The label is read again from the profile straight after the deal, so it is right without
  // waiting for the booster event.
  UpdateShuffleCount(GameDataMgr::BoosterShuffle());
}

void GamePanel::OnButtonRocket() {
  if (!CanUse(GameDataMgr::BoosterRocket())) return;
  // The rocket is given the button's place on the screen as its start; without a button it gets a
  // default Vec2.
  const engine::Vec2 from = buttonRocket ? buttonRocket->WorldPosition() : engine::Vec2{};
  // Paying was checked above: a refusal means no kind is nearly finished.
  if (!GameController::Instance()->RandomRocket(from))
    ShowMessage("Nothing for a rocket yet: it takes a kind with 3 tiles or fewer left");
}

void GamePanel::OnButtonPause() {
  GameMaster* gm = GameMaster::Instance();
  // Pausing is allowed only during play, so a press once play has stopped does nothing.
  if (gm->isPlay()) gm->PauseGame(true);
}

void GamePanel::PlayAnimWin() {
  if (!anim) return;
  // The node is hidden by OnEnable and by each new level, so it has to be active again before the
  // clip is played.
  anim->GetNode()->SetActive(true);
  anim->Play("SuccessEffect");
}

void GamePanel::LoadBackground() {
  // The player's chosen background; none chosen (or no row for it) keeps the picture there is.
  if (!background || !GameMaster::HasInstance()) return;
  screens::LoadPicture(
      background,
      collections::BackgroundUrlOf(GameMaster::Instance()->backgroundDatas(),
                                   screens::Profile().UserProgress.currentBackgroundId),
      "Images");
}

// A second message replaces the first and starts the full display time again; messages do not
// queue. Update hides the label when the time is up.
void GamePanel::ShowMessage(const std::string& text) {
  if (!messageText) return;
  messageText->text = text;
  messageText->GetNode()->SetActive(true);
  _messageLeft = MESSAGE_SECONDS;
}

// [Section] Pause -------------------------------------------------------------------------------

void PausePanel::OnEnable() {
  UIPanel::OnEnable();
  const SettingData& s = screens::Profile().SettingData;
  // The switches keep these callbacks, so they hold a Ref and check it on each call instead of
  // capturing a bare pointer to the panel.
  engine::Ref<PausePanel> self(this);
  if (sound) {
    // One switch stands for two settings and shows on if either is on. With music on and effects
    // off it shows on, and turning it off clears both.
    sound->Show(s.onBGM || s.onSFX);
    sound->onChanged = [self](bool on) {
      if (PausePanel* p = self.Get()) p->OnButtonSound(on);
    };
  }
  if (vibration) {
    vibration->Show(s.onVibration);
    vibration->onChanged = [self](bool on) {
      if (PausePanel* p = self.Get()) p->OnButtonVibration(on);
    };
  }
  // Play is halted whenever this page opens, whichever way it was reached; OnButtonResume starts
  // it again.
  GameMaster::Instance()->StopPlay();
}

void PausePanel::OnButtonResume() {
  GameMaster::Instance()->ResumeGame();
}

void PausePanel::OnButtonRetry() {
  GameMaster::Instance()->ReplayCurrentLevel();
}

void PausePanel::OnButtonHowToPlay() {
  GameMaster::Instance()->ShowHowToPlay();
}

void PausePanel::OnButtonHome() {
  GameMaster* gm = GameMaster::Instance();
  // An ordinary level goes through the quit page, where leaving costs a life. A daily puzzle is
  // left at once and no life is spent here.
  if (!gm->isDailyPuzzle) {
    UIManager::Instance()->ShowPage(pagename::QUIT);
    return;
  }
  gm->StopPlay();
  UIManager::Instance()->ShowPage(pagename::START);
  UIManager::Instance()->ShowPage(pagename::DAILY_PUZZLE);
}

void PausePanel::OnButtonSound(bool enable) {
  SettingData& s = screens::Profile().SettingData;
  // This must be worked out before the two assignments below, or nothing would ever count as
  // changed and the profile would not be saved.
  const bool changed = s.onBGM != enable || s.onSFX != enable;
  s.onBGM = enable;
  s.onSFX = enable;
  if (changed) screens::SaveProfile();  // at once: a browser tab may be closed any moment
  if (AudioManager::HasInstance()) AudioManager::Instance()->ResetAudio();
}

void PausePanel::OnButtonVibration(bool enable) {
  // This is a reference into the profile, so the assignment below changes the setting itself. An
  // unchanged value returns early and avoids a needless save.
  bool& on = screens::Profile().SettingData.onVibration;
  if (on == enable) return;
  on = enable;
  screens::SaveProfile();
}

// [Section] Leaving a level ---------------------------------------------------------------------

void UIQuit::OnEnable() {
  UIPanel::OnEnable();
  if (note)
    note->text = screens::Meta().IsInfinityLife ? "Infinite lives: no life is lost."
                                                : "You will lose a life.";
}

void HowToPlayPanel::OnButtonBack() {
  UIManager::Instance()->ShowPage(UIManager::Instance()->previousPage);
}

void UIQuit::ButtonQuit() {
  // The life is charged only once the player confirms; ButtonContinue resumes the level and costs
  // nothing.
  screens::SpendLife();
  GameMaster::Instance()->StopPlay();
  UIManager::Instance()->ShowPage(pagename::START);
}

void UIQuit::ButtonContinue() {
  GameMaster::Instance()->ResumeGame();
}

void UIAreYouSure::ButtonQuit() {
  // The life is charged before the kind of level is looked at, so a daily puzzle left from this
  // page costs one too, unlike Home on the pause page.
  screens::SpendLife();
  GameMaster* gm = GameMaster::Instance();
  gm->StopPlay();
  if (gm->isDailyPuzzle) {
    UIManager::Instance()->ShowPage(pagename::START);
    UIManager::Instance()->ShowPage(pagename::DAILY_PUZZLE);
    return;
  }
  gm->DoLevelFail(true);
}

void UIAreYouSure::ButtonRestart() {
  screens::SpendLife();
  const MetaData& meta = screens::Meta();
  // The check comes after the charge, so the last life pays for the abandoned try and not for a
  // new one: going from 1 to 0 opens the out-of-lives page, going from 2 to 1 replays. With
  // infinite lives the count is ignored.
  if (meta.life() <= 0 && !meta.IsInfinityLife) {
    UIManager::Instance()->ShowPage(pagename::OUT_OF_LIVES);
    return;
  }
  GameMaster::Instance()->ReplayCurrentLevel();
}

// [Section] First level guide -------------------------------------------------------------------

void GuideOverlay::Start() {
  // The Hint button of the same page (the boosters step points at it).
  if (!boosters) {
    // Climbs from the parent towards the root and tries the path under each ancestor, so the
    // nearest match wins. If none is found the pointer stays null, and the boosters step shows its
    // text without a hand.
    for (engine::Node* up = GetNode()->Parent(); up && !boosters; up = up->Parent())
      boosters = up->Find("Boosters/Hint");
  }
  ShowParts(false);
}

// Switches the guide's parts together. Parts already in the wanted state are skipped, since Update
// may ask for the same thing on every frame.
void GuideOverlay::ShowParts(bool shown) {
  for (engine::Node* n :
       std::initializer_list<engine::Node*>{panel, ring, mate, hand ? hand->GetNode() : nullptr})
    if (n && n->ActiveSelf() != shown) n->SetActive(shown);
}

void GuideOverlay::Circle(engine::Node* ringNode, engine::Vec2 centre, float radius, float pulse) {
  if (!ringNode) return;
  auto* drawn = ringNode->GetComponent<engine::LineRenderer>();
  if (!drawn) return;
  // The node is moved first because the conversions below depend on where it stands.
  ringNode->SetWorldPosition(centre);
  // The radius in the ring's own units (the pages may be scaled to the screen).
  const engine::Vec2 edge = ringNode->WorldToLocal({centre.x + radius * pulse, centre.y});
  // Subtracting two converted points leaves only the scale: in a page drawn at half size, a world
  // radius of 40 becomes 80 local units. The absolute value keeps the radius positive if the page
  // is mirrored.
  const float r = std::abs(edge.x - ringNode->WorldToLocal(centre).x);
  constexpr int POINTS = 28;
  drawn->points.resize(POINTS);
  for (int i = 0; i < POINTS; ++i) {
    // The angles are evenly spaced and stop one step short of a full turn: point 0 is (r, 0) and
    // point 7, a quarter of 28, is (0, r). The loop flag below closes the last gap.
    const float a = 6.2831853f * static_cast<float>(i) / POINTS;
    drawn->points[static_cast<size_t>(i)] = {r * std::cos(a), r * std::sin(a)};
  }
  drawn->loop = true;
}

void GuideOverlay::Update() {
  GameMaster* gm = GameMaster::HasInstance() ? GameMaster::Instance() : nullptr;
  const bool onGame =
      UIManager::HasInstance() && UIManager::Instance()->GetCurrentPage() == pagename::GAME;
  // The guide is worked out anew each frame and hides as soon as one condition fails, for example
  // when the pause page opens. The null test on gm must stay first, as the later tests use it.
  if (!gm || !gm->Guide().Active() || !gm->isPlay() || !onGame || !GameController::HasInstance()) {
    ShowParts(false);
    return;
  }
  const session::FirstLevelGuide& guide = gm->Guide();
  GameController* board = GameController::Instance();
  // Where a cell's tile is drawn now (it may be sliding), and how big.
  auto tileAt = [board](CellPos cell) -> std::optional<engine::Rect> {
    // Searches by the item's cell but returns its drawn bounds, so the ring follows a tile that is
    // still moving. Null entries are skipped, and a cell without a tile gives no rectangle.
    for (CellItem* item : board->cellItems) {
      if (item && item->posX == cell.posX && item->posY == cell.posY)
        return engine::WorldBounds(item->GetNode());
    }
    return std::nullopt;
  };
  std::optional<engine::Rect> target;
  // Stays empty on the boosters step and while the player is still to tap a first tile. Otherwise,
  // with a pair A and B and the hand at A, it becomes the bounds of B.
  std::optional<engine::Rect> other;
  if (guide.PointsAtBoosters()) {
    // A hidden or missing button leaves the target empty, which ends in the text-only case below.
    if (boosters && boosters->ActiveInHierarchy()) target = engine::WorldBounds(boosters);
  } else if (const std::optional<CellPos> cell = guide.PointAt()) {
    target = tileAt(*cell);
    // The other end of the pair: the tile chosen first, or the path's far end.
    for (const CellPos& end : guide.Pair())
      if (!(end == *cell) && guide.Step() != session::GuideStep::TapATile) other = tileAt(end);
  }
  SetActive(panel, true);
  if (hand) SetActive(hand->GetNode(), true);
  if (line) line->text = guide.Line();
  // A slow pulse draws the eye; with reduced motion the ring stands still.
  const float pulse =
      engine::Motion::reduced
          ? 1.0f
          : 1.0f +
                0.06f * std::sin(static_cast<float>(engine::Time::UnscaledTimeSinceStart()) * 7.0f);
  auto centreOf = [](const engine::Rect& r) {
    return engine::Vec2{(r.minX + r.maxX) / 2, (r.minY + r.maxY) / 2};
  };
  // Half the longer side, drawn in slightly: a tile 100 by 80 gets a radius of 46.
  auto radiusOf = [](const engine::Rect& r) {
    return 0.5f * std::max(r.maxX - r.minX, r.maxY - r.minY) * 0.92f;
  };
  if (!target) {
    // Nothing to point at this frame (the board is settling): the line alone.
    SetActive(ring, false);
    SetActive(mate, false);
    if (hand) SetActive(hand->GetNode(), false);
    return;
  }
  // Tiles get a ring; the booster bar (wide buttons) the hand alone.
  if (guide.PointsAtBoosters()) {
    SetActive(ring, false);
  } else {
    SetActive(ring, true);
    // The pulse swings between 0.94 and 1.06 about once every 0.9 seconds, so a radius of 46 moves
    // between roughly 43 and 49.
    Circle(ring, centreOf(*target), radiusOf(*target), pulse);
  }
  if (other) {
    SetActive(mate, true);
    // The second ring gets a fixed pulse of 1, so only the tile to tap next is seen moving.
    Circle(mate, centreOf(*other), radiusOf(*other), 1.0f);
  } else {
    SetActive(mate, false);
  }
  if (hand) {
    // Under a tile, pointing up at it; over the booster bar, pointing down.
    const bool down = guide.PointsAtBoosters();
    hand->sprite = down ? HAND_DOWN : HAND_UP;
    const engine::Vec2 c = centreOf(*target);
    const float half = (target->maxY - target->minY) / 2;
    // The distance is from the target's centre, and larger y is higher. For a target 100 high the
    // hand's position lies 100 from the centre, 50 beyond the edge: below a tile, above the
    // booster button.
    const float lift = (half + 50) * (down ? 1.0f : -1.0f);
    // Derived from the ring's pulse, so both move in step: 0.06 becomes at most 9 units. The sign
    // used below moves the hand away from the target as the ring grows.
    const float bob = engine::Motion::reduced ? 0.0f : (pulse - 1.0f) * 150.0f;
    // Under a tile the hand sits a quarter of the width to the right, 25 for a width of 100; over
    // the booster button it is centred.
    const float aside = down ? 0.0f : 0.25f * (target->maxX - target->minX);
    hand->GetNode()->SetWorldPosition({c.x + aside, c.y + lift + (down ? bob : -bob)});
  }
}
