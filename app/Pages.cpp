// The pages of the main scene (see Pages.h).
#include "app/Pages.h"

#include <functional>
#include <memory>
#include <string>

#include "app/CollectionPages.h"
#include "app/PageParts.h"
#include "app/PlayHud.h"
#include "audio/AudioManager.h"
#include "engine/core/Format.h"
#include "engine/scene/Node.h"
#include "engine/ui/ClipAnimation.h"
#include "engine/ui/Particles.h"
#include "engine/ui/Widgets.h"
#include "profile/SaveManager.h"
#include "profile/UserData.h"
#include "session/GameMaster.h"
#include "ui/AndroidBackButton.h"
#include "ui/UIManager.h"
#include "ui/effects/Feel.h"
#include "ui/screens/CollectionScreens.h"
#include "ui/screens/EndScreens.h"
#include "ui/screens/GameScreens.h"
#include "ui/screens/HomeScreens.h"
#include "ui/screens/LivesScreens.h"

namespace {

using namespace pageparts;
using engine::AnchorTarget;
using engine::BuiltPage;
using engine::Pin;
using engine::TextAlign;

// [Section] Looks and the lines pages are made of -----------------------------------------------

const Color SHADE{0.03f, 0.05f, 0.14f, 0.7f};
const Color VIDEO{0.95f, 0.6f, 0.15f, 1};
const Color CHIP{0.08f, 0.13f, 0.3f, 0.9f};

// A picture that takes no presses.
PageNode Pic(std::string name, Vec2 at, Vec2 size, std::string sprite, Color color = WHITE) {
  return PageNode(std::move(name))
      .At(at.x, at.y)
      .Size(size.x, size.y)
      .Picture(std::move(sprite), color)
      .NoHits();
}

// A rounded plate (a well inside a frame, a chip).
PageNode Plate(std::string name, Vec2 at, Vec2 size, Color color) {
  return Pic(std::move(name), at, size, "Images/UI/panel", color);
}

// A button: the button picture, a caption (and an optional icon at its left). Pressing darkens
// it (the button's pressed tint). The green and orange buttons have pictures of their own;
// others tint the plain one.
PageNode ActionButton(std::string name, std::string caption, Vec2 at, Color color,
                      std::string action, Vec2 size = {560, 150}, const char* icon = nullptr,
                      float fontSize = 58) {
  PageNode button = PageNode(std::move(name)).At(at.x, at.y).Size(size.x, size.y);
  if (color == GO) {
    button.Picture("Images/UI/button_green");
  } else if (color == VIDEO) {
    button.Picture("Images/UI/button_orange");
  } else {
    button.Picture("Images/UI/button", color);
  }
  button.OnClick(std::move(action));
  float textX = 0;
  float textW = size.x - 30;
  if (icon) {
    const float side = size.y * 0.6f;
    button.Child(Pic("Icon", {-size.x / 2 + side / 2 + 30, 0}, {side, side}, icon));
    textX = side / 2 + 10;
    textW = size.x - side - 70;
  }
  return button.Child(
      Caption("Label", {textX, 0}, {textW, size.y - 20}, std::move(caption), fontSize));
}

// A framed dialog's content node with its title on top; a full page's, unframed.
PageNode DialogFrame(Vec2 size, const std::string& title, Vec2 at = {0, 40}) {
  PageNode frame = PageNode("Frame")
                       .At(at.x, at.y)
                       .Size(size.x, size.y)
                       .Picture("Images/UI/panel", FRAME)
                       .NoHits();
  if (!title.empty())
    frame.Child(Caption("Title", {0, size.y / 2 - 100}, {size.x - 240, 130}, title, 84, GOLD));
  return frame;
}
PageNode PageFrame() {
  return PageNode("Frame").Size(1080, 1920);
}

// One switch: a track, a knob that slides, and a toggle on the whole (keys: key, key + "On"
// for the lit track, key + "Knob").
PageNode Switch(const std::string& key, std::string name, Vec2 at) {
  return PageNode(std::move(name))
      .At(at.x, at.y)
      .Size(140, 76)
      .Picture("Images/UI/panel", {0.35f, 0.38f, 0.45f, 1})
      .Add<engine::Toggle>()
      .Bind(key)
      .Children({
          Plate("On", {0, 0}, {140, 76}, {0.3f, 0.78f, 0.4f, 1}).Bind(key + "On"),
          Pic("Knob", {-29, 0}, {64, 64}, "Images/UI/circle").Bind(key + "Knob"),
      });
}

SettingSwitch TakeSwitch(const BuiltPage& page, const std::string& key) {
  SettingSwitch s;
  page.Bind(key, s.toggle);
  page.Bind(key + "On", s.bg);
  page.Bind(key + "Knob", s.dot);
  return s;
}

// A horizontal bar with a filled part (a progress or countdown slider), optionally with a
// caption on it (bound as captionKey).
PageNode Bar(std::string name, Vec2 at, Vec2 size, Color fillColor,
             const std::string& captionKey = {}, float fontSize = 40) {
  PageNode bar =
      PageNode(std::move(name))
          .At(at.x, at.y)
          .Size(size.x, size.y)
          .Picture("Images/UI/panel", WELL)
          .Add<engine::Slider>()
          .Configure<engine::Slider>([](engine::Slider& slider) {
            slider.interactable = false;  // shows progress, takes no input
            slider.fill = slider.GetNode()->Find("Fill");
          })
          .Child(
              PageNode("Fill").Size(size.x - 16, size.y - 16).Solid(fillColor).NoHits().Filled());
  if (!captionKey.empty())
    bar.Child(Caption("Text", {0, 0}, {size.x - 20, size.y}, "", fontSize).Bind(captionKey));
  return bar;
}

// The lives display: a heart with the count, the time to the next life (or "Full"), a plus
// (keys "lives", "lifeCount", "lifeTime", "lifePlus"; action "addLife").
PageNode LivesChip() {
  return PageNode("Lives").Size(380, 100).Add<UILife>().Bind("lives").Children({
      Plate("Back", {0, 0}, {380, 100}, CHIP),
      Pic("Heart", {-140, 0}, {110, 110}, HEART),
      Caption("Count", {-140, 4}, {90, 80}, "5", UILife::COUNT_FONT).Bind("lifeCount"),
      Caption("Time", {20, 0}, {200, 80}, "Full", 44).Bind("lifeTime"),
      ActionButton("Plus", "+", {150, 0}, GO, "addLife", {80, 80}, nullptr, 60).Bind("lifePlus"),
  });
}

// The coins display: a coin and the balance (keys "coins", "coinCount").
PageNode CoinsChip() {
  return PageNode("Coins").Size(300, 100).Add<UICoin>().Bind("coins").Children({
      Plate("Back", {0, 0}, {300, 100}, CHIP),
      Pic("Coin", {-105, 0}, {80, 80}, COIN),
      Caption("Count", {35, 0}, {200, 80}, "0", 50).Bind("coinCount"),
  });
}

// One coin of a burst.
PageNode CoinIcon() {
  return Pic("CoinIcon", {0, 0}, {80, 80}, COIN);
}

engine::Node* BuildCoinIcon(engine::Node* parent) {
  return engine::BuildPage(*parent, {CoinIcon()}).Roots()[0];
}

void SetUpArtPath(engine::LineRenderer& path) {
  path.points = {{-240, -40}, {-240, 130}, {240, 130}, {240, -40}};
  path.width = 22;
  path.color = Color{1, 0.55f, 0.1f, 1};
  path.texture = "Images/UI/line";
  path.textureMode = engine::LineTextureMode::Tile;
  path.tileLength = 60;
}

// [Section] The screens, top to bottom ------------------------------------------------------------

// clang-format off
std::vector<PageNode> HomePage() {
  const char* const fox = "emoji:\U0001F98A";
  const char* const panda = "emoji:\U0001F43C";
  return {PageFrame().Children({
    // The lives and coins displays keep to the safe area's top corners on any screen.
    LivesChip().Pin(Pin::TopLeft, AnchorTarget::SafeArea).At(50, -60),
    CoinsChip().Pin(Pin::TopRight, AnchorTarget::SafeArea).At(-30, -60),
    Caption("Title", {0, 560}, {1000, 200}, "Twinpath", 170),
    Caption("Tagline", {0, 430}, {960, 80}, "Join twin tiles with up to three lines", 46, SOFT),
    // The home page's own art (tools/content/make_art.py) behind the rule drawing.
    Pic("Backdrop", {0, 160}, {1000, 520}, "Images/UI/home_art"),
    // The rule, drawn: two twin tiles joined by a path around a third.
    PageNode("Art").At(0, 140).Size(800, 360).Children({
      PageNode("Path").Size(800, 360).Add<engine::LineRenderer>()
          .Configure<engine::LineRenderer>(&SetUpArtPath),
      Pic("Tile", {-240, -60}, {190, 230}, "Images/UI/tile"),
      Pic("Face", {-240, -60}, {150, 150}, fox),
      Pic("Tile", {0, -60}, {190, 230}, "Images/UI/tile"),
      Pic("Face", {0, -60}, {150, 150}, panda),
      Pic("Tile", {240, -60}, {190, 230}, "Images/UI/tile"),
      Pic("Face", {240, -60}, {150, 150}, fox),
    }),
    Caption("Level", {0, -170}, {800, 120}, "LEVEL 1", 90, GOLD).Bind("level"),
    ActionButton("Play", "Play", {0, -350}, GO, "play", {620, 190}, nullptr, 90).Bind("play"),
    ActionButton("Settings", "Settings", {0, -740}, NEUTRAL, "settings", {460, 130})
        .Bind("settings"),
    // The row between Play and Settings: the collection, the daily puzzle, the level list (after
    // Settings in the tree, where the game has always had them).
    TintButton("Collection", "Collection", {340, -560}, {320, 130}, NEUTRAL, "collection", 48)
        .Bind("collection"),
    TintButton("DailyPuzzle", "Daily", {0, -560}, {320, 130}, NEUTRAL, "dailyPuzzle", 48)
        .Bind("dailyPuzzle"),
    TintButton("Levels", "Levels", {-340, -560}, {320, 130}, NEUTRAL, "levels", 48),
    // The maker's other games, beside Settings; shown only while there is an address.
    PageNode("MoreGames").At(370, -740).Size(240, 130).Add<MoreGameButton>().Bind("moreGames")
        .Child(TintButton("Button", "More games", {0, 0}, {240, 130}, NEUTRAL, "moreGames", 40)
            .Bind("moreGamesButton")
            .Child(Pic("Mark", {105, 50}, {44, 44}, "emoji:\u2757").Bind("moreGamesMark"))),
  })};
}

std::vector<PageNode> PausePage() {
  return {DialogFrame({860, 1260}, "Paused").Children({
    ActionButton("Resume", "Resume", {0, 330}, GO, "resume").Add<AndroidBackButton>(),
    ActionButton("Retry", "Retry", {0, 160}, NEUTRAL, "retry"),
    ActionButton("HowToPlay", "How to play", {0, -10}, NEUTRAL, "howToPlay"),
    ActionButton("Home", "Quit level", {0, -180}, STOP, "home"),
    // Sound (music and effects together) and vibration switches.
    Plate("Switches", {0, -440}, {700, 220}, WELL),
    Caption("SoundLabel", {-140, -385}, {360, 80}, "Sound", 50, WHITE, TextAlign::Left),
    Caption("VibrationLabel", {-140, -495}, {360, 80}, "Vibration", 50, WHITE, TextAlign::Left),
    Switch("sound", "Sound", {200, -385}),
    Switch("vibration", "Vibration", {200, -495}).Add<UISetting>(),
  })};
}

std::vector<PageNode> HowToPlayPage() {
  struct Step {
    const char* icon;
    const char* text;
    float y;
  };
  const Step steps[] = {
    {"emoji:\U0001F446", "Tap two tiles of the same kind.", 360},
    {"emoji:\u27B0", "If a path of at most three straight lines through empty cells joins them, "
                     "both leave the board.", 140},
    {"emoji:\u23F0", "Clear the board before the clock runs out: the more time is left, the "
                     "more stars.", -80},
    {"Images/SEARCH", "Stuck? Hint shows a pair, Shuffle re-deals, Rocket clears a pair.", -300},
  };
  PageNode frame = DialogFrame({940, 1300}, "How to play");
  for (const Step& s : steps) {
    frame.Child(Pic("Icon", {-340, s.y}, {110, 110}, s.icon));
    frame.Child(Caption("Text", {70, s.y}, {660, 200}, s.text, 42, WHITE, TextAlign::Left));
  }
  frame.Child(ActionButton("Back", "Back", {0, -530}, GO, "back").Add<AndroidBackButton>());
  return {frame};
}

std::vector<PageNode> QuitPage() {
  return {DialogFrame({860, 880}, "Quit level?").Children({
    Pic("Heart", {0, 170}, {150, 150}, HEART),
    Caption("Message", {0, 30}, {760, 90}, "You will lose a life.", 48, SOFT).Bind("note"),
    ActionButton("Continue", "Keep playing", {0, -120}, GO, "continue").Add<AndroidBackButton>(),
    ActionButton("Quit", "Quit", {0, -290}, STOP, "quit"),
  })};
}

std::vector<PageNode> RevivePage() {
  return {DialogFrame({860, 1000}, "Out of time!").Children({
    Pic("Clock", {-230, 200}, {130, 130}, "emoji:\u23F0"),
    Caption("Timer", {40, 200}, {300, 200}, "5", 170, GOLD).Bind("timer"),
    Bar("Countdown", {0, 40}, {700, 50}, GOLD).Bind("countdown"),
    Caption("Offer", {0, -50}, {760, 80}, "Watch a video for 90 more seconds", 42, SOFT),
    ActionButton("Revive", "Revive +90 s", {0, -190}, VIDEO, "revive", {600, 160}, VIDEO_ICON)
        .Bind("revive"),
    ActionButton("NoThanks", "No thanks", {0, -370}, NEUTRAL, "noThanks", {460, 130})
        .Bind("noThanks"),
  })};
}

std::vector<PageNode> AreYouSurePage() {
  return {DialogFrame({860, 880}, "Give up?").Children({
    Pic("Heart", {0, 170}, {150, 150}, HEART),
    Caption("Message", {0, 30}, {760, 90}, "Giving up or trying again costs a life.", 44, SOFT),
    ActionButton("Restart", "Try again", {0, -120}, GO, "restart"),
    ActionButton("Quit", "Give up", {0, -290}, STOP, "quit"),
  })};
}

std::vector<PageNode> LevelCompletedPage() {
  return {DialogFrame({920, 1340}, "", {0, 0}).Children({
    PageNode("Title").At(0, 520).Size(860, 200).Add<engine::CurvedText>()
        .Configure<engine::CurvedText>([](engine::CurvedText& title) {
          title.fontSize = 96;
          title.color = GOLD;
          title.shadow = true;
        })
        .Bind("title"),
    // The grade's stars (filled by the grade) and the score.
    Pic("Star", {-190, 340}, {160, 190}, STAR).Bind("star1"),
    Pic("Star", {0, 370}, {190, 190}, STAR).Bind("star2"),
    Pic("Star", {190, 340}, {160, 190}, STAR).Bind("star3"),
    Caption("Score", {0, 220}, {700, 80}, "Score 0", 52).Bind("score"),
    Caption("Daily", {0, 150}, {800, 70}, "", 44, GOLD).Bind("daily"),
    Caption("HighScore", {0, 150}, {800, 70}, "New high score!", 44, GOLD).Hidden()
        .Bind("highScore"),
    // Rewards of this level; each shows once SetData has filled it.
    PageNode("Rewards").At(0, 90).Size(800, 140).Bind("rewards").Children({
      PageNode("CoinReward").At(-250, 0).Size(260, 120).Hidden().Bind("coinReward").Children({
        Pic("Icon", {-70, 0}, {100, 100}, COIN),
        Caption("Text", {50, 0}, {150, 90}, "0", 56, GOLD).Bind("coinText"),
      }),
      PageNode("LivesReward").Size(240, 120).Hidden().Bind("livesReward").Children({
        Pic("Icon", {-60, 0}, {100, 100}, HEART),
        Caption("Text", {50, 0}, {150, 90}, "30m", 48),
      }),
      PageNode("StickerReward").At(250, 0).Size(200, 130).Hidden().Bind("stickerReward")
          .Children({
            Pic("Shadow", {6, -6}, {120, 120}, "", {0, 0, 0, 0.35f}).Bind("stickerShadow"),
            Pic("Outline", {0, 0}, {130, 130}, "").Bind("stickerOutline"),
            Pic("Image", {0, 0}, {115, 115}, "").Bind("sticker"),
          }),
    }),
    // Chapter progress (ten levels) and theme progress.
    Caption("ChapterLabel", {-250, -35}, {300, 60}, "Chapter", 40, SOFT).Bind("chapterLabel"),
    Bar("Chapter", {120, -35}, {460, 60}, GO, "chapterText").Bind("chapter"),
    PageNode("ThemeRow").At(0, -120).Size(800, 80).Child(
        Bar("Theme", {120, 0}, {460, 60}, NEUTRAL, "themeText").Bind("theme")
            .Child(Pic("Thumb", {-300, 0}, {110, 80}, "").Bind("themeThumb"))),
    // Buttons.
    ActionButton("Next", "Next level", {0, -290}, GO, "next", {600, 160}).Bind("next"),
    PageNode("X3").At(0, -585).Size(600, 130).Hidden().Bind("x3").Children({
      ActionButton("Watch", "Coins x3", {0, 0}, VIDEO, "x3", {600, 140}, VIDEO_ICON)
          .Bind("watch"),
      Caption("Wait", {0, 0}, {600, 80}, "", 40, SOFT).Bind("wait"),
    }),
    ActionButton("Home", "Home", {0, -440}, NEUTRAL, "home", {440, 120}).Bind("home"),
  })};
}

void SetUpConfetti(engine::ParticleEmitter& emitter) {
  emitter.sprite = STAR;
  emitter.startSize = 54;
  emitter.endSize = 20;
  emitter.lifetime = {0.8f, 1.4f};
  emitter.speed = {300, 700};
  emitter.duration = 0.2f;
  emitter.bursts = {engine::ParticleBurst{0, 14}};
}

// The win celebration: a banner and confetti falling from it.
std::vector<PageNode> WinPage() {
  auto confetti = [](float x) {
    return PageNode("Confetti").At(x, 690).Size(40, 40).Add<engine::ParticleEmitter>()
        .Configure<engine::ParticleEmitter>(&SetUpConfetti);
  };
  return {PageFrame().Children({
    PageNode("Banner").At(0, 690).Size(820, 130)
        .Picture("Images/UI/panel", {0.95f, 0.7f, 0.15f, 0.96f}).NoHits()
        .Child(Caption("Text", {0, 0}, {780, 120}, "Level cleared!", 72)),
    confetti(-360), confetti(0), confetti(360),
  })};
}

std::vector<PageNode> RatingPage() {
  const Vec2 size{880, 860};
  PageNode stars = PageNode("Main").Size(size.x, size.y).Bind("main").Children({
    Caption("Title", {0, 320}, {760, 110}, "Enjoying Twinpath?", 64, GOLD),
    Caption("Message", {0, 210}, {760, 80}, "Tap a star to rate us", 44, SOFT),
  });
  for (int i = 0; i < 5; ++i) {
    const std::string star = "star" + std::to_string(i);
    stars.Child(PageNode("Star").At((i - 2) * 150.f, 60).Size(130, 130).Picture(STAR)
                    .OnClick(star).Bind(star));
  }
  return {DialogFrame(size, "").Children({
    stars.Children({
      ActionButton("Rate", "Rate", {0, -140}, GO, "rate").Bind("rate"),
      ActionButton("Later", "Later", {0, -300}, NEUTRAL, "later", {420, 120}),
    }),
    PageNode("Thanks").Size(size.x, size.y).Hidden().Bind("thanks").Children({
      Caption("Title", {0, 200}, {760, 120}, "Thank you!", 80, GOLD),
      Caption("Message", {0, 50}, {760, 140}, "Your rating helps us make the game better.", 44,
              SOFT),
      ActionButton("Okay", "OK", {0, -200}, GO, "okay"),
    }),
  })};
}

std::vector<PageNode> LevelFailedPage() {
  return {DialogFrame({860, 1040}, "Level failed").Children({
    Pic("Icon", {0, 240}, {160, 160}, "emoji:\U0001F494"),
    Caption("ScoreLabel", {-150, 90}, {300, 70}, "Score", 46, SOFT),
    Caption("Score", {150, 90}, {300, 70}, "0", 52).Bind("score"),
    Caption("BestLabel", {-150, 10}, {300, 70}, "Best", 46, SOFT),
    Caption("Best", {150, 10}, {300, 70}, "0", 52).Bind("best"),
    Caption("HighScore", {0, -80}, {700, 70}, "New high score!", 50, GOLD).Bind("highScore"),
    ActionButton("Retry", "Retry", {0, -220}, GO, "retry"),
    ActionButton("Home", "Home", {0, -390}, NEUTRAL, "home"),
  })};
}

// The two lives pages: "More lives" from home, "Out of lives" over the game.
std::vector<PageNode> RefillPage(const std::string& title, const std::string& message) {
  return {DialogFrame({860, 1100}, title).Children({
    Pic("Heart", {0, 270}, {200, 200}, HEART),
    Caption("Message", {0, 120}, {760, 80}, message, 46, SOFT),
    Caption("NextLabel", {-120, 30}, {380, 70}, "Next life in", 44, SOFT),
    Caption("Time", {170, 30}, {220, 70}, "00:00", 52, GOLD).Bind("time"),
    ActionButton("Refill", "Refill lives", {0, -140}, GO, "refill", {600, 170}).Bind("refill")
        .Child(PageNode("Price").At(0, -110).Size(300, 70).Children({
          Pic("Coin", {-60, 0}, {60, 60}, COIN),
          Caption("Text", {30, 0}, {140, 60}, std::to_string(LivesRefillPanel::REFILL_PRICE), 44,
                  GOLD),
        })),
    Caption("Have", {0, -320}, {760, 70}, "", 40, SOFT).Bind("have"),
    ActionButton("Close", "Close", {0, -440}, NEUTRAL, "close", {420, 120})
        .Add<AndroidBackButton>(),
  })};
}

// The settings' rows: the switch's node name (its key starts lower case), label, icon, height.
struct SettingRow {
  const char* name;
  const char* key;
  const char* label;
  const char* icon;
  float y;
};
const SettingRow SETTING_ROWS[] = {
  {"Music", "music", "Music", "emoji:\U0001F3B5", 370},
  {"Sound", "sound", "Sound", "emoji:\U0001F50A", 230},
  {"Vibration", "vibration", "Vibration", "emoji:\U0001F4F3", 90},
  {"ReducedMotion", "reducedMotion", "Reduced motion", "emoji:\U0001F422", -50},
  {"LargerText", "largerText", "Larger text", "emoji:\U0001F50E", -190},
};

std::vector<PageNode> SettingsPage() {
  PageNode frame = DialogFrame({860, 1420}, "Settings")
      .Child(Plate("Switches", {0, 90}, {720, 720}, WELL));
  for (const SettingRow& row : SETTING_ROWS) {
    frame.Children({
      Pic("Icon", {-280, row.y}, {80, 80}, row.icon),
      Caption("Label", {-40, row.y}, {360, 80}, row.label, 50, WHITE, TextAlign::Left)
          .ShrinkToFit(),
      Switch(row.key, row.name, {230, row.y}),
    });
  }
  return {frame.Children({
    ActionButton("Privacy", "Privacy policy", {0, -380}, NEUTRAL, "privacy", {560, 130}, nullptr,
                 50),
    ActionButton("Close", "Close", {0, -550}, GO, "close", {420, 130}).Add<AndroidBackButton>(),
  })};
}
// clang-format on

// [Section] Building each screen and wiring its parts ---------------------------------------------

HUDStartPannel* BuildHome(engine::Node* root) {
  auto [home, page] = BuildPanel<HUDStartPannel>(*root, {"StartPanel", std::nullopt}, HomePage());
  UILife* life = page.Get<UILife>("lives");
  page.Connect({
      {"play", Call(home, &HUDStartPannel::OnButtonPlay)},
      {"settings", Call(home, &HUDStartPannel::OnButtonSetting)},
      {"collection", Call(home, &HUDStartPannel::OnClickButtonCollection)},
      {"dailyPuzzle", Call(home, &HUDStartPannel::OnButtonDailyPuzzle)},
      {"levels", [] { UIManager::Instance()->ShowPage("LevelPage"); }},
      {"addLife", Call(life, &UILife::OnAddLifeBtn)},
      {"moreGames",
       Call(page.Get<MoreGameButton>("moreGames"), &MoreGameButton::OnPressMoreGameButton)},
  });
  if (auto* moreGames = page.Get<MoreGameButton>("moreGames")) {
    page.Bind("moreGamesButton", moreGames->button);
    page.Bind("moreGamesMark", moreGames->anim);
  }
  if (life) {
    page.Bind("lifeCount", life->lifeCount);
    page.Bind("lifeTime", life->timeRemainingText);
    page.Bind("lifePlus", life->plusBtn);
    life->fontScale = 1.2f;
  }
  if (auto* coins = page.Get<UICoin>("coins")) page.Bind("coinCount", coins->coin);
  page.Bind("level", home->_textLevel);
  page.Bind("play", home->buttonPlay);
  page.Bind("settings", home->buttonSetting);
  page.Bind("collection", home->buttonCollection);
  page.Bind("dailyPuzzle", home->buttonDailyPuzzle);
  return home;
}

GamePanel* BuildGame(engine::Node* root, PlayArea* outArea) {
  UIPanel* play = BuildPanel<UIPanel>(*root, {"PlayPanel", std::nullopt}, {PageFrame()}).panel;
  // The page's buttons reach the game screen through a handle filled once it exists.
  auto gameRef = std::make_shared<engine::Ref<GamePanel>>();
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
  // Escape or the pad's B pauses.
  if (area.pauseButton) area.pauseButton->GetNode()->AddComponent<AndroidBackButton>();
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
  game->anim = area.winEffect ? area.winEffect->GetComponent<engine::ClipAnimation>() : nullptr;
  game->buttonRocket = area.rocketButton ? area.rocketButton->GetNode() : nullptr;
  game->messageText = area.messageText;
  // The in-game background is the picture behind every page (the canvas's).
  if (engine::Node* canvas = root->Parent())
    game->background = canvas->GetComponent<engine::Image>();
  if (area.coinText) {
    auto* coins = area.coinText->GetNode()->Parent()->AddComponent<UICoin>();
    coins->coin = area.coinText;
  }
  *outArea = area;
  return game;
}

// The switches show the stored settings each time the pause screen opens.
struct PauseSwitchSync : engine::Component {
  SettingSwitch sound, vibration;
  UISetting* knob = nullptr;
  void OnEnable() override {
    const SettingData& s = SaveManager::Instance()->Data.SettingData;
    const bool soundIsOn = s.onBGM || s.onSFX;
    sound.toggle->SetIsOnWithoutNotify(soundIsOn);
    sound.bg->SetEnabled(soundIsOn);
    sound.dot->GetNode()->localPosition.x = soundIsOn ? 29.f : -29.f;
    vibration.toggle->SetIsOnWithoutNotify(s.onVibration);
    vibration.bg->SetEnabled(s.onVibration);
    knob->SetToggleVibration(s.onVibration, 0);
  }
};

PausePanel* BuildPause(engine::Node* root) {
  auto [pause, page] = BuildPanel<PausePanel>(*root, {"PausePanel", SHADE}, PausePage());
  page.Connect({
      {"resume", Call(pause, &PausePanel::OnButtonResume)},
      {"retry", Call(pause, &PausePanel::OnButtonRetry)},
      {"howToPlay", Call(pause, &PausePanel::OnButtonHowToPlay)},
      {"home", Call(pause, &PausePanel::OnButtonHome)},
  });
  const SettingSwitch sound = TakeSwitch(page, "sound");
  const SettingSwitch vibration = TakeSwitch(page, "vibration");
  auto* knob = page.Get<UISetting>("vibration");
  if (!sound.toggle || !sound.bg || !sound.dot || !vibration.toggle || !vibration.bg || !knob)
    return pause;
  knob->dotVibration = vibration.dot;
  engine::Ref<PausePanel> ref(pause);
  sound.toggle->AddOnValueChanged([ref, sound](bool on) {
    if (PausePanel* p = ref.Get()) p->OnButtonSound(on);
    sound.bg->SetEnabled(on);
    engine::Tweens::LocalMoveX(sound.dot->GetNode(), on ? 29.f : -29.f, 0.25f)->SetUnscaled();
  });
  vibration.toggle->AddOnValueChanged([ref, vibration, knob](bool on) {
    if (PausePanel* p = ref.Get()) p->OnButtonVibration(on);
    vibration.bg->SetEnabled(on);
    knob->SetToggleVibration(on, 0.25f);
  });
  auto* sync = pause->GetNode()->AddComponent<PauseSwitchSync>();
  sync->sound = sound;
  sync->vibration = vibration;
  sync->knob = knob;
  return pause;
}

UIPanel* BuildHowToPlay(engine::Node* root) {
  auto [how, page] = BuildPanel<UIPanel>(*root, {"HowToPlayPanel", SHADE}, HowToPlayPage());
  page.Connect({{"back", [] { UIManager::Instance()->ShowPreviousPage(); }}});
  return how;
}

// The quit screen's note follows the infinite lives.
struct QuitNote : engine::Component {
  engine::Text* text = nullptr;
  void OnEnable() override {
    text->text = SaveManager::Instance()->Data.MetaData.IsInfinityLife
                     ? "Infinite lives: no life is lost."
                     : "You will lose a life.";
  }
};

UIQuit* BuildQuit(engine::Node* root) {
  auto [quit, page] = BuildPanel<UIQuit>(*root, {"QuitPanel", SHADE}, QuitPage());
  page.Connect({
      {"continue", Call(quit, &UIQuit::ButtonContinue)},
      {"quit", Call(quit, &UIQuit::ButtonQuit)},
  });
  engine::Text* note = nullptr;
  if (page.Bind("note", note)) quit->GetNode()->AddComponent<QuitNote>()->text = note;
  return quit;
}

UIRevive* BuildRevive(engine::Node* root) {
  auto [revive, page] = BuildPanel<UIRevive>(*root, {"ContinuePanel", SHADE}, RevivePage());
  page.Connect({
      {"revive", Call(revive, &UIRevive::OnClickReviveButton)},
      {"noThanks", Call(revive, &UIRevive::OnClickCancel)},
  });
  page.Bind("timer", revive->textTimer);
  page.Bind("countdown", revive->slider);
  page.Bind("revive", revive->btnRevive);
  page.Bind("noThanks", revive->btnNoThanks);
  return revive;
}

UIAreYouSure* BuildAreYouSure(engine::Node* root) {
  auto [sure, page] = BuildPanel<UIAreYouSure>(*root, {"AreYouSurePanel", SHADE}, AreYouSurePage());
  page.Connect({
      {"restart", Call(sure, &UIAreYouSure::ButtonRestart)},
      {"quit", Call(sure, &UIAreYouSure::ButtonQuit)},
  });
  return sure;
}

// The level-complete screen also shows the grade and the score (stars filled by the grade).
class CompleteStars : public engine::Component {
 public:
  std::vector<engine::Image*> stars;
  engine::Text* score = nullptr;
  StarReveal* reveal = nullptr;  // brings the earned stars in one by one, each with a sound
  void Refresh() {
    GameMaster* gm = GameMaster::Instance();
    // A daily puzzle has no grade: no stars.
    const int grade = static_cast<int>(gm->levelState) - 1;
    for (engine::Image* star : stars) star->GetNode()->SetActive(!gm->isDailyPuzzle);
    if (score) score->text = "Score " + std::to_string(gm->scoreTotal);
    if (gm->isDailyPuzzle) return;
    if (reveal) {
      reveal->Reveal(grade);
    } else {
      for (size_t i = 0; i < stars.size(); ++i)
        stars[i]->sprite = static_cast<int>(i) < grade ? STAR : STAR_EMPTY;
    }
  }

 protected:
  void OnEnable() override { Refresh(); }
};

LevelCompletePanel* BuildComplete(engine::Node* root, CompleteStars** outStars) {
  auto [done, page] =
      BuildPanel<LevelCompletePanel>(*root, {"LevelCompletedPanel", SHADE}, LevelCompletedPage());
  page.Connect({
      {"next", Call(done, &LevelCompletePanel::OnButtonNextLevel)},
      {"x3", Call(done, &LevelCompletePanel::OnButtonX3Coin)},
      {"home", Call(done, &LevelCompletePanel::OnButtonHome)},
  });
  done->listTitle = {"Well done!", "Great!", "Awesome!", "Brilliant!", "Splendid!"};
  if (page.Bind("title", done->text_title)) {
    done->text_title->text = done->listTitle[0];
    done->text_title->arcDegrees = 3.5f * static_cast<float>(done->text_title->text.size());
  }
  auto* stars = done->GetNode()->AddComponent<CompleteStars>();
  for (const char* key : {"star1", "star2", "star3"}) {
    engine::Image* star = nullptr;
    if (page.Bind(key, star)) stars->stars.push_back(star);
  }
  page.Bind("score", stars->score);
  stars->reveal = done->GetNode()->AddComponent<StarReveal>();
  stars->reveal->stars = stars->stars;
  stars->reveal->on = STAR;
  stars->reveal->off = STAR_EMPTY;
  stars->reveal->onStar = [](int) {
    if (AudioManager::HasInstance()) AudioManager::Instance()->Shot("special");
  };
  page.Bind("daily", done->dailyPuzzleTxt);
  page.Bind("highScore", done->highScoreText);
  page.Bind("rewards", done->rewardGroupGO);
  page.Bind("chapterLabel", done->chapterLabel);
  page.Bind("coinReward", done->coinRewardObject);
  page.Bind("coinText", done->coinText);
  page.Bind("livesReward", done->infinityLifeReward);
  page.Bind("stickerReward", done->stickerRewardObject);
  page.Bind("stickerShadow", done->stickerShadow);
  page.Bind("stickerOutline", done->stickerOutline);
  page.Bind("sticker", done->stickerImage);
  page.Bind("chapter", done->slider_ChapterReward);
  page.Bind("chapterText", done->text_progressChapterReward);
  page.Bind("theme", done->slider_BackgroundThemeReward);
  page.Bind("themeText", done->text_themeReward);
  page.Bind("themeThumb", done->imageBackgroundReward);
  page.Bind("next", done->buttonContinue);
  page.Bind("x3", done->ButtonX3);
  page.Bind("watch", done->activeButtonX3);
  page.Bind("wait", done->timeRemaining);
  page.Bind("home", done->buttonHome);
  *outStars = stars;
  return done;
}

// The win celebration's confetti bursts each time it shows.
class WinPanel : public UIPanel {
 protected:
  void OnEnable() override {
    UIPanel::OnEnable();
    for (auto* emitter : GetNode()->GetComponentsInChildren<engine::ParticleEmitter>())
      emitter->Play();
  }
};

UIPanel* BuildWin(engine::Node* root) {
  return BuildPanel<WinPanel>(*root, {"WinPanel", std::nullopt}, WinPage()).panel;
}

UIRating* BuildRating(engine::Node* root) {
  auto [rating, page] = BuildPanel<UIRating>(*root, {"RatingPanel", SHADE}, RatingPage());
  engine::PageActions actions{
      {"rate", Call(rating, &UIRating::OnRateBtn)},
      {"later", Call(rating, &UIRating::OnLaterBtn)},
      {"okay", Call(rating, &UIRating::OnOkayBtn)},
  };
  engine::Ref<UIRating> ref(rating);
  for (int i = 0; i < 5; ++i) {
    const std::string star = "star" + std::to_string(i);
    actions[star] = [ref, i] {
      if (UIRating* r = ref.Get()) r->OnStarBtn(i);
    };
    engine::Image* image = nullptr;
    if (page.Bind(star, image)) rating->arrStar.push_back(image);
  }
  page.Connect(actions);
  rating->starOn = STAR;
  rating->starOff = STAR_EMPTY;
  page.Bind("main", rating->mainPanel);
  page.Bind("rate", rating->onRateBtn);
  page.Bind("thanks", rating->thanksPanel);
  return rating;
}

LevelFailedPanel* BuildFailed(engine::Node* root) {
  auto [failed, page] =
      BuildPanel<LevelFailedPanel>(*root, {"LevelFailedPanel", SHADE}, LevelFailedPage());
  page.Connect({
      {"retry", Call(failed, &LevelFailedPanel::OnButtonRetry)},
      {"home", Call(failed, &LevelFailedPanel::OnButtonHome)},
  });
  page.Bind("score", failed->scoreText);
  page.Bind("best", failed->bestScoreText);
  page.Bind("highScore", failed->highScoreText);
  return failed;
}

// The refill can be pressed only with the coins for it.
struct RefillAfford : engine::Component {
  engine::Button* button = nullptr;
  engine::Text* have = nullptr;
  void Update() override {
    const int coins = SaveManager::Instance()->Data.MetaData.coin();
    button->interactable = coins >= LivesRefillPanel::REFILL_PRICE;
    have->text = coins >= LivesRefillPanel::REFILL_PRICE
                     ? engine::Format("You have {0} coins", coins)
                     : engine::Format("You have {0} coins: not enough", coins);
  }
};

template <typename Panel>
Panel* BuildRefill(engine::Node* root, const char* name, const std::string& title,
                   const std::string& message) {
  auto [refill, page] = BuildPanel<Panel>(*root, {name, SHADE}, RefillPage(title, message));
  page.Connect({
      {"refill", Call(refill, &Panel::ButtonRefill)},
      {"close", Call(refill, &Panel::ButtonClose)},
  });
  page.Bind("time", refill->remainTime);
  auto* afford = refill->GetNode()->template AddComponent<RefillAfford>();
  page.Bind("refill", afford->button);
  page.Bind("have", afford->have);
  return refill;
}

HomeSettingPanel* BuildSettings(engine::Node* root) {
  auto [settings, page] =
      BuildPanel<HomeSettingPanel>(*root, {"SettingPanel", SHADE}, SettingsPage());
  page.Connect({
      {"privacy", Call(settings, &HomeSettingPanel::OnButtonPrivacy)},
      {"close", Call(settings, &HomeSettingPanel::OnButtonClose)},
  });
  struct Field {
    const char* key;
    SettingSwitch HomeSettingPanel::*field;
    void (HomeSettingPanel::*handler)();
  };
  const Field fields[] = {
      {"music", &HomeSettingPanel::music, &HomeSettingPanel::OnButtonMusic},
      {"sound", &HomeSettingPanel::sound, &HomeSettingPanel::OnButtonSound},
      {"vibration", &HomeSettingPanel::vibration, &HomeSettingPanel::OnButtonVibration},
      {"reducedMotion", &HomeSettingPanel::reducedMotion, &HomeSettingPanel::OnButtonReducedMotion},
      {"largerText", &HomeSettingPanel::largerText, &HomeSettingPanel::OnButtonLargerText},
  };
  for (const Field& f : fields) {
    SettingSwitch& s = settings->*f.field;
    s = TakeSwitch(page, f.key);
    auto changed = Call(settings, f.handler);
    if (s.toggle) s.toggle->AddOnValueChanged([changed](bool) { changed(); });
  }
  return settings;
}

// The end-of-level screens of the scene that is running, found through its page manager (the
// session outlives every main scene it fills).
class PageEndScreens : public session::EndScreens {
 public:
  void LevelCompleteSetData(int levelID) override {
    if (auto* complete = InScene<LevelCompletePanel>()) {
      complete->SetData(levelID);
      if (auto* stars = complete->GetNode()->GetComponent<CompleteStars>()) stars->Refresh();
    }
  }
  void LevelFailedSetData(const std::string& level, int64_t score, int64_t bestScore,
                          bool isTimesup) override {
    if (auto* failed = InScene<LevelFailedPanel>())
      failed->SetData(level, score, bestScore, isTimesup);
  }
  void InitBackgrounds() override {
    if (auto* collection = InScene<UICollection>()) collection->InitBackgrounds();
  }

 private:
  template <typename P>
  static P* InScene() {
    if (!UIManager::HasInstance()) return nullptr;
    return UIManager::Instance()->GetNode()->GetComponentInChildren<P>(true);
  }
};

}  // namespace

// [Section] The page table ----------------------------------------------------------------------

PlayArea BuildPages(engine::Node* root, UIManager& ui) {
  auto page = [&ui](const char* name, std::vector<UIPanel*> panels, bool isDefault = false) {
    UIManager::Page p;
    p.name = name;
    for (UIPanel* panel : panels) p.panels.emplace_back(panel);
    p.default_page = isDefault;
    ui.pages.push_back(std::move(p));
  };

  PlayArea area;
  GamePanel* game = BuildGame(root, &area);
  auto* play = game->GetNode()->GetComponent<UIPanel>();
  HUDStartPannel* home = BuildHome(root);
  PausePanel* pause = BuildPause(root);
  UIPanel* how = BuildHowToPlay(root);
  UIQuit* quit = BuildQuit(root);
  UIRevive* revive = BuildRevive(root);
  UIAreYouSure* sure = BuildAreYouSure(root);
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
  const CollectionPages collectionPages = BuildCollectionPages(root, area.board);

  // Coin bursts fly to the home screen's coin display.
  engine::BuiltPage burstPage =
      engine::BuildPage(*root, {PageNode("CoinBurst").Size(10, 10).Add<CoinExplore>()});
  if (auto* burst = burstPage.Roots()[0]->GetComponent<CoinExplore>()) {
    burst->coinTemplate = &BuildCoinIcon;
    burst->target = home->GetNode()->Find("Frame/Coins");
  }

  page("StartPage", {home}, true);
  page("GamePage", {play});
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
  AddCollectionPages(ui, collectionPages, play, complete);

  return area;
}

std::shared_ptr<session::EndScreens> MakePageEndScreens() {
  return std::make_shared<PageEndScreens>();
}
