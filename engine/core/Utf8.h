// UTF-8 checks for text that comes from outside or goes into JSON: well-formed sequences only
// (no overlong forms, no surrogates, nothing past U+10FFFF).
#pragma once

#include <string>
#include <string_view>

namespace engine {

bool IsValidUtf8(std::string_view text);
// The text with every byte that is not part of a well-formed sequence replaced by U+FFFD.
std::string ReplaceInvalidUtf8(std::string_view text);

}  // namespace engine
