// The save-store file bytes: what we write, what we read back, and what the reader refuses.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/io/Files.h"
#include "profile/SaveStoreFile.h"

using profile::DecodeSaveStore;
using profile::EncodeSaveStore;
using profile::StorePairs;

namespace {

// A missing sample is reported by name and read as an empty string, so the calling test goes on
// and fails at its own check instead of dereferencing nothing.
std::string Sample(const std::string& name) {
  auto bytes = engine::ReadFile(std::string(TWINPATH_TEST_DATA) + "/profile/store/" + name);
  EXPECT_TRUE(bytes) << name;
  return bytes.value_or("");
}

// Appends the lowest byte first, so 2 becomes 02 00 00 00. The unsigned cast keeps the shift free
// of sign extension.
void PutInt32(std::string& out, int32_t v) {
  for (int i = 0; i < 4; ++i)
    out += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
}

}  // namespace

// The store file is a list and not a map: a repeated key stays as two pairs, and order is kept.
// The 200000-character value needs a length that does not fit in one byte.
TEST(SaveStoreFile, PairsRoundTripInOrder) {
  const StorePairs cases[] = {
      {},
      {{"USER_DATA", ""}},
      {{"USER_DATA", R"({"MetaData":{"UserName":"USER_01"}})"}, {"B", "second"}, {"A", "third"}},
      {{"name", "Zürich ✓ 🐼 \x01 Z"}, {"ключ", "значение"}},
      {{"dup", "1"}, {"dup", "2"}},
      {{"long", std::string(200000, 'x')}},
  };
  for (const StorePairs& pairs : cases) {
    auto decoded = DecodeSaveStore(EncodeSaveStore(pairs));
    ASSERT_TRUE(decoded.ok) << decoded.error;
    EXPECT_EQ(decoded.pairs, pairs);
  }
}

TEST(SaveStoreFile, KeysArePlainAndValuesScrambled) {
  std::string bytes = EncodeSaveStore({{"USER_DATA", "secret-profile-text"}});
  EXPECT_NE(bytes.find("USER_DATA"), std::string::npos);
  EXPECT_EQ(bytes.find("secret-profile-text"), std::string::npos);
  std::string scrambled;
  ASSERT_TRUE(profile::ScrambleValue("secret-profile-text", &scrambled));
  EXPECT_NE(bytes.find(scrambled), std::string::npos);
  // Every UTF-16 unit is combined with the key: 's' (0x73) ^ 0x5A = 0x29 ')'.
  EXPECT_EQ(scrambled[0], static_cast<char>(0x73 ^ profile::SAVE_SCRAMBLE_KEY));
}

TEST(SaveStoreFile, ScramblingKeepsEveryCharacterAndIsItsOwnInverse) {
  // Covers UTF-8 sequences of one to four bytes. The panda is the UTF-16 pair D83D DC3C; combined
  // with 0x5A it becomes D867 DC66, still a valid pair, because the key changes only the low byte
  // of each unit. Applying the key again restores the original.
  for (std::string text : {"", "plain", "é", "€", "🐼🐼", "mixed é€🐼 text", "\x7f"}) {
    std::string once, twice;
    ASSERT_TRUE(profile::ScrambleValue(text, &once, true));
    ASSERT_TRUE(profile::ScrambleValue(once, &twice, true));
    EXPECT_EQ(twice, text);
  }
  std::string out;
  // 0xC3 opens a two-byte sequence that never finishes. With true the function refuses such text;
  // with false it succeeds by substituting the bad part.
  EXPECT_FALSE(profile::ScrambleValue("bad \xC3", &out, true));
  ASSERT_TRUE(profile::ScrambleValue("bad \xC3", &out, false));  // replaced, not refused
}

TEST(SaveStoreFile, ReadsShapesWrittenElsewhere) {
  // Written by an independent generator (tests/data/profile/make_store_samples.py).
  struct Case {
    const char* file;
    StorePairs pairs;
  };
  // The reader keeps an empty key as it finds it, although SetString would ignore one.
  const Case cases[] = {
      {"standard.bin", {{"USER_DATA", R"({"VersionCode":3})"}, {"OTHER", "Zürich ✓ 🐼"}}},
      {"renamed.bin", {{"A", "1"}}},
      {"inline.bin", {{"x", "1"}, {"", ""}, {"y", ""}}},
      {"empty.bin", {}},
  };
  for (const Case& c : cases) {
    auto decoded = DecodeSaveStore(Sample(c.file));
    ASSERT_TRUE(decoded.ok) << c.file << ": " << decoded.error;
    EXPECT_EQ(decoded.pairs, c.pairs) << c.file;
  }
}

TEST(SaveStoreFile, RefusesOtherBytesWithAReason) {
  std::string good = EncodeSaveStore({{"USER_DATA", "{}"}, {"K", "V"}});
  std::string wrongVersion = good;
  wrongVersion[9] = 2;  // major version
  std::string trailing = good + "x";
  // Keeps only the 17 header bytes and then adds the start of a record by hand. Its length is
  // written in groups of 7 bits, lowest first: four full groups and a last 7 give 31 set bits, or
  // 2147483647. It must be refused from that number alone, since no such text follows.
  std::string hugeString = good.substr(0, 17);
  hugeString += '\x0c';
  PutInt32(hugeString, 2);
  hugeString += "\xff\xff\xff\xff\x07";  // a 2 GiB library name
  std::string longArray = EncodeSaveStore({});
  // The first array record: replace its length (0) with one past the limit.
  size_t at = longArray.find('\x11');
  ASSERT_NE(at, std::string::npos);
  std::string len;
  PutInt32(len, static_cast<int32_t>(profile::SaveStoreLimits::MAX_PAIRS + 1));
  // The length sits after the record's type byte and its 4-byte id, hence 5 bytes on. Four bytes
  // replace four, so the rest of the file keeps its place.
  longArray.replace(at + 5, 4, len);

  struct Case {
    std::string name, bytes, reason;
  };
  const Case cases[] = {
      {"empty file", "", "the file does not start with a serialization header"},
      {"text file", "{\"USER_DATA\":1}", "the file does not start with a serialization header"},
      {"other version", wrongVersion, "unsupported format version"},
      {"bytes after the end", trailing, "bytes follow the message end"},
      {"huge name", hugeString, "a string is longer than the store allows"},
      {"long array", longArray, "a string array is longer than the store allows"},
      {"unequal arrays", Sample("bad-lengths.bin"), "the key and value arrays differ in length"},
      {"method call record", Sample("bad-record.bin"),
       "record type 21 is not part of a save store"},
  };
  for (const Case& c : cases) {
    auto decoded = DecodeSaveStore(c.bytes);
    EXPECT_FALSE(decoded.ok) << c.name;
    // Comparing the exact reason proves that each input was stopped by the check it targets and
    // not by an earlier one.
    EXPECT_EQ(decoded.error, c.reason) << c.name;
    // A failed decode must not hand out the pairs it had read so far.
    EXPECT_TRUE(decoded.pairs.empty()) << c.name;
  }
  EXPECT_FALSE(DecodeSaveStore(std::string(profile::SaveStoreLimits::MAX_FILE_BYTES + 1, '\0')).ok);
}

TEST(SaveStoreFile, EveryTruncationIsRefused) {
  std::string good = EncodeSaveStore({{"USER_DATA", "{\"a\":\"é🐼\"}"}, {"K", "V"}});
  // Stops one byte short of the full length, which would decode. Some cuts fall inside the
  // multi-byte characters, others between records.
  for (size_t n = 0; n < good.size(); ++n) {
    auto decoded = DecodeSaveStore(std::string_view(good).substr(0, n));
    EXPECT_FALSE(decoded.ok) << "length " << n;
    EXPECT_FALSE(decoded.error.empty()) << "length " << n;
  }
}

TEST(SaveStoreFile, RefusesBadScrambledText) {
  // A value whose bytes are not UTF-8 cannot have been written by the store.
  std::string bytes = EncodeSaveStore({{"K", "abc"}});
  // For 'a' the scrambled byte is 0x61 ^ 0x5A = 0x3B. Searching from the end finds the value, not
  // an equal pair of bytes earlier in the file.
  std::string needle(1, '\x03');  // length 3, then the scrambled 'a'
  needle += static_cast<char>('a' ^ profile::SAVE_SCRAMBLE_KEY);
  size_t at = bytes.rfind(needle);
  ASSERT_NE(at, std::string::npos);
  // 0xC0 never occurs in valid UTF-8. The length stays 3, so the structure is still intact and
  // only the text check can fail.
  bytes[at + 1] = static_cast<char>(0xC0);
  auto decoded = DecodeSaveStore(bytes);
  EXPECT_FALSE(decoded.ok);
  EXPECT_EQ(decoded.error, "a string is not valid UTF-8");
}
