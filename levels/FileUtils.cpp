// Text resources come from the packaged data folder through the engine's resource look-up.
#include "levels/FileUtils.h"

#include "engine/io/Paths.h"

std::optional<TextAsset> FileUtils::GetTextAsset(std::string_view resourcePath) {
  std::optional<std::string> text = engine::Resources::LoadText(resourcePath);
  if (!text) return std::nullopt;
  // The name is what follows the last slash: "LevelDesigns/w_1_lvl_12" gives "w_1_lvl_12". A path
  // without a slash is used whole.
  size_t slash = resourcePath.find_last_of('/');
  std::string_view name =
      slash == std::string_view::npos ? resourcePath : resourcePath.substr(slash + 1);
  return TextAsset{std::string(name), std::move(*text)};
}

std::optional<TextAsset> FileUtils::GetTextAsset(std::string_view resourcePath, size_t maxBytes) {
  std::optional<engine::BoundedRead> read = engine::Resources::LoadTextUpTo(resourcePath, maxBytes);
  // A read with neither text nor the tooLarge mark counts as no resource. An oversized one passes,
  // so the caller can tell "too big" from "absent".
  if (!read || (!read->text && !read->tooLarge)) return std::nullopt;
  size_t slash = resourcePath.find_last_of('/');
  std::string_view name =
      slash == std::string_view::npos ? resourcePath : resourcePath.substr(slash + 1);
  // The name is copied into its own string because the view only borrows the caller's path.
  TextAsset asset{std::string(name), read->text ? std::move(*read->text) : std::string()};
  asset.tooLarge = read->tooLarge;
  return asset;
}
