// The loading screen's component: it survives the change to the main scene and runs start-up
// step by step (run-time assets, the managers and tables through GameMaster, the main scene,
// the first page), then fades the screen out, starts the music and counts the login. While it
// runs it shows how far start-up is (a bar that moves with the steps) and what failed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/PageField.h"

namespace engine {
class CanvasGroup;
class Image;
class Node;
class Text;
}  // namespace engine

class LoadingPanel : public engine::Component, public engine::PageFieldOwner {
 public:
  // An object built before anything else, one at a time (the scene's run-time asset list).
  struct RunTimeAsset {
    std::string name;
    // Loads and instantiates the asset; false when it could not be loaded.
    std::function<bool()> instantiate;
  };

  // Set when a loading screen is created: the main scene knows the game came through here.
  static inline bool isStartFromLoading = false;
  engine::PageField<engine::CanvasGroup> cg{this,
                                            "cg"};  // the loading screen, faded out at the end
  std::vector<RunTimeAsset> _listRunTimeAssets;     // scene data
  std::function<void()> outlineShader;              // warm-up after the first page (scene data)

  // The view: the bar's fill (a Filled image), the step line and the failure line.
  engine::PageField<engine::Image> progressFill{this, "progressFill"};
  engine::PageField<engine::Text> statusText{this, "statusText"};
  engine::PageField<engine::Text> failureText{this, "failureText"};

  static constexpr const char* MUSIC = "Sound/beautiful_relaxing_music";
  static constexpr float FADE_DELAY = 0.1f;    // seconds after the first page
  static constexpr float FADE_SECONDS = 0.3f;  // the fade itself

  void InitializeGame();
  void Fadeout();
  // True once the loading routine has run to its end.
  bool Finished() const { return _finished; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Routine LoadingRoutine();
  void CountLogin();
  void RefreshView();
  bool _finished = false;
  std::vector<std::string> _assetFailures;
};
