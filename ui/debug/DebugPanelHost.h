// The debug panel's host: which options object it lists, and whether it is open. F1 opens and
// closes it in builds that carry debug tools; release builds never open it. The drawing is the
// front end's (DebugPanelView), so this stays plain C++.
#pragma once

#include "core/DebugPanelModel.h"
#include "engine/scene/Component.h"

class DebugPanelView {
 public:
  virtual ~DebugPanelView() = default;
  // Draws the panel for this frame; sets open to false when the panel's own close is pressed.
  virtual void Draw(DebugPanelModel& options, bool& open) = 0;
};

class DebugPanelHost : public engine::Component {
 public:
  DebugPanelModel* options = nullptr;  // the listed object (not owned)

  bool IsOpen() const { return _open; }
  void SetOpen(bool open);
  void Toggle() { SetOpen(!_open); }
  // Called by the front end each frame it draws.
  void Draw(DebugPanelView& view);

 protected:
  void Update() override;

 private:
  bool _open = false;
};
