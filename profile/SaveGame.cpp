// The save store and its file handling (see SaveGame.h).
#include "profile/SaveGame.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"

namespace {

constexpr const char* TAG = "SaveGame";

struct StoreState {
  bool open = false;
  std::filesystem::path path;
  std::filesystem::path loadedFrom;
  profile::StorePairs pairs;
  bool mainGood = false;      // the file at `path` is one we read or wrote successfully
  bool writeBlocked = false;  // an unreadable file could not be moved out of the way
  int setAside = 0;           // unreadable files met since the store was opened
};

StoreState& State() {
  static StoreState state;
  return state;
}

// Moves an unreadable file out of the way; when that fails, nothing may be written over it.
void SetAside(const std::filesystem::path& file) {
  State().setAside += 1;
  std::filesystem::path moved = engine::MoveAside(file);
  if (moved.empty()) {
    engine::Log::ErrorTag(
        TAG, "--> Cannot move the unreadable file aside, saving is off: " + file.string());
    State().writeBlocked = true;
  } else {
    engine::Log::ErrorTag(TAG, "--> Unreadable file moved aside to: " + moved.string());
  }
}

// Loads the pairs of one file. Absent: false, silently. Unreadable: logged, set aside, false.
bool LoadFrom(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return false;
  engine::Log::InfoTag(TAG, "--> Loading the save file: " + file.string());
  // Read no further than the store allows, whatever the file's size says now.
  engine::BoundedRead read = engine::ReadFileUpTo(file, profile::SaveStoreLimits::MAX_FILE_BYTES);
  std::optional<std::string>& bytes = read.text;
  std::string reason;
  if (read.tooLarge) {
    reason = "the file is larger than the store allows";
  } else if (!bytes) {
    reason = "the file cannot be read";
  } else {
    profile::SaveStoreDecodeResult decoded = profile::DecodeSaveStore(*bytes);
    if (decoded.ok) {
      State().pairs = std::move(decoded.pairs);
      State().loadedFrom = file;
      return true;
    }
    reason = decoded.error;
  }
  engine::Log::ErrorTag(TAG,
                        "--> The save file cannot be read: " + file.string() + " (" + reason + ")");
  SetAside(file);
  return false;
}

void LoadBackup() {
  std::filesystem::path backup = SaveGame::BackupPath();
  std::error_code ec;
  if (!std::filesystem::exists(backup, ec)) return;
  engine::Log::WarningTag(TAG, "--> Trying the backup save file: " + backup.string());
  LoadFrom(backup);
}

// Keeps the file about to be replaced as the backup. A hard link costs no copy; where links are
// not available the bytes are copied.
void RefreshBackup() {
  StoreState& s = State();
  std::error_code ec;
  if (!s.mainGood || !std::filesystem::exists(s.path, ec)) return;
  std::filesystem::path backup = SaveGame::BackupPath();
  std::filesystem::path staging = backup;
  staging += ".tmp";
  std::filesystem::remove(staging, ec);
  std::filesystem::create_hard_link(s.path, staging, ec);
  if (!ec) {
    std::filesystem::rename(staging, backup, ec);
    if (!ec) return;
    std::filesystem::remove(staging, ec);
  }
  std::optional<std::string> bytes = engine::ReadFile(s.path);
  std::string error;
  if (!bytes || !engine::WriteFileAtomic(backup, *bytes, &error)) {
    engine::Log::WarningTag(TAG, "--> Cannot keep a backup of the save file: " + error);
  }
}

}  // namespace

void SaveGame::Open(std::string_view fileName) {
  StoreState& s = State();
  if (s.open) return;
  s = StoreState{};
  s.open = true;
  s.path =
      std::filesystem::path(engine::Paths::PersistentDir().string() + "/" + std::string(fileName));
  if (LoadFrom(s.path)) {
    s.mainGood = true;
    return;
  }
  LoadBackup();
}

bool SaveGame::IsOpen() {
  return State().open;
}

std::string SaveGame::GetString(std::string_view key) {
  if (key.empty()) return {};
  for (const auto& [k, v] : State().pairs) {
    if (k == key) return v;
  }
  return {};
}

void SaveGame::SetString(std::string_view key, std::string_view value) {
  if (key.empty()) return;
  for (auto& [k, v] : State().pairs) {
    if (k == key) {
      v = value;
      return;
    }
  }
  State().pairs.emplace_back(std::string(key), std::string(value));
}

bool SaveGame::Save() {
  StoreState& s = State();
  if (!s.open) {
    engine::Log::ErrorTag(TAG, "--> The save store is not open; nothing saved");
    return false;
  }
  if (s.pairs.empty()) return true;
  if (s.writeBlocked) {
    engine::Log::ErrorTag(TAG,
                          "--> Not saving over a file that could not be read: " + s.path.string());
    return false;
  }
  std::string bytes = profile::EncodeSaveStore(s.pairs);
  RefreshBackup();
  std::string error;
  if (!engine::WriteFileAtomic(s.path, bytes, &error)) {
    engine::Log::ErrorTag(TAG, "--> Cannot write the save file: " + error);
    return false;
  }
  s.mainGood = true;
  engine::Log::InfoTag(TAG, "--> Save game data: " + s.path.string());
  return true;
}

int SaveGame::SetAsideCount() {
  return State().setAside;
}

bool SaveGame::RejectLoadedFile(std::string_view reason) {
  StoreState& s = State();
  if (s.loadedFrom.empty()) return false;
  std::filesystem::path source = s.loadedFrom;
  engine::Log::ErrorTag(TAG, "--> The save file holds unusable data: " + source.string() + " (" +
                                 std::string(reason) + ")");
  s.pairs.clear();
  s.loadedFrom.clear();
  SetAside(source);
  if (source == s.path) {
    s.mainGood = false;
    LoadBackup();
  }
  return !s.loadedFrom.empty();
}

const std::filesystem::path& SaveGame::FilePath() {
  return State().path;
}

std::filesystem::path SaveGame::BackupPath() {
  std::filesystem::path backup = State().path;
  backup += BACKUP_SUFFIX;
  return backup;
}

const std::filesystem::path& SaveGame::LoadedFrom() {
  return State().loadedFrom;
}

const profile::StorePairs& SaveGame::Pairs() {
  return State().pairs;
}

void SaveGame::Close() {
  State() = StoreState{};
}
