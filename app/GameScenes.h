// The game's two scenes: "LoadingScene" (the loading screen and the long-lived managers, which
// survive the change of scene) and "MainCloned" (the board, the pages and the dialog). Every run
// starts with the loading scene; the main scene opened on its own goes back to it.
#pragma once

#include "session/SessionServices.h"

namespace engine {
class Scene;
class SceneManager;
}  // namespace engine

inline constexpr const char* LOADING_SCENE = "LoadingScene";

// The session's outside calls go to GameMaster as it is made (any part left empty is the game's
// own; the end screens, the pages with the dialog and the effects are the main scene's).
void BuildLoadingScene(engine::Scene& scene, const session::Services& services);
void BuildMainScene(engine::Scene& scene);
// Registers both scenes and lets the board know whether the loading screen ran.
void RegisterGameScenes(engine::SceneManager& scenes, session::Services services = {});
