// Measured text, without a renderer: how big a text is at a font size and wrap width, the
// largest size that fits a box, and the fonts behind it. Plain C++ (SDL_ttf stays in the .cpp),
// so widgets and layouts can ask. Sizes are canvas units; a font size is the font's pixel size
// at canvas scale.
//
// Text is set in the text font (DejaVu Sans); a character it lacks comes from the first
// fallback font that has it (Noto Sans CJK where installed: Chinese, Japanese and Korean month
// and day names), so a text in any of those scripts draws instead of showing empty boxes.
// Lines wrap at spaces, between CJK characters, and inside a word only when the word alone is
// wider than the line.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct TextMeasure {
  Vec2 size;  // the block of lines, canvas units
  int lines = 0;
  bool brokeWord = false;  // a word was split because it alone was wider than the wrap width
};

// The output pixels per canvas unit texts are drawn at: the canvas rasterises a text at its
// whole pixel size and wraps it at its box's whole pixel width, so a text is measured the same
// way, and what measures as fitting is drawn fitting in a small window as in a large one. The
// canvas publishes it before each frame's texts are laid out; 1 when none draws.
void SetTextPixelScale(float pixelsPerUnit);
float TextPixelScale();

// wrapWidth <= 0: no wrapping (only line breaks in the text start new lines).
TextMeasure MeasureText(std::string_view utf8, float fontSize, float wrapWidth = 0);

// The largest whole font size from fontSize down to minFontSize at which the text, wrapped at
// box.x, fits the box without splitting a word; minFontSize when none does.
float FitFontSize(std::string_view utf8, float fontSize, float minFontSize, Vec2 box);

// The fallback fonts in the order they are tried (the packaged "Fonts/" copies when present,
// else the system's; fonts that are not installed are left out).
std::vector<std::filesystem::path> FallbackFontPaths();
// Replaces the fallback list (tests; a game with its own fonts). Main thread only.
void SetFallbackFonts(std::vector<std::filesystem::path> fonts);
// True when every character of the text has a glyph in the text font or a fallback.
bool FontsCover(std::string_view utf8);

}  // namespace engine
