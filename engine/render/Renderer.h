// Renderers play a frame's draw list. Three kinds share this interface:
//   NullRenderer      counts frames and commands (headless runs that need no pixels)
//   SoftwareRenderer  draws on an off-screen surface with no display; writes PNG screenshots
//   WindowRenderer    an SDL window, the canvas letterboxed into it (engine/render/Window.h)
// All draw the 1080 x 1920 canvas centred and scaled to fit; an output of another shape shows
// more than the canvas on its long axis (what nodes there draw shows; the rest stays black).
// SDL types stay behind pimpl, so this header is plain C++.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/DrawList.h"

namespace engine {

class App;

constexpr int kCanvasWidth = 1080;
constexpr int kCanvasHeight = 1920;

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void Render(const DrawList& list) = 0;
  // Builds the scene's draw list and renders it. First the screen is set to what this
  // renderer shows (engine/ui/Screen.h) and anchored nodes are placed again if it changed.
  void RenderScene(App& app);
  // The canvas-unit rectangle the output shows: the canvas, and more of it on the long axis
  // when the output is not canvas-shaped.
  virtual Rect VisibleRect() const;
  // Writes what was last rendered as a PNG (atomically); false with *error when it cannot.
  virtual bool SaveScreenshot(const std::filesystem::path& file, std::string* error = nullptr);
  // Hands the output's text scale to text measuring before the draw list is built.
  virtual void PrepareText() {}
  // Sets app.renderHook to render the app's scene each frame.
  void Attach(App& app);

  // Before drawing, wait for pictures still being decoded (and run their continuations), so a
  // picture shows instead of its placeholder. On for the software renderer: a screenshot shows
  // the page as it looks once loaded, however fast the run stepped its frames.
  bool waitForPictures = false;

 private:
  DrawList _list;
};

class NullRenderer : public Renderer {
 public:
  void Render(const DrawList& list) override;
  long Frames() const { return _frames; }
  size_t LastCommandCount() const { return _lastCommands; }

 private:
  long _frames = 0;
  size_t _lastCommands = 0;
};

struct Rgba8 {
  unsigned char r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba8&) const = default;
};

class SoftwareRenderer : public Renderer {
 public:
  // The output size in pixels; the canvas is scaled to fit it and centred.
  // waitForPictures is on.
  explicit SoftwareRenderer(int width = kCanvasWidth, int height = kCanvasHeight);
  ~SoftwareRenderer() override;
  bool Ok() const;  // false when the surface could not be made (see Error())
  const std::string& Error() const { return _error; }

  void Render(const DrawList& list) override;
  bool SaveScreenshot(const std::filesystem::path& file, std::string* error = nullptr) override;
  Rect VisibleRect() const override;
  void PrepareText() override;
  // Writes the output rectangle (x, y, w, h) of the last frame as a PNG (atomically); false with
  // *error when the rectangle leaves the output or the file cannot be written.
  bool SaveRegion(const std::filesystem::path& file, int x, int y, int w, int h,
                  std::string* error = nullptr);
  // The colour each frame starts from; a transparent one keeps the alpha of what is drawn
  // (icons). Default: opaque black, the letterbox colour.
  Rgba8 clearColor{0, 0, 0, 255};
  int Width() const { return _width; }
  int Height() const { return _height; }
  // A pixel of the last frame; (0, 0) is the top-left corner of the output.
  Rgba8 PixelAt(int x, int y) const;
  // The output pixel under a canvas point.
  void CanvasToPixel(Vec2 canvas, int& x, int& y) const;

  struct Impl;

 private:
  std::unique_ptr<Impl> _impl;
  int _width, _height;
  std::string _error;
};

}  // namespace engine
