// Events carried on the bus, with their fixed numbers (7 is not used), and the one payload type
// each carries. Posts go through Post<id>(sender, value), which takes the event's own type, so a
// count cannot arrive as an int on one path and an int64_t on another; a post of any other type
// is refused with an error line.
#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <typeinfo>

namespace EventManager {

enum class EventID : int32_t {
  UpdateScore = 0,           // int64_t running score
  UpdateScoreTotal = 1,      // int64_t
  UpdateBoosterShuffle = 2,  // int64_t shuffles owned
  UpdateTime = 3,            // float seconds left
  UpdateLevel = 4,           // int32_t level ID
  UpdateBoosterSearch = 5,   // int64_t search boosters owned
  UpdateBoosterRocket = 6,   // int64_t rockets owned
  UpdateMainBackground = 8,  // int32_t background id
  ShowWinEffect = 9,         // no payload
};

// The payload type of each event (void: none).
template <EventID id>
struct EventPayload;
template <>
struct EventPayload<EventID::UpdateScore> {
  using type = int64_t;
};
template <>
struct EventPayload<EventID::UpdateScoreTotal> {
  using type = int64_t;
};
template <>
struct EventPayload<EventID::UpdateBoosterShuffle> {
  using type = int64_t;
};
template <>
struct EventPayload<EventID::UpdateTime> {
  using type = float;
};
template <>
struct EventPayload<EventID::UpdateLevel> {
  using type = int32_t;
};
template <>
struct EventPayload<EventID::UpdateBoosterSearch> {
  using type = int64_t;
};
template <>
struct EventPayload<EventID::UpdateBoosterRocket> {
  using type = int64_t;
};
template <>
struct EventPayload<EventID::UpdateMainBackground> {
  using type = int32_t;
};
template <>
struct EventPayload<EventID::ShowWinEffect> {
  using type = void;
};
template <EventID id>
using PayloadOf = typename EventPayload<id>::type;

// The event's payload type (typeid(void) for none, or for an unknown event).
const std::type_info& PayloadType(EventID id);

// The payload of a post of event id, or null when it carries none of the event's type.
template <EventID id>
const PayloadOf<id>* Get(const std::any& payload) {
  return std::any_cast<PayloadOf<id>>(&payload);
}

// The event's name as written in log lines, e.g. "UpdateScore"; the number for unknown values.
std::string ToString(EventID id);

}  // namespace EventManager
