// UTF-8 encoding of one code point, for the save-store reader and the profile text reader: the
// engine's encoder.
#pragma once

#include "engine/core/Utf8.h"

namespace profile {

using engine::AppendUtf8;

}  // namespace profile
