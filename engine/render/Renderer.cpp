// The renderer base, the null renderer and the software renderer (an SDL surface with SDL's
// software renderer on it: no display, no video subsystem needed).
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/io/BackgroundTasks.h"
#include "engine/render/Pictures.h"
#include "engine/render/SdlCanvas.h"
#include "engine/ui/Screen.h"

namespace engine {

// The order matters: the visible area decides where anchored nodes go, and both the anchors and
// the text scale must be settled before the draw list reads positions and text sizes.
void Renderer::RenderScene(App& app) {
  if (waitForPictures && PicturesDecoding() > 0) {
    // Waiting alone is not enough. The decoded pictures reach the store in continuations, which
    // run when the main queue is drained.
    BackgroundTasks::WaitIdle();
    app.MainQueue()->Drain();
  }
  // Starts at the largest unsigned value so that the first frame places the anchors. After that
  // they are placed again only when the screen's revision moves.
  static unsigned placedFor = ~0u;
  Screen::SetVisible(VisibleRect());
  if (Screen::Revision() != placedFor) {
    ApplyAnchors(app);
    placedFor = Screen::Revision();
  }
  PrepareText();
  _list.Clear();
  BuildDrawList(app, _list);
  Render(_list);
}

Rect Renderer::VisibleRect() const {
  return Screen::CanvasRect();
}

// The default for renderers without pixels, such as NullRenderer; SoftwareRenderer overrides it.
bool Renderer::SaveScreenshot(const std::filesystem::path&, std::string* error) {
  if (error) *error = "this renderer keeps no pixels";
  return false;
}

// The hook keeps a plain pointer to this renderer and a reference to the app, so both must outlive
// its last call.
void Renderer::Attach(App& app) {
  app.renderHook = [this, &app] { RenderScene(app); };
}

void NullRenderer::Render(const DrawList& list) {
  ++_frames;
  _lastCommands = list.commands.size();
}

// Writes a surface as PNG beside the target, then renames it over the target.
bool SaveSurfacePng(SDL_Surface* surface, const std::filesystem::path& file, std::string* error) {
  // "shot.png" is written as "shot.png.tmp" in the same folder, so the rename stays within one
  // file system and a failed write leaves an existing picture untouched. Both failure paths try to
  // remove the temporary file.
  std::filesystem::path tmp = file;
  tmp += ".tmp";
  if (IMG_SavePNG(surface, tmp.c_str()) != 0) {
    if (error) *error = std::string("cannot write PNG: ") + IMG_GetError();
    std::error_code ec;
    std::filesystem::remove(tmp, ec);
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(tmp, file, ec);
  if (ec) {
    if (error) *error = "cannot replace " + file.string() + ": " + ec.message();
    std::filesystem::remove(tmp, ec);
    return false;
  }
  return true;
}

struct SoftwareRenderer::Impl {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlCanvas> canvas;
  // Each layer uses the one below, so they go in reverse: the canvas destroys textures that belong
  // to the renderer, and the renderer draws on the surface.
  ~Impl() {
    canvas.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
};

// Does not throw on failure: each early return leaves the canvas null and the reason in _error, so
// callers must check Ok().
SoftwareRenderer::SoftwareRenderer(int width, int height)
    : _impl(std::make_unique<Impl>()), _width(width), _height(height) {
  waitForPictures = true;
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
    _error = "bad output size";
    return;
  }
  if (!EnsureSdlMediaLibraries(&_error)) return;
  _impl->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!_impl->surface) {
    _error = std::string("cannot make the surface: ") + SDL_GetError();
    return;
  }
  _impl->renderer = SDL_CreateSoftwareRenderer(_impl->surface);
  if (!_impl->renderer) {
    _error = std::string("cannot make the software renderer: ") + SDL_GetError();
    return;
  }
  SetScreenLogicalSize(_impl->renderer, width, height);
  // Blending is the resting state that SdlCanvas::FillSolid relies on for translucent fills, and
  // it restores this mode after an opaque one.
  SDL_SetRenderDrawBlendMode(_impl->renderer, SDL_BLENDMODE_BLEND);
  // The true turns on prescaling: the canvas keeps each picture's pixels and resizes them with
  // linear filtering before drawing.
  _impl->canvas = std::make_unique<SdlCanvas>(_impl->renderer, true);
}

SoftwareRenderer::~SoftwareRenderer() = default;

bool SoftwareRenderer::Ok() const {
  // The canvas is made last, so having one means the surface and the renderer exist too.
  return _impl->canvas != nullptr;
}

void SoftwareRenderer::PrepareText() {
  if (Ok()) _impl->canvas->PublishTextScale();
}

void SoftwareRenderer::Render(const DrawList& list) {
  if (!Ok()) return;
  SDL_SetRenderDrawColor(_impl->renderer, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
  SDL_RenderClear(_impl->renderer);
  _impl->canvas->Draw(list);
  // SDL may queue drawing; presenting flushes it onto the surface that the screenshot methods and
  // PixelAt read.
  SDL_RenderPresent(_impl->renderer);
}

bool SoftwareRenderer::SaveScreenshot(const std::filesystem::path& file, std::string* error) {
  if (!Ok()) {
    if (error) *error = _error;
    return false;
  }
  return SaveSurfacePng(_impl->surface, file, error);
}

Rect SoftwareRenderer::VisibleRect() const {
  return Ok() ? LogicalRect(_impl->renderer) : Screen::CanvasRect();
}

// The rectangle is in output pixels from the top left, not canvas units, and is refused rather
// than trimmed when part of it lies outside.
bool SoftwareRenderer::SaveRegion(const std::filesystem::path& file, int x, int y, int w, int h,
                                  std::string* error) {
  if (!Ok()) {
    if (error) *error = _error;
    return false;
  }
  if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > _width || y + h > _height) {
    if (error) *error = "the region leaves the output";
    return false;
  }
  SDL_Surface* part = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!part) {
    if (error) *error = std::string("cannot make the surface: ") + SDL_GetError();
    return false;
  }
  // A plain copy: the region's alpha is kept, not blended onto the new surface.
  SDL_SetSurfaceBlendMode(_impl->surface, SDL_BLENDMODE_NONE);
  SDL_Rect src{x, y, w, h};
  SDL_BlitSurface(_impl->surface, &src, part, nullptr);
  SDL_SetSurfaceBlendMode(_impl->surface, SDL_BLENDMODE_BLEND);
  bool ok = SaveSurfacePng(part, file, error);
  SDL_FreeSurface(part);
  return ok;
}

// Outside the output, or without a surface, the result is all zeros, the same as a fully
// transparent black pixel. The pitch is in bytes, so the row is found before the pointer is read
// as 32-bit pixels.
Rgba8 SoftwareRenderer::PixelAt(int x, int y) const {
  SDL_Surface* s = _impl->surface;
  if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return {};
  const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
  Uint32 px = reinterpret_cast<const Uint32*>(row)[x];
  Rgba8 out;
  SDL_GetRGBA(px, s->format, &out.r, &out.g, &out.b, &out.a);
  return out;
}

// Fits the canvas by the tighter axis, centres it and flips y. In a 1920 x 1920 output the scale
// is 1 and offX is 420, so canvas point (0, 0) lands on pixel (960, 960). The result is not
// clamped, so a point off the output gives a pixel off it.
void SoftwareRenderer::CanvasToPixel(Vec2 canvas, int& x, int& y) const {
  float scale = std::min(static_cast<float>(_width) / kCanvasWidth,
                         static_cast<float>(_height) / kCanvasHeight);
  float offX = (_width - kCanvasWidth * scale) / 2;
  float offY = (_height - kCanvasHeight * scale) / 2;
  x = static_cast<int>(offX + (canvas.x + kCanvasWidth / 2.0f) * scale);
  y = static_cast<int>(offY + (kCanvasHeight / 2.0f - canvas.y) * scale);
}

}  // namespace engine
