// Easing curves: map linear progress t in [0, 1] to eased progress.
#pragma once

namespace engine {

enum class Ease { Linear, OutQuad, OutQuint, InOutQuint, OutCubic, InQuart, InQuint };

float Evaluate(Ease ease, float t);

}  // namespace engine
