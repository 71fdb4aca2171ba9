// The house advertisements our ad-network client shows (see AdNetworkViews.h).
#include "ads/AdNetworkViews.h"

#include <cmath>

#include "engine/core/App.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Widgets.h"

namespace adnet {
namespace {

constexpr engine::Vec2 CANVAS{1080, 1920};
constexpr engine::Color BACKDROP{0.04f, 0.06f, 0.12f, 0.97f};
constexpr engine::Color CARD{0.13f, 0.42f, 0.55f, 1};
constexpr engine::Color BADGE{1, 0.8f, 0.2f, 1};
constexpr engine::Color WHITE{1, 1, 1, 1};
constexpr engine::Color SOFT{0.85f, 0.93f, 1, 1};
constexpr engine::Color GOLD{1, 0.85f, 0.3f, 1};

// Full-screen ads pause the game's clock; nested ones restore it only when the last closes.
int pauseDepth = 0;
// The time scale found by the outermost pause; it means something only while pauseDepth is above
// 0.
float pausedScale = 1;

// Only the step from 0 to 1 saves the scale. A second pause would read the 0 set by the first, and
// the last resume would then leave the clock stopped.
void PauseGame() {
  if (pauseDepth++ == 0) {
    pausedScale = engine::Time::TimeScale();
    engine::Time::SetTimeScale(0);
  }
}
// A resume without a pause is ignored: a depth of -1 would make the next PauseGame miss its 0 test
// and leave the clock running.
void ResumeGame() {
  if (pauseDepth <= 0) return;
  if (--pauseDepth == 0) engine::Time::SetTimeScale(pausedScale);
}

engine::Node* Box(engine::Node* parent, const char* name, engine::Vec2 pos, engine::Vec2 size) {
  engine::Node* n = parent->CreateChild(name);
  n->localPosition = pos;
  n->size = size;
  return n;
}

// Raycasts start off so that decoration takes no taps; the backdrop, the close button and the
// banner's root switch them back on.
engine::Image* Fill(engine::Node* n, engine::Color color, const char* sprite = "") {
  auto* image = n->AddComponent<engine::Image>();
  image->sprite = sprite;
  image->color = color;
  image->raycastTarget = false;
  return image;
}

engine::Text* Label(engine::Node* n, std::string text, float size, engine::Color color,
                    bool shadow = false) {
  auto* t = n->AddComponent<engine::Text>();
  t->text = std::move(text);
  t->fontSize = size;
  t->color = color;
  t->shadow = shadow;
  return t;
}

// The root survives scene loads, so it stays until someone destroys it: Finish does so for a
// full-screen ad, and the caller of BuildBannerStrip has to for a strip.
engine::Node* NewRoot(const char* name, engine::Vec2 pos, engine::Vec2 size, int order) {
  engine::App& app = engine::App::Current();
  engine::Node* root = app.CreateNode(name);
  root->localPosition = pos;
  root->size = size;
  root->AddComponent<engine::Canvas>()->sortingOrder = order;
  app.Scenes().DontDestroyOnLoad(root);
  return root;
}

void AdBadge(engine::Node* parent, engine::Vec2 pos) {
  engine::Node* badge = Box(parent, "AdBadge", pos, {110, 64});
  Fill(badge, BADGE, "Images/UI/panel");
  Label(Box(badge, "Label", {0, 0}, {110, 64}), "Ad", 42, engine::Color{0.1f, 0.1f, 0.1f, 1});
}

}  // namespace

// Builds the nodes, then hands the view its options, callbacks and references, and only then
// pauses the clock and draws the first texts. The callbacks are just stored here: Update runs
// onEarned, and Finish runs onClosed.
FullScreenAdView* FullScreenAdView::Open(const Options& options, std::function<void()> onEarned,
                                         std::function<void()> onClosed) {
  engine::Node* root = NewRoot(options.rewarded ? "RewardedAd" : "InterstitialAd", {0, 0}, CANVAS,
                               FULL_SCREEN_SORTING_ORDER);
  // The backdrop takes every tap: nothing under a full-screen advertisement can be pressed.
  Fill(root, BACKDROP)->raycastTarget = true;
  AdBadge(root, {-455, 890});

  engine::Node* card = Box(root, "Card", {0, 20}, {920, 1240});
  Fill(card, CARD, "Images/UI/panel");
  Label(Box(card, "Title", {0, 450}, {860, 200}), "Twinpath", 150, WHITE, true);
  const char* const tiles[] = {"emoji:🦁", "emoji:🐼", "emoji:🦊", "emoji:🐧"};
  for (int i = 0; i < 4; ++i) {
    // Centres at -270, -90, 90 and 270: the row is centred on the card, with gaps of 20 between
    // tiles 160 wide.
    engine::Node* tile = Box(card, "Tile", {-270.0f + 180.0f * i, 180}, {160, 160});
    Fill(tile, WHITE, "Images/UI/tile");
    Fill(Box(tile, "Face", {0, 0}, {120, 120}), WHITE, tiles[i]);
  }
  Label(Box(card, "Tagline", {0, -50}, {820, 200}),
        "Tap two tiles of a kind.\nJoin them with three lines.", 56, WHITE);

  auto* view = root->AddComponent<FullScreenAdView>();
  view->_options = options;
  view->_onEarned = std::move(onEarned);
  view->_onClosed = std::move(onClosed);
  // Only a rewarded ad sets _countdown and _progress. For an interstitial both references stay
  // empty, and Refresh skips them.
  if (options.rewarded) {
    view->_countdown = Label(Box(card, "Countdown", {0, -290}, {820, 120}), "", 80, GOLD, true);
    engine::Node* bar = Box(card, "Bar", {0, -410}, {700, 44});
    Fill(bar, engine::Color{0.05f, 0.15f, 0.22f, 1});
    engine::Image* fill = Fill(Box(bar, "Fill", {0, 0}, {700, 44}), GOLD);
    fill->type = engine::ImageType::Filled;
    fill->fillAmount = 0;
    view->_progress = fill;
  } else {
    Label(Box(card, "Footer", {0, -330}, {820, 120}), "A new daily puzzle every day", 52, SOFT);
  }

  engine::Node* close = Box(root, "Close", {390, 880}, {260, 96});
  // Without its own raycast the button's image would let the tap through to the backdrop.
  Fill(close, WHITE, "Images/UI/button")->raycastTarget = true;
  auto* button = close->AddComponent<engine::Button>();
  // The click handler holds a Ref instead of the bare pointer, so a click that arrives after the
  // view is gone does nothing.
  engine::Ref<FullScreenAdView> self(view);
  button->AddOnClick([self] {
    if (FullScreenAdView* v = self.Get()) v->PressClose();
  });
  view->_closeNode = close;
  view->_closeButton = button;
  view->_closeLabel =
      Label(Box(close, "Label", {0, 0}, {250, 90}), "", 40, engine::Color{0.1f, 0.1f, 0.1f, 1});

  // Each pause taken here is matched by one ResumeGame, in Finish or in OnDestroy. Refresh has to
  // follow the label and button assignments above; with the default times it first shows "Close in
  // 3", or "Reward in 5" with "Skip".
  if (options.pauseGame) PauseGame();
  view->Refresh();
  return view;
}

bool FullScreenAdView::CanClose() const {
  if (_finished) return false;
  if (_options.rewarded) return true;  // early: no reward
  return _elapsed >= _options.closeButtonSeconds;
}

// True means that this call ended the showing, so Update stops at once when it gets true.
bool FullScreenAdView::PressClose() {
  if (!CanClose()) return false;
  Finish(true);
  return true;
}

void FullScreenAdView::Dismiss() {
  Finish(false);
}

void FullScreenAdView::Update() {
  if (_finished) return;
  // The back key presses the close button once it works, a frame after the key: the page
  // under the ad must not take the same press once the ad is gone.
  if (_backPressed) {
    // Cleared whether or not the press works: a back key pressed 1 s into a 3 s wait is dropped,
    // not saved until the button opens.
    _backPressed = false;
    if (PressClose()) return;
  }
  if (engine::Input::BackKeyDown()) _backPressed = true;
  // Unscaled time, because PauseGame sets the scale to 0 and a scaled delta would never move the
  // countdown.
  _elapsed += engine::Time::UnscaledDeltaTime();
  if (_options.rewarded && !_earned && _elapsed >= _options.rewardSeconds) {
    // Set before the callback runs, so the reward is given once and a handler that asks Earned()
    // already gets true.
    _earned = true;
    if (_onEarned) _onEarned();
    if (_finished) return;  // the reward's handler may have ended this showing
  }
  Refresh();
  // CanClose is true for a rewarded ad from the start, so the _earned test is what keeps autoClose
  // from ending it before the reward.
  if (_options.autoClose && CanClose() && (!_options.rewarded || _earned)) Finish(true);
}

std::string FullScreenAdView::CountdownText() const {
  const engine::Text* t = _countdown.Get();
  return t ? t->text : std::string();
}

std::string FullScreenAdView::CloseText() const {
  const engine::Text* t = _closeLabel.Get();
  return t ? t->text : std::string();
}

void FullScreenAdView::Refresh() {
  // Rounds up, so 0 never shows while time remains: 2.1 s into 5 leaves 2.9 and reads 3. The max
  // keeps an overrun from going negative.
  const auto secondsLeft = [this](float total) {
    return static_cast<int>(std::ceil(std::max(0.0f, total - _elapsed)));
  };
  if (engine::Text* t = _countdown.Get()) {
    t->text = _earned ? std::string("Reward earned!")
                      : engine::Format("Reward in {0}", secondsLeft(_options.rewardSeconds));
  }
  if (engine::Image* bar = _progress.Get()) {
    const float total = _options.rewardSeconds;
    // 2 s of 5 fills 0.4 of the bar. The cap holds it at 1 while the ad stays open after the
    // reward, and a total of 0 or less gives a full bar instead of a division by zero.
    bar->fillAmount = total > 0 ? std::min(1.0f, _elapsed / total) : 1.0f;
  }
  if (engine::Text* label = _closeLabel.Get()) {
    if (_options.rewarded) {
      label->text = _earned ? "Close" : "Skip";
    } else {
      label->text = CanClose()
                        ? std::string("Close")
                        : engine::Format("Close in {0}", secondsLeft(_options.closeButtonSeconds));
    }
  }
  // The same test picks an interstitial's label, so "Close" and a working button appear together.
  if (engine::Button* b = _closeButton.Get()) b->interactable = CanClose();
}

// The common end for the close button, the back key, autoClose and Dismiss. _finished is set
// first, so neither a second call nor the OnDestroy that follows node->Destroy() can resume the
// clock twice.
void FullScreenAdView::Finish(bool notify) {
  if (_finished) return;
  _finished = true;
  if (_options.pauseGame) ResumeGame();
  if (engine::Node* node = GetNode()) node->Destroy();
  if (notify && _onClosed) {
    // Moved into a local so that the running handler does not depend on a member of a view whose
    // node has just been destroyed.
    auto closed = std::move(_onClosed);
    closed();
  }
}

// After Finish this does nothing. Otherwise it only releases the clock; onClosed is not called.
void FullScreenAdView::OnDestroy() {
  // Torn down with its scene or its App: the clock must not stay stopped.
  if (!_finished) {
    _finished = true;
    if (_options.pauseGame) ResumeGame();
  }
}

engine::Node* BuildBannerStrip(float height, bool atTop) {
  // The canvas origin is its centre. A strip 168.75 high at the bottom gets -960 + 84.375 =
  // -875.625, which puts its lower edge on the canvas edge.
  const float y = atTop ? CANVAS.y / 2 - height / 2 : -CANVAS.y / 2 + height / 2;
  engine::Node* root = NewRoot("AdBanner", {0, y}, {CANVAS.x, height}, BANNER_SORTING_ORDER);
  // On the screen's edge, not the canvas's: a tall phone shows more than the canvas, and the
  // screens keep their bars clear of a strip at the screen's bottom.
  auto* anchor = root->AddComponent<engine::Anchor>();
  anchor->target = engine::AnchorTarget::Screen;
  // Equal min and max make a single anchor point: the middle of the screen's top or bottom edge.
  anchor->min = {0.5f, atTop ? 1.0f : 0.0f};
  anchor->max = anchor->min;
  // On a landscape screen the strip keeps to the screen's left, under the column where the
  // game page keeps its bars, so it stays clear of the board beside them.
  engine::AnchorPlace side;
  side.target = engine::AnchorTarget::Screen;
  side.min = side.max = {0, anchor->min.y};
  anchor->landscape = side;
  // The strip takes taps itself, so a press on it does not reach the page below.
  Fill(root, engine::Color{0.1f, 0.12f, 0.22f, 1})->raycastTarget = true;
  Fill(Box(root, "Edge", {0, height / 2 - 2}, {CANVAS.x, 4}), GOLD);
  AdBadge(root, {-470, 0});
  Fill(Box(root, "Icon", {-350, 0}, {110, 110}), WHITE, "emoji:🐼");
  // The text box spans -290 to 470 and so starts 5 units right of the icon, which ends at -295.
  engine::Node* text = Box(root, "Text", {90, 0}, {760, height});
  Label(text, "Twinpath: a new daily puzzle every day", 44, WHITE);
  return root;
}

}  // namespace adnet
