// The guide through a new player's first level: one line of text a step and the tile (or the
// booster bar) to tap next, moved on by what the board tells (board::BoardEvent) and chosen
// from the board as it stands (GuideBoard). Plain: no engine objects; the session feeds it
// and the game page's GuideOverlay (screens/GameScreens.h) shows it.
//
//   TapATile          "Tap a tile"          -> the pointed tile is chosen
//   TapItsTwin        "Now tap its twin"    -> a pair leaves (back a step when the choice goes)
//   PathMayTurnTwice  "The path may turn twice" -> the next pair
//   Boosters          "Stuck? The boosters below can help" -> the board is cleared: Done
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/BoardHost.h"
#include "board/CellData.h"

class GameController;

namespace session {

enum class GuideStep { Off, TapATile, TapItsTwin, PathMayTurnTwice, Boosters, Done };

struct GuideTile {
  CellPos cell;
  int kind = -1;
};

// The board as the guide reads it: the tiles that take taps, and the connection rule as the
// number of turns of the path joining two tiles (none when no path of the rule does).
struct GuideBoard {
  std::vector<GuideTile> tiles;
  std::function<std::optional<int>(CellPos, CellPos)> turns;
  // The board in play, through what it exposes (its tiles and CheckPath).
  static GuideBoard Of(const GameController& board);
};

// Turns of a path given by its points (the tiles' cells at both ends, the turning cells between;
// a point may repeat the one before it).
int PathTurns(const std::vector<CellPos>& points);

class FirstLevelGuide {
 public:
  // The guided level starts (TapATile) or is left (Off).
  void Start(const GuideBoard& board);
  void Stop() { _step = GuideStep::Off; }
  bool Active() const { return _step != GuideStep::Off && _step != GuideStep::Done; }
  GuideStep Step() const { return _step; }
  // The line the player reads now; empty when the guide shows nothing.
  std::string Line() const;
  // The tile to tap now, if the step points at one.
  std::optional<CellPos> PointAt() const;
  // The pair the step is about (both ends ringed), if any.
  const std::vector<CellPos>& Pair() const { return _pair; }
  bool PointsAtBoosters() const { return _step == GuideStep::Boosters; }

  void OnBoardEvent(const board::BoardEvent& event, const GuideBoard& board);
  // The board changed under the guide (a shuffle, a shift): a pair it points at that is gone
  // or no longer connects is chosen again.
  void Refresh(const GuideBoard& board);

  static constexpr const char* LINE_TAP_A_TILE = "Tap a tile to choose it";
  static constexpr const char* LINE_TAP_ITS_TWIN = "Now tap its twin: both leave the board";
  static constexpr const char* LINE_PATH_TURNS = "The path may turn twice: join these two";
  static constexpr const char* LINE_BOOSTERS = "Stuck? The boosters below can help";

 private:
  // The connectable pair with the fewest turns (easiest = true) or the most; empty when none.
  static std::vector<CellPos> ChoosePair(const GuideBoard& board, bool easiest);
  bool PairStands(const GuideBoard& board) const;
  void Enter(GuideStep step, const GuideBoard& board);
  void Choose(const GuideBoard& board);

  GuideStep _step = GuideStep::Off;
  std::vector<CellPos> _pair;  // the two ends; the first is tapped first
  bool _firstChosen = false;   // the first end of _pair is the board's open choice
};

}  // namespace session
