/*
 * Sends each line to one process-wide sink, or to standard error when that sink is empty. A
 * capture swaps itself in as the sink and puts the previous one back when destroyed, so nested
 * captures must end in reverse order of creation.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}
bool& Verbose() {
  static bool verbose = false;
  return verbose;
}
const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view tag, std::string_view text) {
  LogLine line{level, std::string(tag), std::string(text)};
  // An installed sink receives Info lines too; the verbose flag matters only on the standard error
  // path below.
  if (CurrentSink()) {
    CurrentSink()(line);
    return;
  }
  if (level == LogLevel::Info && !Verbose()) return;
  std::fprintf(stderr, "%s: %s\n", LevelName(level), line.Full().c_str());
}

Log::Sink Log::SetSink(Sink sink) {
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

void Log::SetVerbose(bool verbose) {
  Verbose() = verbose;
}

LogCapture::LogCapture() {
  // The sink keeps a pointer to this capture, so the object must not move while installed.
  _previous = Log::SetSink([this](const LogLine& line) { _lines.push_back(line); });
}

LogCapture::~LogCapture() {
  Log::SetSink(std::move(_previous));
}

bool LogCapture::Contains(std::string_view fullText) const {
  return Count(fullText) > 0;
}

size_t LogCapture::Count(std::string_view fullText) const {
  size_t n = 0;
  // Compares the whole line, tag included; a matching part does not count.
  for (const auto& line : _lines) n += line.Full() == fullText ? 1 : 0;
  return n;
}

size_t LogCapture::Count(LogLevel level) const {
  size_t n = 0;
  for (const auto& line : _lines) n += line.level == level ? 1 : 0;
  return n;
}

}  // namespace engine
