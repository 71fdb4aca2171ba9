// Vibration through SDL haptics.
#include "engine/platform/Vibration.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace engine {
namespace {
SDL_Haptic* g_haptic = nullptr;
// Makes a failed attempt final too: Init does not search again until Shutdown clears this.
bool g_tried = false;
}  // namespace

bool Vibration::Init() {
  if (g_tried) return g_haptic != nullptr;
  g_tried = true;
  if (Application::Headless()) return false;
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0 || SDL_NumHaptics() <= 0) return false;
  g_haptic = SDL_HapticOpen(0);
  // A device that cannot rumble is closed again, so a non-null g_haptic means Vibrate can play.
  if (g_haptic && SDL_HapticRumbleInit(g_haptic) != 0) {
    SDL_HapticClose(g_haptic);
    g_haptic = nullptr;
  }
  return g_haptic != nullptr;
}

bool Vibration::Available() {
  return g_haptic != nullptr;
}

void Vibration::Vibrate(int milliseconds) {
  // Zero and negative lengths become 1 ms and 9000 becomes 5000, which also keeps the unsigned
  // cast below in range.
  milliseconds = std::clamp(milliseconds, 1, 5000);
  if (!g_haptic) {
    Log::InfoTag("Vibration", "vibrate " + std::to_string(milliseconds) + " ms (no haptics)");
    return;
  }
  SDL_HapticRumblePlay(g_haptic, 0.6f, static_cast<Uint32>(milliseconds));
}

void Vibration::Shutdown() {
  if (g_haptic) SDL_HapticClose(g_haptic);
  g_haptic = nullptr;
  g_tried = false;
}

}  // namespace engine
