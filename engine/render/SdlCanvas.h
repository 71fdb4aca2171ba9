// Internal to engine/render: plays a draw list on an SDL_Renderer whose logical size is the
// canvas, with caches for pictures, fonts, text and glyph textures. Shared by the software and
// the window renderer. Includes SDL: never include this outside engine/render.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

// Initialises SDL_image and SDL_ttf once for the process.
bool EnsureSdlMediaLibraries(std::string* error = nullptr);

// A registered in-memory picture's bytes and the number of times the name was (re)registered;
// null when unknown.
const std::string* MemoryPictureBytes(std::string_view name, uint64_t* version);

// Gives the renderer a logical size that shows the whole canvas in an output of w x h pixels
// and fills the output on its long axis (no letterbox bars).
void SetScreenLogicalSize(SDL_Renderer* renderer, int pixelWidth, int pixelHeight);
// The renderer's logical output as a canvas-unit rectangle centred on the canvas.
Rect LogicalRect(SDL_Renderer* renderer);

// A picture decoded by RequestPicture (ARGB8888; owned by the decoded-picture store), or null.
SDL_Surface* DecodedPicture(const std::string& sprite);

class SdlCanvas {
 public:
  // prescale: keep pictures' pixels and draw scaled ones from cached copies made at the size
  // they are drawn at. SDL's software renderer scales and blends pixel by pixel on every blit;
  // a copy at the target size blends with its fast unscaled path instead.
  explicit SdlCanvas(SDL_Renderer* renderer, bool prescale = false);
  ~SdlCanvas();
  SdlCanvas(const SdlCanvas&) = delete;
  SdlCanvas& operator=(const SdlCanvas&) = delete;

  void Draw(const DrawList& list);
  // Reads the output scale and hands it to text measuring (TextMetrics.h), so the texts laid
  // out for the next draw fit as they will be drawn. Draw does it too.
  void PublishTextScale();

 private:
  struct Texture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    long lastUsed = 0;
    SDL_Surface* surface = nullptr;  // the pixels, kept when prescaling
    SDL_Texture* outline = nullptr;  // text: the outline shape, same size as texture
    int pad = 0;                     // text: pixels of room on every side (the outline)
  };
  void Adopt(SDL_Surface* s, Texture& t, bool keepPixels);
  const Texture* Scaled(const Texture& t, int w, int h);
  SDL_FPoint ToPixel(Vec2 canvas) const;
  const Texture* Picture(const std::string& sprite);
  const Texture* TextTexture(const std::string& text, int px, int wrap, TextAlign align,
                             int outlinePx);
  const Texture* Glyph(uint32_t codepoint, int px);
  void DrawPicture(const DrawCommand& cmd);
  void DrawText(const DrawCommand& cmd);
  void DrawCurvedText(const DrawCommand& cmd);
  void DrawGeometry(const DrawCommand& cmd);
  void FillSolid(Vec2 center, Vec2 size, float rotation, Color color);
  void SetClip();
  void Blit(const Texture& t, const SDL_Rect* src, Vec2 center, Vec2 size, float rotation,
            Color color);
  void Evict();

  SDL_Renderer* _renderer;
  bool _prescale;
  float _textScale = 1;              // output pixels per canvas unit, this frame
  float _halfW = 540, _halfH = 960;  // half the logical output, this frame
  std::map<std::tuple<SDL_Texture*, int, int>, Texture> _scaled;
  long _frame = 0;
  Texture _white;
  std::unordered_map<std::string, Texture> _pictures;
  std::unordered_map<std::string, bool> _missingLogged;
  std::unordered_map<std::string, Texture> _texts;
  std::map<std::pair<uint32_t, int>, Texture> _glyphs;
  TTF_Font* _emoji = nullptr;
  bool _emojiTried = false;
  std::vector<Rect> _clips;
};

}  // namespace engine
