// Calls the boosters, rockets and the end of a level make into subsystems that are built by other
// issues: the session controller (GameMaster), the pages (UIManager), the dialogs (DialogMessage),
// advertising (AdsManager) and audio (AudioManager). Each is a hook named after the call it stands
// for; the owning subsystem sets it when it is built, and tests set it to watch the board. A hook
// left empty does what is stated beside it, so the board plays on its own.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Node;
}

namespace board::seams {

struct GameMaster {
  // GameMaster.isPlay: a level is in play. Both search and shuffle boosters set it to true.
  static inline bool isPlay = true;
  // GameMaster.UpdateResetCount: one shuffle booster used. Empty: BoosterShuffle - 1 through the
  // board's wallet and EventID.UpdateBoosterShuffle with the new count.
  static inline std::function<void()> UpdateResetCount;
  // GameMaster.PlayEffect(FX_ENUM.STAR_EXPLODE, world position, parent). Empty: no effect.
  static inline std::function<void(engine::Vec2 worldPosition, engine::Node* parent)>
      PlayStarExplode;
  // GameMaster.LeveFinish at the end of the win sequence. Empty: nothing (the level stays won
  // on screen until the session controller exists).
  static inline std::function<void()> LeveFinish;
};

struct AudioManager {
  // AudioManager.Shot(name): a named one-shot sound ("true" for the rocket booster). Empty: silent.
  static inline std::function<void(const std::string& name)> Shot;
};

struct DialogMessage {
  // DialogMessage.OpenDialog(title, message, confirm): the one-button form.
  static inline std::function<void(const std::string& title, const std::string& message,
                                   std::function<void()> confirm)>
      OpenDialog;
  // DialogMessage.OpenDialog(title, message, confirm, cancel): the two-button form; cancel may
  // be empty (the button only closes the dialog).
  static inline std::function<void(const std::string& title, const std::string& message,
                                   std::function<void()> confirm, std::function<void()> cancel)>
      OpenDialog2;
};

struct AdsManager {
  // AdsManager.ShowAdsReward(showComplete(success, amount)). Empty: no advertisement can be shown,
  // reported at once as a failure.
  static inline std::function<void(std::function<void(bool success, float amount)> showComplete)>
      ShowAdsReward;
};

struct UIManager {
  // UIManager showing a page by name ("StartPage" when the board goes home). Empty: nothing.
  static inline std::function<void(const std::string& pageName)> ShowPage;
};

// Every hook back to empty and isPlay true (tests start from here).
void ResetAllSeams();

}  // namespace board::seams
