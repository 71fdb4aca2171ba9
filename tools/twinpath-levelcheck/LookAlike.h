// Tells whether two tile pictures look alike as the board draws them: both are scaled down to
// the tile size, laid on the tile's face colour, and compared pixel by pixel with the CIEDE2000
// colour difference, once in full colour and once as a viewer with deuteranopia (red-green
// colour blindness, Machado, Oliveira and Fernandes 2009, severity 1) sees them. The measure is
// the mean difference over the pixels that either picture covers (alpha above one half), so
// the plain face around two slim pictures does not make them look alike.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace levelcheck {

// A picture in CIELAB (L*, a*, b*) per pixel, laid on the tile face, in both views.
struct TileLab {
  int size = 0;                            // pixels per side
  std::vector<std::array<float, 3>> full;  // full colour
  std::vector<std::array<float, 3>> cvd;   // as seen with deuteranopia
  std::vector<uint8_t> covered;            // 1 where the picture's alpha is above one half
};

// Reads a PNG (any size), scales it to size x size pixels (box filter over the picture's own
// pixels), composites it over the face colour (sRGB 0..1) and converts both views. None, with
// the reason in *error, when the file cannot be read.
std::optional<TileLab> LoadTile(const std::string& path, int size, std::array<float, 3> face,
                                std::string* error);

// The face colour of the tile picture (its centre pixel), or white when it cannot be read.
std::array<float, 3> FaceColour(const std::string& tilePicturePath);

// CIEDE2000 between two CIELAB colours.
float DeltaE2000(const std::array<float, 3>& a, const std::array<float, 3>& b);

// Mean CIEDE2000 over the pixels either of two pictures of the same size covers, in full
// colour and as seen with deuteranopia.
struct Distance {
  float full = 0;
  float cvd = 0;
};
Distance MeanDistance(const TileLab& a, const TileLab& b);

// How alike two pictures of the same size are in shape, 0 (nothing in common) to 1 (the same):
// the mean of the overlap of their silhouettes (pixels both cover over pixels either covers) and
// the cosine of their edge maps (the Sobel magnitude of L* on the face, spread over 3 x 3 pixels).
// Colour plays no part, so a green lizard and a green dragon of one pose come close.
float ShapeSimilarity(const TileLab& a, const TileLab& b);

}  // namespace levelcheck
