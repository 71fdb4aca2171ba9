// The player's reduced-motion choice, for every widget that moves things about. With it on, a
// movement is shown as a short fade instead: the thing fades out where it is, appears at its
// new place and fades back in, over the same time the movement took, so nothing that waits for
// an animation waits any longer or any shorter. Clip animations (the page clips), particle
// bursts and the game's own moves (the board's shift slide) follow it.
#pragma once

namespace engine {

struct Motion {
  static inline bool reduced = false;  // set from the player's settings; default off
  // A particle burst under reduced motion: one still glow fading over at most this long.
  static constexpr float BURST_FADE_SECONDS = 0.3f;

  // The transparency of a movement replaced by a fade, at part t (0..1) of its time: 1 at the
  // start, 0 at the half (where the thing jumps), 1 again at the end.
  static float Dip(float t);
  // Whether a movement replaced by a fade has jumped to its end by part t of its time.
  static bool Jumped(float t) { return t >= 0.5f; }
};

}  // namespace engine
