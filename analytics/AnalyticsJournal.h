// Where our analytics layers deliver: one JSON line per event appended to "analytics.jsonl" in
// the persistent folder,
//   {"route": "engine"|"attribution", "name": ..., "params": {...}, "module": <number>,
//    "time": <UTC ISO 8601>, "session": <id of this run>}
// written off the frame on the engine's background worker. The file is replaced atomically on
// every line (it stays small); when a line would take it past MaxBytes (1 MB) it is rotated to
// "analytics.jsonl.1" (one old file kept). A file that cannot be read is moved aside, not
// overwritten.
#pragma once

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

class AnalyticsJournal {
 public:
  static constexpr const char* FILE_NAME = "analytics.jsonl";
  static constexpr size_t DEFAULT_MAX_BYTES = 1024 * 1024;

  // Queues one record; route "engine" or "attribution".
  static void Append(const std::string& route, const std::string& name,
                     const nlohmann::ordered_json& params, int module);

  static std::filesystem::path FilePath();  // in the persistent folder
  // Sixteen hex digits, drawn once per run.
  static const std::string& SessionId();
  // "2026-12-23T11:58:37.120Z" for the engine clock's now.
  static std::string UtcNowIso8601();

  static void SetMaxBytes(size_t bytes);  // tests
  static size_t MaxBytes();

  // The worker's step, exposed for tests: appends line (ending in '\n') to file, rotating at
  // maxBytes. Returns a problem to log, or empty.
  static std::string AppendLine(const std::filesystem::path& file, const std::string& line,
                                size_t maxBytes);
};
