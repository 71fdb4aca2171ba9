// The hint pulse of a tile's face: from the colour it has now to HINT_PULSE_COLOR over one pulse
// time, again and again from the starting colour, until the face's tweens are killed (a tap on
// the tile) or the tile goes back to the pool.
#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
}

namespace board {

// (255, 175, 175) out of 255, opaque.
constexpr engine::Color HINT_PULSE_COLOR{1.0f, 175.0f / 255.0f, 175.0f / 255.0f, 1.0f};

// Starts the endless pulse on face (bound to it: Tweens::Kill(face) stops it).
engine::TweenPtr StartHintPulse(engine::Image* face, float timeFx);

}  // namespace board
