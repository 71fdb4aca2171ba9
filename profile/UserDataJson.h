// The stored text of a profile: one compact JSON object, keys named and ordered as the fields
// are declared, nested records as objects, lists as arrays, enumerations as their numbers. The
// two notifications are never written.
//
// Reading is strict about what is there and lenient about what is not: a key that is absent
// leaves the field at its constructor default; a value of the wrong type (or a number out of
// the field's range) makes the whole text unreadable, because a profile damaged that way
// should be kept aside rather than half-loaded. Unknown keys are ignored. null reads as an
// empty text or an empty list.
#pragma once

#include <string>
#include <string_view>

#include "profile/UserData.h"

namespace profile {

struct JsonLimits {
  static constexpr size_t MAX_TEXT_BYTES = 8u << 20;
  static constexpr int MAX_DEPTH = 32;  // a profile nests four levels deep
};

std::string ToJson(const UserData& data);

// Parses a stored text into *out (which starts from a default UserData). False, with the
// reason in *error, when the text is not a profile.
bool FromJson(std::string_view text, UserData* out, std::string* error = nullptr);

}  // namespace profile
