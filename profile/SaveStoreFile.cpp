// MS-NRBF writer and bounds-checked reader for the save store (see SaveStoreFile.h).
#include "profile/SaveStoreFile.h"

#include <limits>
#include <unordered_map>

#include "profile/Utf8.h"

namespace profile {
namespace {

// Record type numbers of the binary format.
enum Record : uint8_t {
  SERIALIZED_STREAM_HEADER = 0,
  SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES = 4,
  CLASS_WITH_MEMBERS_AND_TYPES = 5,
  BINARY_OBJECT_STRING = 6,
  MEMBER_REFERENCE = 9,
  OBJECT_NULL = 10,
  MESSAGE_END = 11,
  BINARY_LIBRARY = 12,
  OBJECT_NULL_MULTIPLE_256 = 13,
  OBJECT_NULL_MULTIPLE = 14,
  ARRAY_SINGLE_STRING = 17,
};
constexpr uint8_t BINARY_TYPE_STRING_ARRAY = 6;

constexpr const char* LIBRARY_NAME =
    "Twinpath.Profile, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr const char* CLASS_NAME = "Twinpath.SaveStore";

// ---- UTF-8 / UTF-16 -------------------------------------------------------------------------

// Decodes one code point at text[pos]; false on an invalid sequence (overlong, surrogate, out of
// range, truncated).
bool DecodeUtf8(std::string_view text, size_t& pos, char32_t& cp) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char b0 = byte(pos);
  size_t need;
  // The smallest code point that needs this many bytes, used to refuse overlong forms: C0 80
  // decodes to 0, which is below 0x80.
  char32_t min;
  if (b0 < 0x80) {
    cp = b0;
    ++pos;
    return true;
  } else if ((b0 & 0xE0) == 0xC0) {
    need = 1, min = 0x80, cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    need = 2, min = 0x800, cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    need = 3, min = 0x10000, cp = b0 & 0x07;
  } else {
    return false;
  }
  // The lead byte counts too, so need + 1 bytes must remain: a three-byte form has need = 2 and
  // fails with two bytes left. Since pos moves only on success, a caller can step over the bad
  // byte itself.
  if (text.size() - pos <= need) return false;
  for (size_t i = 1; i <= need; ++i) {
    unsigned char b = byte(pos + i);
    if ((b & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  pos += need + 1;
  return true;
}

// Combines all bytes with OR, so one byte with its top bit set pushes the result to 0x80 or more.
// Empty text counts as ASCII.
bool IsAscii(std::string_view text) {
  unsigned char seen = 0;
  for (char c : text) seen |= static_cast<unsigned char>(c);
  return seen < 0x80;
}

bool ValidUtf8(std::string_view text) {
  if (IsAscii(text)) return true;
  size_t pos = 0;
  char32_t cp;
  while (pos < text.size()) {
    if (!DecodeUtf8(text, pos, cp)) return false;
  }
  return true;
}

// ---- writing --------------------------------------------------------------------------------

void PutByte(std::string& out, uint8_t v) {
  out += static_cast<char>(v);
}

// Writes the low byte first whatever the host's byte order, so 258 becomes 02 01 00 00. The
// unsigned copy gives -1 the bytes FF FF FF FF.
void PutInt32(std::string& out, int32_t v) {
  uint32_t u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) out += static_cast<char>((u >> (8 * i)) & 0xFF);
}

// The length goes first in groups of seven bits, lowest group first, with the top bit set while
// more follow: 300 is written as AC 02. The loop runs at least once, so an empty string still gets
// its single zero length byte.
void PutString(std::string& out, std::string_view text) {
  uint32_t length = static_cast<uint32_t>(text.size());
  do {
    uint8_t part = length & 0x7F;
    length >>= 7;
    if (length) part |= 0x80;
    PutByte(out, part);
  } while (length);
  out += text;
}

// ---- reading --------------------------------------------------------------------------------

class Cursor {
 public:
  explicit Cursor(std::string_view bytes) : _bytes(bytes) {}

  bool AtEnd() const { return _pos >= _bytes.size(); }
  size_t Position() const { return _pos; }

  bool Byte(uint8_t& v) {
    if (_pos >= _bytes.size()) return false;
    v = static_cast<uint8_t>(_bytes[_pos++]);
    return true;
  }
  bool Int32(int32_t& v) {
    // The position never passes the end, so this subtraction cannot wrap. Adding 4 to the position
    // and comparing would give the same answer only while the sum stays in range.
    if (_bytes.size() - _pos < 4) return false;
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
      u |= static_cast<uint32_t>(static_cast<uint8_t>(_bytes[_pos + i])) << (8 * i);
    _pos += 4;
    v = static_cast<int32_t>(u);
    return true;
  }
  // A length-prefixed UTF-8 string; the reason goes to *error on failure.
  bool String(std::string_view& out, size_t maxBytes, std::string* error) {
    uint32_t length = 0;
    for (int i = 0;; ++i) {
      uint8_t part = 0;
      if (!Byte(part)) return Fail(error, "the file ends inside a string length");
      // The fifth byte supplies bits 28 and up, so a value above 7 would take the length past
      // 2147483647. The test also refuses a fifth byte that announces a sixth.
      if (i == 4 && part > 0x07) return Fail(error, "a string length is out of range");
      length |= static_cast<uint32_t>(part & 0x7F) << (7 * i);
      if (!(part & 0x80)) break;
      if (i == 4) return Fail(error, "a string length is out of range");
    }
    // Both length tests come before the view is taken, so a huge announced length costs nothing.
    if (length > maxBytes) return Fail(error, "a string is longer than the store allows");
    if (_bytes.size() - _pos < length) return Fail(error, "the file ends inside a string");
    out = _bytes.substr(_pos, length);
    _pos += length;
    if (!ValidUtf8(out)) return Fail(error, "a string is not valid UTF-8");
    return true;
  }

 private:
  static bool Fail(std::string* error, const char* why) {
    *error = why;
    return false;
  }
  std::string_view _bytes;
  size_t _pos = 0;
};

// One element of a string array as read, before references are resolved.
struct Element {
  // Null is the default, which lets the array reader pass over null entries without touching them.
  enum Kind : uint8_t { Text, Reference, Null } kind = Null;
  int32_t id = 0;         // Reference: the string's object id
  std::string_view text;  // Text
};

struct ArrayRecord {
  std::vector<Element> elements;
};

// Works in two passes: Parse checks the record structure and notes strings, arrays and references
// by id, then Resolve follows the references and builds the pairs. The split is needed because a
// reference may come before its target, as the class record's references to arrays 3 and 4 do in
// the files written below. Strings are held as views until Resolve copies them, so the input must
// stay alive until Run returns. An instance is good for one Run, since its position and tables are
// not reset.
class Decoder {
 public:
  explicit Decoder(std::string_view bytes) : _in(bytes) {}

  SaveStoreDecodeResult Run() {
    SaveStoreDecodeResult result;
    if (!Parse()) {
      result.error = _error;
      return result;
    }
    if (!Resolve(result.pairs)) {
      // Resolve may fail after some pairs were added; clearing them keeps a failed result from
      // carrying part of a store.
      result.pairs.clear();
      result.error = _error;
      return result;
    }
    result.ok = true;
    return result;
  }

 private:
  bool Fail(std::string why) {
    // Keeps the first reason, which is the one nearest the cause; callers further up just pass
    // false along.
    if (_error.empty()) _error = std::move(why);
    return false;
  }
  bool Need(bool ok) { return ok || Fail("the file ends inside a record"); }

  bool CountRecord() {
    if (++_records > SaveStoreLimits::MAX_RECORDS) return Fail("the file holds too many records");
    return true;
  }

  // Class, array and string records share this one set of ids, so a later record cannot take over
  // an id that references already use. Library ids are tracked separately.
  bool NewId(int32_t id) {
    if (id == 0) return Fail("a record has object id 0");
    if (!_ids.emplace(id, true).second)
      return Fail("two records share object id " + std::to_string(id));
    return true;
  }

  bool Name(std::string_view& out) {
    return _in.String(out, SaveStoreLimits::MAX_NAME_BYTES, &_error);
  }

  bool Parse() {
    uint8_t type = 0;
    if (!_in.Byte(type) || type != SERIALIZED_STREAM_HEADER)
      return Fail("the file does not start with a serialization header");
    int32_t headerId = 0, major = 0, minor = 0;
    // The operands run from left to right and stop at the first failure, so their order is the
    // order of the fields in the file.
    if (!Need(_in.Int32(_rootId) && _in.Int32(headerId) && _in.Int32(major) && _in.Int32(minor)))
      return false;
    if (major != 1 || minor != 0) return Fail("unsupported format version");
    // The header is the first record counted, so this call cannot reach the limit and its result
    // needs no check.
    CountRecord();
    bool haveClass = false;
    while (true) {
      if (!_in.Byte(type)) return Fail("the file ends before the message end");
      if (!CountRecord()) return false;
      switch (type) {
        case BINARY_LIBRARY: {
          int32_t id = 0;
          std::string_view name;
          if (!Need(_in.Int32(id)) || !Name(name)) return false;
          if (!_libraries.emplace(id, true).second) return Fail("two libraries share one id");
          break;
        }
        case CLASS_WITH_MEMBERS_AND_TYPES:
        case SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES:
          if (haveClass) return Fail("the file holds more than one class record");
          haveClass = true;
          if (!ClassRecord(type == CLASS_WITH_MEMBERS_AND_TYPES)) return false;
          break;
        case ARRAY_SINGLE_STRING:
          if (!haveClass) return Fail("a string array comes before the class record");
          if (!ArrayOfStrings()) return false;
          break;
        case BINARY_OBJECT_STRING: {
          if (!haveClass) return Fail("a string comes before the class record");
          if (!ObjectString()) return false;
          break;
        }
        case MESSAGE_END:
          if (!haveClass) return Fail("the file holds no class record");
          // The message end must be the very last byte; a valid store with extra data appended is
          // refused.
          if (!_in.AtEnd()) return Fail("bytes follow the message end");
          return true;
        default:
          return Fail("record type " + std::to_string(type) + " is not part of a save store");
      }
    }
  }

  bool ClassRecord(bool withLibrary) {
    int32_t objectId = 0, memberCount = 0;
    std::string_view className;
    if (!Need(_in.Int32(objectId)) || !Name(className) || !Need(_in.Int32(memberCount)))
      return false;
    if (objectId != _rootId) return Fail("the class record is not the root object");
    if (!NewId(objectId)) return false;
    if (memberCount != 2) return Fail("the class record must have exactly two members");
    // The two names are read to move past them and then dropped. Position decides the meaning: the
    // first member holds the keys, the second the values.
    for (int i = 0; i < 2; ++i) {
      std::string_view member;
      if (!Name(member)) return false;
    }
    for (int i = 0; i < 2; ++i) {
      uint8_t binaryType = 0;
      if (!Need(_in.Byte(binaryType))) return false;
      if (binaryType != BINARY_TYPE_STRING_ARRAY)
        return Fail("a member of the class record is not a string array");
    }
    // Only the record type with a library carries this id. The library must already have been
    // declared, so its record has to come before the class record.
    if (withLibrary) {
      int32_t libraryId = 0;
      if (!Need(_in.Int32(libraryId))) return false;
      if (!_libraries.count(libraryId))
        return Fail("the class record names a library the file never declared");
    }
    // Member values follow the type information directly, in member order. An inline array is read
    // here in full and its id noted, so Resolve treats it just like a referenced one.
    for (int i = 0; i < 2; ++i) {
      uint8_t type = 0;
      if (!_in.Byte(type)) return Fail("the file ends inside the class record");
      if (!CountRecord()) return false;
      if (type == MEMBER_REFERENCE) {
        if (!Need(_in.Int32(_members[i]))) return false;
        // Id 0 stands for a null member in _members, so a reference to 0 is refused rather than
        // read as an empty array.
        if (_members[i] == 0) return Fail("a member reference names object id 0");
      } else if (type == ARRAY_SINGLE_STRING) {
        int32_t id = 0;
        if (!ArrayOfStrings(&id)) return false;
        _members[i] = id;
      } else if (type == OBJECT_NULL) {
        _members[i] = 0;  // a null array holds no pairs
      } else {
        return Fail("a member of the class record holds record type " + std::to_string(type));
      }
    }
    return true;
  }

  bool ObjectString(Element* into = nullptr) {
    int32_t id = 0;
    std::string_view text;
    if (!Need(_in.Int32(id)) || !_in.String(text, SaveStoreLimits::MAX_STRING_BYTES, &_error))
      return false;
    // The id is checked before the table is filled, so the emplace below always adds a new entry.
    if (!NewId(id)) return false;
    _strings.emplace(id, text);
    if (into) {
      into->kind = Element::Text;
      into->text = text;
    }
    return true;
  }

  bool ArrayOfStrings(int32_t* idOut = nullptr) {
    int32_t id = 0, length = 0;
    if (!Need(_in.Int32(id) && _in.Int32(length))) return false;
    if (!NewId(id)) return false;
    if (length < 0) return Fail("a string array has a negative length");
    // The length is checked before the resize, so a short file cannot demand memory for more than
    // MAX_PAIRS elements. The negative test above must come first, as the cast would turn -1 into
    // a huge number.
    if (static_cast<size_t>(length) > SaveStoreLimits::MAX_PAIRS)
      return Fail("a string array is longer than the store allows");
    // The reference stays valid through the loop, because reading elements adds to _strings and
    // _ids but never to _arrays.
    ArrayRecord& array = _arrays[id];
    array.elements.resize(static_cast<size_t>(length));
    size_t filled = 0;
    while (filled < array.elements.size()) {
      uint8_t type = 0;
      if (!_in.Byte(type)) return Fail("the file ends inside a string array");
      if (!CountRecord()) return false;
      Element& element = array.elements[filled];
      switch (type) {
        case BINARY_OBJECT_STRING:
          if (!ObjectString(&element)) return false;
          ++filled;
          break;
        case MEMBER_REFERENCE:
          element.kind = Element::Reference;
          if (!Need(_in.Int32(element.id))) return false;
          ++filled;
          break;
        case OBJECT_NULL:
          ++filled;
          break;
        case OBJECT_NULL_MULTIPLE_256:
        case OBJECT_NULL_MULTIPLE: {
          int32_t count = 0;
          if (type == OBJECT_NULL_MULTIPLE_256) {
            uint8_t small = 0;
            if (!Need(_in.Byte(small))) return false;
            count = small;
          } else if (!Need(_in.Int32(count))) {
            return false;
          }
          // A run must cover at least one slot and end within the array: with length 5 and 2 slots
          // filled, a run of 3 fits and a run of 4 is refused. A count of 0 is refused as well.
          if (count < 1 || static_cast<size_t>(count) > array.elements.size() - filled)
            return Fail("a run of nulls does not fit its string array");
          filled += static_cast<size_t>(count);
          break;
        }
        default:
          return Fail("a string array holds record type " + std::to_string(type));
      }
    }
    if (idOut) *idOut = id;
    return true;
  }

  // Pairs element i of the key array with element i of the value array, keeping file order and any
  // duplicate keys. A null element becomes an empty string, and a null member counts as an array
  // of length 0, so it matches only another empty one.
  bool Resolve(StorePairs& pairs) {
    const ArrayRecord* columns[2] = {nullptr, nullptr};
    static const ArrayRecord kEmpty;
    for (int i = 0; i < 2; ++i) {
      if (_members[i] == 0) {
        columns[i] = &kEmpty;
        continue;
      }
      auto found = _arrays.find(_members[i]);
      if (found == _arrays.end()) return Fail("a member of the class record names no string array");
      columns[i] = &found->second;
    }
    if (_members[0] != 0 && _members[0] == _members[1])
      return Fail("both members of the class record name the same array");
    if (columns[0]->elements.size() != columns[1]->elements.size())
      return Fail("the key and value arrays differ in length");
    auto text = [&](const Element& e, std::string_view& out) {
      if (e.kind == Element::Text) {
        out = e.text;
      } else if (e.kind == Element::Null) {
        out = {};
      } else {
        auto found = _strings.find(e.id);
        // The id may belong to an array or to the class record, or to nothing at all; only ids of
        // string records are found here.
        if (found == _strings.end()) return Fail("an array element names no string");
        out = found->second;
      }
      return true;
    };
    pairs.reserve(columns[0]->elements.size());
    for (size_t i = 0; i < columns[0]->elements.size(); ++i) {
      std::string_view key, value;
      if (!text(columns[0]->elements[i], key) || !text(columns[1]->elements[i], value))
        return false;
      std::string plain;
      ScrambleValue(value, &plain, true);  // the reader already checked the encoding
      // Both strings are copied out, so the finished pairs no longer depend on the file bytes.
      pairs.emplace_back(std::string(key), std::move(plain));
    }
    return true;
  }

  Cursor _in;
  std::string _error;
  size_t _records = 0;
  int32_t _rootId = 0;
  int32_t _members[2] = {0, 0};
  std::unordered_map<int32_t, bool> _ids;
  std::unordered_map<int32_t, bool> _libraries;
  std::unordered_map<int32_t, std::string_view> _strings;
  std::unordered_map<int32_t, ArrayRecord> _arrays;
};

}  // namespace

bool ScrambleValue(std::string_view text, std::string* out, bool strict) {
  static_assert(SAVE_SCRAMBLE_KEY < 0x80, "the ASCII fast path needs a 7-bit key");
  // The output is built apart from *out and moved in at the end, so text may be a view of *out
  // itself; EncodeSaveStore relies on this when it repairs a key.
  std::string result(text.size(), '\0');
  unsigned char seen = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    seen |= c;
    result[i] = static_cast<char>(c ^ SAVE_SCRAMBLE_KEY);
  }
  // The loop above scrambled byte by byte on the chance that the text is ASCII. A 7-bit key keeps
  // ASCII within ASCII, so 'A' (0x41) becomes 0x1B, still one byte. Otherwise that work is
  // discarded and the text is done again by code point.
  if (seen < 0x80) {  // plain ASCII: every character is one code unit of one byte
    *out = std::move(result);
    return true;
  }
  result.clear();
  size_t pos = 0;
  while (pos < text.size()) {
    char32_t cp;
    if (!DecodeUtf8(text, pos, cp)) {
      if (strict) return false;
      cp = 0xFFFD;
      // Moves on by one byte, so each byte that cannot start a valid sequence yields its own
      // U+FFFD and decoding picks up again at the next valid character.
      ++pos;
    }
    if (cp >= 0x10000) {
      // A surrogate pair; the key only touches the low byte, so both halves stay surrogates of
      // the same kind and the pair stays a pair.
      char32_t v = cp - 0x10000;
      // For U+1F600, v is 0xF600 and the halves are D83D and DE00. They become D867 and DE5A,
      // which join to U+29E5A; a second pass leads back to U+1F600.
      char32_t high = (0xD800 + (v >> 10)) ^ SAVE_SCRAMBLE_KEY;
      char32_t low = (0xDC00 + (v & 0x3FF)) ^ SAVE_SCRAMBLE_KEY;
      AppendUtf8(result, 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00));
    } else {
      // The key changes only the low seven bits, so the result cannot land in the surrogate range
      // and takes as many UTF-8 bytes as before: U+00E9 becomes U+00B3, two bytes each.
      AppendUtf8(result, cp ^ SAVE_SCRAMBLE_KEY);
    }
  }
  *out = std::move(result);
  return true;
}

std::string EncodeSaveStore(const StorePairs& pairs) {
  size_t estimate = 128;
  // The 20 bytes cover the overhead of a pair's two string records, each with one type byte, four
  // id bytes and at most five length bytes. The total only sizes the reservation; the string still
  // grows if needed.
  for (const auto& [key, value] : pairs) estimate += key.size() + value.size() + 20;
  std::string out;
  out.reserve(estimate);
  PutByte(out, SERIALIZED_STREAM_HEADER);
  PutInt32(out, 1);   // root object
  PutInt32(out, -1);  // header id
  PutInt32(out, 1);   // major version
  PutInt32(out, 0);   // minor version

  PutByte(out, BINARY_LIBRARY);
  PutInt32(out, 2);
  PutString(out, LIBRARY_NAME);

  PutByte(out, CLASS_WITH_MEMBERS_AND_TYPES);
  PutInt32(out, 1);
  PutString(out, CLASS_NAME);
  PutInt32(out, 2);
  PutString(out, "keys");
  PutString(out, "values");
  PutByte(out, BINARY_TYPE_STRING_ARRAY);
  PutByte(out, BINARY_TYPE_STRING_ARRAY);
  // Must match the id given to the library record above, which the reader requires to be declared
  // by this point.
  PutInt32(out, 2);  // library
  PutByte(out, MEMBER_REFERENCE);
  PutInt32(out, 3);
  PutByte(out, MEMBER_REFERENCE);
  PutInt32(out, 4);

  // Ids 1 to 4 belong to the class, the library and the two arrays, so strings start at 5.
  // Numbering runs on across both columns: with two pairs the keys get 5 and 6, the values 7 and
  // 8.
  int32_t nextId = 5;
  std::string scrambled;
  // Writes the whole key array and then the whole value array, both in the order of pairs; the
  // reader matches them by index alone.
  for (int column = 0; column < 2; ++column) {
    PutByte(out, ARRAY_SINGLE_STRING);
    PutInt32(out, 3 + column);
    PutInt32(out, static_cast<int32_t>(pairs.size()));
    for (const auto& [key, value] : pairs) {
      PutByte(out, BINARY_OBJECT_STRING);
      PutInt32(out, nextId++);
      if (column == 0) {
        std::string safeKey;
        if (ValidUtf8(key)) {
          PutString(out, key);
        } else {
          // Keys are stored plain; scrambling twice is the identity and repairs the encoding.
          ScrambleValue(key, &safeKey);
          ScrambleValue(safeKey, &safeKey);
          PutString(out, safeKey);
        }
      } else {
        ScrambleValue(value, &scrambled);
        PutString(out, scrambled);
      }
    }
  }
  PutByte(out, MESSAGE_END);
  return out;
}

SaveStoreDecodeResult DecodeSaveStore(std::string_view bytes) {
  // Refused before any parsing, so an oversized input costs no more than this comparison.
  if (bytes.size() > SaveStoreLimits::MAX_FILE_BYTES) {
    SaveStoreDecodeResult result;
    result.error = "the file is larger than the store allows";
    return result;
  }
  return Decoder(bytes).Run();
}

}  // namespace profile
