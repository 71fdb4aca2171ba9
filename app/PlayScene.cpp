// The play area of the game page (see PlayScene.h).
#include "app/PlayScene.h"

#include <algorithm>

#include "app/PageParts.h"
#include "app/PlayHud.h"
#include "board/BoosterWallet.h"
#include "board/CellItem.h"
#include "board/ContentMgr.h"
#include "board/GameController.h"
#include "board/LineConnect.h"
#include "engine/core/App.h"
#include "engine/io/Paths.h"
#include "engine/scene/Node.h"
#include "engine/ui/ClipAnimation.h"
#include "engine/ui/Page.h"
#include "engine/ui/Widgets.h"
#include "screens/GameScreens.h"
#include "screens/LivesScreens.h"
#include "ui/BackKeyButton.h"
#include "ui/effects/Feel.h"
#include "ui/effects/SizeFitter.h"

namespace {

// Kinds 1 to 27 have names; the pictures follow them. Single code points only: the colour
// font has no variation selectors, so "emoji + U+FE0F" would draw a missing-glyph box.
const char* const TILE_EMOJI[] = {
    // Kinds 1 to 48 draw their packaged pictures, so the web build's emoji font leaves them out
    // (web/emoji_subset.py), unless another page draws one.
    // emoji_subset: skip
    "🦁",  // 1 LION
    "🦊",  // 2 FOX
    "🐠",     // 3 FISH
    "🦙",  // 4 ALPACA
    "🐷",     // 5 PIG
    "🐼",     // 6 PANDA
    "🐶",     // 7 DOG
    "🐱",     // 8 CAT
    "🐍",     // 9 SNAKE
    "🐘",     // 10 ELEPHANT
    "🦆",  // 11 DUCK
    "🐦",     // 12 BIRD
    "🦦",  // 13 WEASEL
    "🪼",  // 14 JELLY_FISH
    "🐉",     // 15 DRAGON
    "🦑",  // 16 SQUID
    "🦎",  // 17 CHAMELEON
    "🐹",     // 18 HAMSTER
    "🐧",     // 19 PENGUIN
    "🐞",     // 20 LADY_BUG
    "🎆",     // 21 FIREWORK
    "📱",     // 22 CELL_2021
    "🍦",     // 23 ICE_CREAM
    "🕶",  // 24 SUN_GLASSES
    "👙",     // 25 FEMALE_SWIMWEAR
    "🩴",  // 26 FLIP_FLOP
    "🍉",     // 27 WATERMELON
    // 28 ... 110: kinds without names
    "🐸",
    "🐙",
    "🦋",
    "🐢",
    "🦀",
    "🐝",
    "🦉",
    "🐨",
    "🐰",
    "🐮",
    "🦄",
    "🐳",
    "🦩",
    "🍓",
    "🍋",
    "🍇",
    "🍄",
    "🌻",
    "🌵",
    "🍩",
    "🎈",  // 48: the last kind with a packaged picture
    // emoji_subset: end
    "🐯",
    "🐻",
    "🐵",
    "🐬",
    "🦜",
    "🦔",
    "🦥",
    "🦒",
    "🦓",
    "🦘",
    "🐪",
    "🦏",
    "🦛",
    "🐊",
    "🦈",
    "🐌",
    "🦗",
    "🐓",
    "🦚",
    "🦢",
    "🍎",
    "🍊",
    "🍌",
    "🍒",
    "🍑",
    "🍍",
    "🥝",
    "🥥",
    "🥑",
    "🍐",
    "🫐",
    "🥕",
    "🌽",
    "🥨",
    "🍪",
    "🧁",
    "🍰",
    "🍭",
    "🍬",
    "🍫",
    "🥐",
    "🍕",
    "🍔",
    "🌮",
    "🍿",
    "🎁",
    "🎀",
    "🏀",
    "🎾",
    "🎲",
    "🎸",
    "🎺",
    "🚀",
    "🚗",
    "🚲",
    "⛵",
    "🌈",
    "🌸",
    "🍀",
    "🌙",
    "⭐",
    "🔔",
};

constexpr const char* BACKGROUND = "Images/Backgrounds/play";
constexpr engine::Color HEADER_TEXT{1, 1, 1, 1};

// The board's tile template with this game's looks: the tile picture as the face; the
// selection shows in the face colour, so the marker itself stays clear.
engine::Node* BuildCell(engine::Node* parent) {
  engine::Node* node = CellItem::BuildTemplate(parent);
  auto* item = node->GetComponent<CellItem>();
  if (!item) return node;
  if (item->backgroundImage) item->backgroundImage->sprite = "Images/UI/tile";
  if (item->_selectCursor) {
    if (auto* marker = item->_selectCursor->GetComponent<engine::Image>())
      marker->color = engine::Color{1, 1, 1, 0};
  }
  return node;
}

}  // namespace

const std::vector<std::string>& TileSprites() {
  static const std::vector<std::string> sprites = [] {
    // The packaged tile pictures (data/Images/Tiles/<kind>.png, drawn from the same emoji set);
    // a kind without one draws its emoji straight from the font.
    std::vector<std::string> out;
    int kind = 1;
    for (const char* e : TILE_EMOJI) {
      const std::string picture = "Images/Tiles/" + std::to_string(kind++);
      out.push_back(engine::Resources::Find(picture, {".png"}) ? picture
                                                               : std::string("emoji:") + e);
    }
    return out;
  }();
  return sprites;
}

void SetUpBoardContent(ContentMgr* content) {
  if (!content) return;
  for (ContentMgr::Content& entry : content->contents) {
    if (entry.itemType == "Cell") entry.prefab = &BuildCell;
  }
}

namespace {

constexpr engine::Color HEADER_PANEL{0.12f, 0.2f, 0.38f, 0.88f};
constexpr engine::Color WELL{0.1f, 0.16f, 0.34f, 0.9f};
constexpr engine::Color MESSAGE_PANEL{0.05f, 0.08f, 0.18f, 0.85f};
constexpr engine::Color BADGE{0.88f, 0.2f, 0.25f, 1};
constexpr engine::Color PRICE_TAG{0.98f, 0.78f, 0.2f, 1};
constexpr engine::Color PRICE_TEXT{0.25f, 0.15f, 0.02f, 1};
constexpr float HEADER_HEIGHT = 210;
constexpr float BOOSTER_BAR_HEIGHT = 150;
// From the safe area's bottom to the booster bar's bottom edge: room for the banner strip, so
// the bar keeps BOOSTER_BAR_CENTER on the design canvas.
constexpr float BOOSTER_BAR_LIFT = BOOSTER_BAR_CENTER.y - BOOSTER_BAR_HEIGHT / 2 + 1920 / 2.0f;
// The header and the booster bar in the landscape column: centred in it, as on the canvas.
constexpr float SIDE_INSET = (LANDSCAPE_COLUMN - 1040) / 2;
// A phone held sideways shows the canvas smaller: there the pause button and the boosters are
// drawn larger (a booster 496 x 224, about 100 x 45 CSS pixels at 844 x 390), the boosters one
// over the other at the column's foot, from the bar's bottom edge up.
constexpr float LANDSCAPE_BUTTON_SCALE = 1.6f;
constexpr float LANDSCAPE_PAUSE_SCALE = 1.75f;  // 228 units, a little over the header's height
constexpr float LANDSCAPE_BOOSTER_STEP = 140 * LANDSCAPE_BUTTON_SCALE + 36;
constexpr float LANDSCAPE_BOOSTER_LOW = -BOOSTER_BAR_HEIGHT / 2 + 140 * LANDSCAPE_BUTTON_SCALE / 2;

// The board with this game's tile pictures and path line looks; its own children (board area,
// tile parent, path line) come when it wakes.
void SetUpBoard(GameController& board) {
  board.sprites = TileSprites();
  // The page is built hidden, so the board has not woken yet: its tile parent and path line
  // are set here, as a designer would, and the board keeps them when it wakes.
  engine::Node* node = board.GetNode();
  if (!board.gridParent) board.gridParent = node->CreateChild("GridParent");
  if (!board.line) {
    engine::Node* lineNode = node->CreateChild("LineConnect");
    lineNode->AddComponent<engine::LineRenderer>();
    board.line = lineNode->AddComponent<LineConnect>();
    lineNode->SetActive(false);
  }
  // The size fitter sits on the tile parent: InitMap has it centre the grid on the tiles.
  if (!board.gridParent->GetComponent<SizeFitter>()) {
    auto* fitter = board.gridParent->AddComponent<SizeFitter>();
    fitter->gridParent = board.gridParent;
    // Only the tiles of the board in play are measured.
    engine::Ref<GameController> owner(&board);
    fitter->counts = [owner](const engine::Node& child) {
      const GameController* b = owner.Get();
      const auto* item = child.GetComponent<CellItem>();
      return b && item &&
             std::find(b->cellItems.begin(), b->cellItems.end(), item) != b->cellItems.end();
    };
  }
  // The path line's looks, on the line the board draws into.
  engine::Node* lineNode = board.line->GetNode();
  auto* drawn = lineNode->GetComponent<engine::LineRenderer>();
  if (!drawn) drawn = lineNode->AddComponent<engine::LineRenderer>();
  drawn->texture = "Images/UI/line";
  drawn->width = 22;
  drawn->color = PATH_LINE_COLOR;
  drawn->textureMode = engine::LineTextureMode::Tile;
  drawn->tileLength = 60;
}

// The board's win effect: a pop in scale.
void SetUpWinClip(engine::ClipAnimation& clip) {
  engine::AnimationClip success;
  success.name = "SuccessEffect";
  success.length = 0.5f;
  for (auto property : {engine::ClipProperty::ScaleX, engine::ClipProperty::ScaleY})
    success.Add(property, {{0, 0.2f}, {0.3f, 1.12f}, {0.5f, 1}}, {}, engine::CurveInterp::Smooth);
  clip.AddClip(success);
}

// A booster button: its picture and name, a badge with the count held, or the price at 0.
engine::PageNode BoosterButton(const char* name, const char* picture, float x, float landscapeY,
                               void (GamePanel::*press)(),
                               engine::PageField<engine::Text> GamePanel::*count,
                               engine::PageField<engine::Node> GamePanel::*price) {
  using namespace engine;
  return PageNode(name)
      .Pin(Pin::Center)
      .At(x, 0)
      .Landscape(Pin::Center, AnchorTarget::Parent, {0, landscapeY}, {}, LANDSCAPE_BUTTON_SCALE)
      .Size(310, 140)
      .Picture("Images/UI/button_green")
      .OnClick(press)
      .Children({
          PageNode("Face")
              .At(0, pageparts::FACE_RAISE)
              .Size(310, 140)
              .Children({
                  // The icon keeps to the left edge so the name (shrunk to its box at larger
                  // text) has its own room between the icon and the count badge at the top
                  // right: the name's box ends where the badge begins.
                  PageNode("Icon").At(-105, 4).Size(76, 76).Picture(picture).NoHits(),
                  PageNode("Label")
                      .At(14, 0)
                      .Size(150, 80)
                      .Label(name, 42, TextAlign::Center, HEADER_TEXT)
                      .Shadow()
                      .ShrinkToFit(30),
              }),
          PageNode("Count")
              .At(135, 52)
              .Size(76, 76)
              .Picture("Images/UI/circle", BADGE)
              .NoHits()
              .Label("0", 40, TextAlign::Center, HEADER_TEXT)
              .Shadow()
              .Field(count),
          PageNode("Price")
              .At(112, 52)
              .Size(130, 62)
              .Picture("Images/UI/panel", PRICE_TAG)
              .NoHits()
              .Hidden()
              .Field(price)
              .Children({
                  PageNode("Icon").At(-38, 0).Size(44, 44).Picture("Images/UI/coin").NoHits(),
                  PageNode("Text").At(20, 0).Size(76, 56).Label(
                      std::to_string(board::BOOSTER_COIN_PRICE), 38, TextAlign::Center, PRICE_TEXT),
              }),
      });
}

// The guide's rings: a bold gold one round the tile to tap, a thinner one round the other end
// of the pair (the tile chosen first, or the far end of a path that turns).
void SetUpGuideRing(engine::LineRenderer& ring) {
  ring.width = 16;
  ring.color = {1.0f, 0.84f, 0.2f, 1};
  ring.loop = true;
}
void SetUpGuideMate(engine::LineRenderer& ring) {
  ring.width = 9;
  ring.color = {1.0f, 0.92f, 0.6f, 0.85f};
  ring.loop = true;
}

}  // namespace

// clang-format off
std::vector<engine::PageNode> PlayPage() {
  using namespace engine;
  return {
    // Header, keeping to the safe area's top: pause | level over time left | coins over score.
    PageNode("Header").Pin(Pin::Top, AnchorTarget::SafeArea).At(0, -17).Size(1040, HEADER_HEIGHT)
        .Landscape(Pin::TopLeft, AnchorTarget::SafeArea, {SIDE_INSET, -17})
        .Picture("Images/UI/panel", HEADER_PANEL).NoHits()
        .Children({
          // Escape or the pad's B pauses too.
          PageNode("Pause").Pin(Pin::Center).At(-440, 0).Size(130, 130)
              .Landscape(Pin::Center, AnchorTarget::Parent, {-400, 0}, {}, LANDSCAPE_PAUSE_SCALE)
              .Picture("Images/UI/button", {0.95f, 0.65f, 0.2f, 1})
              .OnClick(&GamePanel::OnButtonPause).Add<BackKeyButton>()
              .Children({
                PageNode("Bar").At(-17, 0).Size(20, 60).Solid(HEADER_TEXT).NoHits(),
                PageNode("Bar").At(17, 0).Size(20, 60).Solid(HEADER_TEXT).NoHits(),
              }),
          // The level title over its black shadow copy.
          PageNode("LevelShadow").At(4, 46).Size(520, 80)
              .Label("LEVEL", 60, TextAlign::Center, {0, 0, 0, 1}).ShrinkToFit(40)
              .Field(&GamePanel::levelShadowText),
          PageNode("Level").At(0, 50).Size(520, 80)
              .Label("LEVEL", 60, TextAlign::Center, HEADER_TEXT).ShrinkToFit(40)
              .Field(&GamePanel::levelText),
          PageNode("Clock").At(0, -45).Size(330, 96).Picture("Images/UI/panel", WELL).NoHits()
              .Child(PageNode("Icon").At(-120, 0).Size(64, 64).Picture("emoji:\u23F0").NoHits()),
          PageNode("Time").At(30, -45).Size(240, 90)
              .Label("--:--", 70, TextAlign::Center, HEADER_TEXT).Shadow().ShrinkToFit(50)
              .Field(&GamePanel::timeRemaining),
          PageNode("Coins").At(352, 46).Size(250, 76).Picture("Images/UI/panel", WELL).NoHits()
              .Add<UICoin>()
              .Children({
                PageNode("Icon").At(-92, 0).Size(60, 60).Picture("Images/UI/coin").NoHits(),
                PageNode("Count").At(26, 0).Size(170, 70)
                    .Label("0", 46, TextAlign::Center, HEADER_TEXT).Shadow().ShrinkToFit(30)
                    .Field(&UICoin::coin),
              }),
          PageNode("ScoreLabel").At(245, -45).Size(130, 60)
              .Label("SCORE", 30, TextAlign::Right, HEADER_TEXT).Shadow().ShrinkToFit(22),
          PageNode("Score").At(412, -45).Size(160, 80)
              .Label("0000", 50, TextAlign::Center, HEADER_TEXT).Shadow().ShrinkToFit(34)
              .Field(&GamePanel::scoreText),
        }),

    PageNode("Board").Pin(Pin::Center).At(BOARD_CENTER.x, BOARD_CENTER.y)
        .Size(BOARD_AREA.x, BOARD_AREA.y)
        .Landscape(Pin::Fill, AnchorTarget::SafeArea, {},
                   {LANDSCAPE_COLUMN + LANDSCAPE_MARGIN, LANDSCAPE_MARGIN, LANDSCAPE_MARGIN,
                    LANDSCAPE_MARGIN})
        .Add<GameController>().Configure<GameController>(&SetUpBoard).Field(&PlayHud::board),

    // Short messages over the board (coins short, no moves left).
    PageNode("Message").Pin(Pin::Center).At(0, 520).Size(900, 110)
        .Landscape(Pin::Left, AnchorTarget::SafeArea, {(LANDSCAPE_COLUMN - 900) / 2, 345})
        .Picture("Images/UI/panel", MESSAGE_PANEL)
        .NoHits().Hidden().Label("", 48, TextAlign::Center, HEADER_TEXT).Shadow()
        .Field(&GamePanel::messageText),

    PageNode("WinEffect").Pin(Pin::Center).At(BOARD_CENTER.x, BOARD_CENTER.y)
        .Size(760, 220)
        .Landscape(Pin::Center, AnchorTarget::SafeArea, {(LANDSCAPE_COLUMN + LANDSCAPE_MARGIN) / 2, 0})
        .Picture("Images/UI/panel", {0.95f, 0.7f, 0.15f, 0.94f}).NoHits().Hidden()
        .Add<ClipAnimation>().Configure<ClipAnimation>(&SetUpWinClip).Field(&GamePanel::anim)
        .Add<Celebration>()
        .Children({
          PageNode("Text").Size(720, 200)
              .Label("Cleared!", 110, TextAlign::Center, HEADER_TEXT).Shadow(),
          CelebrationBurst({-260, 60}), CelebrationBurst({260, 60}),
        }),

    // The booster bar, keeping to the safe area's bottom above the banner strip.
    PageNode("Boosters").Pin(Pin::Bottom, AnchorTarget::SafeArea).At(0, BOOSTER_BAR_LIFT)
        .Size(1040, BOOSTER_BAR_HEIGHT)
        .Landscape(Pin::BottomLeft, AnchorTarget::SafeArea, {SIDE_INSET, BOOSTER_BAR_LIFT})
        .Children({
          BoosterButton("Hint", "Images/SEARCH", -350,
                        LANDSCAPE_BOOSTER_LOW + 2 * LANDSCAPE_BOOSTER_STEP,
                        &GamePanel::OnButtonHint, &GamePanel::hintText, &GamePanel::hintPrice),
          BoosterButton("Shuffle", "Images/SHUFFLE", 0, LANDSCAPE_BOOSTER_LOW + LANDSCAPE_BOOSTER_STEP,
                        &GamePanel::OnButtonShuffle, &GamePanel::resetCountText,
                        &GamePanel::resetCountPrice),
          BoosterButton("Rocket", "Images/ROCKET", 350, LANDSCAPE_BOOSTER_LOW,
                        &GamePanel::OnButtonRocket, &GamePanel::rocketText, &GamePanel::rocketPrice)
              .Field(&GamePanel::buttonRocket),
        }),

    // The first level's guide over everything (it shows only while a guided level is in play):
    // its line under the header, a ring round the other end of the pair, a ring and a hand at
    // the tile to tap. None of it takes a tap.
    PageNode("Guide").Size(1080, 1920).NoHits().Add<GuideOverlay>()
        .Children({
          PageNode("Plate").Pin(Pin::Top, AnchorTarget::SafeArea).At(0, -300).Size(980, 120)
              .Landscape(Pin::Left, AnchorTarget::SafeArea, {(LANDSCAPE_COLUMN - 980) / 2, 560})
              .Picture("Images/UI/panel", MESSAGE_PANEL).NoHits().Hidden()
              .Field(&GuideOverlay::panel)
              .Child(PageNode("Line").Size(940, 110)
                  .Label("", 46, TextAlign::Center, HEADER_TEXT).Shadow().ShrinkToFit(32)
                  .Field(&GuideOverlay::line)),
          PageNode("Mate").Size(10, 10).Hidden().Add<LineRenderer>()
              .Configure<LineRenderer>(&SetUpGuideMate).Field(&GuideOverlay::mate),
          PageNode("Ring").Size(10, 10).Hidden().Add<LineRenderer>()
              .Configure<LineRenderer>(&SetUpGuideRing).Field(&GuideOverlay::ring),
          PageNode("Hand").Size(140, 140).Picture(GuideOverlay::HAND_UP).NoHits().Hidden()
              .Field(&GuideOverlay::hand),
        }),
  };
}
// clang-format on

void BuildPlayArea(engine::Node* parent) {
  engine::BuildPage(*parent, PlayPage(), {});
}

void FillBackground(engine::Node* canvas) {
  auto* background = canvas->AddComponent<engine::Image>();
  background->raycastTarget = false;
  if (engine::Resources::Find(BACKGROUND, {".png", ".jpg"})) {
    background->sprite = BACKGROUND;
  } else {
    background->color = engine::Color{0.38f, 0.66f, 0.84f, 1};
  }
  FillScreen(canvas);
}

void FillScreen(engine::Node* node) {
  auto* anchor = node->AddComponent<engine::Anchor>();
  anchor->target = engine::AnchorTarget::Screen;
  anchor->min = {0, 0};
  anchor->max = {1, 1};
}
