// Names of the catalogue's enumerations, as log lines print them.
#include "levels/LevelData.h"

// The switch has no default, so compilers that check enum switches can point out an enumerator
// added without a name. A cast value such as 9 falls through and prints "9".
std::string ToString(MISSION_ID id) {
  switch (id) {
    case MISSION_ID::CLASSIC:
      return "CLASSIC";
    case MISSION_ID::EXTEND_01:
      return "EXTEND_01";
    case MISSION_ID::EXTEND_02:
      return "EXTEND_02";
    case MISSION_ID::EXTEND_03:
      return "EXTEND_03";
    case MISSION_ID::EXTEND_04:
      return "EXTEND_04";
    case MISSION_ID::EXTEND_05:
      return "EXTEND_05";
    case MISSION_ID::EXTEND_06:
      return "EXTEND_06";
  }
  return std::to_string(static_cast<int>(id));
}
