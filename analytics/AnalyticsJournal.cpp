/*
 * Keeps analytics events in a local file, one JSON record per line. Append builds the record on
 * the calling thread and hands the file work to AppendLine, in a background task when an App
 * exists and directly otherwise. AppendLine reads the whole file, adds the line and writes
 * everything back, first renaming a file that would outgrow the limit. Problems come back as text
 * and end as a log warning.
 */
#include "analytics/AnalyticsJournal.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <random>

#include "engine/core/App.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/io/BackgroundTasks.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"

namespace {

std::atomic<size_t> maxBytes{AnalyticsJournal::DEFAULT_MAX_BYTES};

}  // namespace

std::filesystem::path AnalyticsJournal::FilePath() {
  return engine::Paths::PersistentDir() / FILE_NAME;
}

const std::string& AnalyticsJournal::SessionId() {
  // Not the game's seeded generator: a run with a fixed seed must still get its own id, and
  // drawing here must not change the boards that seed deals.
  static const std::string id = [] {
    std::random_device device;
    const uint64_t value = (static_cast<uint64_t>(device()) << 32) ^ device();
    // Sixteen hex digits, zero-padded, plus the terminating null.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return std::string(text);
  }();
  return id;
}

std::string AnalyticsJournal::UtcNowIso8601() {
  using namespace std::chrono;
  const auto now = engine::Clock::UtcNow();
  // Floor rounds down even before 1970, so the remainder stays within 0 to 999 ms: 12.345 s splits
  // into 12 and 345.
  const auto seconds = floor<std::chrono::seconds>(now);
  const auto millis = duration_cast<milliseconds>(now - seconds).count();
  const std::time_t t = system_clock::to_time_t(seconds);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                static_cast<int>(millis));
  return text;
}

void AnalyticsJournal::SetMaxBytes(size_t bytes) {
  maxBytes = bytes;
}

size_t AnalyticsJournal::MaxBytes() {
  return maxBytes;
}

void AnalyticsJournal::Append(const std::string& route, const std::string& name,
                              const nlohmann::ordered_json& params, int module) {
  nlohmann::ordered_json record;
  record["route"] = route;
  record["name"] = name;
  // Anything but an object, null included, is recorded as an empty object, so params has one shape
  // for readers.
  record["params"] = params.is_object() ? params : nlohmann::ordered_json::object();
  record["module"] = module;
  record["time"] = UtcNowIso8601();
  record["session"] = SessionId();
  // Text that is not UTF-8 is written with replacement characters rather than dropped.
  std::string line =
      record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
  std::filesystem::path file = FilePath();
  // Path and limit are read here and copied into the task, so a later SetMaxBytes does not affect
  // this record.
  const size_t limit = MaxBytes();
  if (!engine::App::TryCurrent()) {
    // No frame loop (a tool before its App): write here.
    std::string problem = AppendLine(file, line, limit);
    if (!problem.empty()) engine::Log::WarningTag("Analytics", problem);
    return;
  }
  engine::BackgroundTasks::Run<std::string>(
      [file, line = std::move(line), limit] { return AppendLine(file, line, limit); },
      [](std::string problem) {
        if (!problem.empty()) engine::Log::WarningTag("Analytics", problem);
      });
}

std::string AnalyticsJournal::AppendLine(const std::filesystem::path& file, const std::string& line,
                                         size_t limit) {
  std::string problem;
  std::string content;
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) {
    std::optional<std::string> text;
    if (std::filesystem::is_regular_file(file, ec)) text = engine::ReadFile(file);
    if (text) {
      content = std::move(*text);
      // Closes an unfinished last line so that the new record starts on its own.
      if (!content.empty() && content.back() != '\n') content.push_back('\n');
    } else {
      const std::filesystem::path aside = engine::MoveAside(file);
      problem = "could not read " + file.string() +
                (aside.empty() ? std::string("; not written") : "; kept as " + aside.string());
      // An unreadable file that could not be moved aside is left untouched, and the new record is
      // given up.
      if (aside.empty()) return problem;
    }
  }
  // With a limit of 1000, 900 bytes plus a line of 200 rotates, while 800 plus 200 still fits. The
  // test for empty content lets a single line longer than the limit be written.
  if (!content.empty() && content.size() + line.size() > limit) {
    std::filesystem::path old = file;
    old += ".1";
    std::filesystem::rename(file, old, ec);  // replaces the older one in one step
    if (ec) return "could not rotate " + file.string() + ": " + ec.message();
    content.clear();
  }
  content += line;
  std::string error;
  if (!engine::WriteFileAtomic(file, content, &error)) {
    return "could not write " + file.string() + ": " + error;
  }
  // May carry the notice of a file moved aside although the record itself was written.
  return problem;
}
