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
// On a landscape screen the header and the booster bar stand in a column one canvas wide at the
// safe area's left (the banner strip under them, at the screen's bottom left), and the board
// fills the rest of the safe area beside them, less this margin on its other sides; a tall
// board turns to lie along the screen (board::FitBoard).
inline constexpr float LANDSCAPE_COLUMN = 1080;
inline constexpr float LANDSCAPE_MARGIN = 40;
// The booster bar under the board: search (hint), shuffle and rocket. It sits above the
// advertising banner's strip (adnet::BANNER_STRIP_HEIGHT, about 169 units at the bottom).
inline constexpr engine::Vec2 BOOSTER_BAR_CENTER{0, -712};

// The picture of each tile kind: kind k is entry k - 1, for kinds 1 to 110: the packaged
// "Images/Tiles/<k>" where it exists, else "emoji:..." from the colour font.
const std::vector<std::string>& TileSprites();

// The play area described as a page: header, board, message, win effect, booster bar. Its
// fields and buttons are the game screen's (GamePanel) and the board's fitter's (PlayHud).
std::vector<engine::PageNode> PlayPage();
// Builds it under parent, which carries the GamePanel and the PlayHud.
void BuildPlayArea(engine::Node* parent);
// The board's tile template with this game's looks, for the board's content manager.
void SetUpBoardContent(ContentMgr* content);
// The game's background picture on a canvas node, stretched over the whole screen.
void FillBackground(engine::Node* canvas);
// Stretches a node over everything the window shows (a tall phone's edges too).
void FillScreen(engine::Node* node);

// The colour of the board's path line.
constexpr engine::Color PATH_LINE_COLOR{1.0f, 0.55f, 0.1f, 1};
