// The packaged-folder path rule and the rule that turns an address's last path segment into the
// name of its file in the download cache.
#pragma once

#include <string>
#include <string_view>

namespace kit::Utils {

class GameUtils {
 public:
  // The packaged streaming-assets folder + "/" + fileName.
  static std::string GetStreamingAssetPathForWWW(std::string_view fileName);
  // The valid-name rule, in order: trim white space at both ends; drop every character that is
  // not an ASCII letter, digit, "_", "." or space; drop every "altmedia"; drop every space.
  // "table.csv?alt=media" -> "table.csv". GetSavablePath is the same rule.
  static std::string GetValidFileName(std::string_view fileName);
  static std::string GetSavablePath(std::string_view str) { return GetValidFileName(str); }
};

}  // namespace kit::Utils
