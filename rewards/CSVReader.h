// Comma-separated text as a grid of cells, and the number and text rules the configuration
// table readers share.
//
// SplitCsvGrid keeps the cells as the tables' readers address them: cell (column, row), both
// from 0, with LastColumnIndex() equal to the widest line's field count and LastRowIndex() equal
// to the number of lines, so the last column and the last row are always absent. The grid
// stores each line's fields only, so a hostile file with one very wide line and many short
// ones costs memory in proportion to its size, not to width x lines.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

class CsvGrid {
 public:
  CsvGrid() = default;
  CsvGrid(std::vector<std::vector<std::string>> lines, int width);

  // The cell at (column, row); absent outside the filled part (negative indices included).
  const std::string* At(int column, int row) const;
  int LastColumnIndex() const { return _width; }
  int LastRowIndex() const { return static_cast<int>(_lines.size()); }

 private:
  std::vector<std::vector<std::string>> _lines;
  int _width = 0;
};

class CSVReader {
 public:
  static CsvGrid SplitCsvGrid(std::string_view csvText);
  // The fields of one line, by the line pattern (empty, quoted or plain fields, each followed
  // by an optional comma). Quoted fields keep their doubled quotes.
  static std::vector<std::string> SplitCsvLine(std::string_view line);
};

// A decimal 32-bit integer with an optional sign and white space around it; nullopt for
// anything else, out-of-range values included.
std::optional<int32_t> ParseStrictInt(std::string_view text);
// The same, 0 when the text is not such a number.
inline int32_t ParseLenientInt(std::string_view text) {
  return ParseStrictInt(text).value_or(0);
}

std::string_view TrimWhiteSpace(std::string_view text);
std::string ToLowerAscii(std::string_view text);
// Keeps ASCII letters, digits, "." and "_" only.
std::string KeepNameCharacters(std::string_view text);

}  // namespace kit
