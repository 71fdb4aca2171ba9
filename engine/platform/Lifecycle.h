// A phone sends the game to the background and back, and may end it, with system events of its
// own (a window there may never see its focus go). They count as losing and regaining focus,
// once each way, so the focus listeners save the profile and pause a level; the system ending
// the game is a quit, after the same. Plain C++: the window maps SDL's events onto these.
#pragma once

#include <functional>

namespace engine {

enum class SystemEvent {
  WillEnterBackground,
  DidEnterBackground,
  WillEnterForeground,
  DidEnterForeground,
  Terminating,
};

class Lifecycle {
 public:
  std::function<void(bool hasFocus)> onFocusChanged;

  // True when the event asks the game to end.
  bool Handle(SystemEvent event);
  bool InBackground() const { return _background; }

 private:
  bool _background = false;
};

}  // namespace engine
