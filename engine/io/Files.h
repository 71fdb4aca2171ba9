// File helpers. Every file the game writes goes through WriteFileAtomic: the bytes go to a
// temporary file beside the target, are flushed to disk, and the temporary is renamed over the
// target, so a crash leaves either the old file or the new one, never a torn one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Reads a whole file; nullopt when it does not exist or cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

// Reads a file of at most maxBytes. A larger file is not read past maxBytes + 1: text stays
// empty and tooLarge is set.
struct BoundedRead {
  std::optional<std::string> text;
  bool tooLarge = false;
};
BoundedRead ReadFileUpTo(const std::filesystem::path& path, size_t maxBytes);

// The temporary's name: the target's name plus this suffix, so a target name may take at most
// the file system's 255 bytes less its length.
inline constexpr std::string_view ATOMIC_TEMP_SUFFIX = ".tmp";

// Writes atomically (see above). On failure returns false, fills *error when given, and leaves
// any existing file untouched.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                     std::string* error = nullptr);

// Renames a file that could not be read to "<name>.unreadable-<UTC stamp>" beside it, so it is
// kept for inspection and never overwritten. Returns the new path, or empty on failure.
std::filesystem::path MoveAside(const std::filesystem::path& path);

}  // namespace engine
