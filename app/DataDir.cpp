/*
 * Accepts a folder only if it holds the marker file. A folder named by flag or environment is
 * tested alone and settles the result; otherwise the candidates are tried in order and each miss
 * is kept for the error text.
 */
#include "app/DataDir.h"

namespace {
bool IsDataDir(const std::filesystem::path& dir) {
  std::error_code ec;
  return !dir.empty() && std::filesystem::is_regular_file(dir / kDataDirMarker, ec);
}
}  // namespace

std::optional<std::filesystem::path> FindDataDir(const DataDirSearch& search, std::string& error) {
  auto named = [&](const std::string& dir,
                   const char* what) -> std::optional<std::filesystem::path> {
    if (IsDataDir(dir)) return std::filesystem::path(dir);
    error = std::string(what) + " " + dir + " is not a data folder (no " + kDataDirMarker + ")";
    return std::nullopt;
  };
  if (!search.flag.empty()) return named(search.flag, "--data-dir");
  if (!search.environment.empty()) return named(search.environment, "TWINPATH_DATA_DIR");

  std::vector<std::filesystem::path> candidates;
  if (!search.programDir.empty()) {
    candidates.push_back(search.programDir / "data");
    // The ".." is folded by text alone, without the disk: a program in /usr/bin gives
    // /usr/share/twinpath.
    candidates.push_back((search.programDir / ".." / "share" / "twinpath").lexically_normal());
  }
  if (!search.compiledIn.empty()) candidates.push_back(search.compiledIn);
  std::string tried;
  for (const auto& c : candidates) {
    if (IsDataDir(c)) return c;
    tried += (tried.empty() ? "" : ", ") + c.string();
  }
  error = "no data folder found (looked in " + tried + "); give one with --data-dir DIR";
  return std::nullopt;
}

std::filesystem::path ProgramDir() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Given as programDir, the empty path makes FindDataDir skip both folders relative to the
  // program.
  if (ec) return {};
  return exe.parent_path();
}
