// The run's log file (see RunLog.h).
#include "app/RunLog.h"

#include <chrono>
#include <ctime>
#include <system_error>

#include "engine/core/Log.h"

namespace {
const char* LevelName(engine::LogLevel level) {
  switch (level) {
    case engine::LogLevel::Info:
      return "info";
    case engine::LogLevel::Warning:
      return "warning";
    case engine::LogLevel::Error:
      return "error";
  }
  return "?";
}

std::string Stamp() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  // The remainder keeps only the part below one second: 1700000000123 ms gives 123, printed as
  // ".123" after the UTC time.
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&t, &utc);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d.%03d", utc.tm_year + 1900,
                utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                static_cast<int>(ms));
  return buffer;
}
}  // namespace

void RunLog::Start(const std::filesystem::path& dir, bool verbose) {
  // A repeated Start would otherwise lose the open handle in _file and rotate a log still being
  // written.
  Stop();
  engine::Log::SetVerbose(verbose);
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  _path = dir / FILE_NAME;
  std::filesystem::path previous = _path;
  // += appends plain text where / would add a folder level, so "twinpath.log" becomes
  // "twinpath.log.1" beside it.
  previous += PREVIOUS_SUFFIX;
  // Must come before fopen, whose "w" mode empties an existing file.
  if (std::filesystem::exists(_path, ec)) std::filesystem::rename(_path, previous, ec);
  _file = std::fopen(_path.string().c_str(), "w");
  std::FILE* file = _file;
  engine::Log::SetSink([file, verbose](const engine::LogLine& line) {
    if (file) {
      std::fprintf(file, "%s %s: %s\n", Stamp().c_str(), LevelName(line.level),
                   line.Full().c_str());
      // Flushing each line keeps it in the file even if the process crashes right after.
      std::fflush(file);
    }
    if (line.level != engine::LogLevel::Info || verbose)
      std::fprintf(stderr, "%s: %s\n", LevelName(line.level), line.Full().c_str());
  });
  _installed = true;
  // Logged after SetSink so the new sink handles it; with a null file it prints to standard error
  // only.
  if (!_file) engine::Log::Warning("Cannot write the log file " + _path.string());
}

void RunLog::Stop() {
  if (_installed) {
    // The sink holds its own copy of the file pointer, so it goes before fclose makes that copy
    // dangle.
    engine::Log::SetSink(nullptr);
    _installed = false;
  }
  if (_file) {
    std::fclose(_file);
    _file = nullptr;
  }
}
