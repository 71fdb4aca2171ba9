/*
 * Keeps the tile list, the grid and the count table in step while tiles are paired, shifted,
 * shuffled or taken by rockets. Records and meta are parallel lists, so an index holds only until
 * the list changes, while an id lasts as long as its tile. A tap goes through the tap rule to
 * Pair, which removes two tiles at once and queues a job; Advance counts the jobs down and Step
 * carries each to its next stage, queueing the grid rebuild on the way. Reset comes before Deal or
 * Place, and what happens is gathered in _events until TakeEvents.
 */
#include "board/Board.h"

#include <algorithm>
#include <utility>

#include "board/Layout.h"
#include "board/RocketFlow.h"
#include "board/RocketTargets.h"
#include "board/TapRule.h"

namespace board {

// [SECTION] building

void Board::Reset(const LevelData& level) {
  _level = level;
  _grid = BoardGrid(level.Width + 2, level.Height + 2);
  _counts.Clear();
  _records.clear();
  _meta.clear();
  _selected.reset();
  // Ids start again from 0, so an id kept from the board before may name a different tile now.
  _nextId = 0;
  _busy = false;
  _clearedTold = false;
  _jobs.clear();
  _events.clear();
  // Tells an Advance that is still running that its jobs are gone; the list version below makes
  // IndexOf drop its table.
  ++_resets;
  ++_listVersion;
}

bool Board::Deal(std::span<const int> kinds) {
  const std::vector<CellPos> order = PlacementOrder(_level.MatrixMove, _level.Width, _level.Height);
  // Checked before anything is placed, so a wrong count leaves the list as it was.
  if (order.size() != kinds.size()) return false;
  _records.reserve(_records.size() + kinds.size());
  _meta.reserve(_meta.size() + kinds.size());
  for (size_t k = 0; k < order.size(); ++k) Place(order[k], kinds[k]);
  SortTiles();
  return true;
}

// A tile off the grid still gets a record, an id and a count; only the grid write is left out.
int Board::Place(CellPos cell, int kind) {
  const int id = _nextId++;
  _records.push_back({cell.posX, cell.posY, kind});
  _meta.push_back({id, false, false});
  ++_listVersion;
  if (_grid.Contains(cell.posX, cell.posY)) _grid.SetType(cell.posX, cell.posY, kind);
  _counts.Add(kind);
  return id;
}

void Board::SortTiles() {
  // The records and their meta move together: sort positions, then apply.
  std::vector<size_t> order(_records.size());
  for (size_t k = 0; k < order.size(); ++k) order[k] = k;
  // Tiles at (2,1), (1,1) and (1,3) come out as (1,3), (1,1), (2,1).
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const TileRecord& ra = _records[a];
    const TileRecord& rb = _records[b];
    if (ra.posY != rb.posY) return ra.posY > rb.posY;
    return ra.posX < rb.posX;
  });
  // A list already in order is left alone, so the list version stays and IndexOf keeps its table.
  bool sorted = true;
  for (size_t k = 0; k < order.size() && sorted; ++k) sorted = order[k] == k;
  if (sorted) return;
  std::vector<TileRecord> records;
  std::vector<TileMeta> meta;
  records.reserve(order.size());
  meta.reserve(order.size());
  for (size_t k : order) {
    records.push_back(_records[k]);
    meta.push_back(_meta[k]);
  }
  _records = std::move(records);
  _meta = std::move(meta);
  ++_listVersion;
}

// _nextId is not set back, so tiles placed afterwards never share an id with the dropped ones.
void Board::DropTiles() {
  _records.clear();
  _meta.clear();
  _selected.reset();
  ++_listVersion;
}

void Board::StopWaits() {
  _jobs.clear();
  // Without this, an Advance in the middle of a step would write its job back into the emptied
  // list.
  ++_resets;
}

// [SECTION] what the board holds

std::optional<size_t> Board::IndexOf(int id) const {
  // Where each id stands, worked out again only after the list has changed (a shuffle asks for
  // every tile in turn).
  if (_indexVersion != _listVersion) {
    // One entry for each id ever given, -1 for tiles that have left. With five ids given and the
    // list holding ids 4 and 0, the table is {1, -1, -1, -1, 0}.
    _indexById.assign(static_cast<size_t>(_nextId), -1);
    for (size_t k = 0; k < _meta.size(); ++k)
      if (_meta[k].id >= 0 && _meta[k].id < _nextId)
        _indexById[static_cast<size_t>(_meta[k].id)] = static_cast<int>(k);
    _indexVersion = _listVersion;
  }
  if (id < 0 || id >= static_cast<int>(_indexById.size())) return std::nullopt;
  const int k = _indexById[static_cast<size_t>(id)];
  if (k < 0) return std::nullopt;
  return static_cast<size_t>(k);
}

std::optional<size_t> Board::IndexAt(CellPos cell) const {
  for (size_t k = 0; k < _records.size(); ++k)
    if (_records[k].posX == cell.posX && _records[k].posY == cell.posY) return k;
  return std::nullopt;
}

// [SECTION] playing

std::vector<Board::Event> Board::Tap(CellPos cell) {
  const std::optional<size_t> tapped = IndexAt(cell);
  if (!tapped || _meta[*tapped].isTargetOfRocket) return {};
  std::optional<TapTile> open;
  std::optional<size_t> openIndex;
  if (_selected) {
    openIndex = IndexOf(*_selected);
    if (openIndex) {
      const TileRecord& r = _records[*openIndex];
      open = TapTile{{r.posX, r.posY}, r.cellType};
    } else {
      _selected.reset();  // the chosen tile has left the board (a rocket took it)
    }
  }
  const TileRecord& t = _records[*tapped];
  const int tappedId = _meta[*tapped].id;
  // Events from earlier calls may still be waiting in the queue; only those from this position on
  // belong to this tap.
  const size_t before = _events.size();
  for (BoardEvent& event : board::Tap(_grid, open, {cell, t.cellType})) {
    if (std::holds_alternative<Selected>(event)) {
      _selected = tappedId;
      Emit(std::move(std::get<Selected>(event)));
    } else if (std::holds_alternative<Deselected>(event)) {
      _selected.reset();
      Emit(std::move(std::get<Deselected>(event)));
    } else if (auto* paired = std::get_if<Paired>(&event)) {
      // openIndex is read unchecked, which relies on the rule giving Paired only when an open tile
      // was passed in. Both indices are stale once Pair returns, as it erases the tiles.
      Pair(*openIndex, *tapped, std::move(paired->path));
    }
  }
  return {_events.begin() + static_cast<std::ptrdiff_t>(before), _events.end()};
}

void Board::Pair(size_t first, size_t second, std::vector<CellPos> path) {
  // Indices outside the list, or the same tile twice, change nothing.
  if (first >= _records.size() || second >= _records.size() || first == second) return;
  // Copies, because the records are erased below and their positions and kinds are still needed
  // after that.
  const TileRecord a = _records[first];
  const TileRecord b = _records[second];
  _counts.Subtract(a.cellType);
  _counts.Subtract(b.cellType);
  // The later index first, so the earlier one still points at its tile.
  for (size_t k : {std::max(first, second), std::min(first, second)}) {
    _records.erase(_records.begin() + static_cast<std::ptrdiff_t>(k));
    _meta.erase(_meta.begin() + static_cast<std::ptrdiff_t>(k));
  }
  ++_listVersion;
  // Any pair ends the open selection (an automatic pair too, whatever tile was chosen).
  _selected.reset();

  // Two rocket tiles aim at the last two tiles of the last kind with two left (not promised to
  // another rocket); with fewer than two targets it is an ordinary pair.
  std::vector<int> targets;
  if (_aimsRockets && a.cellType == ROCKET_ID) {
    // A copy of the counts from which tiles already promised to a rocket are taken off: a kind
    // with 4 tiles, 2 of them promised, goes into the search as 2.
    std::vector<std::pair<int, int>> table(_counts.begin(), _counts.end());
    for (const TileMeta& m : _meta) {
      if (!m.isTargetOfRocket) continue;
      // The index comes from the address of m inside _meta, so the loop has to go over references,
      // not copies.
      const int kind = _records[static_cast<size_t>(&m - _meta.data())].cellType;
      for (auto& [k, count] : table) {
        if (k == kind) {
          --count;
          break;
        }
      }
    }
    const std::vector<BoosterTile> tiles = BoosterTiles();
    const auto found = FindTargetRocketTile(table, std::span<const BoosterTile>(tiles));
    if (found && found->Both()) {
      for (int i : {found->first, found->second}) {
        // Marked at once, so no tap, scan or shuffle uses the tile while the rocket waits. The id
        // is kept instead of the index, since the sort after the shift reorders the list.
        _meta[static_cast<size_t>(i)].isTargetOfRocket = true;
        targets.push_back(_meta[static_cast<size_t>(i)].id);
      }
    }
  }
  _busy = true;
  StartShiftJob({a.posX, a.posY}, {b.posX, b.posY}, PAIR_SHIFT_SECONDS, std::move(targets));
  // The cells open now, before the shift, so connections looked for in the meantime can already
  // pass through them.
  if (_grid.Contains(a.posX, a.posY)) _grid.SetType(a.posX, a.posY, -1);
  if (_grid.Contains(b.posX, b.posY)) _grid.SetType(b.posX, b.posY, -1);
  Emit(Paired{{a.posX, a.posY}, {b.posX, b.posY}, a.cellType, std::move(path)});
  // _clearedTold stays set until Reset, so a board reports Cleared once even though several paths
  // can empty it.
  if (_records.empty() && !_clearedTold) {
    _clearedTold = true;
    Emit(Cleared{});
  }
}

void Board::StartShiftJob(CellPos first, CellPos second, float wait,
                          std::vector<int> rocketTargets) {
  Job job;
  job.remaining = wait;
  job.first = first;
  job.second = second;
  job.rocketTargets = std::move(rocketTargets);
  // The same wait is used twice: once before the shift and once more after it. A pair with 0.15 s
  // therefore ends about 0.3 s after it was made, if the shift takes a single step.
  job.rocketShiftTime = wait;
  job.began = _frame;
  _jobs.push_back(std::move(job));
}

void Board::SetFrame(long frame) {
  _frame = frame;
  // The next Advance then keeps this frame number instead of adding one.
  _frameBegun = true;
}

void Board::SetPairEnd(std::function<void()> then) {
  // Searched from the newest job back, and only among those whose shift has not run. With none
  // left, then is dropped without being called.
  for (auto it = _jobs.rbegin(); it != _jobs.rend(); ++it) {
    if (it->kind != Job::Kind::BeforeShift) continue;
    it->then = std::move(then);
    // The board now stays busy until SetBusy is called or the end of another shift frees it.
    it->freesBoard = false;
    return;
  }
}

void Board::StartShift(CellPos first, CellPos second, float wait, bool freesBoard,
                       std::function<void()> then) {
  StartShiftJob(first, second, wait, {});
  _jobs.back().freesBoard = freesBoard;
  _jobs.back().then = std::move(then);
}

void Board::Advance(float dt) {
  // A job begun in frame 7 is first counted in frame 8. If SetFrame(8) was called and a job began
  // after it, the next Advance is still frame 8 and skips that job.
  if (!_frameBegun) ++_frame;
  _frameBegun = false;
  // Jobs begun during this call are appended and wait for the next frame.
  const size_t count = _jobs.size();
  std::vector<bool> done(count, false);
  for (size_t k = 0; k < count; ++k) {
    if (_jobs[k].began == _frame) continue;
    // Magnet runs have no time to wait for: one is due in every frame.
    if (_jobs[k].kind != Job::Kind::MagnetRuns) {
      _jobs[k].remaining -= dt;
      // The tolerance absorbs rounding. A wait of 0.15f less three steps of 0.05f leaves about
      // 4e-9, which would otherwise cost a fourth frame.
      if (_jobs[k].remaining > 1e-6) continue;
    }
    // Step may append jobs: work on a copy, then write it back. What it calls may build a new
    // board: then the old board's waits are gone.
    const uint64_t resets = _resets;
    Job current = std::move(_jobs[k]);
    const bool more = Step(current);
    if (_resets != resets) return;
    _jobs[k] = std::move(current);
    done[k] = !more;
  }
  // Keeps unfinished jobs and those added during this call (k >= count), in their order.
  std::vector<Job> left;
  left.reserve(_jobs.size());
  for (size_t k = 0; k < _jobs.size(); ++k) {
    if (k < count && done[k]) continue;
    left.push_back(std::move(_jobs[k]));
  }
  _jobs = std::move(left);
}

// A pair's job goes from BeforeShift, through MagnetRuns on a magnet level, to AfterShift. Rebuild
// and LoopSecondPass are separate jobs that run beside it. Pushing to _jobs here does not disturb
// job, because Advance passes in a copy of its own.
bool Board::Step(Job& job) {
  switch (job.kind) {
    case Job::Kind::BeforeShift:
      ClearIfFree(job.first);
      ClearIfFree(job.second);
      // When a level sets both modes, the loop shift wins.
      if (_level.IsMagnet && !_level.IsLoop) {
        job.kind = Job::Kind::MagnetRuns;
        job.runsDone = 0;
        // The first run happens right here; the other four follow one per Advance, and FinishPair
        // waits for the fifth.
        std::vector<TileMove> moves = ShiftMagnetRun();
        job.runsDone = 1;
        if (!moves.empty()) Emit(Shifted{std::move(moves)});
        if (job.runsDone < MAGNET_RUNS) {
          job.began = _frame;
          return true;
        }
      } else if (_level.IsLoop) {
        std::vector<TileMove> moves = ShiftLoopVertical();
        if (!moves.empty()) Emit(Shifted{std::move(moves)});
        Job second;
        second.kind = Job::Kind::LoopSecondPass;
        // At 60 frames a second a frame is about 0.0167 s, so the second pass comes two frames
        // after the first.
        second.remaining = LOOP_PASS_GAP_SECONDS;
        second.began = _frame;
        _jobs.push_back(std::move(second));
      } else {
        std::vector<TileMove> moves = ShiftOneCell();
        if (!moves.empty()) Emit(Shifted{std::move(moves)});
      }
      FinishPair(job);
      return true;
    case Job::Kind::MagnetRuns: {
      std::vector<TileMove> moves = ShiftMagnetRun();
      ++job.runsDone;
      if (!moves.empty()) Emit(Shifted{std::move(moves)});
      if (job.runsDone < MAGNET_RUNS) {
        job.began = _frame;
        return true;
      }
      FinishPair(job);
      return true;
    }
    case Job::Kind::AfterShift:
      if (!job.rocketTargets.empty()) {
        // The rockets take their targets now, and those cells shift in turn.
        std::vector<CellPos> taken;
        // Cells of targets that are gone stay at (-1, -1), which ClearIfFree passes over. This
        // array is kept beside taken because taken is moved into the event before the cells are
        // used.
        CellPos cells[2] = {{-1, -1}, {-1, -1}};
        for (int id : job.rocketTargets) {
          // Looked up anew for each id, since Remove moves the later tiles down by one.
          const std::optional<size_t> index = IndexOf(id);
          if (!index) continue;
          const CellPos cell{_records[*index].posX, _records[*index].posY};
          cells[taken.size()] = cell;
          taken.push_back(cell);
          Remove(*index);
        }
        if (!taken.empty()) Emit(RocketsFired{std::move(taken)});
        // This job carries no targets, so its own end takes the ordinary branch below and frees
        // the board.
        StartShiftJob(cells[0], cells[1], ROCKET_PAIR_SHIFT_TIME, {});
        if (_records.empty() && !_clearedTold) {
          _clearedTold = true;
          Emit(Cleared{});
        }
        return false;  // still busy: the targets' shift clears it
      }
      // Any pair's end frees the board, as the game has it (a quicker pair's shift may still
      // be under way).
      if (job.freesBoard && _busy) {
        _busy = false;
        Emit(Settled{});
      }
      // Called last, because it may reset the board; Advance sees that by _resets.
      if (job.then) std::function<void()>(std::move(job.then))();
      return false;
    case Job::Kind::LoopSecondPass: {
      std::vector<TileMove> moves = ShiftLoopHorizontal();
      if (!moves.empty()) Emit(Shifted{std::move(moves)});
      return false;
    }
    case Job::Kind::Rebuild:
      // The rebuild comes first, since the dead check looks for connections on the grid.
      RebuildGrid();
      CheckDead();
      return false;
  }
  return false;
}

// Runs once the shift is complete. It queues the rebuild as a new job and turns the pair's own job
// into the wait for its end. For an ordinary pair that end comes 0.15 s after the shift and the
// rebuild 0.5 s after it, so the board can be played again before the dead check.
void Board::FinishPair(Job& job) {
  Job rebuild;
  rebuild.kind = Job::Kind::Rebuild;
  rebuild.remaining = REBUILD_SECONDS;
  rebuild.began = _frame;
  _jobs.push_back(std::move(rebuild));
  // The shift changed positions but not the order of the list, so the draw order is restored here.
  SortTiles();
  Emit(Sorted{});
  job.kind = Job::Kind::AfterShift;
  job.remaining = job.rocketShiftTime;
  job.began = _frame;
}

std::vector<Board::Event> Board::TakeEvents() {
  return std::exchange(_events, {});
}

// [SECTION] dead boards and boosters

std::vector<BoosterTile> Board::BoosterTiles() const {
  // Same length and order as _records, so an index found by a booster rule can be used on _records
  // and _meta directly.
  std::vector<BoosterTile> tiles;
  tiles.reserve(_records.size());
  for (size_t k = 0; k < _records.size(); ++k)
    tiles.push_back({_records[k], _meta[k].isTargetOfRocket, _meta[k].isHighlightByHint});
  return tiles;
}

namespace {
bool AnyTarget(std::span<const TileMeta> meta) {
  return std::any_of(meta.begin(), meta.end(),
                     [](const TileMeta& m) { return m.isTargetOfRocket; });
}
}  // namespace

bool Board::IsAlive() const {
  // The rule reads the grid around each tile: one off the grid would be a fault elsewhere, and
  // is left out rather than read outside it.
  const bool allOnGrid = std::all_of(_records.begin(), _records.end(), [&](const TileRecord& r) {
    return _grid.Contains(r.posX, r.posY);
  });
  // The usual case is checked on the list itself, without building a filtered copy.
  if (allOnGrid && !AnyTarget(_meta)) return CheckAnswer(_grid, _records);
  std::vector<TileRecord> playable;
  for (size_t k = 0; k < _records.size(); ++k)
    if (!_meta[k].isTargetOfRocket && _grid.Contains(_records[k].posX, _records[k].posY))
      playable.push_back(_records[k]);
  return CheckAnswer(_grid, playable);
}

std::optional<PairHit> Board::FirstPair() const {
  // Both branches return indices into the full list: marked tiles are flagged for the scan, not
  // taken out.
  if (!AnyTarget(_meta)) return FindFirstPair(_grid, _records);
  const std::vector<BoosterTile> tiles = BoosterTiles();
  return FindBoosterPair(_grid, tiles);
}

SwapResult Board::Reshuffle() {
  // index leads back to the full list: with tile 1 of 0, 1, 2 marked as a target, playable holds
  // two records and index is {0, 2}.
  std::vector<TileRecord> playable;
  std::vector<size_t> index;
  for (size_t k = 0; k < _records.size(); ++k) {
    if (_meta[k].isTargetOfRocket) continue;
    playable.push_back(_records[k]);
    index.push_back(k);
  }
  // The check sees each attempt because it captures playable by reference. The board's own tiles
  // change only after the attempts are over.
  const SwapResult result = RunSwapAttempts(playable, [&] { return CheckAnswer(_grid, playable); });
  for (size_t i = 0; i < playable.size(); ++i) SetKind(index[i], playable[i].cellType);
  Emit(Reshuffled{result.attempts, result.overflow});
  return result;
}

void Board::CheckDead() {
  if (IsAlive()) return;
  Emit(Dead{});
  Reshuffle();
}

bool Board::Hint() {
  const std::optional<PairHit> hit = FirstPair();
  if (!hit) return false;
  const size_t a = static_cast<size_t>(hit->first);
  const size_t b = static_cast<size_t>(hit->second);
  // One pulsing tile is enough to refuse, even if the other tile of the pair is new.
  if (_meta[a].isHighlightByHint || _meta[b].isHighlightByHint) return false;
  _meta[a].isHighlightByHint = true;
  _meta[b].isHighlightByHint = true;
  Emit(Hinted{{_records[a].posX, _records[a].posY}, {_records[b].posX, _records[b].posY}});
  return true;
}

bool Board::AutoPair() {
  const std::optional<PairHit> hit = FirstPair();
  if (!hit) return false;
  const size_t a = static_cast<size_t>(hit->first);
  const size_t b = static_cast<size_t>(hit->second);
  // Read before Pair erases the two tiles; the hint event and the path both need them.
  const CellPos ca{_records[a].posX, _records[a].posY};
  const CellPos cb{_records[b].posX, _records[b].posY};
  _meta[a].isHighlightByHint = true;
  _meta[b].isHighlightByHint = true;
  Emit(Hinted{ca, cb});
  std::vector<CellPos> path;
  if (hit->path.nearby) {
    // Neighbours have no corners, so each end is repeated to keep the path at four points: (2,3)
    // and (3,3) give (2,3), (2,3), (3,3), (3,3).
    path = {ca, ca, cb, cb};
  } else {
    path = {ca, hit->path.c1, hit->path.c2, cb};
  }
  Pair(a, b, std::move(path));
  return true;
}

bool Board::FireRocketBooster() {
  const std::optional<int> kind = RandomRocketKind(_counts);
  if (!kind) return false;
  const std::vector<BoosterTile> tiles = BoosterTiles();
  const RocketTargets found = LastTilesOfKind(tiles, *kind);
  if (found.first < 0) return false;
  std::vector<int> ids;
  // Ids are gathered before anything is removed, because the first removal can shift the second
  // index. The second is negative when there is only one tile to take.
  for (int i : {found.first, found.second})
    if (i >= 0) ids.push_back(_meta[static_cast<size_t>(i)].id);
  std::vector<CellPos> taken;
  CellPos cells[2] = {{-1, -1}, {-1, -1}};
  for (int id : ids) {
    const size_t index = *IndexOf(id);
    cells[taken.size()] = {_records[index].posX, _records[index].posY};
    // The argument is read before push_back makes the list longer, so this is the cell written on
    // the line above.
    taken.push_back(cells[taken.size()]);
    Remove(index);
  }
  Emit(RocketsFired{std::move(taken)});
  StartShiftJob(cells[0], cells[1], ROCKET_BOOSTER_SHIFT_TIME, {});
  // The booster's shift holds nothing back: the board does not turn busy for it.
  _jobs.back().freesBoard = false;
  if (_records.empty() && !_clearedTold) {
    _clearedTold = true;
    Emit(Cleared{});
  }
  return true;
}

// [SECTION] the shift, step by step

void Board::ClearIfFree(CellPos cell) {
  if (!_grid.Contains(cell.posX, cell.posY)) return;
  if (IndexAt(cell)) return;
  _grid.SetType(cell.posX, cell.posY, -1);
}

// The pass moves copies of the tiles, which are then compared with the records by index, so it
// must keep their number and order. Only tiles that ended elsewhere are reported. The list order
// does not change here, so the list version stays the same.
template <typename Pass>
std::vector<TileMove> Board::RunShift(Pass&& pass) {
  std::vector<BoardTile> tiles;
  tiles.reserve(_records.size());
  for (const TileRecord& r : _records) tiles.push_back({r.posX, r.posY, r.cellType});
  pass(ShiftBoard{_grid, _level.MatrixMove}, tiles);
  std::vector<TileMove> moves;
  for (size_t k = 0; k < tiles.size(); ++k) {
    TileRecord& r = _records[k];
    if (r.posX == tiles[k].posX && r.posY == tiles[k].posY) continue;
    moves.push_back({_meta[k].id, {r.posX, r.posY}, {tiles[k].posX, tiles[k].posY}});
    r.posX = tiles[k].posX;
    r.posY = tiles[k].posY;
  }
  return moves;
}

std::vector<TileMove> Board::ShiftOneCell() {
  return RunShift([](const ShiftBoard& b, auto& tiles) { MoveBoardsOneCell(b, tiles); });
}
std::vector<TileMove> Board::ShiftMagnetRun() {
  return RunShift([](const ShiftBoard& b, auto& tiles) { MoveBoardsNonLoopMagnet(b, tiles); });
}
std::vector<TileMove> Board::ShiftLoopVertical() {
  return RunShift([](const ShiftBoard& b, auto& tiles) { MoveBoardsLoopVertical(b, tiles); });
}
std::vector<TileMove> Board::ShiftLoopHorizontal() {
  return RunShift([](const ShiftBoard& b, auto& tiles) { MoveBoardsLoopHorizontal(b, tiles); });
}

void Board::RebuildGrid() {
  // The qualifier picks the free function; without it the name would mean this method.
  board::RebuildGrid(_grid, _records);
}

// [SECTION] tiles changed from outside

void Board::SetKind(size_t index, int kind) {
  // The count table is not touched: trading kinds among tiles keeps it right, while a kind brought
  // in from outside would put it out.
  TileRecord& r = _records[index];
  // A re-dealt tile is no longer the pair a hint pointed at.
  _meta[index].isHighlightByHint = false;
  r.cellType = kind;
  if (_grid.Contains(r.posX, r.posY)) _grid.SetType(r.posX, r.posY, kind);
}

void Board::Remove(size_t index) {
  const TileRecord r = _records[index];
  // Done before the erase, while index still leads to this tile's id. No event and no shift come
  // from here; the callers in this class queue both themselves.
  if (_selected && *_selected == _meta[index].id) _selected.reset();
  if (_grid.Contains(r.posX, r.posY)) _grid.SetType(r.posX, r.posY, -1);
  _records.erase(_records.begin() + static_cast<std::ptrdiff_t>(index));
  _meta.erase(_meta.begin() + static_cast<std::ptrdiff_t>(index));
  _counts.Subtract(r.cellType);
  ++_listVersion;
}

}  // namespace board
