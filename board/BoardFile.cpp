/*
 * Turns the text form of a board into a grid, a tile list and a list of holes, or into an error
 * with a line number. The text is walked once, line by line, and each line is split into views of
 * the caller's text, so nothing is copied until an error quotes a token. The first line with
 * content that is not a comment gives the size, and the next H lines with content are the rows.
 * The output is reset first and filled as rows are read, so after a failure it can hold part of a
 * board.
 */
#include "board/BoardFile.h"

#include <charconv>

namespace board {
namespace {

// '\r' counts as blank, so lines ending in "\r\n" split the same as those ending in '\n'.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::vector<std::string_view> Tokens(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    const size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    // Trailing blanks leave i equal to start; skipping that case keeps every token non-empty,
    // which the parser's tokens[0][0] relies on.
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

// A decimal number of at most 9 digits, nothing else.
bool ParseSmallInt(std::string_view token, int& value) {
  // Nine digits reach at most 999999999, which fits a 32-bit int. The digit check below also turns
  // away "-1", which from_chars would accept.
  if (token.empty() || token.size() > 9) return false;
  for (char c : token) {
    if (c < '0' || c > '9') return false;
  }
  const auto result = std::from_chars(token.data(), token.data() + token.size(), value);
  return result.ec == std::errc() && result.ptr == token.data() + token.size();
}

std::string Shown(std::string_view token) {
  std::string s(token.substr(0, 20));
  if (token.size() > 20) s += "...";
  return s;
}

}  // namespace

std::string BoardFileError::Text() const {
  return "line " + std::to_string(line) + ": " + message;
}

bool ParseBoardFile(std::string_view text, BoardFile& out, BoardFileError& error) {
  out = BoardFile{};
  auto fail = [&](int line, std::string message) {
    error.line = line;
    error.message = std::move(message);
    return false;
  };
  int lineNumber = 0;
  int rowsRead = 0;
  bool haveSize = false;
  size_t pos = 0;
  // With <=, a text ending in '\n' gets one more pass over an empty line; the last pass sets pos
  // past the size to end the loop.
  while (pos <= text.size()) {
    const size_t end = text.find('\n', pos);
    const std::string_view line =
        text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    pos = end == std::string_view::npos ? text.size() + 1 : end + 1;
    ++lineNumber;
    const std::vector<std::string_view> tokens = Tokens(line);
    if (tokens.empty()) continue;
    const bool comment = tokens[0][0] == '#';
    // While rows are still due, a leading "#" is a hole, so a row such as "# 5 #" must not be
    // skipped as a comment.
    const bool inRows = haveSize && rowsRead < out.H;
    if (comment && !inRows) continue;
    if (!haveSize) {
      if (tokens.size() != 2) return fail(lineNumber, "expected the size \"W H\"");
      int w = 0, h = 0;
      if (!ParseSmallInt(tokens[0], w) || !ParseSmallInt(tokens[1], h))
        return fail(lineNumber, "the size must be two whole numbers \"W H\"");
      if (w < 1 || h < 1 || w > BOARD_FILE_MAX_SIZE || h > BOARD_FILE_MAX_SIZE)
        return fail(lineNumber, "the size must be 1 to " + std::to_string(BOARD_FILE_MAX_SIZE) +
                                    " in each direction, got " + std::to_string(w) + " " +
                                    std::to_string(h));
      out.W = w;
      out.H = h;
      // The ring adds a cell on each side: w = 3 gives columns 0 to 4, with 1 to 3 playable.
      out.grid = BoardGrid(w + 2, h + 2);
      out.holes.assign(static_cast<size_t>(w) * static_cast<size_t>(h), MoveMode::Idle);
      haveSize = true;
      continue;
    }
    if (!inRows) return fail(lineNumber, "more rows than the height " + std::to_string(out.H));
    if (static_cast<int>(tokens.size()) != out.W)
      return fail(lineNumber, "expected " + std::to_string(out.W) + " cells, got " +
                                  std::to_string(tokens.size()));
    // Rows count down: with H = 3 they land on y = 3, 2, 1.
    const int y = out.H - rowsRead;
    for (int k = 0; k < out.W; ++k) {
      const std::string_view token = tokens[static_cast<size_t>(k)];
      const int x = k + 1;
      if (token == ".") continue;
      if (token == "#") {
        // With W = 4, the hole at x = 2, y = 3 is entry 1 + 2 * 4 = 9. Its grid cell stays at -1,
        // like a "." cell.
        out.holes[static_cast<size_t>(x - 1 + (y - 1) * out.W)] = MoveMode::Empty;
        continue;
      }
      int kind = 0;
      if (!ParseSmallInt(token, kind) || kind > BOARD_FILE_MAX_KIND)
        return fail(lineNumber, "cell " + std::to_string(x) + " is \"" + Shown(token) +
                                    "\"; expected a kind 0 to " +
                                    std::to_string(BOARD_FILE_MAX_KIND) + ", \".\" or \"#\"");
      out.grid.SetType(x, y, kind);
      out.tiles.push_back(TileRecord{x, y, kind});
    }
    ++rowsRead;
  }
  // Errors at the end of the text name its last line.
  const int lastLine = !text.empty() && text.back() == '\n' ? lineNumber - 1 : lineNumber;
  if (!haveSize) return fail(lastLine < 1 ? 1 : lastLine, "no size line \"W H\"");
  if (rowsRead < out.H)
    return fail(lastLine,
                "expected " + std::to_string(out.H) + " rows, found " + std::to_string(rowsRead));
  return true;
}

}  // namespace board
