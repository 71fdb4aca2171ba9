/*
 * Copies the player's reduced-motion setting into the engine's global motion flag.
 */
#include "ui/AccessSettings.h"

#include "engine/ui/Motion.h"
#include "profile/UserData.h"

void ApplyAccessSettings(const SettingData& settings) {
  engine::Motion::reduced = settings.reducedMotion;
}
