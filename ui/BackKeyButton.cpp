#include "ui/BackKeyButton.h"

#include "engine/core/App.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/scene/Node.h"
#include "engine/ui/Focus.h"
#include "engine/ui/Widgets.h"

namespace {
// The frame whose back press a button has taken already.
long g_takenFrame = -1;
}  // namespace

void BackKeyButton::Awake() {
  button = GetNode()->GetComponent<engine::Button>();
}

void BackKeyButton::OnEnable() {
  _enabledFrame = engine::Time::FrameCount();
}

void BackKeyButton::Update() {
  const long frame = engine::Time::FrameCount();
  if (!engine::Input::BackKeyDown()) {
    g_takenFrame = -1;  // a run starting over counts its frames afresh
    return;
  }
  if (_enabledFrame == frame || g_takenFrame == frame) return;
  engine::Button* b = button.Get();
  if (!b) return;
  const engine::Vec2 centre = engine::Centre(engine::WorldBounds(GetNode()));
  if (engine::Input::ControlAt(engine::App::Current(), centre) != b) return;
  // Through Click, so a button that cannot be pressed by hand is not pressed by the key either.
  if (b->Click()) g_takenFrame = frame;
}
