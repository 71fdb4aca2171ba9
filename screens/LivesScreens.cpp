// The lives and coins displays and pages (see LivesScreens.h).
#include "screens/LivesScreens.h"

#include <algorithm>
#include <cmath>

#include "core/PageNames.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widgets.h"
#include "profile/SaveManager.h"
#include "profile/TimeService.h"
#include "profile/UserData.h"
#include "screens/ScreenSupport.h"
#include "session/GameMaster.h"
#include "ui/UIManager.h"

namespace {
// A timer already past its end counts as 0, so no negative time reaches the formatter.
std::string Countdown(double seconds) {
  return TimeService::FormatTimeSpanModify(seconds > 0 ? seconds : 0);
}
}  // namespace

// [Section] Lives display -----------------------------------------------------------------------

void UILife::OnEnable() {
  // The handler captures a Ref instead of `this` and does nothing once Get() gives null, so a late
  // change can't reach a display that is gone.
  engine::Ref<UILife> self(this);
  _handle = screens::Meta().onLifeChange.Attach([self] {
    if (UILife* p = self.Get()) p->UpdateLife();
  });
  // Draws the current count at once, without waiting for the next change.
  UpdateLife();
}

void UILife::OnDisable() {
  // Meta() goes through SaveManager::Instance(), so the detach is tried only while that manager
  // exists.
  if (SaveManager::HasInstance()) screens::Meta().onLifeChange.Detach(_handle);
  _handle = 0;
}

// Sets the font along with the text because Update enlarges it for the infinity sign. A negative
// count is shown as 0.
void UILife::UpdateLife() {
  if (!lifeCount) return;
  lifeCount->fontSize = COUNT_FONT * fontScale;
  lifeCount->text = std::to_string(std::max(screens::Meta().life(), 0));
}

// Chooses one of three states on each update, infinite lives first: then 5 lives give "Full"
// without the plus, and 4 give the plus with the countdown to the next life. The countdown and the
// plus are optional fields, hence the null checks.
void UILife::Update() {
  const MetaData& meta = screens::Meta();
  GameMaster* gm = GameMaster::Instance();
  if (meta.IsInfinityLife) {
    if (lifeCount) {
      lifeCount->fontSize = INFINITY_FONT * fontScale;
      lifeCount->text = "\xE2\x88\x9E";  // ∞
    }
    if (timeRemainingText) timeRemainingText->text = Countdown(gm->TimeRemainingForInfinityLife());
    if (plusBtn) plusBtn->SetActive(false);
  } else if (meta.life() > 4) {
    if (plusBtn) plusBtn->SetActive(false);
    if (timeRemainingText) timeRemainingText->text = "Full";
  } else {
    if (plusBtn) plusBtn->SetActive(true);
    if (timeRemainingText) timeRemainingText->text = Countdown(gm->TimeRemainingForNextLife());
  }
}

void UILife::OnAddLifeBtn() {
  const MetaData& meta = screens::Meta();
  // The same limit as the plus button in Update: 4 lives open the page, 5 or an infinite period do
  // not.
  if (meta.life() <= 4 && !meta.IsInfinityLife)
    UIManager::Instance()->ShowPage(pagename::MORE_LIVES);
}

// [Section] Coins display -----------------------------------------------------------------------

void UICoin::OnEnable() {
  engine::Ref<UICoin> self(this);
  _handle = screens::Meta().onCoinChange.Attach([self](bool animate, int from, int to) {
    if (UICoin* p = self.Get()) p->UpdateCoin(animate, from, to);
  });
  // The two zeros are not used: without animation the text is read from the profile.
  UpdateCoin(false, 0, 0);
}

void UICoin::OnDisable() {
  if (SaveManager::HasInstance()) screens::Meta().onCoinChange.Detach(_handle);
  _handle = 0;
  // A count still running would go on writing to the text after the display is disabled.
  if (_count) _count->Kill();
  _count = nullptr;
}

// Without animation the profile's coins are shown directly. With it the text stays as it is for
// the 1.5 s delay, then runs from `from` to `target` in another 1.5 s. A new call first kills the
// count in progress, so two never write to the same text.
void UICoin::UpdateCoin(bool withAnimation, int from, int target) {
  if (!coin) return;
  if (_count) _count->Kill();
  _count = nullptr;
  if (!withAnimation) {
    coin->text = std::to_string(screens::Meta().coin());
    return;
  }
  engine::Ref<engine::Text> text(coin);
  _count = engine::Tweens::Float(static_cast<float>(from), static_cast<float>(target), 1.5f,
                                 [text](float v) {
                                   if (engine::Text* t = text.Get())
                                     t->text = std::to_string(static_cast<int>(std::floor(v)));
                                 })
               ->SetDelay(1.5f)
               ->SetEase(engine::Ease::OutQuint)
               ->OnComplete([text, target] {
                 // The running value is a float rounded down, so 299.9 shows as 299; the end
                 // writes the exact target.
                 if (engine::Text* t = text.Get()) t->text = std::to_string(target);
               })
               ->SetTarget(this);
}

// [Section] Refill pages ------------------------------------------------------------------------

void LivesRefillPanel::OnEnable() {
  UIPanel::OnEnable();
  UpdateInfo();
}

// Repeated on each update so that the countdown moves and a returned life or changed coins show
// while the page is open.
void LivesRefillPanel::Update() {
  UpdateInfo();
}

void LivesRefillPanel::UpdateInfo() {
  const MetaData& meta = screens::Meta();
  // A life can come back while the page is open, and the page can be opened at full lives.
  const bool full = meta.IsInfinityLife || meta.life() >= GameMaster::MAX_LIVES;
  if (nextLabel) nextLabel->SetActive(!full);
  if (countdownRow) countdownRow->SetActive(!full);
  if (refillOffer) refillOffer->SetActive(!full);
  if (remainTime)
    remainTime->text =
        full ? "Full" : Countdown(GameMaster::Instance()->TimeRemainingForNextLife());
  if (offerText) offerText->SetActive(!full);
  if (fullText) fullText->SetActive(full);
  const int coins = meta.coin();
  // With lives missing, 200 coins enable the button and 199 do not, and the line below then adds
  // "not enough".
  if (refillButton) refillButton->interactable = !full && coins >= REFILL_PRICE;
  // Short of coins only matters while there is a refill to pay for.
  if (haveText)
    haveText->text = full || coins >= REFILL_PRICE
                         ? engine::Format("You have {0} coins", coins)
                         : engine::Format("You have {0} coins: not enough", coins);
}

// Tests coins and lives itself, whatever state the button was left in. Both refusals come before
// the first change, so a false result leaves the profile untouched. With 250 coins a refill leaves
// 50.
bool LivesRefillPanel::Refill() {
  MetaData& meta = screens::Meta();
  if (meta.coin() < REFILL_PRICE) return false;
  if (meta.IsInfinityLife || meta.life() >= GameMaster::MAX_LIVES) return false;  // nothing to buy
  meta.coin(meta.coin() - REFILL_PRICE);
  meta.life(GameMaster::MAX_LIVES);
  // Saved after both changes, so the stored profile has the payment and the lives together.
  screens::SaveProfile();
  return true;
}

void LivesRefillPanel::ButtonClose() {
  UIManager::Instance()->ShowPage(pagename::START);
}

void UIMoreLives::ButtonRefill() {
  // A refused refill leaves the page open.
  if (Refill()) UIManager::Instance()->ShowPage(pagename::START);
}

void UIOutOfLives::ButtonRefill() {
  // The player came here from "Try again", which has already paid its life: the retry starts
  // now, rather than asking again and taking a second life.
  if (Refill()) GameMaster::Instance()->ReplayCurrentLevel();
}

// [Section] Coin burst --------------------------------------------------------------------------

void CoinExplore::CreateCoins(int totalcoin) {
  engine::Node* self = GetNode();
  for (size_t i = 0; i < self->ChildCount(); ++i) {
    engine::Node* child = self->Child(i);
    // FlyTo makes the icon its sequence's target, so a flight from an earlier burst is stopped
    // here before its node is destroyed.
    engine::Tweens::Kill(child);
    child->Destroy();
  }
  // Drops the pointers to the destroyed icons; this has to come before the early return below, or
  // they would stay in the list.
  coins.clear();
  if (!coinTemplate) return;
  for (int i = 0; i < totalcoin; ++i) {
    engine::Node* icon = coinTemplate(self);
    icon->localPosition = {0, 0};
    icon->localRotation = 0;
    // Hidden until the effect below switches it on.
    icon->SetActive(false);
    coins.push_back(icon);
  }
  PlayEffectCoinTapTapGame();
}

namespace {
// Each axis is drawn on its own, so the coins scatter over a square rather than a circle.
engine::Vec2 RandomOffset() {
  return {static_cast<float>(engine::Random::Range(-CoinExplore::SPREAD, CoinExplore::SPREAD)),
          static_cast<float>(engine::Random::Range(-CoinExplore::SPREAD, CoinExplore::SPREAD))};
}
float RandomSpin() {
  return static_cast<float>(engine::Random::Range(-CoinExplore::SPIN, CoinExplore::SPIN));
}
// The tween reads and writes through a Ref, so it does no harm if the image goes first. Without an
// image the getter gives 0 and the setter does nothing.
engine::TweenPtr Fade(engine::Node* node, float alpha, float seconds) {
  auto* image = node->GetComponent<engine::Image>();
  engine::Ref<engine::Image> ref(image);
  return engine::Tweens::To<float>(
      node, [ref] { return ref.Get() ? ref.Get()->color.a : 0.f; },
      [ref](const float& a) {
        if (engine::Image* i = ref.Get()) i->color.a = a;
      },
      alpha, seconds);
}
void SetAlpha(engine::Node* node, float a) {
  if (auto* image = node->GetComponent<engine::Image>()) image->color.a = a;
}
// How every coin's flight ends: to the target over travel seconds, straightening, fading to 0.8
// and shrinking, then gone; the whole sequence eases in.
void FlyTo(const engine::SequencePtr& seq, engine::Node* icon, engine::Vec2 to, float travel) {
  // The move, turn, fade and shrink run side by side. The last fade is appended, so it waits for
  // the longest of them: a coin with 0.5 s of travel still takes 1.5 s to shrink before it
  // vanishes.
  seq->Append(engine::Tweens::Move(icon, to, travel))
      ->Join(engine::Tweens::Rotate(icon, 0, 1.0f))
      ->Join(Fade(icon, 0.8f, 1.5f))
      ->Join(engine::Tweens::Scale(icon, 0.4f, 1.5f))
      ->Append(Fade(icon, 0, 0.1f));
  seq->SetEase(engine::Ease::InQuint);
  seq->SetTarget(icon);
}
}  // namespace

void CoinExplore::PlayEffectCoinTapTapGame() {
  // World coordinates, because the target may sit under another parent; the scatter before it is
  // local to this node. Without a target the coins gather at the node itself.
  const engine::Vec2 to = target ? target->WorldPosition() : GetNode()->WorldPosition();
  for (engine::Node* icon : coins) {
    icon->SetActive(true);
    SetAlpha(icon, 1);
    icon->localScale = {1, 1};
    // Each coin draws its own travel time, so they arrive spread out instead of in one clump.
    const float travel = engine::Random::Range(0.5f, 1.5f);
    auto seq = engine::Tweens::NewSequence();
    seq->Append(engine::Tweens::LocalMove(icon, RandomOffset(), 0.1f))
        ->Join(engine::Tweens::Rotate(icon, RandomSpin(), 0.03f));
    FlyTo(seq, icon, to, travel);
  }
}

// Plays on the icons CreateCoins has left in `coins`, and does nothing when there are none. Here
// the coins grow out of nothing, where the other effect shows them at full size from the start.
void CoinExplore::PlayEffectCoin() {
  const engine::Vec2 to = target ? target->WorldPosition() : GetNode()->WorldPosition();
  for (engine::Node* icon : coins) {
    icon->SetActive(true);
    icon->localScale = {0, 0};
    SetAlpha(icon, 0);
    auto seq = engine::Tweens::NewSequence();
    // The scatter, spin and fade-in all end within the 0.15 s of growing. The appended fade to 1
    // starts from an alpha already at 1, so it only holds the coin for 0.025 s before the flight.
    seq->Append(engine::Tweens::Scale(icon, 1.0f, 0.15f))
        ->Join(Fade(icon, 1, 0.02f))
        ->Join(engine::Tweens::LocalMove(icon, RandomOffset(), 0.1f))
        ->Join(engine::Tweens::Rotate(icon, RandomSpin(), 0.03f))
        ->Append(Fade(icon, 1, 0.025f));
    // A narrow range of travel times, so these coins land almost together.
    FlyTo(seq, icon, to, engine::Random::Range(1.4f, 1.5f));
  }
}
