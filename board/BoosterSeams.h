// Calls the boosters, rockets and the end of a level make into subsystems built by other issues:
// the session controller (GameMaster), the pages (UIManager), the dialogs (DialogMessage) and
// advertising (AdsManager). Each is a hook named after the call it stands for; the owning
// subsystem sets it when it is built, and tests set it to watch the board. A hook left empty does
// what is stated beside it, so the board plays on its own.
#pragma once

#include <functional>
#include <string>

namespace board::seams {

// GameMaster.isPlay, GameMaster.PlayEffect and AudioManager.Shot are the board's own seams
// (BoardSeams, Seams.h); these are the ones the boosters, rockets and level end add.
struct GameMaster {
  // GameMaster.isPlay = value (both search and shuffle boosters set it to true). Empty: nothing
  // (the board's isPlay seam answers true until the session controller exists).
  static inline std::function<void(bool value)> SetIsPlay;
  // GameMaster.UpdateResetCount: one shuffle booster used. Empty: BoosterShuffle - 1 through the
  // board's wallet and EventID.UpdateBoosterShuffle with the new count.
  static inline std::function<void()> UpdateResetCount;
  // GameMaster.LeveFinish at the end of the win sequence. Empty: nothing (the level stays won
  // on screen until the session controller exists).
  static inline std::function<void()> LeveFinish;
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

// Every hook back to empty (tests start from here).
void ResetAllSeams();

}  // namespace board::seams
