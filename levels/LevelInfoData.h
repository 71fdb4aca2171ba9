// The design of one level as the board consumes it: time limit, tile kinds with their counts and
// the completion rewards. Built fresh at every level start by DesignHelper::GetLevelInfoData.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// A reward's kind; the numbers are design data and never change.
enum class REWARD_ID : int {
  NONE = 0,
  REMOVE_ADS = 1,
  BOOSTER = 2,
};

// One entry of a level's tile design: Number tiles of kind Tile.
struct TileData {
  int Tile = 0;
  int Number = 0;

  TileData() = default;
  TileData(int tile, int number) : Tile(tile), Number(number) {}
  bool operator==(const TileData&) const = default;
};

// One completion reward.
struct RewardData {
  REWARD_ID _rewardID = REWARD_ID::NONE;
  std::string _extends;  // for BOOSTER: "SEARCH", "SHUFFLE" or "ROCKET"; also the icon's name
  int _num = 0;          // how many

  RewardData() = default;
  explicit RewardData(REWARD_ID rewardID) : _rewardID(rewardID), _extends(), _num(1) {}
  RewardData(REWARD_ID rewardID, std::string extends, int num)
      : _rewardID(rewardID), _extends(std::move(extends)), _num(num) {}
  bool operator==(const RewardData&) const = default;
};

struct LevelInfoData {
  int Level = 0;                        // the level number it was made for
  int _time = 180;                      // seconds; 0 or less lets the board choose
  int _totalTile = 0;                   // sum of the tile counts
  std::vector<TileData> _listTileData;  // increasing kind order
  std::optional<std::vector<RewardData>> _listRewardData;  // none: the level has no reward entry
  // A deal fixed in advance, the kind of each cell row by row from (1, 1): x 1..Width, then the
  // next y. Empty (every design read from the tables): the kinds are dealt at random.
  std::vector<int> deal;
};
