/*
 * Decides which kind of address a request has, turns file addresses into local paths, and keeps
 * one process-wide count of unfinished requests. The count is atomic because marks may be made and
 * finished on different threads.
 */
#include "engine/io/WebRequestParts.h"

#include <cctype>

namespace engine::webrequest {
namespace {

std::atomic<int> g_unfinished{0};

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  }
  return true;
}

std::string FileUrlToPath(std::string_view url) {
  // The caller must have checked the "file:" prefix: substr throws on a url shorter than 5
  // characters.
  std::string_view rest = url.substr(5);  // after "file:"
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    size_t slash = rest.find('/');
    std::string_view host = rest.substr(0, slash);
    if (!host.empty() && host != "localhost") return {};
    if (slash == std::string_view::npos) return {};
    // The slash stays, so the path remains absolute.
    rest.remove_prefix(slash);
  }
  std::string out;
  for (size_t i = 0; i < rest.size(); ++i) {
    // Both digits must be present: "%20" gives 2 * 16 + 0 = 32, a space, while a trailing "%2" is
    // malformed.
    if (rest[i] == '%' && i + 2 < rest.size()) {
      int hi = HexValue(rest[i + 1]), lo = HexValue(rest[i + 2]);
      if (hi < 0 || lo < 0) return {};
      char c = static_cast<char>(hi * 16 + lo);
      if (c == '\0') return {};
      out += c;
      i += 2;
    } else if (rest[i] == '%') {
      return {};
    } else {
      out += rest[i];
    }
  }
  return out;
}

UnfinishedMark::UnfinishedMark() {
  g_unfinished.fetch_add(1, std::memory_order_relaxed);
}

void UnfinishedMark::Finished() {
  // Only the call that flips the flag subtracts, so the destructor after an explicit Finished
  // changes nothing.
  if (!_counted.exchange(true, std::memory_order_acq_rel))
    g_unfinished.fetch_sub(1, std::memory_order_acq_rel);
}

int UnfinishedMark::Count() {
  return g_unfinished.load(std::memory_order_acquire);
}

}  // namespace engine::webrequest
