/*
 * Keeps the two base folders in function-local statics and finds packaged resources below the data
 * folder. Both text loaders go through Find, which checks the path and picks the file, and then
 * read it with a size limit. The setters take no lock, and two of the getters return references to
 * the stored paths, so folders are best set before other threads use them.
 */
#include "engine/io/Paths.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace engine {
namespace {
std::filesystem::path& Data() {
  static std::filesystem::path dir = "data";
  return dir;
}
std::filesystem::path& Persistent() {
  static std::filesystem::path dir;
  return dir;
}
// An absolute path is refused because joining it to the data folder would drop that folder. A ".."
// part is refused even in "a/../b", which would stay inside.
bool SafeRelative(std::string_view path) {
  std::filesystem::path p{std::string(path)};
  if (p.is_absolute()) return false;
  for (const auto& part : p) {
    if (part == "..") return false;
  }
  return !path.empty();
}
}  // namespace

void Paths::SetDataDir(std::filesystem::path dir) {
  Data() = std::move(dir);
}

void Paths::SetPersistentDir(std::filesystem::path dir) {
  Persistent() = std::move(dir);
}

const std::filesystem::path& Paths::DataDir() {
  return Data();
}

std::filesystem::path Paths::StreamingAssetsDir() {
  return Data() / "StreamingAssets";
}

const std::filesystem::path& Paths::PersistentDir() {
  // Chosen once and kept. A folder already set wins, then the environment variable, then HOME
  // (/home/u gives /home/u/.local/share/twinpath), then a folder relative to the working
  // directory.
  if (Persistent().empty()) {
    if (const char* env = std::getenv("TWINPATH_PROFILE_DIR"); env && *env) {
      Persistent() = env;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
      Persistent() = std::filesystem::path(home) / ".local/share/twinpath";
    } else {
      Persistent() = "twinpath-profile";
    }
  }
  std::error_code ec;
  std::filesystem::create_directories(Persistent(), ec);
  return Persistent();
}

std::optional<std::filesystem::path> Resources::Find(
    std::string_view pathWithoutExtension, std::initializer_list<const char*> extensions) {
  if (!SafeRelative(pathWithoutExtension)) return std::nullopt;
  std::filesystem::path base = Data() / std::string(pathWithoutExtension);
  for (const char* ext : extensions) {
    std::filesystem::path candidate = base;
    // Appends to the name as it stands: "a.b" with ".txt" becomes "a.b.txt". The first extension
    // in the list that matches a file wins.
    candidate += ext;
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view pathWithoutExtension) {
  auto found = Find(pathWithoutExtension, {".txt", ".json", ".csv", ".bytes", ""});
  if (!found) return std::nullopt;
  BoundedRead read = ReadFileUpTo(*found, MAX_TEXT_BYTES);
  if (read.tooLarge) {
    Log::Error("Resource " + found->string() + " is larger than " + std::to_string(MAX_TEXT_BYTES) +
               " bytes; not read");
  }
  // Empty for a file that is too large, so the caller gets nullopt just as for a missing one.
  return std::move(read.text);
}

std::optional<BoundedRead> Resources::LoadTextUpTo(std::string_view pathWithoutExtension,
                                                   size_t maxBytes) {
  auto found = Find(pathWithoutExtension, {".txt", ".json", ".csv", ".bytes", ""});
  if (!found) return std::nullopt;
  return ReadFileUpTo(*found, maxBytes);
}

}  // namespace engine
