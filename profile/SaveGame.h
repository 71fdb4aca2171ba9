// The save store: an ordered list of (key, value) string pairs kept in memory once opened and
// written to one file in the persistent folder as a whole (bytes: SaveStoreFile.h).
//
// Keeping the player's progress safe:
//   - every write goes to a temporary file that is flushed and renamed over the store file; the
//     file it replaces (known to be good) is kept beside it as "<file>.bak";
//   - a store file that cannot be read is logged, moved aside under a name with the time in it
//     ("<file>.unreadable-<UTC stamp>") and the backup is tried; a file that could not be read
//     is never overwritten: when it cannot be moved aside, writing is refused;
//   - a store whose contents prove unusable one level up (a profile text that does not parse)
//     is handed back through RejectLoadedFile, which does the same.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "profile/SaveStoreFile.h"

class SaveGame {
 public:
  // Opens the store once per run: the first call fixes the file name and loads the file (or
  // its backup) when it exists; otherwise the store starts with no pairs. Later calls do
  // nothing.
  static void Open(std::string_view fileName);
  static bool IsOpen();

  // The value of the first pair with that key (exact, case-sensitive); "" when there is none
  // or the key is empty.
  static std::string GetString(std::string_view key);
  // Replaces the first pair's value or appends a pair; an empty key is ignored.
  static void SetString(std::string_view key, std::string_view value);
  // Writes every pair to the file (nothing when there are none). False when nothing could be
  // written (the reason is logged).
  static bool Save();

  // The pairs came from a file whose contents cannot be used: moves that file aside, logs
  // `reason`, and loads the backup when the main file was the source. True when pairs from a
  // backup are now loaded; false when the store is now empty.
  static bool RejectLoadedFile(std::string_view reason);

  // "<persistent folder>/<file name>" once open; empty before.
  static const std::filesystem::path& FilePath();
  static std::filesystem::path BackupPath();
  // Which file the pairs were loaded from (empty when none was).
  static const std::filesystem::path& LoadedFrom();
  static const profile::StorePairs& Pairs();
  // How many unreadable files were moved aside (or refused) since the store was opened.
  static int SetAsideCount();

  // Forgets everything, as at the start of a new run (tests, tools).
  static void Close();

  static constexpr const char* BACKUP_SUFFIX = ".bak";
};
