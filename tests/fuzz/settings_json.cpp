// libFuzzer target for the stored settings: any bytes in "settings.json" must either load or be
// set aside; any bytes stored as a text (and as a key) must save without throwing and read
// back as valid UTF-8 from a file that parses.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/Settings.h"

namespace {
const std::filesystem::path& Dir() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() /
             ("twinpath-fuzz-settings-" + std::to_string(::getpid()));
    engine::Log::SetSink([](const engine::LogLine&) {});  // quiet: errors are expected here
    return d;
  }();
  return dir;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::filesystem::remove_all(Dir());
  std::filesystem::create_directories(Dir());
  engine::Paths::SetPersistentDir(Dir());
  if (!engine::WriteFileAtomic(Dir() / "settings.json", bytes)) std::abort();
  engine::Settings::Unload();
  (void)engine::Settings::GetString("store");
  (void)engine::Settings::GetInt("MoreGameClick");

  engine::Settings::SetString("value", bytes);
  engine::Settings::SetString("k:" + std::string(bytes), "key");
  if (!engine::Settings::Save()) std::abort();
  engine::Settings::Unload();
  std::string stored = engine::Settings::GetString("value");
  if (!engine::IsValidUtf8(stored)) std::abort();
  if (stored != engine::ReplaceInvalidUtf8(bytes)) std::abort();
  auto text = engine::ReadFile(Dir() / "settings.json");
  if (!text || !nlohmann::json::accept(*text)) std::abort();
  engine::Settings::Unload();
  return 0;
}
