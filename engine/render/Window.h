// The window front end: an SDL window showing the 1080 x 1920 canvas scaled to fit and centred,
// the window's long axis showing more than the canvas (resizable, high-DPI aware), and the event
// pump that turns SDL's mouse, touch and key events into engine::Input events. Plain C++ header;
// SDL stays in Window.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/Lifecycle.h"
#include "engine/render/Renderer.h"

namespace engine {

// The name the desktop shows for the program and the window class it matches to the desktop
// entry (X11 WM_CLASS, Wayland app id). Call before the first window opens; an environment
// variable that already names a class (SDL_VIDEO_X11_WMCLASS, SDL_VIDEO_WAYLAND_WMCLASS) wins.
void SetDesktopIdentity(const std::string& appName, const std::string& windowClass);

class WindowRenderer : public Renderer {
 public:
  // Opens a window; null with *error when there is no display or SDL refuses.
  static std::unique_ptr<WindowRenderer> Open(const std::string& title, int width, int height,
                                              std::string* error = nullptr);
  ~WindowRenderer() override;

  void Render(const DrawList& list) override;
  Rect VisibleRect() const override;
  void PrepareText() override;
  bool SaveScreenshot(const std::filesystem::path& file, std::string* error = nullptr) override;

  // Moves pending SDL events into Input; false once the window was asked to close.
  bool PumpEvents();
  // Installs the pump and the input step as app.inputHook, and rendering as app.renderHook.
  void AttachFrontEnd(App& app);
  bool QuitRequested() const { return _quit; }
  // The window pixel (as SDL's mouse events give it) where a canvas point is drawn.
  Vec2 CanvasToWindow(Vec2 canvas) const;

  // Frames are drawn on change only: a frame whose draw list is the one on screen (and whose
  // pictures are the same) is not drawn again, and the window keeps showing it. Input, a resize
  // and an exposed window draw the next frame whatever its list.
  void Redraw() { _redraw = true; }
  long FramesDrawn() const { return _drawn; }

  std::function<void(bool)> onFocusChanged;  // true when focus comes back
  // A phone's background, foreground and terminate events; set its onFocusChanged too.
  Lifecycle lifecycle;

  // [Overlay] for a debug overlay drawn with SDL's own renderer (Dear ImGui).
  void* NativeWindow() const;    // SDL_Window*
  void* NativeRenderer() const;  // SDL_Renderer*
  // Sees every SDL event (sdlEvent points at an SDL_Event) before it is translated; returning
  // true keeps it from Input (the overlay took it).
  std::function<bool(const void* sdlEvent)> onNativeEvent;
  // Runs after the canvas is drawn and before the frame is presented.
  std::function<void()> beforePresent;

  struct Impl;

 private:
  WindowRenderer();
  void UpdateLogicalSize();
  std::unique_ptr<Impl> _impl;
  bool _quit = false;
  bool _redraw = true;
  long _drawn = 0;
  DrawList _shown;  // what the window shows
  uint64_t _shownPictures = 0;
};

}  // namespace engine
