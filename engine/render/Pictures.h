// Picture look-ups that need no renderer: where a sprite name's file is, and its size.
// Sprite names: a packaged path without extension ("Images/tile"), "emoji:<utf-8>", or
// "file:<path>" for a file on disk.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// The file behind a packaged or "file:" sprite (nullopt for emoji, empty or missing sprites).
std::optional<std::filesystem::path> PictureFile(std::string_view sprite);
// The picture's size in pixels (emoji: the colour font's glyph box); nullopt when unreadable.
std::optional<Vec2> PictureSize(std::string_view sprite);

// Pictures decoded off the main thread, so a large background never stalls a frame. The first
// request starts the decode on the background worker; the picture is Ready from the frame its
// continuation runs in (renderers then only upload it). Emoji, "mem:" and empty sprites are
// Ready at once. Main thread only.
enum class PictureState { Loading, Ready, Failed };
PictureState RequestPicture(const std::string& sprite);
// How many requested pictures are still being decoded.
int PicturesDecoding();
// Counts changes to the pixels behind sprite names (a decode done, a memory picture registered
// again or dropped): a draw list that names the same sprites may look different once it moved.
uint64_t PicturesRevision();

// Pictures decoded from bytes in memory (a downloaded image), drawn with the sprite name
// "mem:<name>". Registering a name again replaces its picture. False, with nothing registered,
// when the bytes are not a picture SDL_image can read. Main thread only.
bool RegisterPicture(const std::string& name, std::string_view encodedBytes);
void UnregisterPicture(const std::string& name);

// A picture file decoded to 8-bit RGBA, rows top first, 4 bytes a pixel (for tools that measure
// pictures). None, with the reason in *error, when the file cannot be read as a picture.
struct RgbaPixels {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};
std::optional<RgbaPixels> DecodePictureFile(const std::filesystem::path& file,
                                            std::string* error = nullptr);

// The fonts in use: the text font and the colour emoji font (the packaged "Fonts/" copies when
// present, else the system's).
std::filesystem::path TextFontPath();
std::filesystem::path EmojiFontPath();

}  // namespace engine
