// Fuzz target: the attribution client's parser for conversion and attribution texts, which
// come from outside. It must return cleanly for any bytes, and every pair it gives must come
// from a JSON object at the top.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "analytics/AttributionClient.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto pairs = AttributionClient::CallbackStringToDictionary(text);
  if (!pairs.empty() && text.find('{') == std::string::npos) std::abort();
  return 0;
}
