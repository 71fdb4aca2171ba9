// Packaged text resources, addressed by path without extension ("LevelDesigns/w_1_lvl_12").
#pragma once

#include <optional>
#include <string>
#include <string_view>

// A packaged text resource: its name (the last part of the path, as error lines print it) and
// its whole text.
struct TextAsset {
  std::string name;
  std::string text;
};

class FileUtils {
 public:
  // The text resource at the path, or none when there is no such resource.
  static std::optional<TextAsset> GetTextAsset(std::string_view resourcePath);
};
