// A colour gradient (colour keys and alpha keys over 0..1) and the maker's blend of two of
// them. The blend is kept as a utility; nothing in the game calls it today.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace kit {

struct GradientColorKey {
  engine::Color color;  // alpha unused
  float time = 0;       // 0..1
};
struct GradientAlphaKey {
  float alpha = 1;
  float time = 0;
};

// Colour and alpha are each blended linearly between their neighbouring keys and held beyond
// the first and last. No keys: white, opaque.
struct Gradient {
  std::vector<GradientColorKey> colorKeys;
  std::vector<GradientAlphaKey> alphaKeys;
  engine::Color Evaluate(float time) const;
};

class GradientBlend {
 public:
  static Gradient Lerp(const Gradient& a, const Gradient& b, float t);
  static Gradient LerpNoAlpha(const Gradient& a, const Gradient& b, float t);
  static Gradient LerpNoColor(const Gradient& a, const Gradient& b, float t);
  // Keys at every colour-key time (unless noColor) and alpha-key time (unless noAlpha) of a
  // and then b, first appearance first; each key takes the blend of a and b at that time.
  static Gradient Lerp(const Gradient& a, const Gradient& b, float t, bool noAlpha, bool noColor);
};

}  // namespace kit
