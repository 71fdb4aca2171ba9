#include "rewards/CSVReader.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <mutex>

#include "engine/core/Log.h"

namespace kit {

namespace {

// A line is a run of fields, each an empty field (before a comma or a line end), a quoted field
// (doubled quotes allowed inside) or a plain field, then an optional comma. Only the groups
// named x capture; the names repeat, and the field is whichever x took part.
constexpr const char* kLinePattern =
    R"re((((?<x>(?=[,\r\n]+))|"(?<x>([^"]|"")+)"|(?<x>[^,\r\n]+)),?))re";

struct LinePattern {
  pcre2_code* code = nullptr;
  bool jit = false;
  ~LinePattern() {
    if (code) pcre2_code_free(code);
  }
};

const LinePattern& Pattern() {
  static LinePattern pattern;
  static std::once_flag once;
  std::call_once(once, [] {
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    pattern.code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(kLinePattern), PCRE2_ZERO_TERMINATED,
                                 PCRE2_DUPNAMES, &errorCode, &errorOffset, nullptr);
    if (!pattern.code) {
      PCRE2_UCHAR message[256];
      pcre2_get_error_message(errorCode, message, sizeof message);
      engine::Log::Error(std::string("CSV line pattern does not compile: ") +
                         reinterpret_cast<const char*>(message));
      return;
    }
    pattern.jit = pcre2_jit_compile(pattern.code, PCRE2_JIT_COMPLETE) == 0;
  });
  return pattern;
}

struct MatchData {
  pcre2_match_data* data;
  explicit MatchData(const pcre2_code* code)
      : data(pcre2_match_data_create_from_pattern(code, nullptr)) {}
  ~MatchData() { pcre2_match_data_free(data); }
};

// Splits at every occurrence of sep, keeping empty pieces.
std::vector<std::string_view> SplitKeepEmpty(std::string_view text, std::string_view sep) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  for (;;) {
    size_t at = text.find(sep, start);
    if (at == std::string_view::npos) break;
    pieces.push_back(text.substr(start, at - start));
    start = at + sep.size();
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

bool IsWhite(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

CsvGrid::CsvGrid(std::vector<std::vector<std::string>> lines, int width)
    : _lines(std::move(lines)), _width(width) {}

const std::string* CsvGrid::At(int column, int row) const {
  if (row < 0 || column < 0 || row >= static_cast<int>(_lines.size())) return nullptr;
  const auto& fields = _lines[static_cast<size_t>(row)];
  if (column >= static_cast<int>(fields.size())) return nullptr;
  return &fields[static_cast<size_t>(column)];
}

std::vector<std::string> CSVReader::SplitCsvLine(std::string_view line) {
  std::vector<std::string> fields;
  const LinePattern& pattern = Pattern();
  if (!pattern.code) return fields;
  MatchData match(pattern.code);
  if (!match.data) return fields;
  const auto* subject = reinterpret_cast<PCRE2_SPTR>(line.data());
  PCRE2_SIZE offset = 0;
  while (offset <= line.size()) {
    int rc = pattern.jit ? pcre2_jit_match(pattern.code, subject, line.size(), offset, 0,
                                           match.data, nullptr)
                         : -1;
    if (!pattern.jit || rc == PCRE2_ERROR_JIT_STACKLIMIT) {
      rc = pcre2_match(pattern.code, subject, line.size(), offset, 0, match.data, nullptr);
    }
    if (rc == PCRE2_ERROR_NOMATCH) break;
    if (rc < 0) {
      // A limit of the matcher (a quoted field too long to backtrack through): the rest of
      // the line is left out rather than guessed at.
      engine::Log::Error("CSV line cut at byte " + std::to_string(offset) +
                         ": the field is too long to read");
      break;
    }
    PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(match.data);
    PCRE2_SIZE start = ovector[0];
    PCRE2_SIZE end = ovector[1];
    // With duplicate names, the first x that is set is the one that took part.
    std::string field;
    PCRE2_SPTR first = nullptr;
    PCRE2_SPTR last = nullptr;
    int entrySize = pcre2_substring_nametable_scan(pattern.code, reinterpret_cast<PCRE2_SPTR>("x"),
                                                   &first, &last);
    if (entrySize > 0) {
      for (PCRE2_SPTR entry = first; entry <= last; entry += entrySize) {
        int group = (entry[0] << 8) | entry[1];
        PCRE2_SIZE from = ovector[2 * group];
        PCRE2_SIZE to = ovector[2 * group + 1];
        if (from == PCRE2_UNSET) continue;
        field.assign(line.substr(from, to - from));
        break;
      }
    }
    fields.push_back(std::move(field));
    // After an empty match the scan moves on by one character, as a left-to-right match list
    // does, so a line end inside a line cannot hold it in place.
    offset = end > start ? end : end + 1;
  }
  return fields;
}

CsvGrid CSVReader::SplitCsvGrid(std::string_view csvText) {
  std::vector<std::string_view> pieces = SplitKeepEmpty(csvText, "\r\n");
  if (pieces.size() <= 1) pieces = SplitKeepEmpty(csvText, "\n");
  std::vector<std::vector<std::string>> lines;
  lines.reserve(pieces.size());
  int width = 0;
  for (std::string_view piece : pieces) {
    if (piece.size() <= 1) continue;
    std::vector<std::string> fields = SplitCsvLine(piece);
    for (std::string& cell : fields) {
      // Each pair of double quotes becomes one.
      size_t at = 0;
      while ((at = cell.find("\"\"", at)) != std::string::npos) {
        cell.erase(at, 1);
        ++at;
      }
    }
    if (static_cast<int>(fields.size()) > width) width = static_cast<int>(fields.size());
    lines.push_back(std::move(fields));
  }
  return CsvGrid(std::move(lines), width);
}

std::optional<int32_t> ParseStrictInt(std::string_view text) {
  text = TrimWhiteSpace(text);
  if (text.empty()) return std::nullopt;
  bool negative = false;
  if (text.front() == '+' || text.front() == '-') {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > int64_t{INT32_MAX} + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

std::string_view TrimWhiteSpace(std::string_view text) {
  while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
  return text;
}

std::string ToLowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string KeepNameCharacters(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                c == '.' || c == '_';
    if (keep) out.push_back(c);
  }
  return out;
}

}  // namespace kit
