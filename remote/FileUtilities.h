// File operations on the writable (persistent) folder W.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kit {

class FileUtilities {
 public:
  // W, the persistent folder.
  static std::filesystem::path GetWritableFolder();
  // W + "/" + relativeFilePath.
  static std::filesystem::path GetWritablePath(std::string_view relativeFilePath);
  // Creates W + "/" + folder when it is missing.
  static void CreateDirectory(std::string_view folder);
  // False for an empty path; otherwise resolves a relative path against W, creates the file's
  // parent folder when missing, and tells whether the file exists.
  static bool IsFileExist(std::string_view filePath, bool isAbsolutePath);
  // Writes bytes to an absolute path, replacing the file atomically; creates the parent folder.
  // Does nothing for an empty path. Throws std::runtime_error when the file cannot be written.
  // Safe on a worker thread (touches no main-thread state).
  static std::string SaveFileOtherThread(std::string_view bytes, const std::string& filePath);
};

}  // namespace kit
