/*
 * Passes both calls straight to the engine and keeps no state.
 */
#include "audio/Vibration.h"

#include "engine/platform/Vibration.h"

void Vibration::Init() {
  engine::Vibration::Init();
}

void Vibration::VibratePop() {
  engine::Vibration::Pop();
}
