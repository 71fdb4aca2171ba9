// Small, bounds-checked text helpers shared by the level readers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace LevelText {

// White space as the level readers count it: space, tab, CR, LF, VT, FF.
bool IsSpace(char c);
std::string_view Trim(std::string_view text);
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
// A decimal int with an optional sign and surrounding white space; none when anything else is
// in the text or the value does not fit an int.
std::optional<int> ParseInt(std::string_view text);
// Pieces between separators; "a\t\tb" gives three pieces, "" gives one empty piece.
std::vector<std::string_view> Split(std::string_view text, char separator);

}  // namespace LevelText
