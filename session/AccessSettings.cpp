/*
 * Copies the two switches into engine-wide statics; turning larger text off puts the scale back to
 * 1.
 */
#include "session/AccessSettings.h"

#include "engine/ui/Motion.h"
#include "engine/ui/Widgets.h"
#include "profile/UserData.h"

void ApplyAccessSettings(const SettingData& settings) {
  engine::Motion::reduced = settings.reducedMotion;
  engine::Text::sizeScale = settings.largerText ? engine::Text::LARGER_TEXT_SCALE : 1;
}
