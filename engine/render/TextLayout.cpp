// Text layout over a chain of fonts: each character is set in the first face that has it,
// lines wrap greedily at break opportunities, and a block is drawn run by run onto one
// surface. Also the measuring functions of TextMetrics.h.
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/io/Paths.h"
#include "engine/render/Pictures.h"
#include "engine/render/SdlCanvas.h"
#include "engine/render/TextMetrics.h"

namespace engine {
namespace {

constexpr size_t kFontCacheLimit = 160;
constexpr int kCoveragePx = 16;

// Fallback fonts by file name: the packaged "Fonts/" copy first, then the system's.
struct FallbackCandidate {
  const char* packaged;
  const char* system;
};
constexpr FallbackCandidate kFallbacks[] = {
    {"NotoSansCJK-Regular.ttc", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"},
    {"NotoSansThai-Regular.ttf", "/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf"},
};

struct FontState {
  bool fallbacksSet = false;  // by SetFallbackFonts
  std::vector<std::filesystem::path> fallbacks;
  std::filesystem::path foundFor;  // the data folder the default list was found for
  bool found = false;
  std::map<std::tuple<int, int, int>, TTF_Font*> fonts;
  std::unordered_map<uint64_t, bool> coverage;  // (face << 32 | code point) -> has a glyph
  std::map<int, bool> failedLogged;

  ~FontState() { CloseAll(); }
  void CloseAll() {
    for (auto& [key, f] : fonts) {
      if (f) TTF_CloseFont(f);
    }
    fonts.clear();
  }
};

FontState& Fonts() {
  static FontState state;
  return state;
}

std::filesystem::path FacePath(int face) {
  if (face == 0) return TextFontPath();
  const auto& fallbacks = Fonts().fallbacks;
  size_t i = static_cast<size_t>(face - 1);
  return i < fallbacks.size() ? fallbacks[i] : std::filesystem::path{};
}

int FaceCount() {
  return 1 + static_cast<int>(Fonts().fallbacks.size());
}

// At the start of each public call, never inside one (fonts handed out stay open until the
// next): finds the fallback list again if the data folder changed, and trims the font cache.
void BeginTextWork() {
  FallbackFontPaths();
  FontState& s = Fonts();
  if (s.fonts.size() >= kFontCacheLimit) s.CloseAll();
}

bool IsCjk(uint32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
         (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
         (cp >= 0x20000 && cp <= 0x2FFFF);
}

bool IsSpace(uint32_t cp) {
  return cp == ' ' || cp == '\t' || cp == 0x3000;
}

bool HasGlyph(int face, uint32_t cp) {
  FontState& s = Fonts();
  uint64_t key = (static_cast<uint64_t>(face) << 32) | cp;
  if (auto it = s.coverage.find(key); it != s.coverage.end()) return it->second;
  TTF_Font* f = FaceFont(face, kCoveragePx);
  bool has = f && TTF_GlyphIsProvided32(f, cp) != 0;
  s.coverage[key] = has;
  return has;
}

// The face each character is set in: the first that has it; spaces keep their neighbour's
// face so a run is not cut at every space.
std::vector<int> FacesOf(const std::vector<uint32_t>& cps) {
  std::vector<int> faces(cps.size(), 0);
  int faceCount = FaceCount();
  for (size_t i = 0; i < cps.size(); ++i) {
    if (IsSpace(cps[i]) || cps[i] == '\n' || HasGlyph(0, cps[i])) continue;
    for (int f = 1; f < faceCount; ++f) {
      if (HasGlyph(f, cps[i])) {
        faces[i] = f;
        break;
      }
    }
  }
  int previous = 0;
  for (size_t i = 0; i < cps.size(); ++i) {
    if (IsSpace(cps[i])) {
      faces[i] = previous;
    } else {
      previous = faces[i];
    }
  }
  return faces;
}

struct Layouter {
  const std::vector<uint32_t>& cps;
  const std::vector<int>& faces;
  int px;

  // The line made of characters [a, b), trailing spaces dropped.
  TextLine Line(size_t a, size_t b) const {
    while (b > a && IsSpace(cps[b - 1])) --b;
    TextLine line;
    int x = 0;
    for (size_t i = a; i < b;) {
      TextRun run;
      run.face = faces[i];
      while (i < b && faces[i] == run.face) AppendUtf8(run.utf8, cps[i++]);
      int w = 0, h = 0;
      TTF_Font* f = FaceFont(run.face, px);
      if (f) TTF_SizeUTF8(f, run.utf8.c_str(), &w, &h);
      run.x = x;
      run.width = w;
      x += w;
      line.runs.push_back(std::move(run));
    }
    line.width = x;
    TTF_Font* primary = FaceFont(0, px);
    int ascent = primary ? TTF_FontAscent(primary) : px;
    int descent = primary ? -TTF_FontDescent(primary) : px / 4;
    int skip = primary ? TTF_FontLineSkip(primary) : px;
    for (const TextRun& r : line.runs) {
      if (TTF_Font* f = FaceFont(r.face, px)) {
        ascent = std::max(ascent, TTF_FontAscent(f));
        descent = std::max(descent, -TTF_FontDescent(f));
      }
    }
    line.ascent = ascent;
    line.height = std::max(skip, ascent + descent);
    return line;
  }

  bool BreakAfter(size_t i) const {
    if (IsSpace(cps[i]) || IsCjk(cps[i])) return true;
    return i + 1 < cps.size() && IsCjk(cps[i + 1]);
  }
};

}  // namespace

std::vector<uint32_t> DecodeUtf8(std::string_view s) {
  std::vector<uint32_t> out;
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    uint32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    bool bad = false;
    for (int k = 1; k <= extra; ++k) {
      if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
        bad = true;
        break;
      }
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    }
    if (bad || cp > 0x10FFFF) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

TTF_Font* FaceFont(int face, int px, int outlinePx) {
  px = std::clamp(px, 1, 1000);
  outlinePx = std::clamp(outlinePx, 0, 64);
  FontState& s = Fonts();
  auto key = std::make_tuple(face, px, outlinePx);
  if (auto it = s.fonts.find(key); it != s.fonts.end()) return it->second;
  if (!EnsureSdlMediaLibraries()) return nullptr;
  std::filesystem::path path = FacePath(face);
  TTF_Font* f = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), px);
  if (!f && !s.failedLogged[face]) {
    s.failedLogged[face] = true;
    Log::ErrorTag("Render", "cannot open font " + path.string() + ": " + TTF_GetError());
  }
  if (f && outlinePx > 0) TTF_SetFontOutline(f, outlinePx);
  s.fonts[key] = f;
  return f;
}

int FaceFor(uint32_t cp) {
  BeginTextWork();
  int faceCount = FaceCount();
  for (int f = 0; f < faceCount; ++f) {
    if (HasGlyph(f, cp)) return f;
  }
  return 0;
}

TextBlock LayoutText(std::string_view utf8, int px, int wrapPx) {
  BeginTextWork();
  TextBlock block;
  std::vector<uint32_t> cps = DecodeUtf8(utf8);
  std::vector<int> faces = FacesOf(cps);
  Layouter lay{cps, faces, px};
  auto emit = [&](size_t a, size_t b) {
    TextLine line = lay.Line(a, b);
    block.width = std::max(block.width, line.width);
    block.height += line.height;
    block.lines.push_back(std::move(line));
  };
  size_t start = 0;
  while (start <= cps.size()) {
    size_t end = start;
    while (end < cps.size() && cps[end] != '\n') ++end;
    // One paragraph: [start, end).
    size_t lineStart = start;
    while (wrapPx > 0 && lineStart < end) {
      size_t lastFit = lineStart;  // end of the longest run of whole segments that fits
      for (size_t i = lineStart; i < end; ++i) {
        if (!lay.BreakAfter(i) && i + 1 < end) continue;
        if (lay.Line(lineStart, i + 1).width > wrapPx) break;
        lastFit = i + 1;
      }
      if (lastFit == end) break;  // the rest fits on one line
      if (lastFit == lineStart) {
        // One word wider than the line: as many characters as fit (at least one).
        size_t i = lineStart + 1;
        while (i < end && lay.Line(lineStart, i + 1).width <= wrapPx) ++i;
        lastFit = i;
        block.brokeWord = true;
      }
      emit(lineStart, lastFit);
      lineStart = lastFit;
      while (lineStart < end && IsSpace(cps[lineStart])) ++lineStart;
    }
    emit(lineStart, end);
    start = end + 1;
  }
  return block;
}

SDL_Surface* RenderTextBlock(const TextBlock& block, int px, TextAlign align, int outlinePx,
                             bool outline) {
  int pad = std::max(0, outlinePx);
  int w = block.width + 2 * pad, h = block.height + 2 * pad;
  if (block.width <= 0 || block.height <= 0 || w > 16384 || h > 16384) return nullptr;
  BeginTextWork();
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  SDL_FillRect(out, nullptr, 0x00FFFFFFu);
  int top = pad;
  for (const TextLine& line : block.lines) {
    int left = pad;
    if (align == TextAlign::Center) left += (block.width - line.width) / 2;
    if (align == TextAlign::Right) left += block.width - line.width;
    for (const TextRun& run : line.runs) {
      if (run.utf8.empty()) continue;
      TTF_Font* plain = FaceFont(run.face, px);
      TTF_Font* f = outline ? FaceFont(run.face, px, pad) : plain;
      if (!f || !plain) continue;
      SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, run.utf8.c_str(), {255, 255, 255, 255});
      if (!glyphs) continue;
      SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(glyphs);
      if (!argb) continue;
      // An outlined rendering is larger by the outline on every side.
      int x0 = left + run.x - (outline ? pad : 0);
      int y0 = top + line.ascent - TTF_FontAscent(plain) - (outline ? pad : 0);
      // All glyphs are white: merging keeps the stronger coverage, so neighbouring runs that
      // overlap by a pixel never cut into each other.
      for (int y = 0; y < argb->h; ++y) {
        int ty = y0 + y;
        if (ty < 0 || ty >= h) continue;
        const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                          y * argb->pitch);
        auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + ty * out->pitch);
        for (int x = 0; x < argb->w; ++x) {
          int tx = x0 + x;
          if (tx < 0 || tx >= w) continue;
          Uint32 a = src[x] >> 24;
          if (a > (dst[tx] >> 24)) dst[tx] = (a << 24) | 0x00FFFFFFu;
        }
      }
      SDL_FreeSurface(argb);
    }
    top += line.height;
  }
  return out;
}

// [TextMetrics.h]

namespace {
float gTextPixelScale = 1;
}

void SetTextPixelScale(float pixelsPerUnit) {
  gTextPixelScale = std::isfinite(pixelsPerUnit) && pixelsPerUnit > 0
                        ? std::clamp(pixelsPerUnit, 0.25f, 4.0f)
                        : 1;
}

float TextPixelScale() {
  return gTextPixelScale;
}

TextMeasure MeasureText(std::string_view utf8, float fontSize, float wrapWidth) {
  TextMeasure m;
  if (!std::isfinite(fontSize) || fontSize <= 0 || utf8.empty()) return m;
  // As the canvas draws it: at the whole pixel size, wrapped at the box's whole pixel width,
  // then scaled back to canvas units.
  const float k = gTextPixelScale;
  int px = std::clamp(static_cast<int>(std::lround(fontSize * k)), 1, 1000);
  int wrap =
      std::isfinite(wrapWidth) && wrapWidth > 0 ? std::max(1, static_cast<int>(wrapWidth * k)) : 0;
  TextBlock block = LayoutText(utf8, px, wrap);
  m.size = {block.width / k, block.height / k};
  m.lines = static_cast<int>(block.lines.size());
  m.brokeWord = block.brokeWord;
  return m;
}

float FitFontSize(std::string_view utf8, float fontSize, float minFontSize, Vec2 box) {
  if (!std::isfinite(fontSize) || fontSize <= 0) return 0;
  float lowest = std::isfinite(minFontSize) ? std::clamp(minFontSize, 1.0f, fontSize) : 1.0f;
  auto fits = [&](float size) {
    TextMeasure m = MeasureText(utf8, size, box.x);
    return !m.brokeWord && m.size.x <= box.x + 0.5f && m.size.y <= box.y + 0.5f;
  };
  if (fits(fontSize)) return fontSize;
  // Whole sizes: the largest that fits, by bisection (fitting shrinks with the size).
  int lo = static_cast<int>(std::ceil(lowest)), hi = static_cast<int>(std::floor(fontSize));
  if (hi < lo || !fits(static_cast<float>(lo))) return lowest;
  while (lo < hi) {
    int mid = (lo + hi + 1) / 2;
    if (fits(static_cast<float>(mid))) {
      lo = mid;
    } else {
      hi = mid - 1;
    }
  }
  return static_cast<float>(lo);
}

std::vector<std::filesystem::path> FallbackFontPaths() {
  FontState& s = Fonts();
  if (s.fallbacksSet || (s.found && s.foundFor == Paths::DataDir())) return s.fallbacks;
  std::vector<std::filesystem::path> out;
  std::error_code ec;
  for (const FallbackCandidate& c : kFallbacks) {
    auto packaged = Paths::DataDir() / "Fonts" / c.packaged;
    if (std::filesystem::is_regular_file(packaged, ec)) {
      out.push_back(packaged);
    } else if (std::filesystem::is_regular_file(c.system, ec)) {
      out.emplace_back(c.system);
    }
  }
  s.CloseAll();
  s.coverage.clear();
  s.fallbacks = out;
  s.foundFor = Paths::DataDir();
  s.found = true;
  return out;
}

void SetFallbackFonts(std::vector<std::filesystem::path> fonts) {
  FontState& s = Fonts();
  s.CloseAll();
  s.coverage.clear();
  s.failedLogged.clear();
  s.fallbacks = std::move(fonts);
  s.fallbacksSet = true;
}

bool FontsCover(std::string_view utf8) {
  BeginTextWork();
  int faceCount = FaceCount();
  for (uint32_t cp : DecodeUtf8(utf8)) {
    if (IsSpace(cp) || cp == '\n' || cp < 0x20) continue;
    bool found = false;
    for (int f = 0; f < faceCount && !found; ++f) found = HasGlyph(f, cp);
    if (!found) return false;
  }
  return true;
}

}  // namespace engine
