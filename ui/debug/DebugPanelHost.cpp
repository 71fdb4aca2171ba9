/*
 * Routes F1, direct calls and the view's own close through SetOpen, which keeps the panel shut
 * unless kDebugBuild is set.
 */
#include "ui/debug/DebugPanelHost.h"

#include "core/DebugBuild.h"
#include "engine/platform/Input.h"

void DebugPanelHost::SetOpen(bool open) {
  _open = kDebugBuild && open;
}

void DebugPanelHost::Update() {
  if (engine::Input::GetKeyDown(engine::Key::F1)) Toggle();
}

void DebugPanelHost::Draw(DebugPanelView& view) {
  if (!_open || !options) return;
  bool open = true;
  view.Draw(*options, open);
  if (!open) SetOpen(false);
}
