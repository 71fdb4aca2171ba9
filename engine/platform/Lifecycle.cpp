/*
 * Folds the system's background and foreground events into single focus changes, using one flag to
 * drop repeats, and reports through the return value whether the game must end.
 */
#include "engine/platform/Lifecycle.h"

namespace engine {

bool Lifecycle::Handle(SystemEvent event) {
  switch (event) {
    case SystemEvent::WillEnterBackground:
    case SystemEvent::DidEnterBackground:
    case SystemEvent::Terminating:
      if (!_background) {
        // Set before the callback, so InBackground already answers true inside it.
        _background = true;
        if (onFocusChanged) onFocusChanged(false);
      }
      return event == SystemEvent::Terminating;
    case SystemEvent::WillEnterForeground:
      return false;  // not drawn yet: focus comes back with the next one
    case SystemEvent::DidEnterForeground:
      if (_background) {
        _background = false;
        if (onFocusChanged) onFocusChanged(true);
      }
      return false;
  }
  return false;
}

}  // namespace engine
