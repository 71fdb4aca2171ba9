// SDL window, renderer and event translation.
#include "engine/render/Window.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/platform/Gamepad.h"
#include "engine/platform/Input.h"
#include "engine/render/Pictures.h"
#include "engine/render/SdlCanvas.h"

namespace engine {

// Opens an SDL window with a renderer and a canvas, draws frames into it on change only, and turns
// SDL events into Input calls. Open has to succeed before the other methods have a window and
// renderer to work on. It sets the logical size, which a later size change sets again, and pointer
// positions go through the logical rectangle to become canvas points. PumpEvents marks the next
// frame for drawing when an event arrives; Render weighs that mark with the draw list and the
// picture revision. AttachFrontEnd ties the pump and rendering to the app.
bool SaveSurfacePng(SDL_Surface* surface, const std::filesystem::path& file, std::string* error);

namespace {
// Letters, digits and function keys map by offset, so Key must keep each of these ranges
// contiguous and in SDL's order: SDLK_c is 2 past SDLK_a and becomes Key::A + 2.
Key FromKeycode(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) {
    return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
  }
  if (k >= SDLK_F1 && k <= SDLK_F12) {
    return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
  }
  switch (k) {
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_AC_BACK:
      return Key::Escape;  // Android's back button
    case SDLK_RETURN:
      return Key::Return;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_LSHIFT:
      return Key::LeftShift;
    case SDLK_RSHIFT:
      return Key::RightShift;
    case SDLK_KP_ENTER:
      return Key::Return;
    default:
      return Key::Unknown;
  }
}

// Logical y grows downward and canvas y upward, with canvas zero at logical (maxX, maxY). With
// maxX 540 and maxY 960, logical (0, 0) becomes (-540, 960).
Vec2 LogicalToCanvas(SDL_Renderer* r, float x, float y) {
  Rect logical = LogicalRect(r);
  return {x - logical.maxX, logical.maxY - y};
}

// Must stay the exact inverse of LogicalToCanvas, or CanvasToWindow disagrees with where clicks
// land.
Vec2 CanvasToLogical(SDL_Renderer* r, Vec2 canvas) {
  Rect logical = LogicalRect(r);
  return {canvas.x + logical.maxX, logical.maxY - canvas.y};
}
}  // namespace

struct WindowRenderer::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlCanvas> canvas;
  // The canvas is built on the renderer and the renderer on the window, so they go in that order.
  // The null checks let a half-finished Open clean up through here too.
  ~Impl() {
    Gamepads::Close();
    canvas.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
};

WindowRenderer::WindowRenderer() : _impl(std::make_unique<Impl>()) {}

Vec2 WindowRenderer::CanvasToWindow(Vec2 canvas) const {
  const Vec2 logical = CanvasToLogical(_impl->renderer, canvas);
  int x = 0, y = 0;
  SDL_RenderLogicalToWindow(_impl->renderer, logical.x, logical.y, &x, &y);
  return {static_cast<float>(x), static_cast<float>(y)};
}
// Defaulted here because unique_ptr needs the complete Impl to delete it.
WindowRenderer::~WindowRenderer() = default;

void SetDesktopIdentity(const std::string& appName, const std::string& windowClass) {
  SDL_SetHint(SDL_HINT_APP_NAME, appName.c_str());
  // The final 0 means "do not overwrite", so a class already in the environment stays.
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", windowClass.c_str(), 0);
  SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", windowClass.c_str(), 0);
}

std::unique_ptr<WindowRenderer> WindowRenderer::Open(const std::string& title, int width,
                                                     int height, std::string* error) {
  auto fail = [error](std::string why) -> std::unique_ptr<WindowRenderer> {
    if (error) *error = std::move(why);
    return nullptr;
  };
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
  // Without a display named in the environment, asking SDL would only have the Wayland client
  // complain on standard error ("XDG_RUNTIME_DIR is invalid ...") before it fails.
  const auto named = [](const char* name) {
    // A variable that is set but empty counts as not set.
    const char* value = std::getenv(name);
    return value && *value;
  };
  if (!named("DISPLAY") && !named("WAYLAND_DISPLAY") && !named("SDL_VIDEODRIVER"))
    return fail("no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
#endif
  if (!EnsureSdlMediaLibraries(error)) return nullptr;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    return fail(std::string("no display: ") + SDL_GetError());
  }
  // With no display SDL falls back to its offscreen driver: a window nobody sees. Only take it
  // when asked for by name (SDL_VIDEODRIVER).
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(asked && *asked)) {
    // No Impl exists yet to undo the init, so it is undone by hand.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return fail("no display (only SDL's " + driver + " video driver is available)");
  }
  // From here on an early return destroys w, and Impl's destructor releases what was made and
  // quits the subsystems.
  std::unique_ptr<WindowRenderer> w(new WindowRenderer());
  w->_impl->window =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->_impl->window) return fail(std::string("cannot open a window: ") + SDL_GetError());
  // A texture takes its scaling filter from this hint when it is created, so the hint comes before
  // the canvas; "1" asks for linear filtering.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  w->_impl->renderer = SDL_CreateRenderer(w->_impl->window, -1, SDL_RENDERER_ACCELERATED);
  // Without an accelerated renderer, take whichever one SDL offers.
  if (!w->_impl->renderer) w->_impl->renderer = SDL_CreateRenderer(w->_impl->window, -1, 0);
  if (!w->_impl->renderer) return fail(std::string("cannot make a renderer: ") + SDL_GetError());
  // The logical size shows the whole canvas and fills the window; SDL maps mouse coordinates
  // back onto it.
  w->UpdateLogicalSize();
  SDL_SetRenderDrawBlendMode(w->_impl->renderer, SDL_BLENDMODE_BLEND);
  w->_impl->canvas = std::make_unique<SdlCanvas>(w->_impl->renderer);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(w->_impl->renderer, &info);
  Log::InfoTag("Render", std::string("window on video driver ") + SDL_GetCurrentVideoDriver() +
                             ", renderer " + (info.name ? info.name : "?"));
  return w;
}

void WindowRenderer::PrepareText() {
  _impl->canvas->PublishTextScale();
}

void WindowRenderer::Render(const DrawList& list) {
  // Read once, before drawing: if the revision moves on during Draw, the next call sees a
  // difference and draws again.
  const uint64_t pictures = PicturesRevision();
  if (!_redraw && pictures == _shownPictures && list == _shown) return;
  // Cleared before drawing, so a Redraw() made from beforePresent still counts for the next frame.
  _redraw = false;
  _shownPictures = pictures;
  _shown = list;
  ++_drawn;
  SDL_SetRenderDrawColor(_impl->renderer, 0, 0, 0, 255);
  SDL_RenderClear(_impl->renderer);
  _impl->canvas->Draw(list);
  if (beforePresent) beforePresent();
  SDL_RenderPresent(_impl->renderer);
}

bool WindowRenderer::SaveScreenshot(const std::filesystem::path& file, std::string* error) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(_impl->renderer, &w, &h);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) {
    if (error) *error = SDL_GetError();
    return false;
  }
  // The whole output, letterbox included.
  bool ok = SDL_RenderReadPixels(_impl->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels,
                                 s->pitch) == 0;
  if (!ok && error) *error = SDL_GetError();
  // A failed read skips the save and keeps SDL's error; otherwise the save reports its own.
  ok = ok && SaveSurfacePng(s, file, error);
  SDL_FreeSurface(s);
  return ok;
}

void WindowRenderer::UpdateLogicalSize() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(_impl->renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
    // The output size is in pixels; the window size stands in when the renderer gives no usable
    // one.
    SDL_GetWindowSize(_impl->window, &w, &h);
  }
  SetScreenLogicalSize(_impl->renderer, w, h);
}

Rect WindowRenderer::VisibleRect() const {
  return LogicalRect(_impl->renderer);
}

void* WindowRenderer::NativeWindow() const {
  return _impl->window;
}
void* WindowRenderer::NativeRenderer() const {
  return _impl->renderer;
}

bool WindowRenderer::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    _redraw = true;  // whatever it is, the next frame is drawn (a debug overlay sees it too)
    // The overlay can keep an event from Input, but a quit request goes through even when it
    // claims it.
    if (onNativeEvent && onNativeEvent(&e) && e.type != SDL_QUIT) continue;
    if (Gamepads::HandleEvent(&e)) continue;
    switch (e.type) {
      case SDL_QUIT:
        _quit = true;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_DIDENTERBACKGROUND:
      case SDL_APP_WILLENTERFOREGROUND:
      case SDL_APP_DIDENTERFOREGROUND:
      case SDL_APP_TERMINATING: {
        const SystemEvent event =
            e.type == SDL_APP_WILLENTERBACKGROUND   ? SystemEvent::WillEnterBackground
            : e.type == SDL_APP_DIDENTERBACKGROUND  ? SystemEvent::DidEnterBackground
            : e.type == SDL_APP_WILLENTERFOREGROUND ? SystemEvent::WillEnterForeground
            : e.type == SDL_APP_DIDENTERFOREGROUND  ? SystemEvent::DidEnterForeground
                                                    : SystemEvent::Terminating;
        const bool wasBackground = lifecycle.InBackground();
        if (lifecycle.Handle(event)) _quit = true;
        // Queued only on the change into the background; a further event while already there
        // cancels nothing more.
        if (!wasBackground && lifecycle.InBackground()) Input::QueueCancelAll();
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // SDL also reports touches as mouse events under this id; the finger cases handle them, so
        // taking both would count a touch twice.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        if (e.type == SDL_MOUSEBUTTONDOWN) {
          Input::QueuePointerDown(LogicalToCanvas(_impl->renderer, e.button.x, e.button.y), 0);
        } else {
          Input::QueuePointerUp(LogicalToCanvas(_impl->renderer, e.button.x, e.button.y), 0);
        }
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        Input::QueuePointerMove(LogicalToCanvas(_impl->renderer, e.motion.x, e.motion.y), 0);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(_impl->window, &ww, &wh);
        float lx = 0, ly = 0;
        // Finger positions are fractions of the window: x 0.5 in a window 800 wide gives 400,
        // which then becomes logical and finally canvas units.
        SDL_RenderWindowToLogical(_impl->renderer, static_cast<int>(e.tfinger.x * ww),
                                  static_cast<int>(e.tfinger.y * wh), &lx, &ly);
        Vec2 p = LogicalToCanvas(_impl->renderer, lx, ly);
        // Finger ids are 64-bit; keep them clear of the mouse's 0.
        int id = 1 + static_cast<int>(e.tfinger.fingerId & 0x3FFFFFFF);
        if (e.type == SDL_FINGERDOWN) Input::QueuePointerDown(p, id);
        if (e.type == SDL_FINGERUP) Input::QueuePointerUp(p, id);
        if (e.type == SDL_FINGERMOTION) Input::QueuePointerMove(p, id);
        break;
      }
      case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        float dx = e.wheel.preciseX, dy = e.wheel.preciseY;
        // Flipped scrolling arrives with its signs reversed; negating gives the same direction on
        // either setting.
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
          dx = -dx;
          dy = -dy;
        }
        int mx = 0, my = 0;
        // Unlike the positions in button and motion events, this one is in window coordinates and
        // still needs converting to logical ones.
        SDL_GetMouseState(&mx, &my);
        float lx = 0, ly = 0;
        SDL_RenderWindowToLogical(_impl->renderer, mx, my, &lx, &ly);
        Input::QueueWheel(LogicalToCanvas(_impl->renderer, lx, ly), {dx, dy});
        break;
      }
      case SDL_KEYDOWN:
        // Auto-repeat is dropped, so a held key queues one key down.
        if (!e.key.repeat) Input::QueueKeyDown(FromKeycode(e.key.keysym.sym));
        break;
      case SDL_KEYUP:
        Input::QueueKeyUp(FromKeycode(e.key.keysym.sym));
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          UpdateLogicalSize();
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          // Releases made while another window has the focus may not arrive here, so whatever is
          // held is cancelled now.
          Input::QueueCancelAll();
          if (onFocusChanged) onFocusChanged(false);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          if (onFocusChanged) onFocusChanged(true);
        }
        break;
      default:
        break;
    }
  }
  return !_quit;
}

// Missing gamepads only log a warning. The hook captures this window, so the window must outlive
// the app's use of it. The hook drops PumpEvents' result; a close request is read through
// QuitRequested.
void WindowRenderer::AttachFrontEnd(App& app) {
  std::string why;
  if (!Gamepads::Open(&why)) Log::WarningTag("Input", "no gamepads: " + why);
  app.inputHook = [this] { PumpEvents(); };
  Input::Attach(app);
  Attach(app);
}

}  // namespace engine
