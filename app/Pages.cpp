// The pages of the main scene (see Pages.h).
#include "app/Pages.h"

#include <functional>
#include <memory>
#include <string>

#include "app/CollectionPages.h"
#include "app/PageParts.h"
#include "app/PlayHud.h"
#include "engine/core/Format.h"
#include "engine/scene/Node.h"
#include "engine/ui/ClipAnimation.h"
#include "engine/ui/Particles.h"
#include "engine/ui/Widgets.h"
#include "profile/SaveManager.h"
#include "profile/UserData.h"
#include "session/GameMaster.h"
#include "session/SessionPorts.h"
#include "ui/AndroidBackButton.h"
#include "ui/UIManager.h"
#include "ui/screens/EndScreens.h"
#include "ui/screens/GameScreens.h"
#include "ui/screens/HomeScreens.h"
#include "ui/screens/LivesScreens.h"

namespace {

using namespace pageparts;
namespace ports = session::ports;

// [Section] Looks and small builders --------------------------------------------------------------

const Color SHADE{0.03f, 0.05f, 0.14f, 0.7f};
// Serves as a marker more than a shade: MakeButton compares the caller's colour with it to choose
// the orange picture and then leaves the picture untinted. Changing these numbers does not change
// how a video button looks.
const Color VIDEO{0.95f, 0.6f, 0.15f, 1};

engine::Image* Picture(engine::Node* parent, const char* name, Vec2 pos, Vec2 size,
                       const std::string& sprite, Color color = WHITE) {
  auto* image = Box(parent, name, pos, size)->AddComponent<engine::Image>();
  image->sprite = sprite;
  image->color = color;
  // Pictures are decoration. One that took presses would block whatever lies under it, such as the
  // button beneath its own icon. Anything that has to be pressed adds its Image directly instead.
  image->raycastTarget = false;
  return image;
}

// A rounded plate (a well inside a frame, a chip).
engine::Image* Plate(engine::Node* parent, const char* name, Vec2 pos, Vec2 size, Color color) {
  // Going through Picture means a plate takes no presses either. MakeSwitch relies on this: its
  // "On" plate covers the whole track, and the tap must still reach the toggle below.
  return Picture(parent, name, pos, size, "Images/UI/panel", color);
}

// A button: the button picture, a caption (and an optional icon at its left). Pressing darkens
// it (the button's pressed tint).
engine::Button* MakeButton(engine::Node* parent, const char* name, const std::string& caption,
                           Vec2 pos, Color color, std::function<void()> onClick,
                           Vec2 size = {560, 150}, const char* icon = nullptr,
                           float fontSize = 58) {
  engine::Node* node = Box(parent, name, pos, size);
  auto* look = node->AddComponent<engine::Image>();
  // The green and orange buttons have pictures of their own; others tint the plain one.
  if (color == GO) {
    look->sprite = "Images/UI/button_green";
  } else if (color == VIDEO) {
    look->sprite = "Images/UI/button_orange";
  } else {
    look->sprite = "Images/UI/button";
    look->color = color;
  }
  auto* button = node->AddComponent<engine::Button>();
  button->AddOnClick(std::move(onClick));
  // Without an icon the caption is centred with 15 units free at each side. With one it moves
  // right: a 600 by 160 button gets a 96 unit icon at x -222, reaching to -174, and a caption 434
  // wide centred on 58, which starts at -159.
  float textX = 0;
  float textW = size.x - 30;
  if (icon) {
    const float side = size.y * 0.6f;
    Picture(node, "Icon", {-size.x / 2 + side / 2 + 30, 0}, {side, side}, icon);
    textX = side / 2 + 10;
    textW = size.x - side - 70;
  }
  Label(node, "Label", {textX, 0}, {textW, size.y - 20}, caption, fontSize);
  return button;
}

// A panel node under the UI root covering the canvas, optionally with a dim backdrop that takes
// every press, and a "Frame" holding its content (a framed dialog when framed). Starts hidden;
// the pages show it.
template <typename Panel>
Panel* MakePanel(engine::Node* root, const char* name, const std::string& title, bool backdrop,
                 Vec2 frameSize = {900, 1000}, Vec2 framePos = {0, 40}, bool framed = true) {
  engine::Node* node = Box(root, name, {0, 0}, {1080, 1920});
  FillScreen(node);  // the backdrop covers a tall screen's edges too
  auto* panel = node->AddComponent<Panel>();
  if (backdrop) node->AddComponent<engine::Image>()->color = SHADE;
  // Content is placed relative to the middle of the frame, with y growing upward. In the pause
  // dialog, 1260 high, the title sits at 1260 / 2 - 100 = 530 and the buttons follow below it. The
  // frame itself is by default 40 units above the middle of the canvas.
  engine::Node* frame = Box(node, "Frame", framePos, frameSize);
  if (framed) {
    auto* look = frame->AddComponent<engine::Image>();
    look->sprite = "Images/UI/panel";
    look->color = FRAME;
    // The frame is no press target, so a press between its buttons falls through to the backdrop,
    // which stops it there.
    look->raycastTarget = false;
  }
  if (!title.empty())
    Label(frame, "Title", {0, frameSize.y / 2 - 100}, {frameSize.x - 240, 130}, title, 84, GOLD);
  // Hidden before the builder goes on. Builders then add components such as Sync and Note to this
  // node and set their pointers afterwards; the OnEnable of those uses the pointers without a
  // check, so they must be filled before the page is first shown.
  node->SetActive(false);
  return panel;
}

// The back key (Escape, Android's back button, the pad's B) presses this button while it shows:
// the one that leaves a page the way a player backs out of it.
void BackKey(engine::Button* button) {
  // The null check is for BuildGame, whose pause button comes out of BuildPlayArea; the other
  // callers pass a button they have just made.
  if (button) button->GetNode()->AddComponent<AndroidBackButton>();
}

// A horizontal bar with a filled part (a progress or countdown slider) and a caption on it.
engine::Slider* Bar(engine::Node* parent, const char* name, Vec2 pos, Vec2 size, Color fillColor,
                    engine::Text** caption, float fontSize = 40) {
  engine::Node* node = Box(parent, name, pos, size);
  auto* back = node->AddComponent<engine::Image>();
  back->sprite = "Images/UI/panel";
  back->color = WELL;
  auto* slider = node->AddComponent<engine::Slider>();
  slider->interactable = false;  // shows progress, takes no input
  // The fill is 16 units smaller in both directions, which leaves 8 units of the dark well visible
  // all round: a bar of 460 by 60 gets a fill of 444 by 44.
  engine::Node* fillNode = Box(node, "Fill", {0, 0}, {size.x - 16, size.y - 16});
  auto* fill = fillNode->AddComponent<engine::Image>();
  fill->color = fillColor;
  fill->type = engine::ImageType::Filled;
  fill->raycastTarget = false;
  slider->fill = fillNode;
  // The new label is written through the pointer straight into a field of the screen, as for the
  // chapter and theme bars. A null pointer, as for the revive countdown, gives a bar without a
  // caption.
  if (caption) *caption = Label(node, "Text", {0, 0}, {size.x - 20, size.y}, "", fontSize);
  return slider;
}

// One switch: a track, a knob that slides, and a toggle on the whole.
SettingSwitch MakeSwitch(engine::Node* parent, const char* name, Vec2 pos,
                         std::function<void()> onChange) {
  SettingSwitch s;
  engine::Node* node = Box(parent, name, pos, {140, 76});
  // The grey track stays in place and the green plate lies over it, so turning the switch on or
  // off only means enabling or disabling that plate and moving the knob.
  auto* off = node->AddComponent<engine::Image>();
  off->sprite = "Images/UI/panel";
  off->color = Color{0.35f, 0.38f, 0.45f, 1};
  s.toggle = node->AddComponent<engine::Toggle>();
  s.bg = Plate(node, "On", {0, 0}, {140, 76}, Color{0.3f, 0.78f, 0.4f, 1});
  // Starts in the off position. The on position mirrors it at +29: the knob's edge is then at 29 +
  // 32 = 61, leaving 9 units to the end of the 140 wide track. BuildPause uses the same 29, so
  // both must change together.
  s.dot = Picture(node, "Knob", {-29, 0}, {64, 64}, "Images/UI/circle", WHITE);
  // The new state is dropped here, because onChange takes no argument. A caller that needs it adds
  // a listener of its own to the returned toggle, as BuildPause does.
  s.toggle->AddOnValueChanged([onChange](bool) { onChange(); });
  return s;
}

// The lives display: a heart with the count, the time to the next life (or "Full"), a plus.
UILife* LivesChip(engine::Node* parent, Vec2 pos) {
  engine::Node* chip = Box(parent, "Lives", pos, {380, 100});
  Plate(chip, "Back", {0, 0}, {380, 100}, Color{0.08f, 0.13f, 0.3f, 0.9f});
  Picture(chip, "Heart", {-140, 0}, {110, 110}, HEART);
  auto* life = chip->AddComponent<UILife>();
  life->lifeCount = Label(chip, "Count", {-140, 4}, {90, 80}, "5", UILife::COUNT_FONT);
  life->fontScale = 1.2f;
  life->timeRemainingText = Label(chip, "Time", {20, 0}, {200, 80}, "Full", 44);
  // The button keeps a weak handle rather than the pointer, so a press that comes after the
  // display is destroyed does nothing.
  engine::Ref<UILife> ref(life);
  life->plusBtn = MakeButton(
                      chip, "Plus", "+", {150, 0}, GO,
                      [ref] {
                        if (UILife* l = ref.Get()) l->OnAddLifeBtn();
                      },
                      {80, 80}, nullptr, 60)
                      ->GetNode();
  return life;
}

// The coins display: a coin and the balance.
UICoin* CoinsChip(engine::Node* parent, Vec2 pos) {
  // BuildPages looks this node up by its name, with the path "Frame/Coins", to aim the coin
  // bursts. Renaming it would leave them without their target.
  engine::Node* chip = Box(parent, "Coins", pos, {300, 100});
  Plate(chip, "Back", {0, 0}, {300, 100}, Color{0.08f, 0.13f, 0.3f, 0.9f});
  Picture(chip, "Coin", {-105, 0}, {80, 80}, COIN);
  auto* coin = chip->AddComponent<UICoin>();
  coin->coin = Label(chip, "Count", {35, 0}, {200, 80}, "0", 50);
  return coin;
}

// One coin of a burst.
engine::Node* BuildCoinIcon(engine::Node* parent) {
  // Makes a new icon under the given parent at each call and sets no position, which is left to
  // the caller. BuildPages hands this function over as the template of the coin burst.
  engine::Node* icon = parent->CreateChild("CoinIcon");
  icon->size = {80, 80};
  auto* image = icon->AddComponent<engine::Image>();
  image->sprite = COIN;
  image->raycastTarget = false;
  // The icon is no press target, so coins flying over a button do not get in the way of a tap.
  return icon;
}

// [Section] The screens ---------------------------------------------------------------------------

HUDStartPannel* BuildHome(engine::Node* root) {
  auto* home =
      MakePanel<HUDStartPannel>(root, "StartPanel", "", false, {1080, 1920}, {0, 0}, false);
  engine::Node* f = Frame(home);
  // The lives and coins displays keep to the safe area's top corners on any screen.
  auto pinTop = [](engine::Component* display, float side, Vec2 offset) {
    // With min and max at one point the display hangs from a corner: side 0 is the top left, side
    // 1 the top right. The offsets lead inward, so {50, -60} moves the lives 50 to the right and
    // 60 down, and the coins take a negative x.
    auto* anchor = display->GetNode()->AddComponent<engine::Anchor>();
    anchor->target = engine::AnchorTarget::SafeArea;
    anchor->min = anchor->max = {side, 1};
    anchor->offset = offset;
  };
  pinTop(LivesChip(f, {-300, 850}), 0, {50, -60});
  pinTop(CoinsChip(f, {360, 850}), 1, {-30, -60});
  Label(f, "Title", {0, 560}, {1000, 200}, "Twinpath", 170, WHITE);
  Label(f, "Tagline", {0, 430}, {960, 80}, "Join twin tiles with up to three lines", 46, SOFT);
  // The rule, drawn: two twin tiles joined by a path around a third.
  engine::Node* art = Box(f, "Art", {0, 140}, {800, 360});
  auto* path = Box(art, "Path", {0, 0}, {800, 360})->AddComponent<engine::LineRenderer>();
  // Up, across and down: three straight lines with two bends, the most the rule allows. The tiles
  // stand from y -175 to 55, so the ends at -40 lie within the outer two, while the crossing at
  // 130 clears the one in the middle. The tiles are made after the line so as to cover its ends.
  path->points = {{-240, -40}, {-240, 130}, {240, 130}, {240, -40}};
  path->width = 22;
  path->color = Color{1, 0.55f, 0.1f, 1};
  path->texture = "Images/UI/line";
  path->textureMode = engine::LineTextureMode::Tile;
  path->tileLength = 60;
  struct ArtTile {
    float x;
    const char* face;
  };
  for (ArtTile t : {ArtTile{-240, "emoji:\U0001F98A"}, ArtTile{0, "emoji:\U0001F43C"},
                    ArtTile{240, "emoji:\U0001F98A"}}) {
    Picture(art, "Tile", {t.x, -60}, {190, 230}, "Images/UI/tile");
    Picture(art, "Face", {t.x, -60}, {150, 150}, t.face);
  }
  home->_textLevel = Label(f, "Level", {0, -170}, {800, 120}, "LEVEL 1", 90, GOLD);
  home->buttonPlay = MakeButton(f, "Play", "Play", {0, -350}, GO,
                                Call(home, &HUDStartPannel::OnButtonPlay), {620, 190}, nullptr, 90)
                         ->GetNode();
  home->buttonSetting = MakeButton(f, "Settings", "Settings", {0, -740}, NEUTRAL,
                                   Call(home, &HUDStartPannel::OnButtonSetting), {460, 130})
                            ->GetNode();
  // The level list, the daily puzzle and the collection buttons come with their pages
  // (app/CollectionPages.cpp), in the row between Play and Settings.
  return home;
}

GamePanel* BuildGame(engine::Node* root, PlayArea* outArea) {
  // This node carries two components. The plain UIPanel is what the page table lists, and the
  // GamePanel added further down has the game's button actions. BuildGame returns the second, and
  // BuildPages fetches the first from the same node.
  auto* play = MakePanel<UIPanel>(root, "PlayPanel", "", false, {1080, 1920}, {0, 0}, false);
  // The page's buttons reach the game screen through a handle filled once it exists.
  auto gameRef = std::make_shared<engine::Ref<GamePanel>>();
  // The buttons are built before the GamePanel exists, so an action cannot hold it yet. Each
  // action copies the shared pointer instead, and all of them see the one Ref that is filled
  // later; until then, or once the panel is gone, a press does nothing.
  auto to = [gameRef](void (GamePanel::*method)()) {
    return [gameRef, method] {
      if (GamePanel* g = gameRef->Get()) (g->*method)();
    };
  };
  const engine::PageActions actions{{"pause", to(&GamePanel::OnButtonPause)},
                                    {"hint", to(&GamePanel::OnButtonHint)},
                                    {"shuffle", to(&GamePanel::OnButtonShuffle)},
                                    {"rocket", to(&GamePanel::OnButtonRocket)}};
  PlayArea area = BuildPlayArea(play->GetNode(), actions);
  BackKey(area.pauseButton);  // Escape or the pad's B pauses
  auto* hud = play->GetNode()->AddComponent<PlayHud>();
  hud->area = area;
  auto* game = play->GetNode()->AddComponent<GamePanel>();
  *gameRef = engine::Ref<GamePanel>(game);
  game->scoreText = area.scoreText;
  game->resetCountText = area.shuffleText;
  game->hintText = area.searchText;
  game->rocketText = area.rocketText;
  game->resetCountPrice = area.shufflePrice;
  game->hintPrice = area.searchPrice;
  game->rocketPrice = area.rocketPrice;
  game->levelText = area.levelText;
  game->levelShadowText = area.levelShadowText;
  game->timeRemainning = area.timeText;
  // The win effect, the rocket button and the coin label are checked because the play area may
  // come without them. The game screen then holds null for the first two, and no UICoin is added
  // for the third.
  game->anim = area.winEffect ? area.winEffect->GetComponent<engine::ClipAnimation>() : nullptr;
  game->buttonRocket = area.rocketButton ? area.rocketButton->GetNode() : nullptr;
  game->messageText = area.messageText;
  if (area.coinText) {
    // Added to the label's parent, so that the component sits on the whole coin display, as it
    // does in CoinsChip.
    auto* coins = area.coinText->GetNode()->Parent()->AddComponent<UICoin>();
    coins->coin = area.coinText;
  }
  *outArea = area;
  return game;
}

PausePanel* BuildPause(engine::Node* root) {
  const Vec2 size{860, 1260};
  auto* pause = MakePanel<PausePanel>(root, "PausePanel", "Paused", true, size);
  engine::Node* f = Frame(pause);
  BackKey(
      MakeButton(f, "Resume", "Resume", {0, 330}, GO, Call(pause, &PausePanel::OnButtonResume)));
  MakeButton(f, "Retry", "Retry", {0, 160}, NEUTRAL, Call(pause, &PausePanel::OnButtonRetry));
  MakeButton(f, "HowToPlay", "How to play", {0, -10}, NEUTRAL,
             Call(pause, &PausePanel::OnButtonHowToPlay));
  MakeButton(f, "Home", "Quit level", {0, -180}, STOP, Call(pause, &PausePanel::OnButtonHome));
  // Sound (music and effects together) and vibration switches.
  Plate(f, "Switches", {0, -440}, {700, 220}, WELL);
  Label(f, "SoundLabel", {-140, -385}, {360, 80}, "Sound", 50)->align = engine::TextAlign::Left;
  Label(f, "VibrationLabel", {-140, -495}, {360, 80}, "Vibration", 50)->align =
      engine::TextAlign::Left;
  engine::Ref<PausePanel> ref(pause);
  // Both switches get an empty onChange, since the pause screen's handlers want the new state. The
  // listeners that do the work are added below, once the plate and the knob are at hand to be
  // captured.
  SettingSwitch sound = MakeSwitch(f, "Sound", {200, -385}, [] {});
  SettingSwitch vibration = MakeSwitch(f, "Vibration", {200, -495}, [] {});
  // Only the vibration switch borrows a UISetting to move its knob. The sound switch runs a tween
  // of its own over the same distance and time.
  auto* knob = vibration.toggle->GetNode()->AddComponent<UISetting>();
  knob->dotVibration = vibration.dot;
  engine::Toggle* soundToggle = sound.toggle;
  engine::Image* soundOn = sound.bg;
  engine::Image* soundDot = sound.dot;
  soundToggle->AddOnValueChanged([ref, soundOn, soundDot](bool on) {
    if (PausePanel* p = ref.Get()) p->OnButtonSound(on);
    soundOn->SetEnabled(on);
    // Runs on unscaled time, so the knob still slides while the game's clock is stopped.
    engine::Tweens::LocalMoveX(soundDot->GetNode(), on ? 29.f : -29.f, 0.25f)->SetUnscaled();
  });
  engine::Image* vibrationOn = vibration.bg;
  vibration.toggle->AddOnValueChanged([ref, vibrationOn, knob](bool on) {
    if (PausePanel* p = ref.Get()) p->OnButtonVibration(on);
    vibrationOn->SetEnabled(on);
    knob->SetToggleVibration(on, 0.25f);
  });
  // The switches show the stored settings each time the pause screen opens.
  struct Sync : engine::Component {
    engine::Toggle* sound = nullptr;
    engine::Toggle* vibration = nullptr;
    engine::Image* soundOn = nullptr;
    engine::Image* soundDot = nullptr;
    engine::Image* vibrationOn = nullptr;
    UISetting* knob = nullptr;
    void OnEnable() override {
      const SettingData& s = SaveManager::Instance()->Data.SettingData;
      // One switch stands for two stored settings and shows on when either is: with music off and
      // effects on it reads on, and only with both off does it read off.
      const bool soundIsOn = s.onBGM || s.onSFX;
      // Set without notifying. Otherwise merely opening the page would run the listener above and
      // call OnButtonSound as if the player had pressed the switch.
      sound->SetIsOnWithoutNotify(soundIsOn);
      soundOn->SetEnabled(soundIsOn);
      // The knobs are put in place at once here, and the vibration one gets a time of 0 for the
      // same reason: the page should open with its switches already set, not sliding.
      soundDot->GetNode()->localPosition.x = soundIsOn ? 29.f : -29.f;
      vibration->SetIsOnWithoutNotify(s.onVibration);
      vibrationOn->SetEnabled(s.onVibration);
      knob->SetToggleVibration(s.onVibration, 0);
    }
  };
  auto* sync = pause->GetNode()->AddComponent<Sync>();
  sync->sound = soundToggle;
  sync->vibration = vibration.toggle;
  sync->soundOn = soundOn;
  sync->soundDot = soundDot;
  sync->vibrationOn = vibrationOn;
  sync->knob = knob;
  return pause;
}

UIPanel* BuildHowToPlay(engine::Node* root) {
  const Vec2 size{940, 1300};
  auto* how = MakePanel<UIPanel>(root, "HowToPlayPanel", "How to play", true, size);
  engine::Node* f = Frame(how);
  struct Step {
    const char* icon;
    const char* text;
  };
  // Each row takes its picture and text from here, and the loop below spaces the rows evenly, so
  // reordering the steps needs no other change.
  const Step steps[] = {
      {"emoji:\U0001F446", "Tap two tiles of the same kind."},
      {"emoji:\u27B0",
       "If a path of at most three straight lines through empty cells joins them, "
       "both leave the board."},
      {"emoji:\u23F0",
       "Clear the board before the clock runs out: the more time is left, the "
       "more stars."},
      {"Images/SEARCH", "Stuck? Hint shows a pair, Shuffle re-deals, Rocket clears a pair."},
  };
  // Four rows land at 360, 140, -80 and -300, with 20 units between the 200 high texts. A fifth
  // would fall at -520, on top of the Back button at -530, so the frame has to grow before a step
  // is added.
  float y = 360;
  for (const Step& s : steps) {
    Picture(f, "Icon", {-340, y}, {110, 110}, s.icon);
    Label(f, "Text", {70, y}, {660, 200}, s.text, 42)->align = engine::TextAlign::Left;
    y -= 220;
  }
  // Returns to the previous page rather than to a named one, so the button suits whichever page
  // opened this one. The manager is looked up at the press, not while the page is being built.
  BackKey(MakeButton(f, "Back", "Back", {0, -530}, GO,
                     [] { UIManager::Instance()->ShowPreviousPage(); }));
  return how;
}

UIQuit* BuildQuit(engine::Node* root) {
  const Vec2 size{860, 880};
  auto* quit = MakePanel<UIQuit>(root, "QuitPanel", "Quit level?", true, size);
  engine::Node* f = Frame(quit);
  Picture(f, "Heart", {0, 170}, {150, 150}, HEART);
  auto* note = Label(f, "Message", {0, 30}, {760, 90}, "You will lose a life.", 48, SOFT);
  struct Note : engine::Component {
    engine::Text* text = nullptr;
    void OnEnable() override {
      // Read again at each opening, because infinite lives may have begun or ended since the last
      // time. The text given to the label above is only its first value.
      text->text = SaveManager::Instance()->Data.MetaData.IsInfinityLife
                       ? "Infinite lives: no life is lost."
                       : "You will lose a life.";
    }
  };
  quit->GetNode()->AddComponent<Note>()->text = note;
  BackKey(MakeButton(f, "Continue", "Keep playing", {0, -120}, GO,
                     Call(quit, &UIQuit::ButtonContinue)));
  MakeButton(f, "Quit", "Quit", {0, -290}, STOP, Call(quit, &UIQuit::ButtonQuit));
  return quit;
}

UIRevive* BuildRevive(engine::Node* root) {
  const Vec2 size{860, 1000};
  auto* revive = MakePanel<UIRevive>(root, "ContinuePanel", "Out of time!", true, size);
  engine::Node* f = Frame(revive);
  Picture(f, "Clock", {-230, 200}, {130, 130}, "emoji:\u23F0");
  revive->textTimer = Label(f, "Timer", {40, 200}, {300, 200}, "5", 170, GOLD);
  revive->slider = Bar(f, "Countdown", {0, 40}, {700, 50}, GOLD, nullptr);
  // The 90 seconds are plain text here and again on the button below. Neither sets the time that
  // is granted, so a change to that has to be made in both captions as well.
  Label(f, "Offer", {0, -50}, {760, 80}, "Watch a video for 90 more seconds", 42, SOFT);
  revive->btnRevive =
      MakeButton(f, "Revive", "Revive +90 s", {0, -190}, VIDEO,
                 Call(revive, &UIRevive::OnClickReviveButton), {600, 160}, VIDEO_ICON)
          ->GetNode();
  revive->btnNoThanks = MakeButton(f, "NoThanks", "No thanks", {0, -370}, NEUTRAL,
                                   Call(revive, &UIRevive::OnClickCancel), {460, 130})
                            ->GetNode();
  return revive;
}

UIAreYouSure* BuildAreYouSure(engine::Node* root) {
  const Vec2 size{860, 880};
  auto* sure = MakePanel<UIAreYouSure>(root, "AreYouSurePanel", "Give up?", true, size);
  engine::Node* f = Frame(sure);
  Picture(f, "Heart", {0, 170}, {150, 150}, HEART);
  Label(f, "Message", {0, 30}, {760, 90}, "Giving up costs a life.", 48, SOFT);
  MakeButton(f, "Restart", "Try again", {0, -120}, GO, Call(sure, &UIAreYouSure::ButtonRestart));
  MakeButton(f, "Quit", "Give up", {0, -290}, STOP, Call(sure, &UIAreYouSure::ButtonQuit));
  return sure;
}

// The level-complete screen also shows the grade and the score (stars filled by the grade).
class CompleteStars : public engine::Component {
 public:
  std::vector<engine::Image*> stars;
  engine::Text* score = nullptr;
  // Runs from two places: OnEnable, when the page shows, and the LevelCompleteSetData port, when
  // the results arrive. Whichever comes last leaves the right stars, so the order of the two does
  // not matter.
  void Refresh() {
    GameMaster* gm = GameMaster::Instance();
    // The grade is the number behind levelState less one, so a state numbered 3 fills two stars. A
    // daily puzzle gets all three whatever the state says.
    const int grade = gm->isDailyPuzzle ? 3 : static_cast<int>(gm->levelState) - 1;
    for (size_t i = 0; i < stars.size(); ++i) {
      // Compared as signed numbers on purpose: a state numbered 0 gives a grade of -1, which fills
      // no star, whereas an unsigned comparison would turn it into a huge number and fill them
      // all.
      stars[i]->sprite = static_cast<int>(i) < grade ? STAR : STAR_EMPTY;
    }
    if (score) score->text = "Score " + std::to_string(gm->scoreTotal);
  }

 protected:
  void OnEnable() override { Refresh(); }
};

LevelCompletePanel* BuildComplete(engine::Node* root, CompleteStars** outStars) {
  const Vec2 size{920, 1340};
  auto* done = MakePanel<LevelCompletePanel>(root, "LevelCompletedPanel", "", true, size, {0, 0});
  engine::Node* f = Frame(done);
  // The title is curved text, which MakePanel does not build, hence the empty title passed to it
  // above.
  auto* title = Box(f, "Title", {0, 520}, {860, 200})->AddComponent<engine::CurvedText>();
  title->fontSize = 96;
  title->color = GOLD;
  title->shadow = true;
  done->text_title = title;
  done->listTitle = {"Well done!", "Great!", "Awesome!", "Brilliant!", "Splendid!"};
  title->text = done->listTitle[0];
  // The arc grows with the number of characters, so that letters keep about the same spacing along
  // the curve: "Well done!" has 10 and gets 35 degrees.
  title->arcDegrees = 3.5f * static_cast<float>(title->text.size());
  auto* stars = done->GetNode()->AddComponent<CompleteStars>();
  // Stars are pushed from left to right, at x -190, 0 and 190, and Refresh fills them from index
  // 0, so this order decides which light up first. The middle one is wider and sits 30 units
  // higher.
  for (int i = 0; i < 3; ++i) {
    const float x = (i - 1) * 190.f;
    stars->stars.push_back(
        Picture(f, "Star", {x, i == 1 ? 370.f : 340.f}, {i == 1 ? 190.f : 160.f, 190}, STAR));
  }
  stars->score = Label(f, "Score", {0, 220}, {700, 80}, "Score 0", 52);
  done->dailyPuzzleTxt = Label(f, "Daily", {0, 150}, {800, 70}, "", 44, GOLD);
  // Rewards of this level.
  engine::Node* rewards = Box(f, "Rewards", {0, 90}, {800, 140});
  done->rewardGroupGO = rewards;
  done->coinRewardObject = Box(rewards, "CoinReward", {-250, 0}, {260, 120});
  Picture(done->coinRewardObject, "Icon", {-70, 0}, {100, 100}, COIN);
  done->coinText = Label(done->coinRewardObject, "Text", {50, 0}, {150, 90}, "0", 56, GOLD);
  done->infinityLifeReward = Box(rewards, "LivesReward", {0, 0}, {240, 120});
  Picture(done->infinityLifeReward, "Icon", {-60, 0}, {100, 100}, HEART);
  Label(done->infinityLifeReward, "Text", {50, 0}, {150, 90}, "30m", 48);
  done->stickerRewardObject = Box(rewards, "StickerReward", {250, 0}, {200, 130});
  // Three pictures stacked from back to front: a shadow moved 6 units right and down, an outline
  // of 130 and the sticker at 115, which leaves a rim of 7.5 units. They are made in that order so
  // that the sticker ends up on top.
  done->stickerShadow =
      Picture(done->stickerRewardObject, "Shadow", {6, -6}, {120, 120}, "", Color{0, 0, 0, 0.35f});
  done->stickerOutline = Picture(done->stickerRewardObject, "Outline", {0, 0}, {130, 130}, "");
  done->stickerImage = Picture(done->stickerRewardObject, "Image", {0, 0}, {115, 115}, "");
  // Chapter progress (ten levels) and theme progress.
  Label(f, "ChapterLabel", {-250, -35}, {300, 60}, "Chapter", 40, SOFT);
  done->slider_ChapterReward =
      Bar(f, "Chapter", {120, -35}, {460, 60}, GO, &done->text_progressChapterReward);
  engine::Node* theme = Box(f, "ThemeRow", {0, -120}, {800, 80});
  done->slider_BackgroundThemeReward =
      Bar(theme, "Theme", {120, 0}, {460, 60}, NEUTRAL, &done->text_themeReward);
  // A child of the bar, so its x counts from the bar's middle: -300 is -180 in the row. Its right
  // edge at -125 stays 15 units clear of the bar's left end at -110.
  done->imageBackgroundReward =
      Picture(done->slider_BackgroundThemeReward->GetNode(), "Thumb", {-300, 0}, {110, 80}, "");
  // Buttons.
  done->buttonContinue = MakeButton(f, "Next", "Next level", {0, -290}, GO,
                                    Call(done, &LevelCompletePanel::OnButtonNextLevel), {600, 160})
                             ->GetNode();
  // A bare node around the watch button and the waiting text, which share one spot. The pair can
  // so be hidden as a whole, as happens at the end of this function, or one half at a time.
  done->ButtonX3 = Box(f, "X3", {0, -585}, {600, 130});
  done->activeButtonX3 =
      MakeButton(done->ButtonX3, "Watch", "Coins x3", {0, 0}, VIDEO,
                 Call(done, &LevelCompletePanel::OnButtonX3Coin), {600, 140}, VIDEO_ICON)
          ->GetNode();
  done->timeRemaining = Label(done->ButtonX3, "Wait", {0, 0}, {600, 80}, "", 40, SOFT);
  done->buttonHome = MakeButton(f, "Home", "Home", {0, -440}, NEUTRAL,
                                Call(done, &LevelCompletePanel::OnButtonHome), {440, 120})
                         ->GetNode();
  // Rewards show once SetData has filled them.
  for (engine::Node* n : {done->coinRewardObject, done->infinityLifeReward,
                          done->stickerRewardObject, done->ButtonX3})
    n->SetActive(false);
  *outStars = stars;
  return done;
}

// The win celebration: a banner and confetti that bursts each time it shows.
class WinPanel : public UIPanel {
 protected:
  void OnEnable() override {
    // The base class goes first, so the panel's own showing still takes place. The emitters are
    // then started again at each showing, since one run lasts only a fraction of a second.
    UIPanel::OnEnable();
    for (auto* emitter : GetNode()->GetComponentsInChildren<engine::ParticleEmitter>())
      emitter->Play();
  }
};

UIPanel* BuildWin(engine::Node* root) {
  // Has no backdrop and no frame picture, and the banner below is no press target, so these leave
  // presses to the level-complete dialog that the same page shows underneath.
  auto* win = MakePanel<WinPanel>(root, "WinPanel", "", false, {1080, 1920}, {0, 0}, false);
  engine::Node* f = Frame(win);
  engine::Node* banner = Box(f, "Banner", {0, 690}, {820, 130});
  auto* look = banner->AddComponent<engine::Image>();
  look->sprite = "Images/UI/panel";
  look->color = Color{0.95f, 0.7f, 0.15f, 0.96f};
  look->raycastTarget = false;
  Label(banner, "Text", {0, 0}, {780, 120}, "Level cleared!", 72);
  // Confetti falling from the banner.
  for (float x : {-360.f, 0.f, 360.f}) {
    // Uses the banner's own y of 690, so the stars seem to come out of it; moving the banner means
    // moving this too.
    engine::Node* burst = Box(f, "Confetti", {x, 690}, {40, 40});
    auto* emitter = burst->AddComponent<engine::ParticleEmitter>();
    emitter->sprite = STAR;
    emitter->startSize = 54;
    emitter->endSize = 20;
    emitter->lifetime = {0.8f, 1.4f};
    emitter->speed = {300, 700};
    emitter->duration = 0.2f;
    emitter->bursts = {engine::ParticleBurst{0, 14}};
  }
  return win;
}

UIRating* BuildRating(engine::Node* root) {
  const Vec2 size{880, 860};
  auto* rating = MakePanel<UIRating>(root, "RatingPanel", "", true, size);
  engine::Node* f = Frame(rating);
  // "Main" and "Thanks" both fill the frame in the same place. The second starts hidden, and the
  // screen gets a pointer to each so that it can swap them.
  engine::Node* main = Box(f, "Main", {0, 0}, size);
  rating->mainPanel = main;
  Label(main, "Title", {0, 320}, {760, 110}, "Enjoying Twinpath?", 64, GOLD);
  Label(main, "Message", {0, 210}, {760, 80}, "Tap a star to rate us", 44, SOFT);
  rating->starOn = STAR;
  rating->starOff = STAR_EMPTY;
  for (int i = 0; i < 5; ++i) {
    engine::Node* node = Box(main, "Star", {(i - 2) * 150.f, 60}, {130, 130});
    // Built by hand rather than with Picture, which would turn off the presses that this star's
    // button needs.
    auto* image = node->AddComponent<engine::Image>();
    image->sprite = STAR;
    auto* button = node->AddComponent<engine::Button>();
    // Call only wraps methods without arguments, and OnStarBtn needs the star's index, counted
    // from 0 at the left. The images enter arrStar in the same order, so index and picture agree.
    engine::Ref<UIRating> ref(rating);
    button->AddOnClick([ref, i] {
      if (UIRating* r = ref.Get()) r->OnStarBtn(i);
    });
    rating->arrStar.push_back(image);
  }
  rating->onRateBtn =
      MakeButton(main, "Rate", "Rate", {0, -140}, GO, Call(rating, &UIRating::OnRateBtn));
  MakeButton(main, "Later", "Later", {0, -300}, NEUTRAL, Call(rating, &UIRating::OnLaterBtn),
             {420, 120});
  engine::Node* thanks = Box(f, "Thanks", {0, 0}, size);
  rating->thanksPanel = thanks;
  Label(thanks, "Title", {0, 200}, {760, 120}, "Thank you!", 80, GOLD);
  Label(thanks, "Message", {0, 50}, {760, 140}, "Your rating helps us make the game better.", 44,
        SOFT);
  MakeButton(thanks, "Okay", "OK", {0, -200}, GO, Call(rating, &UIRating::OnOkayBtn));
  thanks->SetActive(false);
  return rating;
}

LevelFailedPanel* BuildFailed(engine::Node* root) {
  const Vec2 size{860, 1040};
  auto* failed = MakePanel<LevelFailedPanel>(root, "LevelFailedPanel", "Level failed", true, size);
  engine::Node* f = Frame(failed);
  Picture(f, "Icon", {0, 240}, {160, 160}, "emoji:\U0001F494");
  Label(f, "ScoreLabel", {-150, 90}, {300, 70}, "Score", 46, SOFT);
  failed->scoreText = Label(f, "Score", {150, 90}, {300, 70}, "0", 52);
  Label(f, "BestLabel", {-150, 10}, {300, 70}, "Best", 46, SOFT);
  failed->bestScoreText = Label(f, "Best", {150, 10}, {300, 70}, "0", 52);
  failed->highScoreText = Label(f, "HighScore", {0, -80}, {700, 70}, "New high score!", 50, GOLD);
  MakeButton(f, "Retry", "Retry", {0, -220}, GO, Call(failed, &LevelFailedPanel::OnButtonRetry));
  MakeButton(f, "Home", "Home", {0, -390}, NEUTRAL, Call(failed, &LevelFailedPanel::OnButtonHome));
  return failed;
}

template <typename Panel>
Panel* BuildRefill(engine::Node* root, const char* name, const std::string& title,
                   const std::string& message) {
  const Vec2 size{860, 1100};
  // Works for a panel type that has a remainTime label and the methods ButtonRefill and
  // ButtonClose. The two lives pages share the layout and differ only in type, name and texts.
  auto* page = MakePanel<Panel>(root, name, title, true, size);
  engine::Node* f = Frame(page);
  Picture(f, "Heart", {0, 270}, {200, 200}, HEART);
  Label(f, "Message", {0, 120}, {760, 80}, message, 46, SOFT);
  Label(f, "NextLabel", {-120, 30}, {380, 70}, "Next life in", 44, SOFT);
  page->remainTime = Label(f, "Time", {170, 30}, {220, 70}, "00:00", 52, GOLD);
  engine::Node* refill = MakeButton(f, "Refill", "Refill lives", {0, -140}, GO,
                                    Call(page, &Panel::ButtonRefill), {600, 170})
                             ->GetNode();
  // A child of the button, so the price goes wherever the button goes. The button reaches 85 units
  // below its middle and the tag starts at -75, so the two overlap by 10 units.
  engine::Node* price = Box(refill, "Price", {0, -110}, {300, 70});
  Picture(price, "Coin", {-60, 0}, {60, 60}, COIN);
  // Taken from the same constant that Afford compares with, so the price shown and the price
  // checked cannot drift apart.
  Label(price, "Text", {30, 0}, {140, 60}, std::to_string(LivesRefillPanel::REFILL_PRICE), 44,
        GOLD);
  engine::Text* have = Label(f, "Have", {0, -320}, {760, 70}, "", 40, SOFT);
  // The refill can be pressed only with the coins for it.
  struct Afford : engine::Component {
    engine::Button* button = nullptr;
    engine::Text* have = nullptr;
    void Update() override {
      // Read every frame, because the balance can change while the page is open. This also means
      // that an interactable value set elsewhere is overwritten on the next frame. Having exactly
      // the price is enough.
      const int coins = SaveManager::Instance()->Data.MetaData.coin();
      button->interactable = coins >= LivesRefillPanel::REFILL_PRICE;
      have->text = coins >= LivesRefillPanel::REFILL_PRICE
                       ? engine::Format("You have {0} coins", coins)
                       : engine::Format("You have {0} coins: not enough", coins);
    }
  };
  // The page's type depends on Panel, so the word template is needed here; without it the compiler
  // would read the < as a comparison.
  auto* afford = page->GetNode()->template AddComponent<Afford>();
  afford->button = refill->GetComponent<engine::Button>();
  afford->have = have;
  BackKey(MakeButton(f, "Close", "Close", {0, -440}, NEUTRAL, Call(page, &Panel::ButtonClose),
                     {420, 120}));
  return page;
}

HomeSettingPanel* BuildSettings(engine::Node* root) {
  const Vec2 size{860, 1420};
  auto* settings = MakePanel<HomeSettingPanel>(root, "SettingPanel", "Settings", true, size);
  engine::Node* f = Frame(settings);
  // Reaches from y 450 down to -270, behind the five rows set out below. A sixth row at -330 would
  // fall outside it and run into the privacy button.
  Plate(f, "Switches", {0, 90}, {720, 720}, WELL);
  struct Row {
    const char* name;
    const char* label;
    const char* icon;
    float y;
    // Pointers to members, so that one table says both where the finished switch is stored and
    // which method its change calls. The screen later reaches its switches through these fields.
    SettingSwitch HomeSettingPanel::*field;
    void (HomeSettingPanel::*handler)();
  };
  const Row rows[] = {
      {"Music", "Music", "emoji:\U0001F3B5", 370, &HomeSettingPanel::music,
       &HomeSettingPanel::OnButtonMusic},
      {"Sound", "Sound", "emoji:\U0001F50A", 230, &HomeSettingPanel::sound,
       &HomeSettingPanel::OnButtonSound},
      {"Vibration", "Vibration", "emoji:\U0001F4F3", 90, &HomeSettingPanel::vibration,
       &HomeSettingPanel::OnButtonVibration},
      {"ReducedMotion", "Reduced motion", "emoji:\U0001F422", -50, &HomeSettingPanel::reducedMotion,
       &HomeSettingPanel::OnButtonReducedMotion},
      {"LargerText", "Larger text", "emoji:\U0001F50E", -190, &HomeSettingPanel::largerText,
       &HomeSettingPanel::OnButtonLargerText},
  };
  for (const Row& row : rows) {
    Picture(f, "Icon", {-280, row.y}, {80, 80}, row.icon);
    engine::Text* label = Label(f, "Label", {-40, row.y}, {360, 80}, row.label, 50);
    label->align = engine::TextAlign::Left;
    // The label's box ends at x 140 and the switch begins at 160. Shrinking keeps a long label
    // such as "Reduced motion" inside the box instead of letting it run under the switch.
    label->shrinkToFit = true;
    // The handlers take no argument, so Call fits as the switch's onChange, and a handler has to
    // find the new state by itself.
    settings->*row.field = MakeSwitch(f, row.name, {230, row.y}, Call(settings, row.handler));
  }
  MakeButton(f, "Privacy", "Privacy policy", {0, -380}, NEUTRAL,
             Call(settings, &HomeSettingPanel::OnButtonPrivacy), {560, 130}, nullptr, 50);
  BackKey(MakeButton(f, "Close", "Close", {0, -550}, GO,
                     Call(settings, &HomeSettingPanel::OnButtonClose), {420, 130}));
  return settings;
}

}  // namespace

// [Section] The page table ----------------------------------------------------------------------

PlayArea BuildPages(engine::Node* root, UIManager& ui) {
  auto page = [&ui](const char* name, std::vector<UIPanel*> panels, bool isDefault = false) {
    // Pages only refer to panels and do not own them, so one panel can belong to many pages.
    UIManager::Page p;
    p.name = name;
    for (UIPanel* panel : panels) p.panels.emplace_back(panel);
    p.default_page = isDefault;
    ui.pages.push_back(std::move(p));
  };

  PlayArea area;
  // Build order is also the order of the panels under the root. An overlay comes after the panels
  // it covers: the board is built first, and the win banner and the rating dialog follow the
  // level-complete one. Keep to this when adding a panel.
  GamePanel* game = BuildGame(root, &area);
  auto* play = game->GetNode()->GetComponent<UIPanel>();
  HUDStartPannel* home = BuildHome(root);
  PausePanel* pause = BuildPause(root);
  UIPanel* how = BuildHowToPlay(root);
  UIQuit* quit = BuildQuit(root);
  UIRevive* revive = BuildRevive(root);
  UIAreYouSure* sure = BuildAreYouSure(root);
  // Filled by BuildComplete. The stars are a component of their own beside the panel, and the port
  // below has to refresh both.
  CompleteStars* stars = nullptr;
  LevelCompletePanel* complete = BuildComplete(root, &stars);
  UIPanel* win = BuildWin(root);
  UIRating* rating = BuildRating(root);
  LevelFailedPanel* failed = BuildFailed(root);
  auto* moreLives =
      BuildRefill<UIMoreLives>(root, "MoreLivesPanel", "More lives", "Get all five lives back now");
  auto* outOfLives = BuildRefill<UIOutOfLives>(root, "OutOfLivesPanel", "Out of lives",
                                               "No lives left to try again");
  HomeSettingPanel* settings = BuildSettings(root);
  // Needs the home panel and the board, so it has to follow BuildGame and BuildHome.
  const CollectionPages collectionPages = BuildCollectionPages(root, home, area.board);

  // Coin bursts fly to the home screen's coin display.
  engine::Node* burstNode = Box(root, "CoinBurst", {0, 0}, {10, 10});
  auto* burst = burstNode->AddComponent<CoinExplore>();
  burst->coinTemplate = &BuildCoinIcon;
  burst->target = home->GetNode()->Find("Frame/Coins");

  // The one default page. The names in this table are the ones that --help lists for --goto, so a
  // renamed page must change there too.
  page("StartPage", {home}, true);
  page("GamePage", {play});
  // Listing the play panel first keeps the board in view behind the dialog. LevelFailed names no
  // other panel and so stands alone.
  page("PausePage", {play, pause});
  page("HowToPlayPage", {how});
  page("UIQuit", {play, quit});
  page("UIContinue", {play, revive});
  page("UIAreYouSure", {play, sure});
  page("LevelCompleted", {play, complete});
  page("WinPage", {play, complete, win});
  page("UIRating", {play, complete, rating});
  page("LevelFailed", {failed});
  page("UIMoreLives", {home, moreLives});
  page("UIOutOfLives", {play, outOfLives});
  page("UISetting", {home, settings});
  // Comes after the table above, so its pages are added behind these; it gets the play and
  // level-complete panels so that its own pages can show them as well.
  AddCollectionPages(ui, collectionPages, play, complete);

  // The end-of-level screens get their data from the session controller.
  engine::Ref<LevelCompletePanel> completeRef(complete);
  engine::Ref<CompleteStars> starsRef(stars);
  // The ports are not members of the scene and can outlive its nodes, so the functions stored in
  // them hold weak handles. A call that comes after the panels are destroyed does nothing.
  ports::Screens::LevelCompleteSetData = [completeRef, starsRef](int levelID) {
    // The panel takes its data first, then the stars and the score are drawn again from the
    // GameMaster, in case the page was already showing.
    if (LevelCompletePanel* p = completeRef.Get()) p->SetData(levelID);
    if (CompleteStars* s = starsRef.Get()) s->Refresh();
  };
  engine::Ref<LevelFailedPanel> failedRef(failed);
  ports::Screens::LevelFailedSetData = [failedRef](const std::string& level, int64_t score,
                                                   int64_t best, bool isTimesup) {
    if (LevelFailedPanel* p = failedRef.Get()) p->SetData(level, score, best, isTimesup);
  };
  return area;
}
