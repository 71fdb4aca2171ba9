#include "engine/io/Settings.h"

#include <exception>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"

namespace engine {
namespace {
constexpr const char* kFileName = "settings.json";
// Stored settings are a few keys; a file far larger than that is not ours to read whole.
constexpr size_t kMaxSettingsBytes = 4u << 20;

struct Store {
  bool loaded = false;
  bool dirty = false;    // a change has not reached the file
  bool blocked = false;  // the file on disk could not be read nor moved aside: never write
  nlohmann::ordered_json values = nlohmann::ordered_json::object();
};

// The file could not be used: keep it aside, or refuse to write over it.
void SetAside(Store& store, const std::filesystem::path& path) {
  auto aside = MoveAside(path);
  if (aside.empty()) {
    store.blocked = true;
    Log::Error(Format("Settings file {0} cannot be read nor moved aside; settings are not saved",
                      path.string()));
  } else {
    Log::Error(
        Format("Settings file {0} cannot be read; kept as {1}", path.string(), aside.string()));
  }
}

Store& Raw() {
  static Store store;
  return store;
}

Store& S() {
  Store& store = Raw();
  if (!store.loaded) {
    store.loaded = true;
    store.dirty = false;
    store.blocked = false;
    store.values = nlohmann::ordered_json::object();
    auto path = Paths::PersistentDir() / kFileName;
    std::error_code ec;
    BoundedRead read = ReadFileUpTo(path, kMaxSettingsBytes);
    if (read.tooLarge) {
      SetAside(store, path);  // read no further: settings are never this large
    } else if (auto& text = read.text) {
      auto parsed = nlohmann::ordered_json::parse(*text, nullptr, false);
      if (parsed.is_object()) {
        store.values = std::move(parsed);
      } else {
        SetAside(store, path);
      }
    } else if (std::filesystem::exists(path, ec)) {
      SetAside(store, path);
    }
  }
  return store;
}

// The key as stored: valid UTF-8.
std::string StoredKey(std::string_view key) {
  if (IsValidUtf8(key)) return std::string(key);
  std::string fixed = ReplaceInvalidUtf8(key);
  Log::Error(Format("Settings: key '{0}' is not valid UTF-8; invalid bytes replaced", fixed));
  return fixed;
}

// The key a look-up uses: the same replacement, without the error line.
std::string LookupKey(std::string_view key) {
  return IsValidUtf8(key) ? std::string(key) : ReplaceInvalidUtf8(key);
}

bool Write(Store& store) {
  if (store.blocked) return false;
  std::string text;
  try {
    // Every text went through StoredKey / SetString, so this cannot meet invalid UTF-8; the
    // replacing handler keeps it that way should anything slip past.
    text = store.values.dump(1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  } catch (const std::exception& e) {
    Log::Error(std::string("Settings not saved: ") + e.what());
    return false;
  }
  std::string error;
  if (!WriteFileAtomic(Paths::PersistentDir() / kFileName, text, &error)) {
    Log::Error("Settings not saved: " + error);
    return false;
  }
  store.dirty = false;
  return true;
}

// Stores a value and writes the file when it changed.
void Put(std::string_view key, nlohmann::ordered_json value) {
  Store& store = S();
  std::string k = StoredKey(key);
  auto it = store.values.find(k);
  if (it != store.values.end() && *it == value) return;
  store.values[k] = std::move(value);
  store.dirty = true;
  Write(store);
}
}  // namespace

int64_t Settings::GetInt(std::string_view key, int64_t fallback) {
  auto& v = S().values;
  auto it = v.find(LookupKey(key));
  if (it == v.end() || !it->is_number_integer()) return fallback;
  return it->get<int64_t>();
}

void Settings::SetInt(std::string_view key, int64_t value) {
  Put(key, value);
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) {
  auto& v = S().values;
  auto it = v.find(LookupKey(key));
  if (it == v.end() || !it->is_string()) return std::string(fallback);
  return it->get<std::string>();
}

void Settings::SetString(std::string_view key, std::string_view value) {
  if (IsValidUtf8(value)) {
    Put(key, std::string(value));
    return;
  }
  Log::Error(Format("Settings: the value of '{0}' is not valid UTF-8; invalid bytes replaced",
                    ReplaceInvalidUtf8(key)));
  Put(key, ReplaceInvalidUtf8(value));
}

float Settings::GetFloat(std::string_view key, float fallback) {
  auto& v = S().values;
  auto it = v.find(LookupKey(key));
  if (it == v.end() || !it->is_number()) return fallback;
  return it->get<float>();
}

void Settings::SetFloat(std::string_view key, float value) {
  Put(key, value);
}

bool Settings::HasKey(std::string_view key) {
  return S().values.contains(LookupKey(key));
}

void Settings::DeleteKey(std::string_view key) {
  Store& store = S();
  if (store.values.erase(LookupKey(key)) == 0) return;
  store.dirty = true;
  Write(store);
}

void Settings::DeleteAll() {
  Store& store = S();
  if (store.values.empty()) return;
  store.values = nlohmann::ordered_json::object();
  store.dirty = true;
  Write(store);
}

bool Settings::Save() {
  return Write(S());
}

bool Settings::HasUnsavedChanges() {
  return S().dirty;
}

void Settings::Unload() {
  Store& s = Raw();
  s.loaded = false;
  s.dirty = false;
  s.blocked = false;
  s.values = nlohmann::ordered_json::object();
}

}  // namespace engine
