// libFuzzer target for the profile JSON reader: any text must either be refused with a reason
// or give a profile that writes and reads back unchanged. The reader is our own, so it is also
// held against an independent JSON parser: it may accept only valid JSON, and it may call a
// text "not JSON" only when that parser refuses it too.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

#include "profile/UserDataJson.h"

namespace {

enum class Verdict { Valid, Invalid, Unknown };

Verdict Independent(std::string_view text) {
  // That parser takes a NUL byte for the end of the input.
  if (text.find('\0') != std::string_view::npos) return Verdict::Unknown;
  try {
    (void)nlohmann::json::parse(text);
    return Verdict::Valid;
  } catch (const nlohmann::json::parse_error&) {
    return Verdict::Invalid;
  } catch (...) {
    return Verdict::Unknown;  // e.g. a number beyond double range: valid JSON, refused there
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  UserData first;
  std::string error;
  bool accepted = profile::FromJson(text, &first, &error);
  Verdict verdict = Independent(text);
  if (!accepted) {
    if (error.empty()) std::abort();
    bool syntax =
        error == "the profile text is not JSON" || error == "the profile text is not valid UTF-8";
    if (syntax && verdict == Verdict::Valid) std::abort();
    if (!syntax && error != "the profile text nests too deeply" && verdict == Verdict::Invalid)
      std::abort();
    return 0;
  }
  if (verdict == Verdict::Invalid) std::abort();
  UserData again;
  if (!profile::FromJson(profile::ToJson(first), &again, &error)) std::abort();
  if (!(again == first)) std::abort();
  return 0;
}
