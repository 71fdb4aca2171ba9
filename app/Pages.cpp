// The pages of the main scene (see Pages.h).
#include "app/Pages.h"

#include <functional>
#include <memory>
#include <string>

#include "app/CollectionPages.h"
#include "app/PageParts.h"
#include "app/PlayHud.h"
#include "audio/AudioManager.h"
#include "core/PageNames.h"
#include "engine/core/Format.h"
#include "engine/scene/Node.h"
#include "engine/ui/ClipAnimation.h"
#include "engine/ui/Particles.h"
#include "engine/ui/Widgets.h"
#include "screens/CollectionScreens.h"
#include "screens/EndScreens.h"
#include "screens/GameScreens.h"
#include "screens/HomeScreens.h"
#include "screens/LivesScreens.h"
#include "session/GameMaster.h"
#include "ui/BackKeyButton.h"
#include "ui/UIManager.h"
#include "ui/effects/Feel.h"
#include "ui/effects/Switch.h"

namespace {

using namespace pageparts;
using engine::AnchorTarget;
using engine::BuiltPage;
using engine::Pin;
using engine::TextAlign;

// [Section] The screens, top to bottom ------------------------------------------------------------

void SetUpArtPath(engine::LineRenderer& path) {
  // Three straight segments, the most the rule allows. The tiles are 230 high around y -60, so
  // their tops are at 55 and the stretch at 130 passes clear over the middle one. The ends at -40
  // lie inside the outer tiles, which are built later and so cover them.
  path.points = {{-240, -40}, {-240, 130}, {240, 130}, {240, -40}};
  path.width = 22;
  path.color = Color{1, 0.55f, 0.1f, 1};
  path.texture = "Images/UI/line";
  path.textureMode = engine::LineTextureMode::Tile;
  path.tileLength = 60;
}

// A column of the frame's buttons (or rows), centred on x, spaced evenly downwards.
PageNode Stack(std::string name, float y, float width, float spacing) {
  // Only the width counts for the rows; the height of 10 is nominal, as the buttons and rows
  // together are far taller than that.
  return PageNode(std::move(name)).At(0, y).Size(width, 10).Column(spacing);
}

// clang-format off
std::vector<PageNode> HomePage() {
  // The fox is used on both outer tiles, which makes them the pair the path joins; the panda
  // between them is the tile it has to go around.
  const char* const fox = "emoji:\U0001F98A";
  const char* const panda = "emoji:\U0001F43C";
  // Places are measured from the centre of the 1080x1920 frame with y upwards, and later children
  // are drawn over earlier ones. The Modes row is filled exactly: three buttons of 320 and two
  // gaps of 20 make 1000. Settings reaches x 230 and MoreGames starts at 250, so widening either
  // closes the gap. The clicks name members of HUDStartPanel, the panel type BuildPages builds
  // this content for, except those of the chips and MoreGames, which carry their own components.
  return {PageFrame().Children({
    // The lives and coins displays keep to the safe area's top corners on any screen.
    LivesChip().Pin(Pin::TopLeft, AnchorTarget::SafeArea).At(50, -60),
    CoinsChip().Pin(Pin::TopRight, AnchorTarget::SafeArea).At(-30, -60),
    // The home page's own art (tools/content/make_art.py), behind the title and the rule drawing.
    Pic("Backdrop", {0, 160}, {1000, 520}, "Images/UI/home_art"),
    Caption("Title", {0, 560}, {1000, 200}, "Twinpath", 170),
    Caption("Tagline", {0, 430}, {960, 80}, "Join twin tiles with up to three lines", 46, SOFT)
        .ShrinkToFit(36),
    // The rule, drawn: two twin tiles joined by a path around a third (art direction).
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
    Caption("Level", {0, -170}, {800, 120}, "LEVEL 1", 90, GOLD).Field(&HUDStartPanel::_textLevel),
    ActionButton("Play", "Play", GO, {620, 190}, nullptr, 90).At(0, -350)
        .OnClick(&HUDStartPanel::OnButtonPlay).Field(&HUDStartPanel::buttonPlay).FirstFocus(),
    // The row between Play and Settings: the level list, the daily puzzle, the collection.
    PageNode("Modes").At(0, -540).Size(1000, 130).Row(20).Children({
      ActionButton("Levels", "Levels", NEUTRAL, {320, 130}, nullptr, 48)
          .OnClick(&HUDStartPanel::OnButtonLevels),
      ActionButton("DailyPuzzle", "Daily", NEUTRAL, {320, 130}, nullptr, 48)
          .OnClick(&HUDStartPanel::OnButtonDailyPuzzle)
          .Field(&HUDStartPanel::buttonDailyPuzzle),
      ActionButton("Collection", "Collection", NEUTRAL, {320, 130}, nullptr, 48)
          .OnClick(&HUDStartPanel::OnClickButtonCollection)
          .Field(&HUDStartPanel::buttonCollection),
    }),
    ActionButton("Settings", "Settings", NEUTRAL, {460, 130}).At(0, -690)
        .OnClick(&HUDStartPanel::OnButtonSetting).Field(&HUDStartPanel::buttonSetting),
    // The maker's other games, beside Settings; shown only while there is an address.
    PageNode("MoreGames").At(370, -690).Size(240, 130).Add<MoreGameButton>()
        .Child(ActionButton("Button", "More games", NEUTRAL, {240, 130}, nullptr, 40)
            .OnClick(&MoreGameButton::OnPressMoreGameButton).Field(&MoreGameButton::button)
            .Child(Pic("Mark", {105, 50}, {44, 44}, "emoji:\u2757").Field(&MoreGameButton::anim))),
  })};
}

// Resume carries the back key, so pressing back on this page resumes the level and does not quit
// it. The four buttons and their gaps take 660 (4 x 150 + 3 x 20), and the two switch rows of 110
// take 220 of the 240-high plate. The plate is listed before the rows so that it is drawn behind
// them.
std::vector<PageNode> PausePage() {
  return {DialogFrame({860, 1260}, "Paused").Children({
    Stack("Buttons", 75, 560, 20).Children({
      ActionButton("Resume", "Resume", GO).OnClick(&PausePanel::OnButtonResume)
          .Add<BackKeyButton>(),
      ActionButton("Retry", "Retry", NEUTRAL).OnClick(&PausePanel::OnButtonRetry),
      ActionButton("HowToPlay", "How to play", NEUTRAL).OnClick(&PausePanel::OnButtonHowToPlay),
      ActionButton("Home", "Quit level", STOP).OnClick(&PausePanel::OnButtonHome),
    }),
    // Sound (music and effects together) and vibration switches.
    Plate("Switches", {0, -440}, {700, 240}, WELL),
    Stack("SwitchRows", -440, 660, 0).Children({
      SwitchRow("Sound", nullptr, "Sound", 660, &PausePanel::sound),
      SwitchRow("Vibration", nullptr, "Vibration", 660, &PausePanel::vibration),
    }),
  })};
}

// Builds one row per entry of steps, so the text can change without touching the layout. The
// frame's size is fixed, though: four rows of 200 with gaps of 20 take 860 of its 1300, between
// the title and the Back button, and a fifth would need 1080 and run into them.
std::vector<PageNode> HowToPlayPage() {
  struct Step {
    const char* icon;
    const char* text;
  };
  const Step steps[] = {
    {"emoji:\U0001F446", "Tap two tiles of the same kind."},
    {"emoji:\u27B0", "If a path of at most three straight lines through empty cells joins them, "
                     "both leave the board."},
    {"emoji:\u23F0", "Clear the board before the clock runs out: the more time is left, the "
                     "more stars."},
    {"Images/SEARCH", "Stuck? Hint shows a pair, Shuffle re-deals, Rocket clears a pair."},
  };
  // Built ahead of the frame because its rows come from a loop; the finished list is then placed
  // among the frame's children.
  PageNode list = Stack("Steps", 30, 800, 20);
  for (const Step& s : steps) {
    list.Child(PageNode("Step").Size(800, 200).Children({
      Pic("Icon", {-340, 0}, {110, 110}, s.icon),
      Caption("Text", {70, 0}, {660, 200}, s.text, 42, WHITE, TextAlign::Left),
    }));
  }
  return {DialogFrame({940, 1300}, "How to play").Children({
    list,
    ActionButton("Back", "Back", GO).At(0, -530).OnClick(&HowToPlayPanel::OnButtonBack)
        .Add<BackKeyButton>(),
  })};
}

// A dialog that asks before a life is spent: the heart, the message and two buttons.
template <typename P>
std::vector<PageNode> LifeQuestion(const std::string& title, PageNode message, PageNode keep,
                                   PageNode leave) {
  // The caller binds the texts and clicks to its own panel before passing them in; this function
  // only places them. The message's position is overwritten here, which is why callers leave it at
  // {0, 0}. The keep button comes first and so stands above the leave button.
  return {DialogFrame({860, 880}, title).Children({
    Pic("Heart", {0, 170}, {150, 150}, HEART),
    message.At(0, 30),
    Stack("Buttons", -205, 560, 20).Children({std::move(keep), std::move(leave)}),
  })};
}

// The back key is on Keep playing, so backing out of the question returns to the level and costs
// nothing. The message is bound to UIQuit::note, which lets the panel change the wording; it
// shrinks to as little as 36 when a longer text needs the room.
std::vector<PageNode> QuitPage() {
  return LifeQuestion<UIQuit>("Quit level?",
      Caption("Message", {0, 0}, {760, 90}, "You will lose a life.", 48, SOFT).ShrinkToFit(36)
          .Field(&UIQuit::note),
      ActionButton("Continue", "Keep playing", GO).OnClick(&UIQuit::ButtonContinue)
          .Add<BackKeyButton>(),
      ActionButton("Quit", "Quit", STOP).OnClick(&UIQuit::ButtonQuit));
}

// Unlike the quit question, neither button here carries the back key, since by the message each
// choice costs a life. The message has no field, so its text stays as written.
std::vector<PageNode> AreYouSurePage() {
  return LifeQuestion<UIAreYouSure>("Give up?",
      Caption("Message", {0, 0}, {760, 90}, "Either choice costs a life.", 48, SOFT),
      ActionButton("Restart", "Try again", GO).OnClick(&UIAreYouSure::ButtonRestart),
      ActionButton("Quit", "Give up", STOP).OnClick(&UIAreYouSure::ButtonQuit));
}

// The 90 seconds are written out twice here, in the offer and on the button. They are plain text,
// so a change of the time granted has to be made in both by hand. Timer and Countdown are bound to
// UIRevive and hold only starting values: the "5" is what the label shows until the panel writes
// to it.
std::vector<PageNode> RevivePage() {
  return {DialogFrame({860, 1000}, "Out of time!").Children({
    Pic("Clock", {-230, 200}, {130, 130}, "emoji:\u23F0"),
    Caption("Timer", {40, 200}, {300, 200}, "5", 170, GOLD).Field(&UIRevive::textTimer),
    Bar("Countdown", {700, 50}, GOLD).At(0, 40).Field(&UIRevive::slider),
    Caption("Offer", {0, -50}, {760, 80}, "Watch a video for 90 more seconds", 42, SOFT)
        .ShrinkToFit(34),
    // Fixed places: No thanks shows a moment after Revive, which must not move then.
    ActionButton("Revive", "Revive +90 s", VIDEO, {600, 160}, VIDEO_ICON).At(0, -190)
        .OnClick(&UIRevive::OnClickReviveButton).Field(&UIRevive::btnRevive),
    ActionButton("NoThanks", "No thanks", NEUTRAL, {460, 130}).At(0, -370)
        .OnClick(&UIRevive::OnClickCancel).Field(&UIRevive::btnNoThanks),
  })};
}

// Sets only the look. The text and the arc are set in BuildPages once the panel exists, because
// both come from the panel's list of titles.
void SetUpCompleteTitle(engine::CurvedText& title) {
  title.fontSize = 96;
  title.color = GOLD;
  title.shadow = true;
}

// Each star picture is bound twice, to the panel's gradeStars and to the reveal's stars, left to
// right in both, so the two lists must keep the same order. StarReveal sits on the frame above the
// stars, where their fields can find it. The title passed to DialogFrame is empty because the
// curved title below replaces the plain one, and the frame's height of 10 is only a start for the
// column to grow from.
std::vector<PageNode> LevelCompletedPage() {
  using P = LevelCompletePanel;
  // The earned stars come in one by one, each with the "special" sound.
  auto reveal = [](StarReveal& r, engine::Node&) {
    r.on = STAR;
    r.off = STAR_EMPTY;
    r.onStar = [](int) {
      // The check lets the stars come in silently when there is no AudioManager, for example when
      // the managers were not made.
      if (AudioManager::HasInstance()) AudioManager::Instance()->Shot("special");
    };
  };
  // One column from the top: what a finish did not give (no stars on a daily puzzle, no record,
  // no chapter step) takes no room, and the frame follows what is left.
  return {DialogFrame({920, 10}, "", {0, 0}).Column(12, {0, 0, 36, 44})
      .Add<StarReveal>().Field(&P::reveal).With<StarReveal>(reveal).Children({
    PageNode("Title").Size(860, 160).Add<engine::CurvedText>()
        .Configure<engine::CurvedText>(&SetUpCompleteTitle).Field(&P::text_title),
    // The grade's stars (filled by the grade; art direction: the middle one stands higher).
    PageNode("Stars").Size(600, 190).Field(&P::starRow).Children({
      Pic("Star", {-190, -10}, {150, 170}, STAR).Field(&P::gradeStars).Field(&StarReveal::stars),
      Pic("Star", {0, 0}, {190, 190}, STAR).Field(&P::gradeStars).Field(&StarReveal::stars),
      Pic("Star", {190, -10}, {150, 170}, STAR).Field(&P::gradeStars).Field(&StarReveal::stars),
    }),
    // A daily puzzle's day, in the stars' place.
    Caption("Daily", {0, 0}, {800, 70}, "", 44, GOLD).Hidden().Field(&P::dailyPuzzleTxt),
    Caption("Score", {0, 0}, {700, 80}, "Score 0", 52).Field(&P::scoreText),
    Caption("HighScore", {0, 0}, {800, 70}, "New high score!", 44, GOLD).Hidden()
        .Field(&P::highScoreText),
    // Rewards of this finish; each shows once SetData has filled it.
    PageNode("Rewards").Size(800, 130).Row(30).Field(&P::rewardGroupGO).Children({
      PageNode("CoinReward").Size(260, 120).Hidden().Field(&P::coinRewardObject).Children({
        Pic("Icon", {-70, 0}, {100, 100}, COIN),
        Caption("Text", {50, 0}, {150, 90}, "0", 56, GOLD).Field(&P::coinText),
      }),
      PageNode("LivesReward").Size(240, 120).Hidden().Field(&P::infinityLifeReward).Children({
        Pic("Icon", {-60, 0}, {100, 100}, HEART),
        Caption("Text", {50, 0}, {150, 90}, "30m", 48),
      }),
      PageNode("StickerReward").Size(200, 130).Hidden().Field(&P::stickerRewardObject)
          .Children({
            Pic("Shadow", {6, -6}, {120, 120}, "", {0, 0, 0, 0.35f}).Field(&P::stickerShadow),
            Pic("Outline", {0, 0}, {130, 130}, "").Field(&P::stickerOutline),
            Pic("Image", {0, 0}, {115, 115}, "").Field(&P::stickerImage),
          }),
    }),
    // Chapter progress (ten levels) and theme progress.
    PageNode("ChapterRow").Size(800, 70).Field(&P::chapterRow).Children({
      Caption("ChapterLabel", {-250, 0}, {300, 60}, "Chapter", 40, SOFT),
      Bar("Chapter", {460, 60}, GO).At(120, 0).Field(&P::slider_ChapterReward)
          .Child(BarText({460, 60}).Field(&P::text_progressChapterReward)),
    }),
    PageNode("ThemeRow").Size(800, 80).Field(&P::themeRow).Child(
        Bar("Theme", {460, 60}, NEUTRAL).At(120, 0).Field(&P::slider_BackgroundThemeReward)
            .Child(BarText({460, 60}).Field(&P::text_themeReward))
            .Child(Pic("Thumb", {-300, 0}, {110, 80}, "").Field(&P::imageBackgroundReward))),
    // Buttons.
    // Buttons. Each keeps its place while the reward pop-ups hide it (only a daily puzzle,
    // which has no Next, gives up its slot).
    PageNode("NextSlot").Size(600, 160).Field(&P::nextSlot).Child(
        ActionButton("Next", "Next level", GO, {600, 160})
            .OnClick(&P::OnButtonNextLevel).Field(&P::buttonContinue).FirstFocus()),
    PageNode("HomeSlot").Size(440, 120).Child(
        ActionButton("Home", "Home", NEUTRAL, {440, 120})
            .OnClick(&P::OnButtonHome).Field(&P::buttonHome)),
    PageNode("X3").Size(600, 140).Hidden().Field(&P::ButtonX3).Children({
      ActionButton("Watch", "Coins x3", VIDEO, {600, 140}, VIDEO_ICON)
          .OnClick(&P::OnButtonX3Coin).Field(&P::activeButtonX3),
      Caption("Wait", {0, 0}, {600, 80}, "", 40, SOFT).Field(&P::timeRemaining),
    }),
  })};
}
// Shared by the three emitters of the win page. Each piece shrinks from 54 to 20 and lives 0.8 to
// 1.4 seconds, well past the emitter's own duration of 0.2, so the stars go on falling after the
// emitting has ended.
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
  // Makes one emitter at the banner's height. The banner is 820 wide, so it reaches 410 to each
  // side and the emitters at -360, 0 and 360 all start within it. This content holds no button of
  // its own.
  auto confetti = [](float x) {
    return PageNode("Confetti").At(x, 690).Size(40, 40).Add<engine::ParticleEmitter>()
        .Configure<engine::ParticleEmitter>(&SetUpConfetti);
  };
  return {PageFrame().Children({
    PageNode("Banner").At(0, 690).Size(820, 130)
        .Picture(PANEL, {0.95f, 0.7f, 0.15f, 0.96f}).NoHits()
        .Child(Caption("Text", {0, 0}, {780, 120}, "Level cleared!", 72)),
    confetti(-360), confetti(0), confetti(360),
  })};
}

// One size serves the frame and both of its halves, Main and Thanks. The halves lie exactly over
// each other and Thanks starts hidden, so the panel has to hide one when it shows the other. Each
// half has its own title, which is why the frame is given an empty one.
std::vector<PageNode> RatingPage() {
  const Vec2 size{880, 860};
  PageNode stars = PageNode("Stars").At(0, 60).Size(750, 130).Row(20);
  // The index handed to OnStarBtn is 0 for the first star and 4 for the last, the same order in
  // which the stars enter arrStar. Five stars of 130 and four gaps of 20 take 730 of the row's
  // 750.
  for (int i = 0; i < 5; ++i)
    stars.Child(PageNode("Star").Size(130, 130).Picture(STAR).OnClick(&UIRating::OnStarBtn, i)
                    .Field(&UIRating::arrStar));
  return {DialogFrame(size, "").Children({
    PageNode("Main").Size(size.x, size.y).Field(&UIRating::mainPanel).Children({
      Caption("Title", {0, 320}, {760, 110}, "Enjoying Twinpath?", 64, GOLD).ShrinkToFit(48),
      Caption("Message", {0, 210}, {760, 80}, "Tap a star to rate us", 44, SOFT),
      stars,
      Stack("Buttons", -215, 560, 25).Children({
        ActionButton("Rate", "Rate", GO).OnClick(&UIRating::OnRateBtn)
            .Field(&UIRating::onRateBtn),
        // The prompt comes unasked: Enter on it lets it go, and picks no star for the player.
        ActionButton("Later", "Later", NEUTRAL, {420, 120}).OnClick(&UIRating::OnLaterBtn)
            .FirstFocus(),
      }),
    }),
    PageNode("Thanks").Size(size.x, size.y).Hidden().Field(&UIRating::thanksPanel).Children({
      Caption("Title", {0, 200}, {760, 120}, "Thank you!", 80, GOLD),
      Caption("Message", {0, 50}, {760, 140}, "Your rating helps us make the game better.", 44,
              SOFT),
      ActionButton("Okay", "OK", GO).At(0, -200).OnClick(&UIRating::OnOkayBtn),
    }),
  })};
}

// A label at the left and its value at the right, on one line.
PageNode ValueLine(std::string name, const std::string& label, PageNode value) {
  // The label and the value are 300 wide each and fill the 600 exactly with no gap, so a wider
  // value caption would push past the line. The caller binds the value to its panel before passing
  // it in.
  return PageNode(std::move(name)).Size(600, 70).Row(0).Children({
    Caption("Label", {0, 0}, {300, 70}, label, 46, SOFT),
    std::move(value),
  });
}

// The high-score line is built visible here, while the level-completed page builds its own hidden,
// so LevelFailedPanel is what decides whether it shows. It has a fixed place between the scores
// and the buttons, and hiding it moves nothing else.
std::vector<PageNode> LevelFailedPage() {
  using P = LevelFailedPanel;
  return {DialogFrame({860, 1040}, "Level failed").Children({
    Pic("Icon", {0, 240}, {160, 160}, "emoji:\U0001F494"),
    Stack("Scores", 50, 600, 10).Children({
      ValueLine("ScoreLine", "Score",
                Caption("Score", {0, 0}, {300, 70}, "0", 52).Field(&P::scoreText)),
      ValueLine("BestLine", "Best",
                Caption("Best", {0, 0}, {300, 70}, "0", 52).Field(&P::bestScoreText)),
    }),
    Caption("HighScore", {0, -80}, {700, 70}, "New high score!", 50, GOLD)
        .Field(&P::highScoreText),
    Stack("Buttons", -305, 560, 20).Children({
      ActionButton("Retry", "Retry", GO).OnClick(&P::OnButtonRetry),
      ActionButton("Home", "Home", NEUTRAL).OnClick(&P::OnButtonHome),
    }),
  })};
}

// The two lives pages: "More lives" from home, "Out of lives" over the game.
template <typename P>
std::vector<PageNode> RefillPage(const std::string& title, const std::string& message) {
  // One column: at full lives the countdown and the refill give up their room.
  return {DialogFrame({860, 10}, title).Column(18, {0, 0, 35, 50}).Children({
    Pic("Heart", {0, 0}, {200, 200}, HEART),
    Caption("Message", {0, 0}, {760, 80}, message, 46, SOFT).ShrinkToFit(36)
        .Field(&P::offerText),
    Caption("Full", {0, 0}, {760, 80}, "Your lives are full", 46, SOFT).Hidden()
        .Field(&P::fullText),
    PageNode("Next").Size(700, 70).Row(20).Field(&P::countdownRow).Children({
      Caption("NextLabel", {0, 0}, {380, 70}, "Next life in", 44, SOFT).Field(&P::nextLabel),
      Caption("Time", {0, 0}, {220, 70}, "00:00", 52, GOLD).Field(&P::remainTime),
    }),
    PageNode("Offer").Size(600, 260).Field(&P::refillOffer).Children({
      ActionButton("Refill", "Refill lives", GO, {600, 170}).At(0, 45)
          .OnClick(&P::ButtonRefill).Field(&P::refillButton),
      PageNode("Price").At(0, -95).Size(300, 70).Row(20).Children({
        Pic("Coin", {0, 0}, {60, 60}, COIN),
        Caption("Text", {0, 0}, {140, 60}, std::to_string(P::REFILL_PRICE), 44, GOLD),
      }),
    }),
    Caption("Have", {0, 0}, {760, 70}, "", 40, SOFT).ShrinkToFit(30).Field(&P::haveText),
    ActionButton("Close", "Close", NEUTRAL, {420, 120})
        .OnClick(&P::ButtonClose).template Add<BackKeyButton>(),
  })};
}

// Music and sound have a switch each here, where the pause page has a single one for both. Five
// rows of 110 and four gaps of 30 take 670 of the 720-high plate; a sixth row would need 810, so
// the plate and the frame would have to grow with it. Close carries the back key.
std::vector<PageNode> SettingsPage() {
  using P = HomeSettingPanel;
  return {DialogFrame({860, 1420}, "Settings").Children({
    Plate("Switches", {0, 90}, {720, 720}, WELL),
    Stack("Rows", 90, 660, 30).Children({
      SwitchRow("Music", "emoji:\U0001F3B5", "Music", 660, &P::music),
      SwitchRow("Sound", "emoji:\U0001F50A", "Sound", 660, &P::sound),
      SwitchRow("Vibration", "emoji:\U0001F4F3", "Vibration", 660, &P::vibration),
      SwitchRow("ReducedMotion", "emoji:\U0001F422", "Reduced motion", 660,
          &P::reducedMotion),
      SwitchRow("LargerText", "emoji:\U0001F50E", "Larger text", 660, &P::largerText),
    }),
    Stack("Buttons", -465, 560, 40).Children({
      ActionButton("Privacy", "Privacy policy", NEUTRAL, {560, 130}, nullptr, 50)
          .OnClick(&P::OnButtonPrivacy),
      ActionButton("Close", "Close", GO, {420, 130}).OnClick(&P::OnButtonClose)
          .Add<BackKeyButton>(),
    }),
  })};
}
// clang-format on

// [Section] The game page -------------------------------------------------------------------------

// The game page: the play area, its fields and buttons the game screen's.
GamePanel* BuildGame(engine::Node* root) {
  // The page is an ordinary UIPanel, with GamePanel and PlayHud added beside it on the same node.
  // Both must be there before BuildPlayArea runs, so that the fields and buttons it builds find
  // their owners. They join a node that BuildPanel has already hidden, unlike the UIPanel itself,
  // which is added before the hiding. Without a parent above root, the background is left unset.
  UIPanel* play = BuildPanel<UIPanel>(*root, {"PlayPanel", std::nullopt}, {PageFrame()});
  auto* game = play->GetNode()->AddComponent<GamePanel>();
  play->GetNode()->AddComponent<PlayHud>();
  BuildPlayArea(play->GetNode());
  // The in-game background is the picture behind every page (the canvas's).
  if (engine::Node* canvas = root->Parent())
    game->background = canvas->GetComponent<engine::Image>();
  return game;
}

// The end-of-level screens of the scene that is running, found through its page manager (the
// session outlives every main scene it fills).
class PageEndScreens : public session::EndScreens {
 public:
  // When the running scene has no such panel, the call does nothing. SetData goes first, so the
  // grade is shown on a page already filled for this level.
  void LevelCompleteSetData(int level) override {
    if (auto* complete = InScene<LevelCompletePanel>()) {
      complete->SetData(level);
      complete->ShowGrade();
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
  // Searches afresh on each call and keeps no pointer, because a panel dies with its main scene
  // while this object lives on. The search starts at the UIManager's node, so the panels must be
  // built beneath it. The true argument takes in hidden nodes, which is needed because BuildPanel
  // leaves every panel hidden.
  template <typename P>
  static P* InScene() {
    if (!UIManager::HasInstance()) return nullptr;
    return UIManager::Instance()->GetNode()->GetComponentInChildren<P>(true);
  }
};

}  // namespace

// [Section] The page table ----------------------------------------------------------------------

void BuildPages(engine::Node* root, UIManager& ui) {
  // Has to come first: it sets what each button gets when it is built, so buttons built before it
  // would have no click sound and no pressed motion. The panels that follow are siblings under
  // root and draw in the order they are built, so a dialog must be built after the panel it
  // covers, as pause is after play and win after complete.
  InstallButtonParts();
  GamePanel* game = BuildGame(root);
  // The page table takes UIPanel pointers and GamePanel is a separate component, so the panel is
  // fetched from the shared node.
  auto* play = game->GetNode()->GetComponent<UIPanel>();
  // Read only after BuildGame has returned, since the play area is built in there; the collection
  // pages need the board below.
  GameController* board = game->GetNode()->GetComponent<PlayHud>()->board;
  auto* home = BuildPanel<HUDStartPanel>(*root, {"StartPanel", std::nullopt}, HomePage());
  // The home panel is hidden by now, so the search has to include inactive nodes to find the chip.
  if (auto* life = home->GetNode()->GetComponentInChildren<UILife>(true)) life->fontScale = 1.2f;
  // A panel given SHADE gets a dim backdrop that takes every press, so the play or home panel
  // shown beneath it cannot be pressed through. Home, play and win are given none.
  auto* pause = BuildPanel<PausePanel>(*root, {"PausePanel", SHADE}, PausePage());
  auto* how = BuildPanel<HowToPlayPanel>(*root, {"HowToPlayPanel", SHADE}, HowToPlayPage());
  auto* quit = BuildPanel<UIQuit>(*root, {"QuitPanel", SHADE}, QuitPage());
  auto* revive = BuildPanel<UIRevive>(*root, {"ContinuePanel", SHADE}, RevivePage());
  auto* sure = BuildPanel<UIAreYouSure>(*root, {"AreYouSurePanel", SHADE}, AreYouSurePage());
  auto* complete =
      BuildPanel<LevelCompletePanel>(*root, {"LevelCompletedPanel", SHADE}, LevelCompletedPage());
  complete->listTitle = {"Well done!", "Great!", "Awesome!", "Brilliant!", "Splendid!"};
  complete->starOn = STAR;
  complete->starOff = STAR_EMPTY;
  if (engine::CurvedText* title = complete->text_title) {
    title->text = complete->listTitle[0];
    // The arc grows with the title's length, which keeps the letters about equally spread: "Well
    // done!" has 10 characters and gets 35 degrees.
    title->arcDegrees = 3.5f * static_cast<float>(title->text.size());
  }
  auto* win = BuildPanel<UIWin>(*root, {"WinPanel", std::nullopt}, WinPage());
  auto* rating = BuildPanel<UIRating>(*root, {"RatingPanel", SHADE}, RatingPage());
  rating->starOn = STAR;
  rating->starOff = STAR_EMPTY;
  auto* failed =
      BuildPanel<LevelFailedPanel>(*root, {"LevelFailedPanel", SHADE}, LevelFailedPage());
  // RefillPage serves this page and the next. Its member pointers are taken from the panel type
  // given, so both types must have every field it names, from offerText to haveText, as well as
  // the click methods and REFILL_PRICE, from which the price caption is written. The frame's
  // height of 10 is again only a start for its column.
  auto* moreLives =
      BuildPanel<UIMoreLives>(*root, {"MoreLivesPanel", SHADE},
                              RefillPage<UIMoreLives>("More lives", "Get all five lives back now"));
  auto* outOfLives = BuildPanel<UIOutOfLives>(
      *root, {"OutOfLivesPanel", SHADE},
      RefillPage<UIOutOfLives>("Out of lives", "No lives left to try again"));
  auto* settings = BuildPanel<HomeSettingPanel>(*root, {"SettingPanel", SHADE}, SettingsPage());
  const CollectionPages collectionPages = BuildCollectionPages(root, board);
  // Needs the collection pages and the level-complete panel, so both are built before it.
  HookRewardPopups(collectionPages, complete);

  // Coin bursts fly to the home screen's coin display.
  engine::BuiltPage burstPage =
      engine::BuildPage(*root, {PageNode("CoinBurst").Size(10, 10).Add<CoinExplore>()});
  if (auto* burst = burstPage.Roots()[0]->GetComponent<CoinExplore>()) {
    burst->coinTemplate = &BuildCoinIcon;
    // A path of node names: "Frame" comes from PageFrame and "Coins" from CoinsChip. Renaming
    // either one breaks this lookup without a compile error.
    burst->target = home->GetNode()->Find("Frame/Coins");
  }

  // The page table: each page's name and the panels it shows.
  namespace pn = pagename;
  // A page is a set of panels shown together, and one panel may belong to several pages: play
  // stays in view under pause, quit and revive. HOW_TO_PLAY and LEVEL_FAILED list their dialog
  // alone, so no board shows behind them. A new panel can be reached as a page only once it has a
  // row here.
  const struct {
    const char* name;
    std::vector<UIPanel*> panels;
  } table[] = {
      {pn::START, {home}},
      {pn::GAME, {play}},
      {pn::PAUSE, {play, pause}},
      {pn::HOW_TO_PLAY, {how}},
      {pn::QUIT, {play, quit}},
      {pn::REVIVE, {play, revive}},
      {pn::ARE_YOU_SURE, {play, sure}},
      {pn::LEVEL_COMPLETED, {play, complete}},
      {pn::WIN, {play, complete, win}},
      {pn::RATING, {play, complete, rating}},
      {pn::LEVEL_FAILED, {failed}},
      {pn::MORE_LIVES, {home, moreLives}},
      {pn::OUT_OF_LIVES, {play, outOfLives}},
      {pn::SETTING, {home, settings}},
      {pn::COLLECTION, {collectionPages.collection}},
      {pn::DAILY_PUZZLE, {collectionPages.dailyPuzzle}},
      {pn::LEVELS, {collectionPages.levels}},
      {pn::CHAPTER_REWARD, {play, complete, collectionPages.chapterReward}},
      {pn::BACKGROUND_BONUS, {play, complete, collectionPages.backgroundBonus}},
  };
  // Rows are appended to ui.pages, so calling BuildPages twice on one UIManager would list every
  // page twice.
  for (const auto& row : table) {
    UIManager::Page p;
    p.name = row.name;
    for (UIPanel* panel : row.panels) p.panels.emplace_back(panel);
    // Comparing through string_view compares the text; two plain char pointers would compare
    // addresses. START has one row, so there is one default page.
    p.default_page = row.name == std::string_view(pn::START);
    ui.pages.push_back(std::move(p));
  }
}

// The object has no data members and looks up the scene's panels on each call, so a single one can
// serve every main scene the session goes through.
std::shared_ptr<session::EndScreens> MakePageEndScreens() {
  return std::make_shared<PageEndScreens>();
}
