// Fuzz target: the values of the remote settings and the remote configuration (a JSON object
// from a server). Parsing and every typed read must return cleanly, and a whole number read
// back from its own decimal text must come out unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "remote/RemoteConfigClient.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  kit::ConfigValue raw{std::string(text)};
  int64_t whole = raw.LongValue();
  (void)raw.DoubleValue();
  (void)raw.BooleanValue();
  kit::ConfigValue again{std::to_string(whole)};
  if (again.LongValue() != whole) std::abort();
  nlohmann::json values = nlohmann::json::parse(text, nullptr, false);
  if (!values.is_object()) return 0;
  for (auto& [key, value] : values.items()) {
    kit::ConfigValue v{value.is_string() ? value.get<std::string>() : value.dump()};
    (void)static_cast<int32_t>(static_cast<uint32_t>(v.LongValue()));
    (void)v.BooleanValue();
  }
  return 0;
}
