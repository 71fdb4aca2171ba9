// Test helper: the width and height a PNG file's header states (IHDR, bytes 16-23), or nullopt
// when the bytes are too short or do not start with the PNG signature.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace testsupport {

inline uint32_t BigEndian32(const std::string& s, size_t at) {
  auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(s[at + i])); };
  return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

inline std::optional<std::pair<uint32_t, uint32_t>> PngSize(const std::string& png) {
  if (png.size() < 24 || png.compare(1, 3, "PNG") != 0) return std::nullopt;
  return std::make_pair(BigEndian32(png, 16), BigEndian32(png, 20));
}

}  // namespace testsupport
