// SIGINT, SIGTERM and SIGHUP end a run the way closing the window does: the handler only notes the
// request, and the frame loop sees it, leaves, and runs its usual ending (the profile saved, a
// headless run's last line printed, exit status 0). A phone's system ends a game the same way.
// A second signal while the game is still ending takes the default action (ends it at once).
#pragma once

namespace engine {

class QuitSignals {
 public:
  // Installs the handlers (idempotent). Call before the window opens, so SDL keeps ours.
  static void Install();
  // True once SIGINT, SIGTERM or SIGHUP arrived (or Request was called).
  static bool Requested();
  // The signal that asked, 0 when none (or when Request was called).
  static int Signal();
  // [Tests] ask for the end as a signal would, and forget it again.
  static void Request();
  static void Reset();
};

}  // namespace engine
