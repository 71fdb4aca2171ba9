/*
 * Computes eased progress from powers of t or of the remainder u, with input outside 0 to 1
 * clamped to the ends.
 */
#include "engine/tween/Ease.h"

namespace engine {

float Evaluate(Ease ease, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  float u = 1 - t;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::OutQuad:
      return 1 - u * u;
    case Ease::OutCubic:
      return 1 - u * u * u;
    case Ease::OutQuint:
      return 1 - u * u * u * u * u;
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::InQuint:
      return t * t * t * t * t;
    case Ease::InOutQuint:
      // Both halves give 0.5 at t = 0.5, so the curve has no jump.
      if (t < 0.5f) return 16 * t * t * t * t * t;
      return 1 - 16 * u * u * u * u * u;
  }
  return t;
}

}  // namespace engine
