// The play area of the game page (see PlayScene.h).
#include "app/PlayScene.h"

#include "board/CellItem.h"
#include "board/ContentMgr.h"
#include "board/GameController.h"
#include "board/LineConnect.h"
#include "engine/core/App.h"
#include "engine/io/Paths.h"
#include "engine/scene/Node.h"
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

  // Header: level, time left, score.
  engine::Node* header = Box(parent, "Header", {0, 850}, {1040, 150});
  auto* panel = header->AddComponent<engine::Image>();
  panel->sprite = "Images/UI/panel";
  panel->color = engine::Color{0.12f, 0.2f, 0.38f, 0.85f};
  panel->raycastTarget = false;
  area.levelText =
      Label(Box(header, "Level", {-245, 0}, {280, 100}), "LEVEL", 56, engine::TextAlign::Left);
  area.timeText =
      Label(Box(header, "Time", {60, 0}, {280, 100}), "--:--", 64, engine::TextAlign::Center);
  area.scoreText =
      Label(Box(header, "Score", {330, 0}, {340, 100}), "0000", 56, engine::TextAlign::Right);
  // The pause control at the header's left end.
  engine::Node* pause = Box(header, "Pause", {-450, 0}, {110, 110});
  auto* pauseLook = pause->AddComponent<engine::Image>();
  pauseLook->sprite = "Images/UI/button";
  pauseLook->color = engine::Color{0.95f, 0.65f, 0.2f, 1};
  area.pauseButton = pause->AddComponent<engine::Button>();
  Label(Box(pause, "Label", {0, 0}, {100, 100}), "II", 56, engine::TextAlign::Center);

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

  // The board's win effect: a banner over the board, shown by the view when the board is won.
  engine::Node* win = Box(parent, "WinEffect", BOARD_CENTER, {760, 220});
  auto* winLook = win->AddComponent<engine::Image>();
  winLook->sprite = "Images/UI/panel";
  winLook->color = engine::Color{0.95f, 0.7f, 0.15f, 0.92f};
  winLook->raycastTarget = false;
  Label(Box(win, "Text", {0, 0}, {720, 200}), "Cleared!", 110, engine::TextAlign::Center);
  win->SetActive(false);
  area.winEffect = win;

  // The booster bar: each button shows what the player holds and uses one (or 25 coins).
  engine::Node* bar = Box(parent, "Boosters", BOOSTER_BAR_CENTER, {1040, 130});
  auto boosterButton = [&](const char* name, float x) {
    engine::Node* node = Box(bar, name, {x, 0}, {320, 120});
    auto* look = node->AddComponent<engine::Image>();
    look->sprite = "Images/UI/button";
    look->color = engine::Color{0.2f, 0.55f, 0.35f, 1};
    node->AddComponent<engine::Button>();
    return Label(Box(node, "Label", {0, 0}, {300, 100}), name, 44, engine::TextAlign::Center);
  };
  area.searchText = boosterButton("Hint", -350);
  area.shuffleText = boosterButton("Shuffle", 0);
  area.rocketText = boosterButton("Rocket", 350);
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
