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
  engine::WindowRenderer* _window = nullptr;
  DebugPanelHost* _host = nullptr;
  void* _renderer = nullptr;
};
