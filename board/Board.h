// The board as a plain model: the grid with its ring, the tiles (records with ids that stay the
// same while a tile is on the board), the count table, the open selection, and the rules that
// change them: a tap, a pair by the connection rule, the shift after a pair, the dead-board
// check and its shuffle, the hint and automatic pairing, and the rocket tile's targets. No engine
// object is involved: time is pushed in with Advance, and what happened comes out as events
// (TakeEvents). The game's GameController plays these on its tiles; tests and tools use the
// model alone.
//
// The waits after a pair are the game's: PAIR_SHIFT_SECONDS until the shift, the loop shift's
// second pass LOOP_PASS_GAP_SECONDS after the first, the magnet's runs a frame apart, the grid
// rebuilt from the tiles (and a dead board shuffled) REBUILD_SECONDS after the shift, and the
// board busy until PAIR_SHIFT_SECONDS after the shift. Waits count frames as the engine's
// routines do: a wait never ends in the frame it began. Each Advance call is a frame; what is
// called between two Advance calls belongs to the frame before (the next Advance counts its
// time), unless SetFrame says a new frame has begun (input read inside a frame).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "board/BoardGrid.h"
#include "board/BoardHost.h"
#include "board/Boosters.h"
#include "board/CountTable.h"
#include "board/EnumTile.h"
#include "board/PairScan.h"
#include "board/Shifting.h"
#include "levels/LevelData.h"

namespace board {

// One tile's step in a shift: where it stood and where it stands now.
struct TileMove {
  int id = -1;
  CellPos from;
  CellPos to;
  bool operator==(const TileMove&) const = default;
};

// What a tile is besides its record.
struct TileMeta {
  int id = -1;
  bool isTargetOfRocket = false;  // a rocket will take it: taps, scans and shuffles leave it out
  bool isHighlightByHint = false;
};

// What the model says happened, besides the tap's own events (BoardEvent).
// Tiles moved (a shift after a pair or a rocket).
struct Shifted {
  std::vector<TileMove> moves;
};
// No pair connects any more; a Reshuffled follows.
struct Dead {};
// Two tiles pulse as a hint (the search booster, automatic pairing).
struct Hinted {
  CellPos a;
  CellPos b;
};
// The board is no longer busy: the last pair's shift (and its rockets) have run their course.
struct Settled {};
// The tiles were put back into draw order after a shift (the view orders its tiles alike).
struct Sorted {};

class Board {
 public:
  static constexpr int ROCKET_ID = TileKind(ENUM_TILE::LION);
  static constexpr float PAIR_SHIFT_SECONDS = 0.15f;
  static constexpr float REBUILD_SECONDS = 0.5f;
  static constexpr float LOOP_PASS_GAP_SECONDS = 0.02f;
  static constexpr int MAGNET_RUNS = 5;

  using Event = std::variant<Selected, Deselected, Paired, Reshuffled, RocketsFired, Cleared,
                             Shifted, Dead, Hinted, Settled, Sorted>;

  // [Who aims the rockets]
  // The game's board component aims a rocket pair's rockets itself (with the rockets on screen):
  // then Pair aims nothing, and the component hands the pair's end to SetPairEnd.
  void SetAimsRockets(bool aims) { _aimsRockets = aims; }

  // [Building]
  // An empty board for the level: (Width + 2) x (Height + 2) cells, its modes and its shift.
  void Reset(const LevelData& level);
  // Deals kinds (one per playable cell) in the level's placing order, then sorts the tiles into
  // draw order. Returns false, with no tile placed, when the count does not match.
  bool Deal(std::span<const int> kinds);
  // One tile on a cell of the grid (tools and tests build boards drawn as text with this);
  // its id. Call SortTiles once every tile is placed.
  int Place(CellPos cell, int kind);
  // Tiles into draw order (posY descending, then posX ascending, stable).
  void SortTiles();
  // Every tile off the list (the grid and the count table stay as they are), and the
  // selection; the waits run on.
  void DropTiles();
  // Every pending wait dropped (a new board is coming).
  void StopWaits();

  // [What the board holds]
  const BoardGrid& Grid() const { return _grid; }
  // The view writes its cell positions here (they travel with path points).
  BoardGrid& Grid() { return _grid; }
  const CountTable& Counts() const { return _counts; }
  CountTable& Counts() { return _counts; }
  // The tiles in draw order, as the connection rule reads them.
  std::span<const TileRecord> Records() const { return _records; }
  std::span<const TileMeta> Meta() const { return _meta; }
  size_t TileCount() const { return _records.size(); }
  int IdOf(size_t index) const { return _meta[index].id; }
  // Where a tile stands in the list; none when it left the board.
  std::optional<size_t> IndexOf(int id) const;
  // The first tile in the list standing on cell.
  std::optional<size_t> IndexAt(CellPos cell) const;
  // The first tile of the open selection.
  std::optional<int> SelectedId() const { return _selected; }
  // From a pair until the end of a pair's shift (and its rockets'): the first to end frees it.
  bool IsBusy() const { return _busy; }
  const LevelData& Level() const { return _level; }
  // Ids of tiles ever placed on this board (ids run 0 .. IdCount() - 1).
  int IdCount() const { return _nextId; }

  // [Playing]
  // A tap on the tile on cell; nothing for an empty cell or a rocket target. The events come
  // back and are queued as well.
  std::vector<Event> Tap(CellPos cell);
  // Two tiles leave the board as a pair (a tap's second tile, automatic pairing): the count
  // table, the grid, the selection; the shift follows after PAIR_SHIFT_SECONDS. path is
  // [a, c1, c2, b] as the tap rule gives it. A pair of rocket tiles aims at two targets
  // (RocketsFired once the pair's shift is done).
  void Pair(size_t first, size_t second, std::vector<CellPos> path);
  // The frame now running, as the engine counts frames: waits begun from now until the next
  // Advance began in it (and do not count its time if that Advance is the same frame's).
  void SetFrame(long frame);
  // Time passes: the frame's waits are counted down and what is due runs.
  void Advance(float dt);
  // Everything that happened since the last call, in order.
  std::vector<Event> TakeEvents();
  // A wait is pending (a shift, its rebuild, the end of a pair).
  bool HasWaits() const { return !_jobs.empty(); }
  // Changes whenever the tile list changes (order, a tile leaving).
  uint64_t ListVersion() const { return _listVersion; }
  // The pair just made ends with then instead of freeing the board (its rockets fly then).
  void SetPairEnd(std::function<void()> then);
  // The shift for tiles that left the board outside a pair (rockets): after wait, the removed
  // cells are emptied, the tiles shift and the grid is rebuilt later, as after a pair; wait
  // again, then then (and the board is freed when freesBoard).
  void StartShift(CellPos first, CellPos second, float wait, bool freesBoard,
                  std::function<void()> then);
  void SetBusy(bool busy) { _busy = busy; }

  // [Dead boards and boosters]
  // Alive: no tiles, or a pair connects (rocket targets left out).
  bool IsAlive() const;
  // The first connectable pair (indices into the list), rocket targets left out.
  std::optional<PairHit> FirstPair() const;
  // The kinds dealt again until a pair connects (at most SWAP_MAX_ATTEMPTS shuffles); queues
  // Reshuffled.
  SwapResult Reshuffle();
  // The first pair pulses (Hinted); false without one or when it already pulses.
  bool Hint();
  // The first pair pulses and leaves the board; false without one.
  bool AutoPair();
  // The rocket booster: up to two tiles of the kind with 1 to 3 left (the most; the first of
  // the table on a tie) leave at once (RocketsFired) and the rest shift. False: nothing to take.
  bool FireRocketBooster();

  // [The shift, step by step] (Advance runs these at their times; the view may run them itself)
  // Empties a removed tile's cell unless a tile has moved onto it since.
  void ClearIfFree(CellPos cell);
  std::vector<TileMove> ShiftOneCell();
  std::vector<TileMove> ShiftMagnetRun();
  std::vector<TileMove> ShiftLoopVertical();
  std::vector<TileMove> ShiftLoopHorizontal();
  // The grid's kinds from the tiles.
  void RebuildGrid();

  // [Tiles changed from outside]
  void SetKind(size_t index, int kind);
  // A tile leaves the board (a rocket took it): grid, list, count table, selection.
  void Remove(size_t index);
  void SetRocketTarget(size_t index, bool on) { _meta[index].isTargetOfRocket = on; }
  void SetHighlight(size_t index, bool on) { _meta[index].isHighlightByHint = on; }

 private:
  // One wait of the shift after a pair, or of its parts.
  struct Job {
    enum class Kind { BeforeShift, MagnetRuns, AfterShift, LoopSecondPass, Rebuild };
    Kind kind = Kind::BeforeShift;
    double remaining = 0;  // as the frame's routines count it
    int runsDone = 0;
    CellPos first{-1, -1};
    CellPos second{-1, -1};
    std::vector<int> rocketTargets;  // ids a rocket pair takes when its shift is done
    float rocketShiftTime = 0;
    bool freesBoard = true;      // its end frees the board
    std::function<void()> then;  // called at its end
    long began = 0;              // the frame the wait began in
  };
  void StartShiftJob(CellPos first, CellPos second, float wait, std::vector<int> rocketTargets);
  // Runs the job's step; false when the job is finished.
  bool Step(Job& job);
  void Shift(Job& job);
  void FinishPair(Job& job);
  template <typename Pass>
  std::vector<TileMove> RunShift(Pass&& pass);
  void Emit(Event event) { _events.push_back(std::move(event)); }
  void CheckDead();
  std::vector<BoosterTile> BoosterTiles() const;

  LevelData _level;
  BoardGrid _grid;
  CountTable _counts;
  std::vector<TileRecord> _records;  // draw order
  std::vector<TileMeta> _meta;       // the same order
  std::optional<int> _selected;
  int _nextId = 0;
  bool _busy = false;
  bool _clearedTold = false;
  std::vector<Job> _jobs;
  long _frame = 0;
  bool _frameBegun = false;
  bool _aimsRockets = true;
  uint64_t _listVersion = 0;
  mutable std::vector<int> _indexById;  // IndexOf's answers for _indexVersion
  mutable uint64_t _indexVersion = ~uint64_t{0};
  uint64_t _resets = 0;  // Reset and DropTiles: the waits of the old tiles are gone
  std::vector<Event> _events;
};

}  // namespace board
