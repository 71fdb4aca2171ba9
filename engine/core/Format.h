// Positional text formatting in the "{0} ... {1}" style the game's messages are written in.
// Arguments are turned into text with operator<<; an index with no argument is left as written.
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

std::string FormatPositional(std::string_view pattern, const std::vector<std::string>& args);

template <typename T>
std::string ToText(const T& value) {
  if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(value));
  } else {
    std::ostringstream out;
    out << value;
    return out.str();
  }
}

template <typename... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  return FormatPositional(pattern, {ToText(args)...});
}

}  // namespace engine
