/*
 * Tweens the face's colour through a getter and setter with endless loops; a null face yields a
 * null tween.
 */
#include "board/HintPulse.h"

#include "engine/ui/Widgets.h"

namespace board {

engine::TweenPtr StartHintPulse(engine::Image* face, float timeFx) {
  if (!face) return nullptr;
  return engine::Tweens::To<engine::Color>(
             face, [face] { return face->color; },
             [face](const engine::Color& c) { face->color = c; }, HINT_PULSE_COLOR, timeFx)
      ->SetLoops(-1);
}

}  // namespace board
