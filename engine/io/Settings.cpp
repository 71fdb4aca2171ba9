#include "engine/io/Settings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"

namespace engine {
namespace {
constexpr const char* kFileName = "settings.json";

struct Store {
  bool loaded = false;
  nlohmann::ordered_json values = nlohmann::ordered_json::object();
};

Store& S() {
  static Store store;
  if (!store.loaded) {
    store.loaded = true;
    store.values = nlohmann::ordered_json::object();
    auto path = Paths::PersistentDir() / kFileName;
    if (auto text = ReadFile(path)) {
      auto parsed = nlohmann::ordered_json::parse(*text, nullptr, false);
      if (parsed.is_object()) {
        store.values = std::move(parsed);
      } else {
        auto aside = MoveAside(path);
        Log::Error(
            Format("Settings file {0} cannot be read; kept as {1}", path.string(), aside.string()));
      }
    }
  }
  return store;
}
}  // namespace

int64_t Settings::GetInt(std::string_view key, int64_t fallback) {
  auto& v = S().values;
  auto it = v.find(std::string(key));
  if (it == v.end() || !it->is_number_integer()) return fallback;
  return it->get<int64_t>();
}

void Settings::SetInt(std::string_view key, int64_t value) {
  S().values[std::string(key)] = value;
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) {
  auto& v = S().values;
  auto it = v.find(std::string(key));
  if (it == v.end() || !it->is_string()) return std::string(fallback);
  return it->get<std::string>();
}

void Settings::SetString(std::string_view key, std::string_view value) {
  S().values[std::string(key)] = std::string(value);
}

float Settings::GetFloat(std::string_view key, float fallback) {
  auto& v = S().values;
  auto it = v.find(std::string(key));
  if (it == v.end() || !it->is_number()) return fallback;
  return it->get<float>();
}

void Settings::SetFloat(std::string_view key, float value) {
  S().values[std::string(key)] = value;
}

bool Settings::HasKey(std::string_view key) {
  return S().values.contains(std::string(key));
}

void Settings::DeleteKey(std::string_view key) {
  S().values.erase(std::string(key));
}

void Settings::DeleteAll() {
  S().values = nlohmann::ordered_json::object();
}

bool Settings::Save() {
  std::string error;
  if (!WriteFileAtomic(Paths::PersistentDir() / kFileName, S().values.dump(1), &error)) {
    Log::Error("Settings not saved: " + error);
    return false;
  }
  return true;
}

void Settings::Unload() {
  Store& s = S();
  s.loaded = false;
  s.values = nlohmann::ordered_json::object();
}

}  // namespace engine
