// Plays a draw list on an SDL_Renderer (canvas-sized logical output): pictures with tint,
// fill and rotation, wrapped and aligned text, curved text glyph by glyph, triangle geometry
// for lines and particles, and clip boxes.
#include "engine/render/SdlCanvas.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/render/Pictures.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextMetrics.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr int kEmojiStrike = 109;  // the colour emoji font's only bitmap size
// The cache limits are soft: Evict looks at a cache only once it holds more entries than this, and
// then drops only those unused for kKeepFrames frames.
constexpr size_t kTextCacheLimit = 512;
constexpr size_t kGlyphCacheLimit = 2048;
constexpr size_t kScaledCacheLimit = 1024;
constexpr long kKeepFrames = 120;

// Clamps first, then rounds to nearest: 0.5 becomes 128, and anything above 1 becomes 255.
Uint8 ToByte(float v) {
  return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Counter-clockwise with y up: (10, 0) turned by 90 degrees becomes (0, 10). Apply it to canvas
// offsets before ToPixel flips y.
Vec2 Rotate(Vec2 v, float degrees) {
  float r = degrees * kDegToRad;
  float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The surface stays with the caller, who must still free it. Null goes in and comes out, so a
// failed surface needs no check before this call.
SDL_Texture* FromSurface(SDL_Renderer* r, SDL_Surface* s) {
  if (!s) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}
}  // namespace

// Rounding must not make the logical size smaller than the canvas, hence the lower bounds. From
// here on drawing is in canvas units, and SDL scales it to the output.
void SetScreenLogicalSize(SDL_Renderer* renderer, int pixelWidth, int pixelHeight) {
  Rect r = Screen::VisibleFor(pixelWidth, pixelHeight);
  int w = std::max(kCanvasWidth, static_cast<int>(std::lround(r.maxX - r.minX)));
  int h = std::max(kCanvasHeight, static_cast<int>(std::lround(r.maxY - r.minY)));
  SDL_RenderSetLogicalSize(renderer, w, h);
}

// Reads back what SetScreenLogicalSize set, centred on the origin. A 1080 x 1920 logical size
// gives x from -540 to 540 and y from -960 to 960. With no logical size set it falls back to the
// plain canvas.
Rect LogicalRect(SDL_Renderer* renderer) {
  int w = 0, h = 0;
  SDL_RenderGetLogicalSize(renderer, &w, &h);
  if (w <= 0 || h <= 0) return Screen::CanvasRect();
  return {-w / 2.0f, -h / 2.0f, w / 2.0f, h / 2.0f};
}

// The renderer is borrowed and must outlive the canvas, whose textures belong to it. With prescale
// on, pictures also keep a copy of their pixels for Scaled.
SdlCanvas::SdlCanvas(SDL_Renderer* renderer, bool prescale)
    : _renderer(renderer), _prescale(prescale) {
  EnsureSdlMediaLibraries();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
  if (s) {
    // One opaque white pixel stands for the empty sprite name, so Picture has something to return
    // for it; DrawPicture itself fills such rectangles through FillSolid.
    SDL_FillRect(s, nullptr, 0xFFFFFFFFu);
    _white.texture = FromSurface(renderer, s);
    _white.w = _white.h = 1;
    SDL_FreeSurface(s);
  }
}

// Every cache entry owns its handles, so each is destroyed once here. Texture structs copied
// elsewhere, as in DrawText, are only views and must not be freed.
SdlCanvas::~SdlCanvas() {
  SetTextPixelScale(1);  // no canvas draws now
  auto drop = [](auto& map) {
    for (auto& [k, t] : map) {
      if (t.texture) SDL_DestroyTexture(t.texture);
      if (t.outline) SDL_DestroyTexture(t.outline);
      if (t.surface) SDL_FreeSurface(t.surface);
    }
    map.clear();
  };
  drop(_scaled);
  drop(_pictures);
  drop(_texts);
  drop(_glyphs);
  if (_white.texture) SDL_DestroyTexture(_white.texture);
  if (_emoji) TTF_CloseFont(_emoji);
}

// Moves the origin from the centre to the top left and flips y. With halves of 540 and 960, canvas
// (0, 960) becomes (540, 0). The halves are set at the start of Draw.
SDL_FPoint SdlCanvas::ToPixel(Vec2 c) const {
  return {c.x + _halfW, _halfH - c.y};
}

// Returns a cached texture, loading it on first use, or null when there is nothing to draw. The
// sources are tried in order: memory, emoji font, the store of decoded pictures, then a direct
// load from disk. Entries are not evicted, so the pointer stays good, and Scaled can use the
// texture's address in its key.
const SdlCanvas::Texture* SdlCanvas::Picture(const std::string& sprite) {
  if (sprite.empty()) return &_white;
  // In-memory pictures are keyed by their registration, so a replaced picture is reloaded.
  const std::string* memory = nullptr;
  std::string key = sprite;
  if (sprite.starts_with("mem:")) {
    uint64_t version = 0;
    memory = MemoryPictureBytes(std::string_view(sprite).substr(4), &version);
    key += '#' + std::to_string(version);
  } else if (sprite.starts_with("file:")) {
    // A file on disk can be replaced (a newer download): its time stamp is part of the key.
    std::error_code ec;
    auto stamp = std::filesystem::last_write_time(std::string_view(sprite).substr(5), ec);
    if (!ec) key += '#' + std::to_string(static_cast<long long>(stamp.time_since_epoch().count()));
  }
  auto it = _pictures.find(key);
  // An entry without a texture records an earlier failure, so a missing packaged picture or emoji
  // is not looked up again each frame.
  if (it != _pictures.end()) return it->second.texture ? &it->second : nullptr;
  Texture t;
  if (memory) {
    SDL_RWops* rw = SDL_RWFromConstMem(memory->data(), static_cast<int>(memory->size()));
    if (SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr) Adopt(s, t, _prescale);
  } else if (sprite.starts_with("emoji:")) {
    // The emoji font is opened on first need and tried only once, so a missing font logs a single
    // error.
    if (!_emojiTried) {
      _emojiTried = true;
      _emoji = TTF_OpenFont(EmojiFontPath().c_str(), kEmojiStrike);
      if (!_emoji)
        Log::ErrorTag("Render", std::string("cannot open the emoji font: ") + TTF_GetError());
    }
    if (_emoji) {
      SDL_Surface* s =
          TTF_RenderUTF8_Blended(_emoji, sprite.c_str() + 6, SDL_Color{255, 255, 255, 255});
      if (s) Adopt(s, t, _prescale);
    }
  } else if (SDL_Surface* decoded = DecodedPicture(sprite)) {
    // Decoded on the worker already: only the upload is left.
    if (SDL_Surface* copy = SDL_DuplicateSurface(decoded)) Adopt(copy, t, _prescale);
  } else if (auto file = PictureFile(sprite)) {
    if (SDL_Surface* s = IMG_Load(file->c_str())) Adopt(s, t, _prescale);
  }
  if (!t.texture) {
    // Logged once per sprite name, however many frames ask for it.
    if (!_missingLogged[sprite]) Log::WarningTag("Render", "picture not found: " + sprite);
    _missingLogged[sprite] = true;
    // A file on disk or a registration may turn up later (a download finishing): look again.
    if (sprite.starts_with("file:") || sprite.starts_with("mem:")) return nullptr;
  }
  auto& slot = _pictures[key];
  slot = t;
  return slot.texture ? &slot : nullptr;
}

// Returns one texture for the whole laid-out block, plus a second for the outline when there is
// one. Both come from the same layout and outline width, so they line up when drawn at the same
// centre.
const SdlCanvas::Texture* SdlCanvas::TextTexture(const std::string& text, int px, int wrap,
                                                 TextAlign align, int outlinePx) {
  // Everything that changes the pixels goes into the key; colour does not, since it is applied as
  // a tint when drawn. The text comes last because it may itself contain '|', while the numbers
  // before it cannot.
  std::string key = std::to_string(px) + '|' + std::to_string(wrap) + '|' +
                    std::to_string(static_cast<int>(align)) + '|' + std::to_string(outlinePx) +
                    '|' + text;
  auto it = _texts.find(key);
  if (it != _texts.end()) {
    it->second.lastUsed = _frame;
    return it->second.texture ? &it->second : nullptr;
  }
  Texture t;
  t.lastUsed = _frame;
  t.pad = outlinePx;
  TextBlock block = LayoutText(text, px, wrap);
  if (SDL_Surface* s = RenderTextBlock(block, px, align, outlinePx, false)) {
    t.w = s->w;
    t.h = s->h;
    t.texture = FromSurface(_renderer, s);
    SDL_FreeSurface(s);
  }
  if (t.texture && outlinePx > 0) {
    if (SDL_Surface* s = RenderTextBlock(block, px, align, outlinePx, true)) {
      t.outline = FromSurface(_renderer, s);
      SDL_FreeSurface(s);
    }
  }
  // A failed render is stored as well, so it is not attempted again while the entry lives.
  auto& slot = _texts[key];
  slot = t;
  return slot.texture ? &slot : nullptr;
}

// Unlike the other look-ups this does not return null: a glyph with no texture still carries its
// width, which DrawCurvedText needs for spacing.
const SdlCanvas::Texture* SdlCanvas::Glyph(uint32_t cp, int px) {
  auto key = std::make_pair(cp, px);
  auto it = _glyphs.find(key);
  if (it != _glyphs.end()) {
    it->second.lastUsed = _frame;
    return &it->second;
  }
  Texture t;
  t.lastUsed = _frame;
  if (TTF_Font* font = FaceFont(FaceFor(cp), px)) {
    int minx, maxx, miny, maxy, advance = 0;
    // Without metrics, half the font size stands in for the width, so the glyphs after it do not
    // pile up.
    if (TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) advance = px / 2;
    t.w = advance;
    t.h = TTF_FontHeight(font);
    // A space has nothing to draw, only an advance.
    if (cp != ' ') {
      if (SDL_Surface* s = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255})) {
        t.h = s->h;
        t.texture = FromSurface(_renderer, s);
        SDL_FreeSurface(s);
      }
    }
  }
  return &(_glyphs[key] = t);
}

// Takes ownership of the surface and frees it. When pixels are kept they are a separate ARGB copy,
// the format Scaled stretches into, and that copy belongs to the cache entry.
void SdlCanvas::Adopt(SDL_Surface* s, Texture& t, bool keepPixels) {
  t.w = s->w;
  t.h = s->h;
  t.texture = FromSurface(_renderer, s);
  if (keepPixels) t.surface = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
}

// Makes a copy at exactly the drawn size, cached by source texture and size. The caller must have
// checked that t.surface exists. On failure it returns null, and Blit draws the original instead.
const SdlCanvas::Texture* SdlCanvas::Scaled(const Texture& t, int w, int h) {
  auto key = std::make_tuple(t.texture, w, h);
  auto it = _scaled.find(key);
  if (it != _scaled.end()) {
    it->second.lastUsed = _frame;
    return it->second.texture ? &it->second : nullptr;
  }
  Texture scaled;
  scaled.lastUsed = _frame;
  if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {
    if (SDL_SoftStretchLinear(t.surface, nullptr, s, nullptr) == 0) {
      scaled.w = w;
      scaled.h = h;
      scaled.texture = FromSurface(_renderer, s);
    }
    SDL_FreeSurface(s);
  }
  auto& slot = _scaled[key];
  slot = scaled;
  return slot.texture ? &slot : nullptr;
}

// The single path by which textures reach the screen. The centre and size are in canvas units, and
// a negative size mirrors the texture along that axis.
void SdlCanvas::Blit(const Texture& original, const SDL_Rect* src, Vec2 center, Vec2 size,
                     float rotation, Color color) {
  if (!original.texture || color.a <= 0) return;
  SDL_FPoint c = ToPixel(center);
  float w = std::abs(size.x), h = std::abs(size.y);
  if (w < 0.01f || h < 0.01f) return;
  const Texture* use = &original;
  // Only a picture drawn whole can use a prescaled copy. A partly filled one has a source
  // rectangle in the original's pixels, which would not fit a copy of another size.
  bool whole = !src || (src->x == 0 && src->y == 0 && src->w == original.w && src->h == original.h);
  int pw = static_cast<int>(std::lround(w)), ph = static_cast<int>(std::lround(h));
  if (original.surface && whole && pw > 0 && ph > 0 && pw <= 4096 && ph <= 4096 &&
      (pw != original.w || ph != original.h)) {
    if (const Texture* scaled = Scaled(original, pw, ph)) {
      use = scaled;
      // The copy is already whole and has other dimensions, so the old source rectangle no longer
      // applies.
      src = nullptr;
    }
  }
  const Texture& t = *use;
  SDL_FRect dst{c.x - w / 2, c.y - h / 2, w, h};
  int flip = (size.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (size.y < 0 ? SDL_FLIP_VERTICAL : 0);
  // The tint stays on a texture between draws and the texture is shared, so it is set for each
  // blit.
  SDL_SetTextureColorMod(t.texture, ToByte(color.r), ToByte(color.g), ToByte(color.b));
  SDL_SetTextureAlphaMod(t.texture, ToByte(color.a));
  if (std::abs(rotation) < 0.001f && flip == 0) {
    SDL_RenderCopyF(_renderer, t.texture, src, &dst);
  } else {
    // SDL turns clockwise for positive angles while ours run counter-clockwise, hence the minus
    // sign.
    SDL_RenderCopyExF(_renderer, t.texture, src, &dst, -rotation, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
  }
}

void SdlCanvas::DrawPicture(const DrawCommand& cmd) {
  const Texture* t = Picture(cmd.resource);
  if (!t || cmd.fill <= 0) return;
  Vec2 size{cmd.size.x * cmd.scale.x, cmd.size.y * cmd.scale.y};
  if (cmd.preserveAspect && t->w > 0 && t->h > 0 && !cmd.resource.empty()) {
    // The smaller ratio fits the picture inside the box, and copysign carries any mirroring over.
    // A 100 x 50 picture in a 200 x 200 box gets k = 2 and is drawn at 200 x 100.
    float k = std::min(std::abs(size.x) / t->w, std::abs(size.y) / t->h);
    size = {std::copysign(t->w * k, size.x), std::copysign(t->h * k, size.y)};
  }
  Vec2 center = cmd.center;
  SDL_Rect src{0, 0, t->w, t->h};
  if (cmd.fill < 1) {
    // Cuts the source and the target by the same share, keeping the left edge in place. At width
    // 200 and fill 0.25 the centre moves 75 to the left and the width becomes 50, so it covers
    // -100 to -50 of the original box. At least one source column is kept.
    src.w = std::max(1, static_cast<int>(std::lround(t->w * cmd.fill)));
    center = center + Rotate({-(1 - cmd.fill) * size.x / 2, 0}, cmd.rotation);
    size.x *= cmd.fill;
  }
  if (cmd.resource.empty()) {
    FillSolid(center, size, cmd.rotation, cmd.color);
    return;
  }
  Blit(*t, &src, center, size, cmd.rotation, cmd.color);
}

// Plain rectangles are filled, not blitted from a 1-pixel texture: a scaled blit that is clipped
// works out its source in whole pixels and would lose the rectangle entirely.
void SdlCanvas::FillSolid(Vec2 center, Vec2 size, float rotation, Color color) {
  if (color.a <= 0) return;
  SDL_Color c{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  Vec2 h{std::abs(size.x) / 2, std::abs(size.y) / 2};
  if (std::abs(rotation) < 0.001f) {
    SDL_FPoint tl = ToPixel({center.x - h.x, center.y + h.y});
    SDL_FRect r{tl.x, tl.y, h.x * 2, h.y * 2};
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    // An opaque fill needs no blending; the software renderer's blended fill is per pixel.
    if (c.a == 255) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(_renderer, &r);
    if (c.a == 255) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    return;
  }
  // The corners run around the rectangle, and the indices split it into two triangles along the
  // diagonal from corner 0 to corner 2.
  Vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    v[i] = {ToPixel(center + Rotate(corners[i], rotation)), c, SDL_FPoint{0, 0}};
  }
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(_renderer, nullptr, v, 4, indices, 6);
}

// Draws back to front: shadow, outline, then the face. The texture is made in output pixels and
// divided by k to return to canvas units: font size 40 at k = 0.5 is rasterised at 20 pixels and
// drawn twice as large in canvas units, which SDL then scales down again.
void SdlCanvas::DrawText(const DrawCommand& cmd) {
  // Text is rasterised at output pixels (k per canvas unit), so it stays sharp in a large or
  // high-DPI window and costs less in a small one.
  const float k = _textScale;
  int px = static_cast<int>(std::lround(cmd.fontSize * k));
  if (px <= 0) return;
  int wrap = cmd.size.x > 1 ? static_cast<int>(cmd.size.x * k) : 0;
  int outlinePx =
      cmd.outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(cmd.outlineWidth * k))) : 0;
  const Texture* t = TextTexture(cmd.resource, px, wrap, cmd.align, outlinePx);
  if (!t) return;
  float tw = t->w / k, th = t->h / k;
  float inner = (t->w - 2 * t->pad) / k;  // the text's own width, outline room left out
  float ox = 0;
  // Lines the text's own edge up with the box, not the outline's. In a box 400 wide with text 100
  // wide, left alignment gives ox = -150, so the text runs from -200 to -100 and its outline may
  // reach beyond.
  if (cmd.align == TextAlign::Left) ox = -cmd.size.x / 2 + inner / 2;
  if (cmd.align == TextAlign::Right) ox = cmd.size.x / 2 - inner / 2;
  // The alignment shift turns with the node, while the shadow offset below is scaled but not
  // turned, so a shadow falls the same way at any rotation.
  Vec2 offset = Rotate({ox * cmd.scale.x, 0}, cmd.rotation);
  Vec2 size{tw * cmd.scale.x, th * cmd.scale.y};
  // A borrowed view that swaps in the outline texture and shares the size. It owns nothing and
  // must not be freed.
  Texture outline = *t;
  outline.texture = t->outline;
  outline.surface = nullptr;
  if (cmd.shadow) {
    Vec2 so{cmd.shadowOffset.x * cmd.scale.x, cmd.shadowOffset.y * cmd.scale.y};
    // With an outline, the shadow is cast by the wider outlined shape.
    const Texture& shape = t->outline ? outline : *t;
    Blit(shape, nullptr, cmd.center + offset + so, size, cmd.rotation, cmd.shadowColor);
  }
  if (t->outline) Blit(outline, nullptr, cmd.center + offset, size, cmd.rotation, cmd.outlineColor);
  Blit(*t, nullptr, cmd.center + offset, size, cmd.rotation, cmd.color);
}

// Places glyphs one by one along a circle whose arc is as long as the text. The pointers gathered
// here must survive later insertions into the glyph cache, so that map has to keep its elements in
// place; eviction waits until the end of Draw.
void SdlCanvas::DrawCurvedText(const DrawCommand& cmd) {
  const float k = _textScale;
  int px = static_cast<int>(std::lround(cmd.fontSize * k));
  if (px <= 0) return;
  std::vector<const Texture*> glyphs;
  float total = 0;
  for (uint32_t cp : DecodeUtf8(cmd.resource)) {
    const Texture* g = Glyph(cp, px);
    glyphs.push_back(g);
    total += g->w / k;
  }
  float arc = cmd.arcDegrees * kDegToRad;
  bool straight = std::abs(arc) < 0.001f || total <= 0;
  // Arc length is radius times angle: text 314 units long over 90 degrees gives a radius of about
  // 200. A nearly flat arc is treated as straight, which avoids dividing by almost zero.
  float radius = straight ? 0 : total / std::abs(arc);
  float along = -total / 2;
  // Pass 0 draws every shadow and pass 1 every face, so no glyph's shadow falls on its neighbour.
  for (int pass = cmd.shadow ? 0 : 1; pass < 2; ++pass) {
    along = -total / 2;
    for (const Texture* g : glyphs) {
      float gw = g->w / k, gh = g->h / k;
      float mid = along + gw / 2;
      // Advances before the texture check, so a space still takes up its width.
      along += gw;
      if (!g->texture) continue;
      Vec2 local{mid, 0};
      float turn = 0;  // degrees, counter-clockwise
      if (!straight) {
        float phi = mid / radius;
        // A positive arc bends like a hill: the middle glyph stays at the centre height, the ends
        // drop, and glyphs on the right lean clockwise. A negative arc mirrors this into a valley.
        if (arc > 0) {
          local = {radius * std::sin(phi), radius * std::cos(phi) - radius};
          turn = -phi / kDegToRad;
        } else {
          local = {radius * std::sin(phi), radius - radius * std::cos(phi)};
          turn = phi / kDegToRad;
        }
      }
      Vec2 scaled{local.x * cmd.scale.x, local.y * cmd.scale.y};
      Vec2 pos = cmd.center + Rotate(scaled, cmd.rotation);
      Color color = cmd.color;
      if (pass == 0) {
        pos = pos + Vec2{cmd.shadowOffset.x * cmd.scale.x, cmd.shadowOffset.y * cmd.scale.y};
        color = cmd.shadowColor;
      }
      Blit(*g, nullptr, pos, {gw * cmd.scale.x, gh * cmd.scale.y}, cmd.rotation + turn, color);
    }
  }
}

void SdlCanvas::DrawGeometry(const DrawCommand& cmd) {
  if (cmd.vertices.empty()) return;
  SDL_Texture* tex = nullptr;
  if (!cmd.resource.empty()) {
    const Texture* t = Picture(cmd.resource);
    if (!t) return;
    tex = t->texture;
    // The texture is shared with Blit, which may have left a tint on it. Here the vertex colours
    // carry the tint, so it is reset to white.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
  }
  std::vector<SDL_Vertex> verts;
  verts.reserve(cmd.vertices.size());
  for (const DrawVertex& v : cmd.vertices) {
    verts.push_back(
        {ToPixel(v.position),
         SDL_Color{ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
         SDL_FPoint{v.uv.x, v.uv.y}});
  }
  SDL_RenderGeometry(_renderer, tex, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
}

// Applies the innermost clip box, or none when the stack is empty. The corner is taken at the
// box's maximum y because y is flipped in pixels.
void SdlCanvas::SetClip() {
  if (_clips.empty()) {
    SDL_RenderSetClipRect(_renderer, nullptr);
    return;
  }
  const Rect& r = _clips.back();
  SDL_FPoint tl = ToPixel({r.minX, r.maxY});
  SDL_Rect rect{static_cast<int>(std::floor(tl.x)), static_cast<int>(std::floor(tl.y)),
                static_cast<int>(std::ceil(r.maxX - r.minX)),
                static_cast<int>(std::ceil(r.maxY - r.minY))};
  // An empty clip must hide everything; SDL treats a zero-size rectangle as "no clip".
  if (rect.w <= 0 || rect.h <= 0) rect = {-10, -10, 1, 1};
  SDL_RenderSetClipRect(_renderer, &rect);
}

// Takes the smaller axis scale, limited to 0.25 to 4. It also hands the value to text measuring,
// so layout and drawing agree on the same font pixels.
void SdlCanvas::PublishTextScale() {
  float sx = 1, sy = 1;
  SDL_RenderGetScale(_renderer, &sx, &sy);
  _textScale = std::clamp(std::min(sx, sy), 0.25f, 4.0f);
  SetTextPixelScale(_textScale);
}

// Plays the commands in list order, so later ones cover earlier ones. The frame number, text scale
// and canvas halves are set first because the drawing methods and caches read them.
void SdlCanvas::Draw(const DrawList& list) {
  ++_frame;
  PublishTextScale();
  Rect logical = LogicalRect(_renderer);
  _halfW = logical.maxX;
  _halfH = logical.maxY;
  _clips.clear();
  SDL_RenderSetClipRect(_renderer, nullptr);
  for (const DrawCommand& cmd : list.commands) {
    switch (cmd.kind) {
      case DrawKind::Picture:
        DrawPicture(cmd);
        break;
      case DrawKind::Text:
        DrawText(cmd);
        break;
      case DrawKind::CurvedText:
        DrawCurvedText(cmd);
        break;
      case DrawKind::Geometry:
        DrawGeometry(cmd);
        break;
      case DrawKind::PushClip:
        // Each pushed box is cut to the enclosing one, so the top of the stack is already the full
        // intersection and a pop simply uncovers the previous box.
        _clips.push_back(_clips.empty() ? cmd.clip : _clips.back().Intersect(cmd.clip));
        SetClip();
        break;
      case DrawKind::PopClip:
        if (!_clips.empty()) _clips.pop_back();
        SetClip();
        break;
    }
  }
  // Removes a clip left by an unmatched push, so it cannot affect what is drawn on this renderer
  // next.
  SDL_RenderSetClipRect(_renderer, nullptr);
  Evict();
}

// Runs after the last command, when no drawing method still holds a pointer into the caches.
// Entries in these three caches hold no surface, so only textures are destroyed.
void SdlCanvas::Evict() {
  auto evict = [this](auto& map, size_t limit) {
    if (map.size() <= limit) return;
    for (auto it = map.begin(); it != map.end();) {
      // At frame 500 an entry last used in frame 379 is dropped and one from frame 380 stays. A
      // cache can therefore exceed its limit while its entries are in recent use.
      if (it->second.lastUsed < _frame - kKeepFrames) {
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        if (it->second.outline) SDL_DestroyTexture(it->second.outline);
        it = map.erase(it);
      } else {
        ++it;
      }
    }
  };
  evict(_texts, kTextCacheLimit);
  evict(_scaled, kScaledCacheLimit);
  evict(_glyphs, kGlyphCacheLimit);
}

}  // namespace engine
