// Builds the play scene (see PlayScene.h).
#include "app/PlayScene.h"

#include <memory>

#include "ads/AdsLogicController.h"
#include "ads/AdsManager.h"
#include "analytics/AnalyticService.h"
#include "analytics/AppsFlyerService.h"
#include "app/PlayHost.h"
#include "audio/AudioManager.h"
#include "board/CellItem.h"
#include "board/ContentMgr.h"
#include "board/GameController.h"
#include "board/LineConnect.h"
#include "engine/core/App.h"
#include "engine/io/Paths.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Page.h"
#include "engine/ui/Widgets.h"
#include "levels/DesignManager.h"
#include "levels/MissionManager.h"
#include "levels/ResourcesManager.h"
#include "profile/SaveGameSetup.h"
#include "profile/SaveManager.h"

namespace {

// Kinds 1 to 27 have names; the pictures follow them. Single code points only: the colour
// font has no variation selectors, so "emoji + U+FE0F" would draw a missing-glyph box.
const char* const TILE_EMOJI[] = {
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
// Shown while the background is being decoded, and in its place when there is none.
constexpr engine::Color BACKGROUND_COLOR{0.38f, 0.66f, 0.84f, 1};
constexpr engine::Color HEADER_TEXT{1, 1, 1, 1};
constexpr engine::Color HEADER_PANEL{0.12f, 0.2f, 0.38f, 0.85f};
constexpr engine::Color MESSAGE_PANEL{0.1f, 0.1f, 0.2f, 0.8f};
constexpr engine::Color BOOSTER_BUTTON{0.2f, 0.55f, 0.35f, 1};
constexpr float BOOSTER_BAR_HEIGHT = 130;
// From the safe area's bottom to the booster bar's bottom edge: room for the banner strip, so
// the bar keeps BOOSTER_BAR_CENTER on the design canvas.
constexpr float BOOSTER_BAR_LIFT = BOOSTER_BAR_CENTER.y - BOOSTER_BAR_HEIGHT / 2 + 1920 / 2.0f;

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

void PathLineView::Update() {
  engine::Node* node = GetNode();
  auto* source = node ? node->GetComponent<::LineRenderer>() : nullptr;
  auto* drawn = node ? node->GetComponent<engine::LineRenderer>() : nullptr;
  if (!source || !drawn) return;
  drawn->points.clear();
  for (const Vec3& p : source->positions) drawn->points.push_back({p.x, p.y});
  drawn->width = source->widthMultiplier;
  drawn->texture = source->mainTexture;
  drawn->color = color;
}

namespace {

// The board with this game's tile pictures and path line looks; its own children (board area,
// tile parent, path line) come when it wakes.
void SetUpBoard(GameController& board) {
  board.sprites = TileSprites();
  if (!board.line) return;
  engine::Node* lineNode = board.line->GetNode();
  if (auto* source = lineNode->GetComponent<::LineRenderer>()) {
    source->mainTexture = "Images/UI/line";
    source->widthMultiplier = 22;
  }
  auto* drawn = lineNode->AddComponent<engine::LineRenderer>();
  drawn->textureMode = engine::LineTextureMode::Tile;
  drawn->tileLength = 60;
  lineNode->AddComponent<PathLineView>();
}

// A booster button: its label shows the name and how many the player holds.
engine::PageNode BoosterButton(const char* name, float x, const char* action, const char* key) {
  using namespace engine;
  return PageNode(name)
      .At(x, 0)
      .Size(320, 120)
      .Picture("Images/UI/button", BOOSTER_BUTTON)
      .OnClick(action)
      .Child(PageNode("Label")
                 .Size(300, 100)
                 .Label(name, 44, TextAlign::Center, HEADER_TEXT)
                 .Shadow()
                 .Bind(key));
}

}  // namespace

// clang-format off
std::vector<engine::PageNode> ManagersPage() {
  using namespace engine;
  return {
    // The store opens when its set-up component wakes; the catalogue is read when its manager
    // wakes; the profile and the designs load when the host starts.
    PageNode("Managers")
        .Add<SaveGameSetup>("Profile.bin", false).Add<SaveManager>().Add<ResourcesManager>()
        .Add<MissionManager>().Add<DesignManager>().Add<AudioManager>()
        .Add<AdsManager>().Add<AdsLogicController>().Add<Vantor::AnalyticService>()
        .Add<AppsFlyerService>()  // starts the attribution client
        .Add<ContentMgr>()
        .Configure<ContentMgr>([](ContentMgr& content) {
          for (ContentMgr::Content& entry : content.contents) {
            if (entry.itemType == "Cell") entry.prefab = &BuildCell;
          }
        }),
  };
}

std::vector<engine::PageNode> PlayPage() {
  using namespace engine;
  return {
    // The background fills the whole screen; the header and the booster bar keep to the safe
    // area's top and bottom; the board stays at the middle of the design canvas.
    PageNode("Canvas").Pin(Pin::Fill, AnchorTarget::Screen)
        .Picture(BACKGROUND).Async({}, BACKGROUND_COLOR).NoHits()
        .Children({
          PageNode("Header").Pin(Pin::Top, AnchorTarget::SafeArea).At(0, -35).Size(1040, 150)
              .Picture("Images/UI/panel", HEADER_PANEL).NoHits()
              .Children({
                PageNode("Level").At(-330, 0).Size(340, 100)
                    .Label("LEVEL", 56, TextAlign::Left, HEADER_TEXT).Shadow().Bind("level"),
                PageNode("Time").At(0, 0).Size(300, 100)
                    .Label("--:--", 64, TextAlign::Center, HEADER_TEXT).Shadow().Bind("time"),
                PageNode("Score").At(330, 0).Size(340, 100)
                    .Label("0000", 56, TextAlign::Right, HEADER_TEXT).Shadow().Bind("score"),
              }),

          PageNode("Board").At(BOARD_CENTER.x, BOARD_CENTER.y).Size(BOARD_AREA.x, BOARD_AREA.y)
              .Add<GameController>().Configure<GameController>(&SetUpBoard).Bind("board"),

          // "Time's up", "Level complete!" over the board.
          PageNode("Message").At(BOARD_CENTER.x, BOARD_CENTER.y).Size(820, 300)
              .Picture("Images/UI/panel", MESSAGE_PANEL).NoHits().Bind("message")
              .Child(PageNode("Text").Size(780, 260)
                  .Label("", 88, TextAlign::Center, HEADER_TEXT).Shadow().Bind("messageText")),

          // Each booster button uses one (or 25 coins) through the board.
          PageNode("Boosters").Pin(Pin::Bottom, AnchorTarget::SafeArea).At(0, BOOSTER_BAR_LIFT)
              .Size(1040, BOOSTER_BAR_HEIGHT)
              .Children({
                BoosterButton("Hint", -350, "hint", "hintLabel"),
                BoosterButton("Shuffle", 0, "shuffle", "shuffleLabel"),
                BoosterButton("Rocket", 350, "rocket", "rocketLabel"),
              }),
        }),

    PageNode("PlayHost").Add<PlayHost>().Bind("host"),
  };
}
// clang-format on

void BuildPlayScene(engine::Scene& scene) {
  // The buttons reach the host through a weak handle filled in once the host exists.
  auto hostRef = std::make_shared<engine::Ref<PlayHost>>();
  auto use = [hostRef](BOOSTER_ID booster) {
    return [hostRef, booster] {
      if (PlayHost* h = hostRef->Get()) h->UseBooster(booster);
    };
  };
  engine::PageActions actions{{"hint", use(BOOSTER_ID::SEARCH)},
                              {"shuffle", use(BOOSTER_ID::SHUFFLE)},
                              {"rocket", use(BOOSTER_ID::ROCKET)}};
  // The long-lived managers, on a node that survives scene loads: made once per run, so loading
  // the scene again keeps the profile, the catalogue and the designs.
  if (!SaveManager::HasInstance()) {
    engine::BuiltPage managers = engine::BuildPage(scene, ManagersPage());
    for (engine::Node* n : managers.Roots()) engine::App::Current().Scenes().DontDestroyOnLoad(n);
  }
  engine::BuiltPage page = engine::BuildPage(scene, PlayPage(), actions);

  PlayHost* host = page.Get<PlayHost>("host");
  if (!host) return;
  *hostRef = engine::Ref<PlayHost>(host);
  host->board = page.Get<GameController>("board");
  page.Bind("level", host->levelText);
  page.Bind("time", host->timeText);
  page.Bind("score", host->scoreText);
  page.Bind("messageText", host->messageText);
  page.Bind("message", host->messagePanel);
  page.Bind("hintLabel", host->searchText);
  page.Bind("shuffleLabel", host->shuffleText);
  page.Bind("rocketLabel", host->rocketText);
  host->boardArea = BOARD_AREA;
}

void RegisterPlayScene(engine::SceneManager& scenes) {
  scenes.Register(PLAY_SCENE, &BuildPlayScene);
}
