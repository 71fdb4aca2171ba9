// The run's log file: every line of the run (info included) goes to "twinpath.log" in the
// persistent folder, so a player can attach it to a report; the previous run's file is kept
// as "twinpath.log.1". Standard error gets warnings and errors, and info lines too when verbose.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

class RunLog {
 public:
  static constexpr const char* FILE_NAME = "twinpath.log";
  static constexpr const char* PREVIOUS_SUFFIX = ".1";

  // Rotates the old file and opens a new one in dir, then installs the sink. A folder that
  // cannot be written leaves the log on standard error only (with one warning saying so).
  void Start(const std::filesystem::path& dir, bool verbose);
  // Removes the sink and closes the file.
  void Stop();
  ~RunLog() { Stop(); }

  const std::filesystem::path& Path() const { return _path; }

 private:
  std::FILE* _file = nullptr;
  std::filesystem::path _path;
  bool _installed = false;
};
