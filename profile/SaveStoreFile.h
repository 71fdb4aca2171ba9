// The bytes of the save-store file "Profile.bin": an ordered list of (key, value) string pairs
// kept as ONE record in the MS-NRBF binary serialisation format, with every value scrambled.
//
// What we write (format and change log in data/README.md, "Save store"):
//   SerializationHeader (root 1) - BinaryLibrary 2 - ClassWithMembersAndTypes 1
//   "Twinpath.SaveStore" with two string-array members "keys" and "values" (member references
//   3 and 4) - ArraySingleString 3 - ArraySingleString 4 - MessageEnd.
// The reader accepts the same shape under any class, library and member names, with arrays
// inline or referenced, strings referenced or null. Anything else is refused with a reason; no
// name in the file is ever looked up, loaded or run. Limits keep a hostile file cheap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace profile {

using StorePairs = std::vector<std::pair<std::string, std::string>>;

struct SaveStoreLimits {
  static constexpr size_t MAX_FILE_BYTES = 16u << 20;   // a profile is a few hundred KiB
  static constexpr size_t MAX_RECORDS = 1u << 20;       // records of any kind in one file
  static constexpr size_t MAX_PAIRS = 1u << 16;         // entries of one string array
  static constexpr size_t MAX_STRING_BYTES = 8u << 20;  // one length-prefixed string
  static constexpr size_t MAX_NAME_BYTES = 4096;        // class, library and member names
};

// The exclusive-or constant applied to every 16-bit code unit of a stored value. Changing it
// makes every existing profile unreadable.
inline constexpr uint16_t SAVE_SCRAMBLE_KEY = 0x5A;

// Scrambles or unscrambles (the operation is its own inverse) a UTF-8 text: each UTF-16 code
// unit of the text is combined with SAVE_SCRAMBLE_KEY. Invalid UTF-8 input is replaced by
// U+FFFD first. Returns false (and leaves *out alone) only when `text` is not valid UTF-8 and
// `strict` is set.
bool ScrambleValue(std::string_view text, std::string* out, bool strict = false);

struct SaveStoreDecodeResult {
  bool ok = false;
  std::string error;  // why the bytes are not a save store; empty when ok
  StorePairs pairs;   // values already unscrambled
};

// Builds the file bytes; values are given plain and scrambled here.
std::string EncodeSaveStore(const StorePairs& pairs);

// Reads file bytes written by EncodeSaveStore (or the same shape under other names).
SaveStoreDecodeResult DecodeSaveStore(std::string_view bytes);

}  // namespace profile
