/*
 * Maps progress to a V-shaped fade, treating non-finite input as fully shown.
 */
#include "engine/ui/Motion.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Motion::Dip(float t) {
  if (!std::isfinite(t)) return 1;
  t = std::clamp(t, 0.0f, 1.0f);
  return std::abs(1 - 2 * t);
}

}  // namespace engine
