// twinpath-profile: the player profile file from the command line, on the game's own code.
//   twinpath-profile new DIR [--data DATA_DIR]   writes the profile a first start would write
//   twinpath-profile dump FILE                   prints the stored USER_DATA text
//   twinpath-profile check FILE                  says whether the file is sound, and why not
// dump and check only read: a file they cannot read is left exactly as it is.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/scene/Node.h"
#include "levels/ResourcesManager.h"
#include "profile/SaveGame.h"
#include "profile/SaveManager.h"
#include "profile/SaveStoreFile.h"
#include "profile/UserDataJson.h"

namespace {

constexpr const char* kUsage =
    "usage: twinpath-profile new DIR [--data DATA_DIR]\n"
    "       twinpath-profile dump FILE\n"
    "       twinpath-profile check FILE\n";

// Returns the exit code for wrong usage, so main can return the call directly. Code 1 is kept for
// commands that ran and failed.
int Usage() {
  std::cerr << kUsage << "(see --help)\n";
  return 2;
}

int Help() {
  std::cout << kUsage
            << "  new    writes DIR/Profile.bin as a first start would (DATA_DIR: the packaged\n"
               "         data folder, default the source tree's)\n"
               "  dump   prints the stored USER_DATA text of FILE\n"
               "  check  says whether FILE is a sound profile, and why not (exit 1 if not)\n"
               "FILE is a Profile.bin save store: its format is in data/README.md (\"Player\n"
               "profile\"). dump and check only read it.\n";
  return 0;
}

// The stored profile text of a store file; the reason in *error when there is none.
bool ReadProfileText(const std::string& file, std::string* text, std::string* error) {
  std::error_code ec;
  // The error_code overloads report trouble through ec and don't throw. A directory also fails
  // this test and gets the same message.
  if (!std::filesystem::is_regular_file(file, ec)) {
    *error = "no such file";
    return false;
  }
  auto size = std::filesystem::file_size(file, ec);
  // The size is checked before the read, so an oversized file is never loaded into memory. If the
  // size can't be found, the check is skipped and ReadFile decides.
  if (!ec && size > profile::SaveStoreLimits::MAX_FILE_BYTES) {
    *error = "the file is larger than the store allows";
    return false;
  }
  std::optional<std::string> bytes = engine::ReadFile(file);
  if (!bytes) {
    *error = "the file cannot be read";
    return false;
  }
  profile::SaveStoreDecodeResult store = profile::DecodeSaveStore(*bytes);
  if (!store.ok) {
    *error = "not a save store: " + store.error;
    return false;
  }
  // The first pair with the key wins if the store holds several.
  for (const auto& [key, value] : store.pairs) {
    if (key == SaveManager::KEY_USER_DATA) {
      *text = value;
      return true;
    }
  }
  *error = "the store holds no " + SaveManager::KEY_USER_DATA;
  return false;
}

// Prints the text as stored, without parsing it as JSON, so it can still show a profile that check
// rejects.
int Dump(const std::string& file) {
  std::string text, error;
  if (!ReadProfileText(file, &text, &error)) {
    std::cerr << "twinpath-profile: cannot read " << file << ": " << error << "\n";
    return 1;
  }
  std::cout << text << "\n";
  return 0;
}

// The verdict goes to stdout either way, and the exit code tells the two apart.
int Check(const std::string& file) {
  std::string text, error;
  UserData data;
  // The short circuit matters: FromJson runs only on text that was really read, and error holds
  // the reason from whichever step failed.
  if (!ReadProfileText(file, &text, &error) || !profile::FromJson(text, &data, &error)) {
    std::cout << file << ": not sound: " << error << "\n";
    return 1;
  }
  size_t levels = 0;
  // Adds up the entries over all missions, so two missions with 3 and 5 entries count as 8.
  for (const auto& mission : data.MissionProgress) levels += mission.LevelProgress.size();
  std::cout << file << ": sound (VersionCode " << data.VersionCode << ", "
            << data.MissionProgress.size() << " missions, " << levels << " level entries, "
            << data.MetaData.life() << " lives, " << data.MetaData.coin() << " coins)\n";
  return 0;
}

// Lets the game's own managers write the profile, so the order counts: App first, then the
// folders, then the components that depend on them.
int New(const std::string& dir, const std::string& dataDir) {
  engine::App app;
  engine::Paths::SetDataDir(dataDir);
  engine::Paths::SetPersistentDir(dir);
  std::filesystem::path target = std::filesystem::path(dir) / "Profile.bin";
  std::error_code ec;
  // Checked before any manager exists, so an existing profile is refused before anything could
  // write to it.
  if (std::filesystem::exists(target, ec)) {
    std::cerr << "twinpath-profile: " << target.string() << " already exists; not replaced\n";
    return 1;
  }
  engine::Node* managers = app.CreateNode("Managers");
  ResourcesManager* resources = managers->AddComponent<ResourcesManager>();
  managers->AddComponent<SaveManager>();
  // Tested before the store is opened, so a wrong data folder ends here and leaves no profile
  // behind.
  if (resources->_missionData._listMissions.empty()) {
    std::cerr << "twinpath-profile: no level catalogue in " << dataDir << "\n";
    return 1;
  }
  // The name must agree with target above, which joins it to the same persistent folder. The store
  // has to be open before LoadData runs.
  SaveGame::Open("Profile.bin");
  SaveManager::Instance()->LoadData();
  // Neither call above hands back a result here, so success is judged by whether the file now
  // exists.
  if (!std::filesystem::exists(target, ec)) {
    std::cerr << "twinpath-profile: the profile could not be written to " << target.string()
              << "\n";
    return 1;
  }
  std::cout << target.string() << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // Help and version count only as the sole argument. `dump --help` takes "--help" as a file name.
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) return Help();
  if (args.size() == 1 && args[0] == "--version") {
    std::cout << "twinpath-profile " << TWINPATH_VERSION << "\n";
    return 0;
  }
  // Each command needs an operand, and this guard makes reading args[1] below valid.
  if (args.size() < 2) return Usage();
  const std::string& command = args[0];
  if (command == "dump" && args.size() == 2) return Dump(args[1]);
  if (command == "check" && args.size() == 2) return Check(args[1]);
  if (command == "new") {
    std::string dataDir = TWINPATH_DATA_DIR;
    // The option has a fixed place after DIR, which makes four arguments. With three, as in `new
    // DIR --data`, the usage text is shown.
    if (args.size() == 4 && args[2] == "--data") {
      dataDir = args[3];
    } else if (args.size() != 2) {
      return Usage();
    }
    return New(args[1], dataDir);
  }
  return Usage();
}
