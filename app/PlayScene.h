// The play scene: the canvas with a background, a header (level, time left, score), the board
// and the interim host that runs the levels. The scene data a designer would set on the board
// lives here too: the tile pictures, the tile template's looks and the path line's looks.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class PageNode;
class Scene;
class SceneManager;
}  // namespace engine

inline constexpr const char* PLAY_SCENE = "PlayScene";

// The board area on the canvas (ring included) and its centre.
inline constexpr engine::Vec2 BOARD_AREA{1040, 1290};
inline constexpr engine::Vec2 BOARD_CENTER{0, 0};
// The booster bar under the board: search (hint), shuffle and rocket. It sits above the
// advertising banner's strip (adnet::BANNER_STRIP_HEIGHT, about 169 units at the bottom).
inline constexpr engine::Vec2 BOOSTER_BAR_CENTER{0, -720};

// The picture of each tile kind: kind k is entry k - 1, for kinds 1 to 110: the packaged
// "Images/Tiles/<k>" where it exists, else "emoji:..." from the colour font.
const std::vector<std::string>& TileSprites();

// The long-lived managers (built once per run, kept across scene loads).
std::vector<engine::PageNode> ManagersPage();
// The page: background, header, board, message, booster bar and host, with the keys
// BuildPlayScene binds to the host's fields (engine/ui/Page.h).
std::vector<engine::PageNode> PlayPage();
// Builds the scene (the builder registered under PLAY_SCENE).
void BuildPlayScene(engine::Scene& scene);
void RegisterPlayScene(engine::SceneManager& scenes);

// Draws the board's path (board LineRenderer, kept in the board's own fields) with the engine's
// line widget on the same node: the board only fills points, this gives them a look.
class PathLineView : public engine::Component {
 public:
  engine::Color color{1.0f, 0.55f, 0.1f, 1};

 protected:
  void Update() override;
};
