// Stored settings: integer, number and text values by key, kept in "settings.json" in the
// persistent folder. Loaded on first use. Every change the game makes is written at once
// (atomically), and Save() at quit writes anything a failed write left behind. A settings file
// that cannot be read is moved aside (and logged), never silently overwritten; when it cannot
// even be moved aside, nothing is written over it for the rest of the run.
//
// Keys and texts are stored as UTF-8: invalid bytes in either are replaced by U+FFFD, with an
// error line naming the key, so a bad text can never make a save fail (or throw) mid-game.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Settings {
 public:
  static int64_t GetInt(std::string_view key, int64_t fallback = 0);
  static void SetInt(std::string_view key, int64_t value);
  static std::string GetString(std::string_view key, std::string_view fallback = {});
  static void SetString(std::string_view key, std::string_view value);
  static float GetFloat(std::string_view key, float fallback = 0);
  static void SetFloat(std::string_view key, float value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Writes the settings file now. Returns false (and logs) when it cannot.
  static bool Save();
  // True while a change has not reached the file (a write failed).
  static bool HasUnsavedChanges();
  // Forgets what is in memory; the next use reads the file again (tests, folder changes).
  static void Unload();
};

}  // namespace engine
