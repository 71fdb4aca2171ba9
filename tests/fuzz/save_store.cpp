// libFuzzer target for the save-store reader: any bytes must either be refused with a reason or
// give pairs that write and read back unchanged.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "profile/SaveStoreFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  profile::SaveStoreDecodeResult first = profile::DecodeSaveStore(bytes);
  if (!first.ok) {
    if (first.error.empty()) std::abort();  // every refusal carries a reason
    return 0;
  }
  profile::SaveStoreDecodeResult again =
      profile::DecodeSaveStore(profile::EncodeSaveStore(first.pairs));
  if (!again.ok || again.pairs != first.pairs) std::abort();
  return 0;
}
