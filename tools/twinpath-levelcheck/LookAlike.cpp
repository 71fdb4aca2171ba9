/*
 * Turns picture files into square grids of CIELAB colours and scores two grids against each other.
 * LoadTile decodes through ReadPng into premultiplied linear light, averages source pixels down or
 * up to the wanted size, lays the result over a face colour and stores both views with a coverage
 * mask. FaceColour can supply that face colour, in the encoded form LoadTile expects. MeanDistance
 * and ShapeSimilarity then only read two finished grids, pixel by pixel at equal indices, so both
 * should come from LoadTile with the same size and face. No state is kept between calls.
 */
#include "LookAlike.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Pictures.h"

namespace levelcheck {
namespace {

constexpr float kPi = 3.14159265358979f;

// Undoes the sRGB encoding, so that later averaging and blending add up light rather than encoded
// values. An encoded 188 of 255 is about 0.737 and comes out as about 0.50.
float ToLinear(float c) {
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

std::array<float, 3> LinearToLab(std::array<float, 3> rgb) {
  // sRGB primaries, D65 white.
  const float x = 0.4124564f * rgb[0] + 0.3575761f * rgb[1] + 0.1804375f * rgb[2];
  const float y = 0.2126729f * rgb[0] + 0.7151522f * rgb[1] + 0.0721750f * rgb[2];
  const float z = 0.0193339f * rgb[0] + 0.1191920f * rgb[1] + 0.9503041f * rgb[2];
  // The cube root is replaced by a straight line near black, where its slope would grow without
  // bound. The two branches meet at t = 216/24389, both giving 24/116; t = 0 gives 16/116 and so
  // L* = 0.
  auto f = [](float t) {
    return t > 216.0f / 24389.0f ? std::cbrt(t) : (24389.0f / 27.0f * t + 16.0f) / 116.0f;
  };
  // Dividing by the white point makes the three values equal for greys, so a* and b* come out as
  // about 0 for them.
  const float fx = f(x / 0.95047f), fy = f(y), fz = f(z / 1.08883f);
  return {116.0f * fy - 16.0f, 500.0f * (fx - fy), 200.0f * (fy - fz)};
}

// Deuteranopia, severity 1 (Machado et al. 2009), on linear RGB.
std::array<float, 3> Deuteranopia(std::array<float, 3> c) {
  // The matrix can leave the 0..1 range: full yellow (1, 1, 0) gives a red of about 1.228 and full
  // blue a red of -0.228. LinearToLab should get neither.
  auto clamp = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
  return {clamp(0.367322f * c[0] + 0.860646f * c[1] - 0.227968f * c[2]),
          clamp(0.280085f * c[0] + 0.672501f * c[1] + 0.047413f * c[2]),
          clamp(-0.011820f * c[0] + 0.042940f * c[1] + 0.968881f * c[2])};
}

struct Rgba {
  int w = 0, h = 0;
  std::vector<float> px;  // premultiplied linear RGB and alpha, 4 floats a pixel
};

std::optional<Rgba> ReadPng(const std::string& path, std::string* error) {
  auto pixels = engine::DecodePictureFile(path, error);
  if (!pixels) return std::nullopt;
  Rgba out;
  out.w = pixels->width;
  out.h = pixels->height;
  out.px.resize(pixels->rgba.size());
  for (size_t i = 0; i + 3 < pixels->rgba.size(); i += 4) {
    // Alpha is a plain coverage fraction, so it is scaled but not passed through ToLinear.
    const float a = pixels->rgba[i + 3] / 255.0f;
    // Multiplying by alpha keeps the hidden colour of transparent pixels out of the averages: a
    // clear white pixel beside an opaque red one averages to half-covered red, not pink.
    out.px[i] = ToLinear(pixels->rgba[i] / 255.0f) * a;
    out.px[i + 1] = ToLinear(pixels->rgba[i + 1] / 255.0f) * a;
    out.px[i + 2] = ToLinear(pixels->rgba[i + 2] / 255.0f) * a;
    out.px[i + 3] = a;
  }
  return out;
}

}  // namespace

std::array<float, 3> FaceColour(const std::string& tilePicturePath) {
  auto picture = ReadPng(tilePicturePath, nullptr);
  if (!picture || picture->w == 0 || picture->h == 0) return {1, 1, 1};
  // Integer halves pick the centre: a 5 x 5 picture gives row 2, column 2, so the pixel starts at
  // float (2 * 5 + 2) * 4 = 48.
  const size_t i = (static_cast<size_t>(picture->h / 2) * static_cast<size_t>(picture->w) +
                    static_cast<size_t>(picture->w / 2)) *
                   4;
  const float a = picture->px[i + 3];
  // A fully transparent centre has no colour to recover, and the division by alpha below would be
  // by zero.
  if (a <= 0) return {1, 1, 1};
  // Back to sRGB-encoded values, as the caller passes colours.
  auto enc = [](float c) {
    // The inverse of ToLinear, needed because LoadTile decodes the face colour again.
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
  };
  return {enc(picture->px[i] / a), enc(picture->px[i + 1] / a), enc(picture->px[i + 2] / a)};
}

std::optional<TileLab> LoadTile(const std::string& path, int size, std::array<float, 3> face,
                                std::string* error) {
  // Checked before anything else, since the size is a divisor for the scale and sets the length of
  // the grids.
  if (size < 1) {
    if (error) *error = "tile size below 1 pixel";
    return std::nullopt;
  }
  auto picture = ReadPng(path, error);
  if (!picture) return std::nullopt;
  if (picture->w == 0 || picture->h == 0) {
    if (error) *error = "empty picture";
    return std::nullopt;
  }
  const std::array<float, 3> faceLinear{ToLinear(face[0]), ToLinear(face[1]), ToLinear(face[2])};
  TileLab out;
  out.size = size;
  out.full.resize(static_cast<size_t>(size) * static_cast<size_t>(size));
  out.cvd.resize(out.full.size());
  out.covered.resize(out.full.size());
  // Box filter: each output pixel averages the source area it covers (weighted by overlap).
  const double sx = static_cast<double>(picture->w) / size;
  // Source pixels per output pixel. Below 1 the picture is being enlarged, and one source pixel
  // then feeds several output pixels.
  const double sy = static_cast<double>(picture->h) / size;
  for (int oy = 0; oy < size; ++oy) {
    const double y0 = oy * sy, y1 = (oy + 1) * sy;
    for (int ox = 0; ox < size; ++ox) {
      // With 100 source columns and a size of 40, sx is 2.5 and output column 1 covers 2.5 to 5.0:
      // source column 2 counts half, columns 3 and 4 count fully.
      const double x0 = ox * sx, x1 = (ox + 1) * sx;
      double acc[4] = {0, 0, 0, 0};
      double weight = 0;
      // The cap at the picture's height keeps a y1 rounded slightly upwards from reaching a row
      // past the last one; the column loop does the same with the width.
      for (int y = static_cast<int>(y0); y < std::min(picture->h, static_cast<int>(std::ceil(y1)));
           ++y) {
        const double wy = std::min<double>(y + 1, y1) - std::max<double>(y, y0);
        for (int x = static_cast<int>(x0);
             x < std::min(picture->w, static_cast<int>(std::ceil(x1))); ++x) {
          const double wx = std::min<double>(x + 1, x1) - std::max<double>(x, x0);
          const double wgt = wx * wy;
          const float* p = &picture->px[(static_cast<size_t>(y) * static_cast<size_t>(picture->w) +
                                         static_cast<size_t>(x)) *
                                        4];
          for (int k = 0; k < 4; ++k) acc[k] += p[k] * wgt;
          weight += wgt;
        }
      }
      std::array<float, 3> lin{};
      const double a = weight > 0 ? acc[3] / weight : 0;
      for (int k = 0; k < 3; ++k) {
        const double premul = weight > 0 ? acc[k] / weight : 0;
        // The average already carries its alpha, so only the face is scaled, by the part left
        // uncovered. Multiplying the picture by alpha again would darken soft edges.
        lin[k] = static_cast<float>(premul + faceLinear[static_cast<size_t>(k)] * (1 - a));
      }
      const size_t i =
          static_cast<size_t>(oy) * static_cast<size_t>(size) + static_cast<size_t>(ox);
      out.full[i] = LinearToLab(lin);
      out.cvd[i] = LinearToLab(Deuteranopia(lin));
      out.covered[i] = a > 0.5 ? 1 : 0;
    }
  }
  return out;
}

float DeltaE2000(const std::array<float, 3>& lab1, const std::array<float, 3>& lab2) {
  const float L1 = lab1[0], a1 = lab1[1], b1 = lab1[2];
  const float L2 = lab2[0], a2 = lab2[1], b2 = lab2[2];
  const float C1 = std::hypot(a1, b1), C2 = std::hypot(a2, b2);
  const float Cm = (C1 + C2) / 2;
  const float Cm7 = std::pow(Cm, 7.0f);
  // Stretches a* for weakly coloured pairs: G is 0.5 at a mean chroma of 0, about 0.15 at 25, and
  // approaches 0 for vivid colours.
  const float G = 0.5f * (1 - std::sqrt(Cm7 / (Cm7 + 6103515625.0f)));  // 25^7
  const float a1p = (1 + G) * a1, a2p = (1 + G) * a2;
  const float C1p = std::hypot(a1p, b1), C2p = std::hypot(a2p, b2);
  auto hue = [](float b, float a) {
    if (a == 0 && b == 0) return 0.0f;
    float h = std::atan2(b, a) * 180.0f / kPi;
    return h < 0 ? h + 360.0f : h;
  };
  const float h1p = hue(b1, a1p), h2p = hue(b2, a2p);
  const float dLp = L2 - L1;
  const float dCp = C2p - C1p;
  float dhp = 0;
  // A grey has no hue, so when either chroma is zero the hue difference stays 0.
  if (C1p * C2p != 0) {
    dhp = h2p - h1p;
    // Takes the short way round the circle: from hue 350 to hue 10 the raw difference is -340,
    // which becomes 20.
    if (dhp > 180) dhp -= 360;
    if (dhp < -180) dhp += 360;
  }
  const float dHp = 2 * std::sqrt(C1p * C2p) * std::sin(dhp * kPi / 360.0f);
  const float Lpm = (L1 + L2) / 2;
  const float Cpm = (C1p + C2p) / 2;
  float hpm = h1p + h2p;
  if (C1p * C2p != 0) {
    // The mean hue must also lie on the short arc. Hues 340 and 10 sum to 350, so 360 is added and
    // the mean is 355, not 175. With a grey in the pair the sum is left alone and is simply the
    // other hue.
    if (std::fabs(h1p - h2p) > 180) hpm += h1p + h2p < 360 ? 360 : -360;
    hpm /= 2;
  }
  const float T =
      1 - 0.17f * std::cos((hpm - 30) * kPi / 180) + 0.24f * std::cos(2 * hpm * kPi / 180) +
      0.32f * std::cos((3 * hpm + 6) * kPi / 180) - 0.20f * std::cos((4 * hpm - 63) * kPi / 180);
  const float dTheta = 30 * std::exp(-((hpm - 275) / 25) * ((hpm - 275) / 25));
  const float Cpm7 = std::pow(Cpm, 7.0f);
  const float Rc = 2 * std::sqrt(Cpm7 / (Cpm7 + 6103515625.0f));
  const float Sl = 1 + 0.015f * (Lpm - 50) * (Lpm - 50) / std::sqrt(20 + (Lpm - 50) * (Lpm - 50));
  const float Sc = 1 + 0.045f * Cpm;
  const float Sh = 1 + 0.015f * Cpm * T;
  // Couples the chroma and hue terms for blues: dTheta peaks at 30 degrees for a mean hue of 275
  // and fades quickly on both sides.
  const float Rt = -std::sin(2 * dTheta * kPi / 180) * Rc;
  const float l = dLp / Sl, c = dCp / Sc, h = dHp / Sh;
  return std::sqrt(l * l + c * c + h * h + Rt * c * h);
}

Distance MeanDistance(const TileLab& a, const TileLab& b) {
  Distance d;
  const size_t n = std::min(a.full.size(), b.full.size());
  if (n == 0) return d;
  double full = 0, cvd = 0;
  size_t counted = 0;
  for (size_t i = 0; i < n; ++i) {
    // One covering picture is enough, so a pixel where only one has ink counts as a difference
    // against the bare face. If no pixel counts, both results stay 0.
    if (!a.covered[i] && !b.covered[i]) continue;
    full += DeltaE2000(a.full[i], b.full[i]);
    cvd += DeltaE2000(a.cvd[i], b.cvd[i]);
    ++counted;
  }
  if (counted == 0) return d;
  d.full = static_cast<float>(full / static_cast<double>(counted));
  d.cvd = static_cast<float>(cvd / static_cast<double>(counted));
  return d;
}

}  // namespace levelcheck

namespace levelcheck {

namespace {

// The edges of a picture: the Sobel gradient magnitude of L* (the picture on the face), spread
// over a 3 x 3 box so that edges a pixel apart still meet.
std::vector<float> Edges(const TileLab& t) {
  const int n = t.size;
  // Coordinates off the grid repeat the nearest border pixel, so the picture's frame makes no edge
  // of its own.
  auto L = [&](int x, int y) {
    x = std::clamp(x, 0, n - 1);
    y = std::clamp(y, 0, n - 1);
    return t.full[static_cast<size_t>(y * n + x)][0];
  };
  std::vector<float> g(static_cast<size_t>(n * n), 0.0f);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float gx = (L(x + 1, y - 1) + 2 * L(x + 1, y) + L(x + 1, y + 1)) -
                       (L(x - 1, y - 1) + 2 * L(x - 1, y) + L(x - 1, y + 1));
      const float gy = (L(x - 1, y + 1) + 2 * L(x, y + 1) + L(x + 1, y + 1)) -
                       (L(x - 1, y - 1) + 2 * L(x, y - 1) + L(x + 1, y - 1));
      g[static_cast<size_t>(y * n + x)] = std::sqrt(gx * gx + gy * gy);
    }
  std::vector<float> spread(g.size(), 0.0f);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float s = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int xx = x + dx, yy = y + dy;
          // A plain sum, not a mean: the common factor cancels in the cosine that ShapeSimilarity
          // takes.
          if (xx >= 0 && xx < n && yy >= 0 && yy < n) s += g[static_cast<size_t>(yy * n + xx)];
        }
      spread[static_cast<size_t>(y * n + x)] = s;
    }
  return spread;
}

}  // namespace

float ShapeSimilarity(const TileLab& a, const TileLab& b) {
  if (a.size != b.size || a.size == 0) return 0;
  size_t both = 0, either = 0;
  for (size_t i = 0; i < a.covered.size(); ++i) {
    both += a.covered[i] && b.covered[i];
    either += a.covered[i] || b.covered[i];
  }
  const float silhouette = either ? static_cast<float>(both) / static_cast<float>(either) : 0;
  const std::vector<float> ea = Edges(a), eb = Edges(b);
  double dot = 0, na = 0, nb = 0;
  for (size_t i = 0; i < ea.size(); ++i) {
    dot += static_cast<double>(ea[i]) * eb[i];
    na += static_cast<double>(ea[i]) * ea[i];
    nb += static_cast<double>(eb[i]) * eb[i];
  }
  // Edge values are never negative, so the cosine stays within 0..1 up to rounding. A flat picture
  // has no edges and takes 0 here instead of a division by zero.
  const float edges = na > 0 && nb > 0 ? static_cast<float>(dot / std::sqrt(na * nb)) : 0;
  return 0.5f * silhouette + 0.5f * edges;
}

}  // namespace levelcheck
