// Fuzz target: the cache file name of a downloaded address. A name the loader accepts is one
// plain file name inside the cache folder: only letters, digits, "_" and ".", not "." or "..",
// at most 251 bytes (its ".tmp" temporary must fit too), and the cache path is the folder plus that
// name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "remote/FileLoader.h"
#include "remote/GameUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string url = "http://h/" + std::string(reinterpret_cast<const char*>(data), size);
  std::string valid = kit::Utils::GameUtils::GetValidFileName(url);
  for (char c : valid) {
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '.';
    if (!ok) std::abort();
  }
  std::string name;
  if (kit::FileLoader::CacheFileName(url, &name)) {
    if (name.empty() || name == "." || name == ".." || name.size() > 251) std::abort();
    if (name.find('/') != std::string::npos) std::abort();
    if (kit::FileLoader::GetFileCachePath(url) != "DownloadSongCache/" + name) std::abort();
  }
  return 0;
}
