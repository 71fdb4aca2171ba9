// Where the packaged data folder is. The game runs from the build tree, from an install under
// any prefix, and from a .deb, without being told: the first folder that holds the catalogue
// wins.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct DataDirSearch {
  std::string flag;                  // --data-dir; empty when not given
  std::string environment;           // TWINPATH_DATA_DIR; empty when not set
  std::filesystem::path programDir;  // the folder of the running program; empty if unknown
  std::filesystem::path compiledIn;  // the install prefix's data folder, fixed at build time
};

// The file that marks a data folder.
constexpr const char* kDataDirMarker = "Missions.json";

// Order: the flag, then the environment variable (both are taken as given: a folder named on
// purpose that is not a data folder is an error, not a reason to look elsewhere), then "data"
// beside the program (the build tree), then "../share/twinpath" from the program, then the
// compiled-in folder. Returns the folder, or nullopt with one line in error.
std::optional<std::filesystem::path> FindDataDir(const DataDirSearch& search, std::string& error);

// The folder of the running program (/proc/self/exe), or empty when it cannot be told.
std::filesystem::path ProgramDir();
