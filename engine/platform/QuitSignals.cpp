#include "engine/platform/QuitSignals.h"

#include <csignal>

namespace engine {
namespace {
// Written from the handler: only lock-free atomic objects of this type are safe there.
volatile std::sig_atomic_t gRequested = 0;
volatile std::sig_atomic_t gSignal = 0;

extern "C" void OnQuitSignal(int sig) {
  gSignal = sig;
  gRequested = 1;
  // The next one of the same kind ends the process, should the ending itself hang.
  std::signal(sig, SIG_DFL);
}
}  // namespace

void QuitSignals::Install() {
  std::signal(SIGINT, OnQuitSignal);
  std::signal(SIGTERM, OnQuitSignal);
  std::signal(SIGHUP, OnQuitSignal);  // the terminal closed, the player logged out
}

bool QuitSignals::Requested() {
  return gRequested != 0;
}

int QuitSignals::Signal() {
  return gSignal;
}

void QuitSignals::Request() {
  gRequested = 1;
}

void QuitSignals::Reset() {
  gRequested = 0;
  gSignal = 0;
}

}  // namespace engine
