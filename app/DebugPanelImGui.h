// The debug panel drawn with Dear ImGui over the window's canvas (debug builds with a window).
#pragma once

#include <memory>

#include "ui/debug/DebugPanelHost.h"

namespace engine {
class WindowRenderer;
}

class ImGuiDebugPanel : public DebugPanelView {
 public:
  // Hooks the panel into the window's events and frames; null when ImGui cannot start.
  static std::unique_ptr<ImGuiDebugPanel> Attach(engine::WindowRenderer& window,
                                                 DebugPanelHost& host);
  ~ImGuiDebugPanel() override;

  void Draw(DebugPanelModel& options, bool& open) override;

 private:
  ImGuiDebugPanel() = default;
  void DrawFrame();
  // Whether the panel's window, as last drawn, covers a point (window pixels). ImGui's own
  // capture flags are a frame old: a press that arrives with the move onto the panel would
  // otherwise fall through to the game beneath.
  bool Covers(int x, int y) const;
  struct {
    float x = 0, y = 0, w = 0, h = 0;
  } _drawn;  // the window as last drawn
  bool _drawnLastFrame = false;
  engine::WindowRenderer* _window = nullptr;
  DebugPanelHost* _host = nullptr;
  void* _renderer = nullptr;
};
