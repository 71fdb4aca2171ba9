// The level catalogue's records: missions, their levels and the progress states kept for them.
// The board plays a LevelData; the profile stores LevelState / MissionState numbers, so the
// enumerator values are fixed.
#pragma once

#include <string>
#include <vector>

#include "core/MoveMode.h"

enum class MISSION_ID : int {
  CLASSIC = 0,
  EXTEND_01 = 1,
  EXTEND_02 = 2,
  EXTEND_03 = 3,
  EXTEND_04 = 4,
  EXTEND_05 = 5,
  EXTEND_06 = 6,
};

// Progress of one level. A finished level has (state - 1) stars.
enum class LevelState : int {
  IsLock = 0,
  IsOpen = 1,
  IsOneStar = 2,
  IsTwoStar = 3,
  IsThreeStar = 4,
};

enum class MissionState : int {
  IsLock = 0,
  IsOpen = 1,
  IsClear = 2,
};

// "CLASSIC", "EXTEND_01", ...; the decimal number for values outside the enumeration.
std::string ToString(MISSION_ID id);

// Movement mode per playable cell, indexed [i, j] = column i, row j, both from 0, rows counted
// from the bottom: entry (i, j) is the board cell (i + 1, j + 1). Empty marks a hole.
class MoveMatrix {
 public:
  MoveMatrix() = default;
  MoveMatrix(int width, int height, MoveMode fill = MoveMode::Empty)
      : _width(width > 0 ? width : 0),
        _height(height > 0 ? height : 0),
        _cells(static_cast<size_t>(_width) * static_cast<size_t>(_height), fill) {}

  // GetLength(0) = width (columns), GetLength(1) = height (rows).
  int GetLength(int dimension) const { return dimension == 0 ? _width : _height; }
  int Width() const { return _width; }
  int Height() const { return _height; }
  bool Empty() const { return _cells.empty(); }
  bool Contains(int i, int j) const { return i >= 0 && i < _width && j >= 0 && j < _height; }

  // Unchecked access; callers stay inside Width() x Height().
  MoveMode& operator()(int i, int j) { return _cells[Index(i, j)]; }
  MoveMode operator()(int i, int j) const { return _cells[Index(i, j)]; }
  // Checked read: Empty (a hole) outside the matrix.
  MoveMode At(int i, int j) const { return Contains(i, j) ? _cells[Index(i, j)] : MoveMode::Empty; }

  bool operator==(const MoveMatrix&) const = default;

 private:
  size_t Index(int i, int j) const {
    return static_cast<size_t>(j) * static_cast<size_t>(_width) + static_cast<size_t>(i);
  }

  int _width = 0;
  int _height = 0;
  std::vector<MoveMode> _cells;  // row-major, bottom row first
};

// One level of the catalogue. The record lives in the catalogue and is shared: fetching the level
// (MissionManager::GetLevelData) rewrites MatrixMove, the size, the flags and IsCustomLevel in
// place.
// The number a player sees for a level: IDs count from 0 in the catalogue, players from 1.
// Every text that names a level (home, game, list, end screens, logs of a run) uses it.
inline int ShownLevelNumber(int id) {
  return id + 1;
}

struct LevelData {
  int ID = 0;                 // level number within its mission, from 0 without gaps
  std::string LevelName;      // display name
  bool IsCheckPoint = false;  // found by GetNextCheckPoint / GetLastCheckPoint
  int Width = 0;              // playable columns (the board adds a ring of empty cells)
  int Height = 0;             // playable rows
  MoveMode GlobalMoveMode = MoveMode::Idle;  // the level's mode, handed to the board
  bool IsLoop = false;                       // shifting wraps around
  bool IsMagnet = false;                     // shifting slides tiles as far as they go
  MoveMatrix MatrixMove;                     // Width x Height; built when the level is fetched
  MISSION_ID MissionID = MISSION_ID::CLASSIC;
  bool IsCustomLevel = false;  // true when the shape came from a level file
};

// One mission (world) of the catalogue.
struct MissionData {
  std::string missionName;
  MISSION_ID ID = MISSION_ID::CLASSIC;
  std::vector<LevelData> levels;  // designer order
};
