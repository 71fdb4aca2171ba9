/*
 * Builds packaged-file paths and reduces arbitrary text to a plain file name, the rule behind the
 * cache names in FileLoader.
 */
#include "remote/GameUtils.h"

#include "engine/io/Paths.h"

namespace kit::Utils {

namespace {

bool IsWhite(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '.' || c == ' ';
}

}  // namespace

std::string GameUtils::GetStreamingAssetPathForWWW(std::string_view fileName) {
  return engine::Paths::StreamingAssetsDir().string() + "/" + std::string(fileName);
}

// "song.mp3?alt=media" loses "?" and "=" to become "song.mp3altmedia", and removing the marker
// leaves "song.mp3". The order matters: here the marker only appears once the punctuation is gone.
// The result may be empty, which callers must handle.
std::string GameUtils::GetValidFileName(std::string_view fileName) {
  while (!fileName.empty() && IsWhite(fileName.front())) fileName.remove_prefix(1);
  while (!fileName.empty() && IsWhite(fileName.back())) fileName.remove_suffix(1);
  std::string kept;
  kept.reserve(fileName.size());
  for (char c : fileName) {
    if (IsNameCharacter(c)) kept.push_back(c);
  }
  // One left-to-right pass, as a plain replace does: "altaltmediamedia" keeps one "altmedia".
  std::string withoutMarker;
  withoutMarker.reserve(kept.size());
  constexpr std::string_view kMarker = "altmedia";
  for (size_t i = 0; i < kept.size();) {
    if (std::string_view(kept).substr(i, kMarker.size()) == kMarker) {
      i += kMarker.size();
    } else {
      withoutMarker.push_back(kept[i++]);
    }
  }
  std::string out;
  out.reserve(withoutMarker.size());
  // Spaces go last, so "alt media" does not form the marker and comes out as "altmedia".
  for (char c : withoutMarker) {
    if (c != ' ') out.push_back(c);
  }
  return out;
}

}  // namespace kit::Utils
