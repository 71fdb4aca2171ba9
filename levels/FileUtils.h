// Packaged text resources, addressed by path without extension ("LevelDesigns/w_1_lvl_12").
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// A packaged text resource: its name (the last part of the path, as error lines print it) and
// its whole text.
struct TextAsset {
  std::string name;
  std::string text;
  bool tooLarge = false;  // the resource is over the size asked for: text is empty, not read
};

class FileUtils {
 public:
  // The text resource at the path, or none when there is no such resource.
  static std::optional<TextAsset> GetTextAsset(std::string_view resourcePath);
  // The same, reading at most maxBytes: a larger resource comes back with tooLarge set.
  static std::optional<TextAsset> GetTextAsset(std::string_view resourcePath, size_t maxBytes);
};
