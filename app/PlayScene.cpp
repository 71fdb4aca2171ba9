// The play area of the game page (see PlayScene.h).
#include "app/PlayScene.h"

#include "board/CellItem.h"
#include "board/ContentMgr.h"
#include "board/GameController.h"
#include "board/LineConnect.h"
#include "engine/core/App.h"
#include "engine/io/Paths.h"
#include "engine/scene/Node.h"
#include "engine/ui/ClipAnimation.h"
#include "engine/ui/Widgets.h"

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
constexpr engine::Color HEADER_TEXT{1, 1, 1, 1};

engine::Node* Box(engine::Node* parent, const char* name, engine::Vec2 pos, engine::Vec2 size) {
  engine::Node* n = parent->CreateChild(name);
  n->localPosition = pos;
  n->size = size;
  return n;
}

engine::Text* Label(engine::Node* n, std::string text, float fontSize, engine::TextAlign align) {
  auto* t = n->AddComponent<engine::Text>();
  t->text = std::move(text);
  t->fontSize = fontSize;
  t->color = HEADER_TEXT;
  t->align = align;
  t->shadow = true;
  return t;
}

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

void SetUpBoardContent(ContentMgr* content) {
  if (!content) return;
  for (ContentMgr::Content& entry : content->contents) {
    if (entry.itemType == "Cell") entry.prefab = &BuildCell;
  }
}

PlayArea BuildPlayArea(engine::Node* parent) {
  PlayArea area;
  area.root = parent;
  const engine::Color dark{0.1f, 0.16f, 0.34f, 0.9f};

  // Header: pause | level over time left | coins over score.
  engine::Node* header = Box(parent, "Header", {0, 838}, {1040, 210});
  auto* panel = header->AddComponent<engine::Image>();
  panel->sprite = "Images/UI/panel";
  panel->color = engine::Color{0.12f, 0.2f, 0.38f, 0.88f};
  panel->raycastTarget = false;
  engine::Node* pause = Box(header, "Pause", {-440, 0}, {130, 130});
  auto* pauseLook = pause->AddComponent<engine::Image>();
  pauseLook->sprite = "Images/UI/button";
  pauseLook->color = engine::Color{0.95f, 0.65f, 0.2f, 1};
  area.pauseButton = pause->AddComponent<engine::Button>();
  for (float x : {-17.f, 17.f}) {  // the pause sign: two bars
    auto* bar = Box(pause, "Bar", {x, 0}, {20, 60})->AddComponent<engine::Image>();
    bar->color = HEADER_TEXT;
    bar->raycastTarget = false;
  }
  // The level title has a shadow copy drawn under it.
  area.levelShadowText =
      Label(Box(header, "LevelShadow", {4, 46}, {520, 80}), "LEVEL", 60, engine::TextAlign::Center);
  area.levelShadowText->shadow = false;
  area.levelShadowText->color = engine::Color{0, 0, 0, 1};
  area.levelText =
      Label(Box(header, "Level", {0, 50}, {520, 80}), "LEVEL", 60, engine::TextAlign::Center);
  area.levelText->shadow = false;
  engine::Node* clock = Box(header, "Clock", {0, -45}, {330, 96});
  auto* clockLook = clock->AddComponent<engine::Image>();
  clockLook->sprite = "Images/UI/panel";
  clockLook->color = dark;
  clockLook->raycastTarget = false;
  Box(clock, "Icon", {-120, 0}, {64, 64})->AddComponent<engine::Image>()->sprite = "emoji:\u23F0";
  area.timeText =
      Label(Box(header, "Time", {30, -45}, {240, 90}), "--:--", 70, engine::TextAlign::Center);
  engine::Node* coins = Box(header, "Coins", {352, 46}, {250, 76});
  auto* coinsLook = coins->AddComponent<engine::Image>();
  coinsLook->sprite = "Images/UI/panel";
  coinsLook->color = dark;
  coinsLook->raycastTarget = false;
  Box(coins, "Icon", {-92, 0}, {60, 60})->AddComponent<engine::Image>()->sprite =
      "emoji:\U0001FA99";
  area.coinText =
      Label(Box(coins, "Count", {26, 0}, {170, 70}), "0", 46, engine::TextAlign::Center);
  Label(Box(header, "ScoreLabel", {245, -45}, {130, 60}), "SCORE", 30, engine::TextAlign::Right);
  area.scoreText =
      Label(Box(header, "Score", {412, -45}, {160, 80}), "0000", 50, engine::TextAlign::Center);

  // The board; its own children (board area, tile parent, path line) come when it wakes.
  engine::Node* boardNode = Box(parent, "Board", BOARD_CENTER, BOARD_AREA);
  auto* board = boardNode->AddComponent<GameController>();
  board->sprites = TileSprites();
  if (board->line) {
    engine::Node* lineNode = board->line->GetNode();
    if (auto* source = lineNode->GetComponent<::LineRenderer>()) {
      source->mainTexture = "Images/UI/line";
      source->widthMultiplier = 22;
    }
    auto* drawn = lineNode->AddComponent<engine::LineRenderer>();
    drawn->textureMode = engine::LineTextureMode::Tile;
    drawn->tileLength = 60;
    lineNode->AddComponent<PathLineView>();
  }
  area.board = board;

  // Short messages over the board (coins short, no moves left).
  engine::Node* message = Box(parent, "Message", {0, 520}, {900, 110});
  auto* messageLook = message->AddComponent<engine::Image>();
  messageLook->sprite = "Images/UI/panel";
  messageLook->color = engine::Color{0.05f, 0.08f, 0.18f, 0.85f};
  messageLook->raycastTarget = false;
  area.messageText = Label(message, "", 48, engine::TextAlign::Center);
  message->SetActive(false);

  // The board's win effect: a banner that pops over the board.
  engine::Node* win = Box(parent, "WinEffect", BOARD_CENTER, {760, 220});
  auto* winLook = win->AddComponent<engine::Image>();
  winLook->sprite = "Images/UI/panel";
  winLook->color = engine::Color{0.95f, 0.7f, 0.15f, 0.94f};
  winLook->raycastTarget = false;
  Label(Box(win, "Text", {0, 0}, {720, 200}), "Cleared!", 110, engine::TextAlign::Center);
  auto* clip = win->AddComponent<engine::ClipAnimation>();
  engine::AnimationClip success;
  success.name = "SuccessEffect";
  success.length = 0.5f;
  success.Add(engine::ClipProperty::ScaleX, {{0, 0.2f}, {0.3f, 1.12f}, {0.5f, 1}}, {},
              engine::CurveInterp::Smooth);
  success.Add(engine::ClipProperty::ScaleY, {{0, 0.2f}, {0.3f, 1.12f}, {0.5f, 1}}, {},
              engine::CurveInterp::Smooth);
  clip->AddClip(success);
  win->SetActive(false);
  area.winEffect = win;

  // The booster bar: a picture, the name, and a badge with the count held (or the price).
  engine::Node* bar = Box(parent, "Boosters", BOOSTER_BAR_CENTER, {1040, 150});
  auto boosterButton = [&](const char* name, const char* icon, float x, engine::Button** button,
                           engine::Text** count, engine::Node** price) {
    engine::Node* node = Box(bar, name, {x, 0}, {310, 140});
    auto* look = node->AddComponent<engine::Image>();
    look->sprite = "Images/UI/button";
    look->color = engine::Color{0.2f, 0.55f, 0.35f, 1};
    *button = node->AddComponent<engine::Button>();
    Box(node, "Icon", {-85, 4}, {86, 86})->AddComponent<engine::Image>()->sprite = icon;
    Label(Box(node, "Label", {40, 0}, {170, 80}), name, 42, engine::TextAlign::Center);
    engine::Node* badge = Box(node, "Count", {135, 52}, {76, 76});
    auto* badgeLook = badge->AddComponent<engine::Image>();
    badgeLook->sprite = "Images/UI/circle";
    badgeLook->color = engine::Color{0.88f, 0.2f, 0.25f, 1};
    badgeLook->raycastTarget = false;
    *count = Label(badge, "0", 40, engine::TextAlign::Center);  // hidden with its badge
    engine::Node* tag = Box(node, "Price", {112, 52}, {130, 62});
    auto* tagLook = tag->AddComponent<engine::Image>();
    tagLook->sprite = "Images/UI/panel";
    tagLook->color = engine::Color{0.98f, 0.78f, 0.2f, 1};
    tagLook->raycastTarget = false;
    Box(tag, "Icon", {-38, 0}, {44, 44})->AddComponent<engine::Image>()->sprite =
        "emoji:\U0001FA99";
    auto* cost = Label(Box(tag, "Text", {20, 0}, {76, 56}), "25", 38, engine::TextAlign::Center);
    cost->color = engine::Color{0.25f, 0.15f, 0.02f, 1};
    cost->shadow = false;
    tag->SetActive(false);
    *price = tag;
  };
  boosterButton("Hint", "emoji:\U0001F4A1", -350, &area.searchButton, &area.searchText,
                &area.searchPrice);
  boosterButton("Shuffle", "emoji:\U0001F500", 0, &area.shuffleButton, &area.shuffleText,
                &area.shufflePrice);
  boosterButton("Rocket", "emoji:\U0001F680", 350, &area.rocketButton, &area.rocketText,
                &area.rocketPrice);
  return area;
}

void FillBackground(engine::Node* canvas) {
  auto* background = canvas->AddComponent<engine::Image>();
  background->raycastTarget = false;
  if (engine::Resources::Find(BACKGROUND, {".png", ".jpg"})) {
    background->sprite = BACKGROUND;
  } else {
    background->color = engine::Color{0.38f, 0.66f, 0.84f, 1};
  }
}
