// What our ad-network client draws: the full-screen house advertisement (interstitial card or
// rewarded countdown) and the banner strip. Each lives on its own root node above every page
// (Canvas sorting order) and survives scene loads; a full-screen one takes every tap.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Node;
class Text;
class Image;
class Button;
}  // namespace engine

namespace adnet {

inline constexpr int FULL_SCREEN_SORTING_ORDER = 1000;
inline constexpr int BANNER_SORTING_ORDER = 900;

class FullScreenAdView : public engine::Component {
 public:
  struct Options {
    bool rewarded = false;
    float rewardSeconds = 5;       // rewarded: countdown to the reward
    float closeButtonSeconds = 3;  // interstitial: wait before the close button
    bool autoClose = false;
    bool pauseGame = true;
  };

  // Builds the overlay on a new root node and shows it. onEarned (rewarded) runs when the
  // countdown reaches 0; onClosed when the player (or autoClose) closes it.
  static FullScreenAdView* Open(const Options& options, std::function<void()> onEarned,
                                std::function<void()> onClosed);

  // The close button, as a tap on it would (false while it cannot be pressed yet).
  bool PressClose();
  // Takes the overlay away without any callback (the unit showed again or was destroyed).
  void Dismiss();

  bool CanClose() const;
  bool Earned() const { return _earned; }
  float Elapsed() const { return _elapsed; }
  // The texts on screen, for tests and tools.
  std::string CountdownText() const;
  std::string CloseText() const;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void Refresh();
  void Finish(bool notify);

  Options _options;
  std::function<void()> _onEarned;
  std::function<void()> _onClosed;
  float _elapsed = 0;  // real seconds since shown
  bool _earned = false;
  bool _finished = false;
  bool _backPressed = false;  // the back key went down last frame
  float _savedTimeScale = 1;
  engine::Ref<engine::Text> _countdown;
  engine::Ref<engine::Image> _progress;
  engine::Ref<engine::Node> _closeNode;
  engine::Ref<engine::Text> _closeLabel;
  engine::Ref<engine::Button> _closeButton;
};

// The banner strip across the bottom (or top) of the canvas; returns its root node.
engine::Node* BuildBannerStrip(float height, bool atTop);

}  // namespace adnet
