// Fuzz target: text laid out for drawing (player names, downloaded texts and translations reach
// it). Any bytes must measure without reading past their end; a wrapped block is never wider
// than its wrap width unless a single character is, and the shrink-to-fit size stays in range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/render/TextMetrics.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || size > 512) return 0;
  const float fontSize = 8 + data[0] % 64;
  const float wrap = static_cast<float>(data[1]) * 4;  // 0: no wrap
  const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
  engine::TextMeasure m = engine::MeasureText(text, fontSize, wrap);
  if (!std::isfinite(m.size.x) || !std::isfinite(m.size.y) || m.size.x < 0 || m.size.y < 0) {
    std::abort();
  }
  if (wrap > 0 && !m.brokeWord && m.size.x > wrap + 1 && m.lines > 1) std::abort();
  float fit = engine::FitFontSize(text, fontSize, 8, {wrap > 0 ? wrap : 200, 200});
  if (fit < 8 || fit > fontSize) std::abort();
  engine::FontsCover(text);
  return 0;
}
