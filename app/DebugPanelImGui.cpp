// Dear ImGui on SDL2 and SDL_Renderer: one window listing the options by category, with a
// button per action, a check box per switch and a slider per number.
#include "app/DebugPanelImGui.h"

#ifdef TWINPATH_IMGUI

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <backends/imgui_impl_sdlrenderer.h>
#include <imgui.h>

#include "engine/render/Window.h"

// Owns the ImGui context from start-up to shutdown and ties it to a window through two hooks. The
// event hook passes SDL events to ImGui, then answers whether the panel keeps them from the game.
// The present hook runs one ImGui frame and hands the panel to the host, and Draw lists the
// options and records the window's rectangle, which the event hook tests until the next frame.
// Both hooks hold a bare pointer to the panel, so the destructor unhooks them; the window and host
// must outlive it.
std::unique_ptr<ImGuiDebugPanel> ImGuiDebugPanel::Attach(engine::WindowRenderer& window,
                                                         DebugPanelHost& host) {
  auto* sdlWindow = static_cast<SDL_Window*>(window.NativeWindow());
  auto* sdlRenderer = static_cast<SDL_Renderer*>(window.NativeRenderer());
  if (!sdlWindow || !sdlRenderer) return nullptr;
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // nothing written next to the game
  ImGui::StyleColorsDark();
  if (!ImGui_ImplSDL2_InitForSDLRenderer(sdlWindow) || !ImGui_ImplSDLRenderer_Init(sdlRenderer)) {
    ImGui::DestroyContext();
    return nullptr;
  }
  std::unique_ptr<ImGuiDebugPanel> panel(new ImGuiDebugPanel());
  panel->_window = &window;
  panel->_host = &host;
  panel->_renderer = sdlRenderer;
  ImGuiDebugPanel* self = panel.get();
  window.onNativeEvent = [self](const void* raw) {
    const auto* e = static_cast<const SDL_Event*>(raw);
    ImGui_ImplSDL2_ProcessEvent(e);
    // A closed panel starts no ImGui frames, so the capture flags keep their last values; without
    // this check they could still hold input back.
    if (!self->_host->IsOpen()) return false;
    const ImGuiIO& io = ImGui::GetIO();
    // Releases always reach the game, so nothing it saw pressed stays held; F1 always does,
    // so the panel can be closed from anywhere.
    switch (e->type) {
      case SDL_MOUSEBUTTONDOWN:
        return io.WantCaptureMouse || self->Covers(e->button.x, e->button.y);
      case SDL_MOUSEMOTION:
        return io.WantCaptureMouse || self->Covers(e->motion.x, e->motion.y);
      case SDL_MOUSEWHEEL: {
        int x = 0, y = 0;
        // A wheel event's x and y are scroll amounts, so the pointer's position is asked for
        // separately.
        SDL_GetMouseState(&x, &y);
        return io.WantCaptureMouse || self->Covers(x, y);
      }
      case SDL_KEYDOWN:
        return io.WantCaptureKeyboard && e->key.keysym.sym != SDLK_F1;
      case SDL_TEXTINPUT:
        return io.WantCaptureKeyboard;
      default:
        return false;
    }
  };
  window.beforePresent = [self] { self->DrawFrame(); };
  return panel;
}

ImGuiDebugPanel::~ImGuiDebugPanel() {
  if (_window) {
    _window->onNativeEvent = nullptr;
    _window->beforePresent = nullptr;
  }
  // The backends keep their state in the context, so they shut down before it is destroyed.
  ImGui_ImplSDLRenderer_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

bool ImGuiDebugPanel::Covers(int x, int y) const {
  if (!_drawnLastFrame) return false;
  const float fx = static_cast<float>(x), fy = static_cast<float>(y);
  // Right and bottom edges are outside: a window at x = 10, 320 wide, covers 10 to 329 but not
  // 330.
  return fx >= _drawn.x && fx < _drawn.x + _drawn.w && fy >= _drawn.y && fy < _drawn.y + _drawn.h;
}

void ImGuiDebugPanel::DrawFrame() {
  // Cleared first, so a closed panel covers nothing; Draw sets it again.
  _drawnLastFrame = false;
  if (!_host->IsOpen()) return;
  auto* r = static_cast<SDL_Renderer*>(_renderer);
  // ImGui draws in window pixels; the canvas's logical scaling is lifted while it does.
  int lw = 0, lh = 0;
  SDL_RenderGetLogicalSize(r, &lw, &lh);
  SDL_RenderSetLogicalSize(r, 0, 0);
  SDL_RenderSetScale(r, 1, 1);
  ImGui_ImplSDLRenderer_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  _host->Draw(*this);
  ImGui::Render();
  ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
  // Setting the logical size makes SDL work out its scale again, replacing the 1 set above; 0 by 0
  // means none was in use.
  if (lw > 0 && lh > 0) SDL_RenderSetLogicalSize(r, lw, lh);
}

void ImGuiDebugPanel::Draw(DebugPanelModel& options, bool& open) {
  ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(320, 360), ImGuiCond_FirstUseEver);
  const bool expanded = ImGui::Begin("Debug options (F1)", &open);
  const ImVec2 pos = ImGui::GetWindowPos();
  const ImVec2 size = ImGui::GetWindowSize();
  // Recorded before the collapsed case returns, so a bare title bar still takes presses.
  _drawn = {pos.x, pos.y, size.x, size.y};
  _drawnLastFrame = true;
  if (!expanded) {
    // ImGui needs End for every Begin, even one that returned false.
    ImGui::End();
    return;
  }
  for (const DebugCategory& category : options.Categories()) {
    const char* title = category.name.empty() ? "Other" : category.name.c_str();
    if (!ImGui::CollapsingHeader(title, ImGuiTreeNodeFlags_DefaultOpen)) continue;
    for (const DebugEntry* e : category.entries) {
      // The entry's address keeps widgets with the same name apart.
      ImGui::PushID(e);
      switch (e->kind) {
        case DebugEntryKind::Action:
          if (ImGui::Button(e->name.c_str())) options.Invoke(e->name);
          break;
        case DebugEntryKind::Switch: {
          bool value = e->getSwitch && e->getSwitch();
          // Checkbox flips only the local copy; the option changes through SetSwitch, and the next
          // frame reads it back.
          if (ImGui::Checkbox(e->name.c_str(), &value)) options.SetSwitch(e->name, value);
          break;
        }
        case DebugEntryKind::Number: {
          int value = e->getNumber ? e->getNumber() : e->minValue;
          if (ImGui::SliderInt(e->name.c_str(), &value, e->minValue, e->maxValue)) {
            options.SetNumber(e->name, value);
          }
          break;
        }
      }
      ImGui::PopID();
    }
  }
  ImGui::End();
}

#endif  // TWINPATH_IMGUI
