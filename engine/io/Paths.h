// The game's folders: the packaged data folder (read only), its streaming-assets folder, and
// the writable persistent folder (profile, settings, download cache).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/Files.h"

namespace engine {

class Paths {
 public:
  static void SetDataDir(std::filesystem::path dir);
  static void SetPersistentDir(std::filesystem::path dir);
  static const std::filesystem::path& DataDir();
  // "<data>/StreamingAssets".
  static std::filesystem::path StreamingAssetsDir();
  // The persistent folder; created on first use.
  static const std::filesystem::path& PersistentDir();
};

// Packaged resources addressed by path without extension, e.g. "LevelDesigns/w_0_lvl_1".
class Resources {
 public:
  // Text of the first file found for the path with one of the text extensions (.txt, .json,
  // .csv, .bytes) or with none. Paths that climb out of the data folder are refused, and so is
  // a file over MAX_TEXT_BYTES (logged, read no further than that).
  static constexpr size_t MAX_TEXT_BYTES = 16 * 1024 * 1024;
  static std::optional<std::string> LoadText(std::string_view pathWithoutExtension);
  // The same file read with a size limit (see ReadFileUpTo); none when there is no such file.
  static std::optional<BoundedRead> LoadTextUpTo(std::string_view pathWithoutExtension,
                                                 size_t maxBytes);
  // Full path of a packaged file with one of the given extensions, if present.
  static std::optional<std::filesystem::path> Find(std::string_view pathWithoutExtension,
                                                   std::initializer_list<const char*> extensions);
};

}  // namespace engine
