// Events carried on the bus, with their fixed numbers (7 is not used).
#pragma once

#include <cstdint>
#include <string>

namespace EventManager {

enum class EventID : int32_t {
  UpdateScore = 0,           // int64_t running score
  UpdateScoreTotal = 1,      // int64_t
  UpdateBoosterShuffle = 2,  // int64_t shuffles owned
  UpdateTime = 3,            // float seconds left
  UpdateLevel = 4,           // int32_t level ID
  UpdateBossterSearch = 5,   // int64_t search boosters owned
  UpdateBoosterRocket = 6,   // int64_t rockets owned
  UpdateMainBackground = 8,  // int32_t background id
  ShowWinEffect = 9,         // no payload
};

// The event's name as written in log lines, e.g. "UpdateScore"; the number for unknown values.
std::string ToString(EventID id);

}  // namespace EventManager
