// The play area of the game page: a header (pause, level, time left, score), the board and the
// booster bar. The scene data a designer would set on the board lives here too: the tile
// pictures, the tile template's looks and the path line's looks.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Page.h"

class ContentMgr;
class GameController;
namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

// The board area on the canvas (ring included) and its centre.
inline constexpr engine::Vec2 BOARD_AREA{1040, 1270};
inline constexpr engine::Vec2 BOARD_CENTER{0, 10};
// The booster bar under the board: search (hint), shuffle and rocket. It sits above the
// advertising banner's strip (adnet::BANNER_STRIP_HEIGHT, about 169 units at the bottom).
inline constexpr engine::Vec2 BOOSTER_BAR_CENTER{0, -712};

// The picture of each tile kind: kind k is entry k - 1, for kinds 1 to 110: the packaged
// "Images/Tiles/<k>" where it exists, else "emoji:..." from the colour font.
const std::vector<std::string>& TileSprites();

// What the play area holds, for the game page's view (PlayHud) and tests.
struct PlayArea {
  engine::Node* root = nullptr;
  GameController* board = nullptr;
  engine::Button* pauseButton = nullptr;
  engine::Text* levelText = nullptr;
  engine::Text* timeText = nullptr;
  engine::Text* scoreText = nullptr;
  engine::Text* levelShadowText = nullptr;
  engine::Text* coinText = nullptr;  // the coin balance in the header
  // Booster buttons, their count badges and the price tags shown at 0.
  engine::Button* searchButton = nullptr;
  engine::Button* shuffleButton = nullptr;
  engine::Button* rocketButton = nullptr;
  engine::Text* searchText = nullptr;
  engine::Text* shuffleText = nullptr;
  engine::Text* rocketText = nullptr;
  engine::Node* searchPrice = nullptr;
  engine::Node* shufflePrice = nullptr;
  engine::Node* rocketPrice = nullptr;
  engine::Text* messageText = nullptr;  // short messages over the board
  engine::Node* winEffect = nullptr;    // shown from the board's win effect to the next level
};

// The play area described as a page: header, board, message, win effect, booster bar. Its
// buttons run the actions "pause", "hint", "shuffle" and "rocket".
std::vector<engine::PageNode> PlayPage();
// Builds it under parent with those actions.
PlayArea BuildPlayArea(engine::Node* parent, const engine::PageActions& actions);
// The board's tile template with this game's looks, for the board's content manager.
void SetUpBoardContent(ContentMgr* content);
// The game's background picture on a canvas node, stretched over the whole screen.
void FillBackground(engine::Node* canvas);
// Stretches a node over everything the window shows (a tall phone's edges too).
void FillScreen(engine::Node* node);

// The colour of the board's path line.
constexpr engine::Color PATH_LINE_COLOR{1.0f, 0.55f, 0.1f, 1};
