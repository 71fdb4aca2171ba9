// Writing and reading the profile's JSON text (see UserDataJson.h). Each record lists its
// fields once, in declared order, in a Fields() visitor; the writer and the reader both walk
// that list, so the two can never disagree about names or order.
//
// Both sides are written out by hand rather than going through a JSON tree: a large profile
// holds thousands of small records, and building and walking a tree for them cost several
// milliseconds per save and per load. The reader is a bounds-checked recursive descent over
// the text with a fixed depth limit; it accepts exactly the JSON grammar (RFC 8259).
#include "profile/UserDataJson.h"

#include <charconv>
#include <cstring>
#include <limits>
#include <type_traits>

#include "profile/Utf8.h"

namespace profile {
namespace {

// ---- field lists ----------------------------------------------------------------------------

template <typename V>
void Fields(MetaData& r, V&& v) {
  // Each Fields() overload passes the visitor a key literal and a mutable reference to the member.
  // The order of the calls is the order of keys in the written text; the reader matches by name,
  // so it takes the keys in any order.
  v("UserID", r.UserID);
  v("UserName", r.UserName);
  v("IsRemoveAds", r.IsRemoveAds);
  v("IsFirstTimePlay", r.IsFirstTimePlay);
  v("_curcoin", r._curcoin);
  v("_changeCoinWithAnim", r._changeCoinWithAnim);
  v("_curlife", r._curlife);
  // The key is spelled differently from the member, and the text follows the key. Changing the
  // literal would make the reader treat the key in stored texts as unknown and leave the field at
  // its default.
  v("timeLifeChange_JsonFomat", r.timeLifeChange_JsonFormat);
  v("IsInfinityLife", r.IsInfinityLife);
  v("timeStartInfinityLife_JsonFomat", r.timeStartInfinityLife_JsonFormat);
  v("timeEndInfinityLife_JsonFomat", r.timeEndInfinityLife_JsonFormat);
  v("timeWatchX3Coin_JsonFomat", r.timeWatchX3Coin_JsonFormat);
}

template <typename V>
void Fields(PlayProgress& r, V&& v) {
  v("currentMission", r.currentMission);
  v("currentLevel", r.currentLevel);
  v("maxLevel", r.maxLevel);
  v("HighScore", r.HighScore);
  v("CurrentScore", r.CurrentScore);
  v("currentBackgroundId", r.currentBackgroundId);
}

template <typename V>
void Fields(LevelProgress& r, V&& v) {
  v("state", r.state);
  v("levelID", r.levelID);
}

template <typename V>
void Fields(MissionProgress& r, V&& v) {
  v("missionID", r.missionID);
  v("state", r.state);
  v("LevelProgress", r.LevelProgress);
}

template <typename V>
void Fields(BoosterData& r, V&& v) {
  v("ItemID", r.ItemID);
  v("Num", r.Num);
  v("Extends", r.Extends);
  v("ExpiredTS", r.ExpiredTS);
}

template <typename V>
void Fields(SettingData& r, V&& v) {
  v("onSFX", r.onSFX);
  v("onBGM", r.onBGM);
  v("onVibration", r.onVibration);
  v("onNotification", r.onNotification);
  v("Language", r.Language);
  v("reducedMotion", r.reducedMotion);
  v("largerText", r.largerText);
}

template <typename V>
void Fields(CheckPointData& r, V&& v) {
  v("Level", r.Level);
  v("InitScore", r.InitScore);
  v("CurrentScore", r.CurrentScore);
  v("HighScore", r.HighScore);
}

template <typename V>
void Fields(StickerData& r, V&& v) {
  v("id", r.id);
  v("number", r.number);
}

template <typename V>
void Fields(PetData& r, V&& v) {
  v("id", r.id);
  v("monthTitle", r.monthTitle);
  v("level1Pet", r.level1Pet);
  v("level2Pet", r.level2Pet);
  v("level3Pet", r.level3Pet);
  v("petName", r.petName);
  v("curPetLevel", r.curPetLevel);
}

template <typename V>
void Fields(DailyPuzzleData& r, V&& v) {
  v("year", r.year);
  v("month", r.month);
  v("day", r.day);
  v("isCompleted", r.isCompleted);
}

template <typename V>
void Fields(DateLogin& r, V&& v) {
  v("dayLogin", r.dayLogin);
  v("monthLogin", r.monthLogin);
  v("yearLogin", r.yearLogin);
  v("Timeoff", r.Timeoff);
}

template <typename V>
void Fields(UserData& r, V&& v) {
  v("MetaData", r.MetaData);
  v("UserProgress", r.UserProgress);
  v("MissionProgress", r.MissionProgress);
  // As with the time fields of MetaData, this spelling is what stored texts hold, so it must stay
  // although the member is spelled otherwise.
  v("ListInvetory", r.ListInventory);
  v("SettingData", r.SettingData);
  v("VersionCode", r.VersionCode);
  v("ListCheckPointData", r.ListCheckPointData);
  v("listBackgroundDataUnlocked", r.listBackgroundDataUnlocked);
  v("stickerDatas", r.stickerDatas);
  v("petDatasUnlocked", r.petDatasUnlocked);
  v("dailyPuzzlesCompleted", r.dailyPuzzlesCompleted);
  v("IsRated", r.IsRated);
  v("ratedCount", r.ratedCount);
  v("completeGameCount", r.completeGameCount);
  v("dailyGameCount", r.dailyGameCount);
  v("loginCount", r.loginCount);
  v("lastLogin", r.lastLogin);
  // A new field needs one line in its record's list. Its type must be one that Writer::Value and
  // Reader::Read branch on, or a record with its own Fields() overload.
  v("firstLevelGuide", r.firstLevelGuide);
}

// Picks the list branch in Value and Read. Another container type would fall through to the record
// branch and fail to compile for want of a Fields() overload.
template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {};

// ---- writing --------------------------------------------------------------------------------

class Writer {
 public:
  std::string out;

  template <typename T>
  void Value(const T& value) {
    // The order of the tests matters: bool is also an integral type, so it has to be caught before
    // the integer branch or it would be written as 0 or 1.
    if constexpr (std::is_same_v<T, std::string>) {
      String(value);
    } else if constexpr (std::is_same_v<T, bool>) {
      out += value ? "true" : "false";
    } else if constexpr (std::is_enum_v<T>) {
      Integer(static_cast<int64_t>(static_cast<std::underlying_type_t<T>>(value)));
    } else if constexpr (std::is_integral_v<T>) {
      Integer(static_cast<int64_t>(value));
    } else if constexpr (IsVector<T>::value) {
      out += '[';
      bool first = true;
      for (const auto& item : value) {
        if (!first) out += ',';
        first = false;
        Value(item);
      }
      out += ']';
    } else {
      out += '{';
      bool first = true;
      // Fields() takes a mutable record so that one list can serve both directions. The const is
      // cast away only to call it; the visitor takes each field as const and changes nothing.
      Fields(const_cast<T&>(value), [&](const char* key, const auto& field) {
        if (!first) out += ',';
        first = false;
        out += '"';
        // Keys go out unescaped, so a literal in a Fields() list must not contain a quote, a
        // backslash or a control character.
        out += key;
        out += "\":";
        Value(field);
      });
      out += '}';
    }
  }

 private:
  void Integer(int64_t v) {
    // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
    // room. It adds no terminator, hence the append up to result.ptr.
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    out.append(buffer, result.ptr);
  }

  // UTF-8 passes through; invalid bytes become U+FFFD so the text is always valid JSON.
  void String(std::string_view text) {
    out += '"';
    size_t i = 0;
    while (i < text.size()) {
      unsigned char c = static_cast<unsigned char>(text[i]);
      if (c >= 0x80) {
        size_t length = Utf8Length(text, i);
        if (length == 0) {
          // One replacement is written per bad byte, and the scan resumes at the very next byte.
          // E2 82 followed by a quote gives two U+FFFD and then an escaped quote, so a cut
          // sequence never swallows the character after it.
          out += "\xEF\xBF\xBD";
          ++i;
        } else {
          out.append(text.substr(i, length));
          i += length;
        }
        continue;
      }
      switch (c) {
        case '"':
          out += "\\\"";
          break;
        case '\\':
          out += "\\\\";
          break;
        case '\b':
          out += "\\b";
          break;
        case '\f':
          out += "\\f";
          break;
        case '\n':
          out += "\\n";
          break;
        case '\r':
          out += "\\r";
          break;
        case '\t':
          out += "\\t";
          break;
        default:
          if (c < 0x20) {
            static constexpr char HEX[] = "0123456789abcdef";
            out += "\\u00";
            out += HEX[c >> 4];
            out += HEX[c & 15];
          } else {
            out += static_cast<char>(c);
          }
      }
      ++i;
    }
    out += '"';
  }

 public:
  // Length of the valid UTF-8 sequence starting at text[i] (a byte of 0x80 or more); 0 when
  // it is not one.
  static size_t Utf8Length(std::string_view text, size_t i) {
    unsigned char b0 = static_cast<unsigned char>(text[i]);
    // need counts the bytes after the lead byte, and min is the smallest code point that requires
    // this length. For E2 82 AC, need is 2 and cp grows from 0x2 to 0x82 to 0x20AC; that is above
    // 0x800, so the result is 3.
    size_t need;
    uint32_t cp, min;
    if ((b0 & 0xE0) == 0xC0) {
      need = 1, min = 0x80, cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
      need = 2, min = 0x800, cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
      need = 3, min = 0x10000, cp = b0 & 0x07;
    } else {
      return 0;
    }
    // The remaining size includes the lead byte, so it must be greater than need. This keeps the
    // loop below from reading past the end.
    if (text.size() - i <= need) return 0;
    for (size_t k = 1; k <= need; ++k) {
      unsigned char b = static_cast<unsigned char>(text[i + k]);
      if ((b & 0xC0) != 0x80) return 0;
      cp = (cp << 6) | (b & 0x3F);
    }
    // Refuses overlong forms (C0 AF decodes to 0x2F, below 0x80), values above the Unicode range,
    // and surrogates, which UTF-8 may not encode.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return need + 1;
  }
};

// ---- reading --------------------------------------------------------------------------------

class Reader {
 public:
  // The reader keeps a view and copies nothing, so the text must outlive it.
  explicit Reader(std::string_view text) : _text(text) {}

  std::string error;

  // Checks the whole text against the grammar only.
  bool Validate() {
    SkipSpace();
    if (!SkipValue(0)) return false;
    SkipSpace();
    // Anything but white space after the value is an error, so "{} x" is refused.
    return _pos == _text.size() || Syntax();
  }

  bool Document(UserData& out) {
    SkipSpace();
    if (Peek() != '{') {
      // Tell a text that is not JSON from JSON that is not an object.
      if (!SkipValue(0)) return Fail("the profile text is not JSON");
      SkipSpace();
      if (_pos != _text.size()) return Fail("the profile text is not JSON");
      return Fail("the profile text is not a JSON object");
    }
    // On failure, out may already hold the fields read before the error; FromJson therefore passes
    // a local record.
    if (!Read(out, 0)) return false;
    SkipSpace();
    if (_pos != _text.size()) return Fail("the profile text is not JSON");
    return true;
  }

 private:
  // -- the value of a field, by its type --
  template <typename T>
  bool Read(T& out, int depth) {
    SkipSpace();
    if constexpr (std::is_same_v<T, std::string>) {
      if (Literal("null")) {
        out.clear();
        return true;
      }
      if (Peek() != '"') return Expected("a text");
      return String(&out);
    } else if constexpr (std::is_same_v<T, bool>) {
      if (Literal("true")) {
        out = true;
      } else if (Literal("false")) {
        out = false;
      } else {
        return Expected("true or false");
      }
      return true;
    } else if constexpr (std::is_enum_v<T>) {
      // The number gets int's range check and is then cast as it stands, without being compared
      // with the enumerators.
      int value = 0;
      if (!Integer(value)) return false;
      out = static_cast<T>(value);
      return true;
    } else if constexpr (std::is_integral_v<T>) {
      return Integer(out);
    } else if constexpr (IsVector<T>::value) {
      // Clearing first makes null mean an empty list, and makes a repeated key replace the earlier
      // list instead of adding to it.
      out.clear();
      if (Literal("null")) return true;
      if (Peek() != '[') return Expected("a list");
      // depth is the number of lists and objects already open around this one: 0 for the profile
      // itself. With a limit of 32, depths 0 to 31 may open another, which bounds the recursion.
      if (depth >= JsonLimits::MAX_DEPTH) return Fail("the profile text nests too deeply");
      ++_pos;
      SkipSpace();
      // The empty list is accepted only here. After a comma the loop demands a value, so "[1,]" is
      // refused.
      if (Take(']')) return true;
      for (size_t index = 0;; ++index) {
        // The index is on the path while its element is read, so that Expected can name the place.
        // A failure ends the whole read, so the part is not removed then.
        _path.push_back({nullptr, index});
        out.emplace_back();
        if (!Read(out.back(), depth + 1)) return false;
        _path.pop_back();
        SkipSpace();
        if (Take(']')) return true;
        if (!Take(',')) return Syntax();
      }
    } else {
      if (Peek() != '{') return Expected("an object");
      if (depth >= JsonLimits::MAX_DEPTH) return Fail("the profile text nests too deeply");
      ++_pos;
      SkipSpace();
      if (Take('}')) return true;
      std::string key;
      while (true) {
        SkipSpace();
        // This also refuses a trailing comma, because a closing brace after one is not a quote.
        if (Peek() != '"' || !String(&key)) return Syntax();
        SkipSpace();
        if (!Take(':')) return Syntax();
        bool known = false, ok = true;
        Fields(out, [&](const char* name, auto& field) {
          // The visitor cannot leave Fields() early, so after a match the remaining calls do
          // nothing. If a key occurs twice in the text, the field is read again: a plain value is
          // overwritten, while a nested record keeps earlier values that the second object does
          // not mention.
          if (known || key != name) return;
          known = true;
          // Stores the literal from Fields(), not key, whose buffer is reused for the next member.
          _path.push_back({name, 0});
          ok = Read(field, depth + 1);
          if (ok) _path.pop_back();
        });
        if (!ok) return false;
        if (!known && !SkipValue(depth + 1)) return false;  // unknown keys are ignored
        SkipSpace();
        if (Take('}')) return true;
        if (!Take(',')) return Syntax();
      }
    }
  }

  template <typename I>
  bool Integer(I& out) {
    size_t start = _pos;
    bool whole = true;
    // Number applies the JSON grammar before from_chars sees the digits. A fraction or exponent is
    // refused even if the value is whole, so 1.0 and 1e3 both fail.
    if (!Number(&whole) || !whole) {
      _pos = start;
      return Expected("a whole number");
    }
    std::string_view digits = _text.substr(start, _pos - start);
    int64_t value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size() ||
        value < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
        value > static_cast<int64_t>(std::numeric_limits<I>::max())) {
      // Expected skips the value again to check its grammar, so the cursor must be back at its
      // start.
      _pos = start;
      return Expected("a number in range");
    }
    out = static_cast<I>(value);
    return true;
  }

  // -- the JSON grammar --
  char Peek() const { return _pos < _text.size() ? _text[_pos] : '\0'; }
  bool Take(char c) {
    if (_pos < _text.size() && _text[_pos] == c) {
      ++_pos;
      return true;
    }
    return false;
  }
  // Only the four white space characters of JSON count; isspace would let in vertical tab and form
  // feed as well.
  void SkipSpace() {
    while (_pos < _text.size()) {
      char c = _text[_pos];
      if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
      ++_pos;
    }
  }
  // What follows the word is not checked here. In "nullx" the word matches, and the caller's next
  // test for a separator or the end refuses the x.
  bool Literal(std::string_view word) {
    if (_text.substr(_pos, word.size()) != word) return false;
    _pos += word.size();
    return true;
  }
  bool Digit() const { return Peek() >= '0' && Peek() <= '9'; }

  // A number per the grammar; *whole is false when it has a fraction or an exponent.
  bool Number(bool* whole) {
    size_t start = _pos;
    Take('-');
    // A leading zero stands alone. In "012" the number ends after the 0, and the caller then finds
    // a digit where a separator should be.
    if (Take('0')) {
    } else if (Digit()) {
      while (Digit()) ++_pos;
    } else {
      _pos = start;
      return false;
    }
    if (Take('.')) {
      *whole = false;
      if (!Digit()) return false;
      while (Digit()) ++_pos;
    }
    if (Peek() == 'e' || Peek() == 'E') {
      ++_pos;
      *whole = false;
      if (!Take('+')) Take('-');
      if (!Digit()) return false;
      while (Digit()) ++_pos;
    }
    return true;
  }

  // Returns 0 to 0xFFFF, or -1 when fewer than four characters remain or one is not a hex digit;
  // the cursor moves only on success. "00e9" gives 14 * 16 + 9 = 233.
  int Hex4() {
    if (_text.size() - _pos < 4) return -1;
    int value = 0;
    for (int i = 0; i < 4; ++i) {
      char c = _text[_pos + i];
      int digit = (c >= '0' && c <= '9')   ? c - '0'
                  : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                  : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                           : -1;
      if (digit < 0) return -1;
      value = value * 16 + digit;
    }
    _pos += 4;
    return value;
  }

  // A string at the cursor (which is on its opening quote); into *out when given.
  bool String(std::string* out) {
    ++_pos;
    if (out) out->clear();
    while (true) {
      if (_pos >= _text.size()) return Syntax();
      // Plain ASCII is gathered into a run and appended in one go; the loop stops only at bytes
      // that need a decision.
      size_t runStart = _pos;
      while (_pos < _text.size()) {
        unsigned char c = static_cast<unsigned char>(_text[_pos]);
        if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
        ++_pos;
      }
      if (out) out->append(_text.substr(runStart, _pos - runStart));
      if (_pos >= _text.size()) return Syntax();
      unsigned char c = static_cast<unsigned char>(_text[_pos]);
      if (c == '"') {
        ++_pos;
        return true;
      }
      if (c < 0x20) return Syntax();
      if (c >= 0x80) {
        // Sharing the writer's test keeps both sides agreed on what valid UTF-8 is. The writer
        // replaces bad bytes, whereas the reader refuses the text.
        size_t length = Writer::Utf8Length(_text, _pos);
        if (length == 0) return Fail("the profile text is not valid UTF-8");
        if (out) out->append(_text.substr(_pos, length));
        _pos += length;
        continue;
      }
      ++_pos;  // the backslash
      // At the end of the text Peek gives '\0', which matches no escape, so a final backslash ends
      // in the syntax error below.
      char e = Peek();
      ++_pos;
      char simple = e == '"'    ? '"'
                    : e == '\\' ? '\\'
                    : e == '/'  ? '/'
                    : e == 'b'  ? '\b'
                    : e == 'f'  ? '\f'
                    : e == 'n'  ? '\n'
                    : e == 'r'  ? '\r'
                    : e == 't'  ? '\t'
                                : 0;
      if (simple) {
        if (out) *out += simple;
        continue;
      }
      if (e != 'u') return Syntax();
      int unit = Hex4();
      if (unit < 0) return Syntax();
      uint32_t cp = static_cast<uint32_t>(unit);
      if (cp >= 0xD800 && cp <= 0xDBFF) {
        if (!Take('\\') || !Take('u')) return Syntax();
        int low = Hex4();
        // A failed Hex4 gives -1, which the lower bound catches too.
        if (low < 0xDC00 || low > 0xDFFF) return Syntax();
        cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<uint32_t>(low) - 0xDC00);
      } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
        return Syntax();
      }
      if (out) AppendUtf8(*out, cp);
    }
  }

  // Any JSON value, checked and dropped.
  bool SkipValue(int depth) {
    SkipSpace();
    char c = Peek();
    if (c == '"') return String(nullptr);
    if (c == '{' || c == '[') {
      // Unknown keys obey the same limit as known fields, so a deeply nested value cannot exhaust
      // the stack even when it is being ignored.
      if (depth >= JsonLimits::MAX_DEPTH) return Fail("the profile text nests too deeply");
      char close = c == '{' ? '}' : ']';
      ++_pos;
      SkipSpace();
      if (Take(close)) return true;
      while (true) {
        // Objects and lists share this loop; an object merely has a key and a colon before each
        // value.
        if (c == '{') {
          SkipSpace();
          if (Peek() != '"' || !String(nullptr)) return Syntax();
          SkipSpace();
          if (!Take(':')) return Syntax();
        }
        if (!SkipValue(depth + 1)) return false;
        SkipSpace();
        if (Take(close)) return true;
        if (!Take(',')) return Syntax();
      }
    }
    if (Literal("true") || Literal("false") || Literal("null")) return true;
    bool whole = true;
    return Number(&whole) || Syntax();
  }

  // -- errors --
  bool Fail(std::string why) {
    // The first error wins. Callers may call Syntax() after an inner failure, and the more exact
    // message, such as the one about UTF-8, must survive that.
    if (error.empty()) error = std::move(why);
    return false;
  }
  bool Syntax() { return Fail("the profile text is not JSON"); }
  bool Expected(const char* what) {
    // A value that is not even JSON is a syntax error, whatever the field wanted.
    size_t at = _pos;
    if (!SkipValue(0)) {
      error.clear();
      return Syntax();
    }
    _pos = at;
    std::string path;
    // Keys are joined by dots and indexes put in brackets: the parts "a", 2, "b" give "a[2].b". An
    // empty path means the profile itself.
    for (const PathPart& part : _path) {
      if (part.key) {
        if (!path.empty()) path += '.';
        path += part.key;
      } else {
        path += '[';
        path += std::to_string(part.index);
        path += ']';
      }
    }
    return Fail((path.empty() ? std::string("the profile") : path) + " should be " + what);
  }

  struct PathPart {
    const char* key;  // null for a list index
    size_t index;
  };
  std::string_view _text;
  size_t _pos = 0;
  std::vector<PathPart> _path;
};

}  // namespace

std::string ToJson(const UserData& data) {
  Writer writer;
  // An estimate to limit regrowth, not a bound: 10 missions reserve 4096 + 25600 = 29696 bytes,
  // and the string still grows if more is needed.
  writer.out.reserve(4096 + 40 * data.MissionProgress.size() * 64);
  writer.Value(data);
  // The move is needed because out is a member, and returning a member by name would copy the
  // whole text.
  return std::move(writer.out);
}

bool FromJson(std::string_view text, UserData* out, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  if (text.size() > JsonLimits::MAX_TEXT_BYTES) return fail("the profile text is too long");
  // Parsing into a local leaves *out untouched on failure, so a caller never sees a half-read
  // profile.
  UserData parsed;
  Reader reader(text);
  if (!reader.Document(parsed)) {
    // A wrong value can come before a break in the grammar further on; a text that is not
    // JSON at all is reported as such.
    Reader grammar(text);
    // The second pass runs only after a failure. For {"MetaData":5} x the first stops with
    // "MetaData should be an object", but this one reaches the x and reports that the text is not
    // JSON.
    if (!grammar.Validate()) return fail(grammar.error);
    return fail(reader.error);
  }
  *out = std::move(parsed);
  // On success *error is not written, so it keeps whatever the caller had in it; the return value
  // is what tells the outcome.
  return true;
}

}  // namespace profile
