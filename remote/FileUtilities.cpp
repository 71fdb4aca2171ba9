/*
 * Resolves paths against the persistent folder, creates folders, probes for files and writes them.
 * Folder creation passes an error_code and ignores it, so a failure shows up later, as a missing
 * file or as a throw from SaveFileOtherThread.
 */
#include "remote/FileUtilities.h"

#include <stdexcept>
#include <system_error>

#include "engine/io/Files.h"
#include "engine/io/Paths.h"

namespace kit {

std::filesystem::path FileUtilities::GetWritableFolder() {
  return engine::Paths::PersistentDir();
}

std::filesystem::path FileUtilities::GetWritablePath(std::string_view relativeFilePath) {
  return GetWritableFolder().string() + "/" + std::string(relativeFilePath);
}

void FileUtilities::CreateDirectory(std::string_view folder) {
  std::error_code ec;
  std::filesystem::create_directories(GetWritablePath(folder), ec);
}

bool FileUtilities::IsFileExist(std::string_view filePath, bool isAbsolutePath) {
  if (filePath.empty()) return false;
  std::filesystem::path path =
      isAbsolutePath ? std::filesystem::path(filePath) : GetWritablePath(filePath);
  std::error_code ec;
  // The question has a side effect: the parent folder is created even when the answer is false.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  return std::filesystem::is_regular_file(path, ec);
}

std::string FileUtilities::SaveFileOtherThread(std::string_view bytes,
                                               const std::string& filePath) {
  if (filePath.empty()) return filePath;
  std::filesystem::path path(filePath);
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  std::string error;
  // RoutineThreadSaveFiles turns this throw into SaveFileException.
  if (!engine::WriteFileAtomic(path, bytes, &error)) {
    throw std::runtime_error("cannot write " + filePath + ": " + error);
  }
  return filePath;
}

}  // namespace kit
