/*
 * Copies the pattern in one left-to-right pass, swapping each usable index in braces for its
 * argument; inserted text is not scanned again for placeholders.
 */
#include "engine/core/Format.h"

namespace engine {

std::string FormatPositional(std::string_view pattern, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(pattern.size() + 16);
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{') {
      size_t close = pattern.find('}', i + 1);
      // Accepts one to three characters between the braces: "{12}" gives close - i = 3, while "{}"
      // and "{1000}" are copied as written.
      if (close != std::string_view::npos && close > i + 1 && close - i <= 4) {
        size_t index = 0;
        bool digits = true;
        for (size_t k = i + 1; k < close; ++k) {
          if (pattern[k] < '0' || pattern[k] > '9') {
            digits = false;
            break;
          }
          index = index * 10 + static_cast<size_t>(pattern[k] - '0');
        }
        if (digits && index < args.size()) {
          out += args[index];
          i = close;
          continue;
        }
      }
    }
    out += pattern[i];
  }
  return out;
}

}  // namespace engine
