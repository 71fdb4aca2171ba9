// libFuzzer target for the profile JSON reader: any text must either be refused with a reason
// or give a profile that writes and reads back unchanged.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "profile/UserDataJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  UserData first;
  std::string error;
  if (!profile::FromJson(text, &first, &error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  UserData again;
  if (!profile::FromJson(profile::ToJson(first), &again, &error)) std::abort();
  if (!(again == first)) std::abort();
  return 0;
}
