// Log lines at three levels, with an optional bracketed tag ("[Ads] ..."). Lines go to a sink:
// by default standard error; tests install a LogCapture and read the exact lines back.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Format.h"

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string tag;   // without brackets; empty when untagged
  std::string text;  // the message itself
  // "[tag] text", or just the text when untagged.
  std::string Full() const { return tag.empty() ? text : "[" + tag + "] " + text; }
};

class Log {
 public:
  using Sink = std::function<void(const LogLine&)>;

  static void Info(std::string_view text) { Write(LogLevel::Info, {}, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, {}, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, {}, text); }
  static void InfoTag(std::string_view tag, std::string_view text) {
    Write(LogLevel::Info, tag, text);
  }
  static void WarningTag(std::string_view tag, std::string_view text) {
    Write(LogLevel::Warning, tag, text);
  }
  static void ErrorTag(std::string_view tag, std::string_view text) {
    Write(LogLevel::Error, tag, text);
  }
  static void Write(LogLevel level, std::string_view tag, std::string_view text);

  // Replaces the sink; returns the previous one. An empty sink restores standard error.
  static Sink SetSink(Sink sink);
  // Info lines are dropped by the default sink unless verbose (warnings and errors always print).
  static void SetVerbose(bool verbose);
};

// Collects every line written while it lives (and forwards nothing). For tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return _lines; }
  bool Contains(std::string_view fullText) const;
  size_t Count(std::string_view fullText) const;
  size_t Count(LogLevel level) const;
  void Clear() { _lines.clear(); }

 private:
  std::vector<LogLine> _lines;
  Log::Sink _previous;
};

}  // namespace engine
