// Internal to engine/render: the line and font-run layout behind TextMetrics.h and the text
// the canvas draws. Includes SDL_ttf: never include this outside engine/render.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Widgets.h"

namespace engine {

// Decodes UTF-8; malformed bytes become U+FFFD so a bad string never reads past its end.
std::vector<uint32_t> DecodeUtf8(std::string_view s);

struct TextRun {
  int face = 0;      // 0: the text font; 1 and on: the fallbacks in order
  std::string utf8;  // characters set in that face
  int x = 0;         // pixels from the line's left edge
  int width = 0;
};

struct TextLine {
  std::vector<TextRun> runs;
  int width = 0;
  int ascent = 0, height = 0;  // pixels
};

struct TextBlock {
  std::vector<TextLine> lines;
  int width = 0, height = 0;  // pixels
  bool brokeWord = false;
};

// Lays the text out at a pixel size, wrapped at wrapPx (<= 0: no wrap). Main thread only.
TextBlock LayoutText(std::string_view utf8, int px, int wrapPx);

// The first face that has a glyph for the character (0 when none has).
int FaceFor(uint32_t codepoint);

// The face's font at a pixel size and outline width, opened once and kept (null when the file
// cannot be opened). Main thread only.
TTF_Font* FaceFont(int face, int px, int outlinePx = 0);

// Draws the block in white on a transparent ARGB surface with outlinePx of room on every side;
// with outline, the glyphs are drawn with that outline (the outline shape alone). Null when
// there is nothing to draw.
SDL_Surface* RenderTextBlock(const TextBlock& block, int px, TextAlign align, int outlinePx,
                             bool outline);

}  // namespace engine
