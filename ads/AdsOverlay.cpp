/*
 * Looks the overlay up in the current App on each call, caching nothing.
 */
#include "ads/AdsOverlay.h"

#include "engine/core/App.h"
#include "engine/scene/Component.h"

AdsOverlay* AdsOverlay::Find() {
  return engine::App::Current().FindAnyComponent<AdsOverlay>();
}
