/*
 * Puts a level's board on screen and keeps its tile nodes in step with the board model, which
 * holds the rules and decides what happens. InitMap tears down the old board, deals a new one and
 * sorts it. A tap goes to the model, whose events come back to be played as looks, sounds and
 * effects, and the shift after a pair waits on a routine that advances the model frame by frame.
 * cellItems repeats the model's tile list in the same order, while _byId finds a tile by its model
 * id, so a change to the model's list must be followed by ListFromModel.
 */
#include "board/GameController.h"

#include <algorithm>
#include <variant>

#include "board/BoardCursor.h"
#include "board/BoardFitter.h"
#include "board/CellItem.h"
#include "board/ContentMgr.h"
#include "board/Layout.h"
#include "board/LineConnect.h"
#include "board/PathReference.h"
#include "board/PathRule.h"
#include "board/ProfileWallet.h"
#include "board/TapRule.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widgets.h"
#include "levels/ResourcesManager.h"

// [SECTION] lifecycle

void GameController::Awake() {
  SingletonComponent<GameController>::Awake();
  // The base Awake can leave this component marked for destruction; it must then not build child
  // nodes or point a cursor at itself.
  if (IsDestroyPending()) return;
  engine::Node* node = GetNode();
  // Child nodes are made only for fields that are still unset, so a grid, tile parent or line
  // assigned beforehand is kept.
  if (!rectGrid && node) {
    rectGrid = node->CreateChild("RectGrid");
    rectGrid->size = DEFAULT_RECT_GRID;
  }
  if (!gridParent && node) gridParent = node->CreateChild("GridParent");
  if (!line && node) {
    engine::Node* lineNode = node->CreateChild("LineConnect");
    lineNode->AddComponent<engine::LineRenderer>();
    line = lineNode->AddComponent<LineConnect>();
    lineNode->SetActive(false);
  }
  // Keyboard and gamepad play: the cell cursor lives with the board.
  if (node) {
    BoardCursor* cursor = node->GetComponent<BoardCursor>();
    if (!cursor) cursor = node->AddComponent<BoardCursor>();
    cursor->board = this;
  }
}

// [SECTION] board model and generation

float GameController::InitMap(std::shared_ptr<BoardHost> host, const LevelData& levelData,
                              MoveMode mode) {
  // Teardown comes first, while the old host and level data are still stored; only then are they
  // replaced.
  Reset();
  _host = std::move(host);
  _levelData = levelData;
  // The grid has one extra cell on each side, so paths can run around the outside of the tiles. An
  // 8 x 6 level gives a 10 x 8 grid with its tiles at x 1 to 8 and y 1 to 6.
  width = levelData.Width + 2;
  height = levelData.Height + 2;
  moveMode = mode;
  _levelInfoData = Host().LevelDesign(levelData.ID, levelData.MissionID);
  float timeLimit = static_cast<float>(_levelInfoData._time);
  // A design without a positive time gets a limit from its size, holes included: 8 x 6 is 48
  // cells, which gives 96 in Idle mode and 144 in the modes that shift tiles.
  if (_levelInfoData._time <= 0) {
    const int cells = levelData.Width * levelData.Height;
    timeLimit = static_cast<float>(moveMode != MoveMode::Idle ? cells * 3 : cells * 2);
  }
  GenMap();
  SortList();
  if (gridParent) {
    // Cell positions put the middle of the tiles one cell right of and one cell above the
    // grid's origin; the fitter on the tile parent moves the grid back onto the board's centre.
    gridParent->localPosition = {0, 0};
    if (auto* fitter = gridParent->GetComponent<BoardFitter>()) fitter->CheckForChanges();
    // The path is drawn in the grid's coordinates, so it follows the grid.
    if (line && line->GetNode()) line->GetNode()->localPosition = gridParent->localPosition;
  }
  return timeLimit;
}

void GameController::Reset() {
  // Shifts and rebuilds still pending belong to the board that goes now, and so do its rockets
  // and its win sequence.
  StopAllRoutines();
  board::controller::OnBoardReset(*this);
  firstSelected = nullptr;
  if (line) line->Hide();
  // Last tile first: tiles are the grid parent's children in list order, so each leaves from
  // the end of its sibling list.
  for (auto it = cellItems.rbegin(); it != cellItems.rend(); ++it) {
    engine::Node* node = *it ? (*it)->GetNode() : nullptr;
    if (node && node->ActiveSelf()) ContentMgr::Instance()->Despawn(node, 0);
  }
  _model.StopWaits();
  _model.DropTiles();
  _model.Counts().Clear();
  cellItems.clear();
  // Ids belong to one deal. Clearing the table makes IndexOf refuse a tile kept from the old board
  // until GenMap fills the table again.
  _byId.clear();
  _listSeen = _model.ListVersion();
}

// Gives the model the current frame number. It is called here before each Tap, Pair, StartShift
// and Advance, so what the model does is dated to the right frame.
void GameController::SyncFrame() {
  _model.SetFrame(engine::Time::FrameCount());
}

// Starts the clock only when the model has something to wait for and no clock is running. A second
// clock would advance the waits twice per frame and halve the delays.
void GameController::EnsureClock() {
  if (!_model.HasWaits()) return;
  if (_clock.Valid() && engine::App::Current().Routines().IsRunning(_clock)) return;
  _clock = StartRoutine(RunClock());
}

// Yields before it advances, so a wait is not charged with the frame that started it. Events may
// start further waits; the loop condition sees them, and the routine ends when none are left, to
// be started again by EnsureClock.
engine::Routine GameController::RunClock() {
  while (_model.HasWaits()) {
    co_await engine::NextFrame{};
    SyncFrame();
    _model.Advance(engine::Time::DeltaTime());
    PlayModelEvents();
  }
}

// Plays what the model reports in the order it happened, which matters because a reshuffle is
// shown on the list that earlier events left behind.
void GameController::PlayModelEvents() {
  for (const board::Board::Event& event : _model.TakeEvents()) {
    if (const auto* shifted = std::get_if<board::Shifted>(&event)) {
      PlayMoves(shifted->moves);
    } else if (std::holds_alternative<board::Sorted>(event)) {
      ShowOrder();
    } else if (std::holds_alternative<board::Dead>(event)) {
      // No pair left after a shift: one shuffle booster goes on the deal that follows.
      Host().UseShuffleBooster(board::PlayerWallet(), this);
    } else if (const auto* reshuffled = std::get_if<board::Reshuffled>(&event)) {
      // The list must match the model before the loop below, which pairs record k with
      // cellItems[k]; with a stale list, tiles would show each other's kinds.
      if (_model.ListVersion() != _listSeen) ListFromModel();
      const std::span<const board::TileRecord> records = _model.Records();
      const std::span<const board::TileMeta> meta = _model.Meta();
      for (size_t k = 0; k < records.size() && k < cellItems.size(); ++k) {
        // A tile that a rocket is flying to keeps the face it has.
        if (meta[k].isTargetOfRocket) continue;
        ShowKind(cellItems[k], records[k].cellType);
      }
      Tell(*reshuffled);
    }
  }
  // Catches list changes from events that did not rebuild the list themselves.
  if (_model.ListVersion() != _listSeen) ListFromModel();
}

// Rebuilds cellItems from the model's ids. If the model lists ids 4, 0 and 7, the result is
// _byId[4], _byId[0], _byId[7]. Indexes and iterators into cellItems held from before are no
// longer good afterwards.
void GameController::ListFromModel() {
  _listSeen = _model.ListVersion();
  const size_t n = _model.TileCount();
  cellItems.resize(n);
  for (size_t k = 0; k < n; ++k) cellItems[k] = _byId[static_cast<size_t>(_model.IdOf(k))];
}

// Turns a tile into its current index in the model. The id alone is not enough, since an old tile
// may carry a number that another tile now has, so the table slot must hold this very tile. Null,
// a negative id and an id past the table give no index. The item is read, so it must still exist.
std::optional<size_t> GameController::IndexOf(const CellItem* item) const {
  if (!item || item->tileId < 0 || static_cast<size_t>(item->tileId) >= _byId.size() ||
      _byId[static_cast<size_t>(item->tileId)] != item)
    return std::nullopt;
  return _model.IndexOf(item->tileId);
}

// Changes the kind in the model and on screen together. A tile that is not on the board is left
// untouched, picture included.
void GameController::SetTileKind(CellItem* item, int kind) {
  const std::optional<size_t> index = IndexOf(item);
  if (!index) return;
  _model.SetKind(*index, kind);
  ShowKind(item, kind);
}

void GameController::SetTileKindAt(size_t index, int kind) {
  if (index >= cellItems.size()) return;
  _model.SetKind(index, kind);
  ShowKind(cellItems[index], kind);
}

// Changes only the tile's side. Callers must have the kind in the model already, or the face and
// the pairing rule would disagree.
void GameController::ShowKind(CellItem* item, int kind) {
  // A re-dealt tile is no longer the pair a hint pointed at: its pulse ends.
  if (item->isHighlightByHint) {
    item->isHighlightByHint = false;
    item->StopFaceAnimation();
    if (item->backgroundImage) item->backgroundImage->color = engine::Color::White();
  }
  item->cellType = kind;
  if (const std::string* sprite = GetStickerById(kind)) {
    item->UpdateSprite(*sprite);
  } else {
    item->UpdateSprite(std::string());
  }
}

// Takes the tile out of the model and the list but leaves its node on screen; despawning it is up
// to the caller. Tiles behind it move up one index, so look indexes up again after each call.
void GameController::RemoveTile(CellItem* item) {
  const std::optional<size_t> index = IndexOf(item);
  if (!index) return;
  // A tile that leaves the board leaves the selection with it.
  if (firstSelected == item) {
    firstSelected = nullptr;
    item->OnDeselected();
  }
  _model.Remove(*index);
  ListFromModel();
}

// The flag is kept twice: on the tile for code that looks at tiles, and in the model, whose copy
// keeps the tile out of the live-pair scan and out of the repaint after a reshuffle.
void GameController::MarkRocketTarget(CellItem* item) {
  if (!item) return;
  item->isTargetOfRocket = true;
  if (const std::optional<size_t> index = IndexOf(item)) _model.SetRocketTarget(*index, true);
}

// Sets the hint flag on both sides and nothing else; the pulse itself is started and stopped
// elsewhere, for example in ShowKind.
void GameController::SetHighlighted(CellItem* item, bool on) {
  if (!item) return;
  item->isHighlightByHint = on;
  if (const std::optional<size_t> index = IndexOf(item)) _model.SetHighlight(*index, on);
}

// Clears the tiles without ending the board: unlike Reset, it stops neither the routines nor the
// model's waits, so those go on over an empty list.
void GameController::DropAllTiles() {
  firstSelected = nullptr;
  for (CellItem* item : cellItems) {
    if (item && item->GetNode()) ContentMgr::Instance()->Despawn(item->GetNode(), 0);
  }
  _model.DropTiles();
  cellItems.clear();
}

// Deals the tiles in a fixed order: cell size first, as positions and tile sizes depend on it,
// then the list of kinds, the blank grid, and the tiles themselves.
void GameController::GenMap() {
  const int W = _levelData.Width;
  const int H = _levelData.Height;
  _model.Reset(_levelData);
  _model.SetAimsRockets(false);  // the rockets on screen are aimed here (PrepareRockets)
  _listSeen = _model.ListVersion();
  _byId.clear();
  const board::CellSize size =
      board::CellSizeFor(rectGrid ? rectGrid->size : DEFAULT_RECT_GRID, W, H, turned);
  cellWidth = size.cellWidth;
  cellHeight = size.cellHeight;

  const int count = W * H - CountEmptyCell();
  // Tiles leave two at a time, so an odd number could never be cleared. The deal stops here before
  // any tile is made, while InitMap still goes on and returns its time limit.
  if (count % 2 != 0) {
    engine::Log::Error(engine::Format("Total cells must be even!!! {0}", count));
    return;
  }
  std::vector<int> kinds;
  if (_levelInfoData._totalTile == count) kinds = board::DesignKindList(_levelInfoData);
  // The design is used only if both its stated total and its expanded list fit the matrix. With 48
  // cells and a stated total of 46, the 48 kinds come from the fallback list instead, limited to
  // the pictures there are.
  if (_levelInfoData._totalTile != count || static_cast<int>(kinds.size()) != count) {
    engine::Log::Error(
        engine::Format("Level tile design does not match matrix {0} -matrix:{1} -tiledesign:{2}",
                       _levelInfoData.Level, count, _levelInfoData._totalTile));
    kinds = board::FallbackKindList(count, static_cast<int>(sprites.size()));
  }
  // A deal fixed in advance is taken as it is when it holds the design's tiles.
  bool fixedDeal = false;
  if (!_levelInfoData.deal.empty()) {
    std::vector<int> dealt = _levelInfoData.deal;
    std::vector<int> designed = kinds;
    std::sort(dealt.begin(), dealt.end());
    std::sort(designed.begin(), designed.end());
    // Comparing sorted copies checks that both hold the same kinds in the same numbers, whatever
    // their order. The size test protects the lookup by cell further down, which needs one entry
    // for every cell of the level.
    fixedDeal = dealt == designed && static_cast<int>(_levelInfoData.deal.size()) == W * H;
    if (!fixedDeal)
      engine::Log::Error(engine::Format(
          "Level {0}: the fixed deal does not hold the design's tiles; dealt at random",
          _levelInfoData.Level));
  }
  if (!fixedDeal) board::ShuffleTranspositions(kinds);

  // Every cell, outer ring included, starts as kind -1 at its own centre before tiles are placed,
  // so cells that get no tile stay open to paths.
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const engine::Vec2 p = GetPos(x, y);
      cellDatas.Set(x, y, CellData(x, y, -1, Vec3{p.x, p.y, 0}));
    }
  }
  size_t j = 0;
  for (const CellPos& cell : board::PlacementOrder(_levelData.MatrixMove, W, H)) {
    // A fixed deal is read row by row from the cell's place: with W = 4, cell (3, 2) takes entry 1
    // * 4 + 2 = 6. A random deal takes the next shuffled kind in placement order.
    const int kind =
        fixedDeal ? _levelInfoData.deal[static_cast<size_t>((cell.posY - 1) * W + (cell.posX - 1))]
                  : kinds[j++];
    CellItem* item = CreateItem(kind, cell.posX, cell.posY);
    if (!item) continue;
    item->tileId = _model.Place(cell, kind);
    // The table is cut or grown to end at the new id, so this relies on Place giving rising ids; a
    // lower id would drop the slots above it.
    _byId.resize(static_cast<size_t>(item->tileId) + 1, nullptr);
    _byId[static_cast<size_t>(item->tileId)] = item;
    cellItems.push_back(item);
  }
  // A deal can come out with no pair to play; it is then swapped at once, before the player sees a
  // dead board.
  if (!CheckAnswer()) OnSwap();
  _timerAutoPair = 0;
}

void GameController::SortList() {
  _model.SortTiles();
  ShowOrder();
}

void GameController::ShowOrder() {
  ListFromModel();
  // Tile i becomes child i of the grid parent, in one pass over its children.
  if (!gridParent) return;
  std::vector<engine::Node*> order;
  order.reserve(cellItems.size());
  for (CellItem* item : cellItems) order.push_back(item->GetNode());
  gridParent->OrderChildren(order);
}

// Measures the same board again for a changed area or orientation. Kinds and grid places stay as
// they are; only sizes and positions change. The placing of grid and line at the end must stay in
// step with InitMap.
void GameController::Relayout() {
  const int W = _levelData.Width, H = _levelData.Height;
  if (W <= 0 || H <= 0) return;
  const board::CellSize size =
      board::CellSizeFor(rectGrid ? rectGrid->size : DEFAULT_RECT_GRID, W, H, turned);
  cellWidth = size.cellWidth;
  cellHeight = size.cellHeight;
  for (int y = 0; y < cellDatas.Height(); ++y) {
    for (int x = 0; x < cellDatas.Width(); ++x) {
      const engine::Vec2 p = GetPos(x, y);
      cellDatas.SetPosition(x, y, Vec3{p.x, p.y, 0});
    }
  }
  for (CellItem* item : cellItems) {
    if (item) item->Resize({cellWidth, cellHeight * TILE_HEIGHT});
  }
  // A path still showing was drawn with the old cell positions.
  if (line) line->Hide();
  if (gridParent) {
    gridParent->localPosition = {0, 0};
    if (auto* fitter = gridParent->GetComponent<BoardFitter>()) fitter->CheckForChanges();
    if (line && line->GetNode()) line->GetNode()->localPosition = gridParent->localPosition;
  }
}

engine::Vec2 GameController::GetPos(int posX, int posY) const {
  return board::CellCenter({cellWidth, cellHeight}, _levelData.Width, _levelData.Height, posX, posY,
                           turned);
}

int GameController::CountEmptyCell() const {
  return board::CountEmptyCell(_levelData.MatrixMove, _levelData.Width, _levelData.Height);
}

// Gives null when the template yields no tile, and GenMap then skips that cell. A kind without a
// picture is only logged: the tile is still made, with a null sprite.
CellItem* GameController::CreateItem(int type, int i, int j) {
  engine::Node* node = ContentMgr::Instance()->GetItem("Cell");
  CellItem* item = node ? node->GetComponent<CellItem>() : nullptr;
  if (!item) {
    engine::Log::Error("GameController: the \"Cell\" template gives no tile");
    return nullptr;
  }
  if (gridParent) node->SetParent(gridParent);
  node->size = {cellWidth, cellHeight * TILE_HEIGHT};
  node->localScale = {1, 1};
  // A label only, not a key: cells (1, 12) and (11, 2) both give 112.
  node->name = std::to_string(i) + std::to_string(j);
  if (const std::string* sprite = GetStickerById(type)) {
    item->Init(this, i, j, type, sprite);
  } else {
    engine::Log::Error(engine::Format("cant get sprite with {0}", type));
    item->Init(this, i, j, type, nullptr);
  }
  return item;
}

// Kinds count from 1 and the list from 0, so kind 1 is sprites[0], and 0 or -1 gives null. The
// pointer leads into sprites and lasts only until that list changes.
const std::string* GameController::GetStickerById(int id) const {
  if (id < 1 || id > static_cast<int>(sprites.size())) return nullptr;
  return &sprites[static_cast<size_t>(id - 1)];
}

// [SECTION] connection rule and pairing

void GameController::OnPressItem(CellItem* item) {
  if (!item) return;
  BoardHost& host = Host();
  // The model decides (the tap rule on its grid and its open selection) and changes itself;
  // this plays what it says.
  SyncFrame();
  const std::vector<board::Board::Event> events = _model.Tap({item->posX, item->posY});
  _model.TakeEvents();  // told below, as they are played
  // The selection looks are set here and nowhere else.
  const bool wasOpen = firstSelected != nullptr;
  for (const board::Board::Event& event : events) {
    if (const auto* selected = std::get_if<board::Selected>(&event)) {
      // wasOpen was read before the loop, so a tap that closes one selection and opens another
      // makes no click sound.
      if (!wasOpen) {
        host.Sound("button");
        engine::Log::Info("OnClickFirstSelected");
      }
      firstSelected = item;
      item->OnSelected();
      Tell(*selected);
    } else if (const auto* deselected = std::get_if<board::Deselected>(&event)) {
      if (firstSelected) firstSelected->OnDeselected();
      firstSelected = nullptr;
      Tell(*deselected);
      // The same tile again: nothing more, not even a vibration.
      if (events.size() == 1) return;
    } else if (const auto* paired = std::get_if<board::Paired>(&event)) {
      // Both leave selected; the path's inner points are drawn where the rule found them (the
      // tiles' own places for neighbours).
      item->OnSelected();
      CellItem* first = firstSelected;
      if (!first) continue;
      const bool nearby = paired->path[1] == paired->a;
      std::vector<CellData> inner;
      if (nearby) {
        inner = {CellData(*first), CellData(*item)};
      } else {
        // Only the two inner points are passed on; PlayPair adds the tiles at both ends.
        inner = {cellDatas(paired->path[1].posX, paired->path[1].posY),
                 cellDatas(paired->path[2].posX, paired->path[2].posY)};
      }
      host.Sound("pop");
      PlayPair(std::move(inner), first, item);
    }
  }
  // No events means the model ignored the tap, so there is no vibration either.
  if (events.empty()) return;
  host.Vibrate();
}

// Answers without changing anything. The result leaves out the end tiles, which is the form OnPair
// expects. Tiles at (1, 1) and (4, 1) with others between them may be joined by (1, 0) and (4, 0)
// in the outer ring; neighbours give the two tiles themselves.
std::optional<std::vector<CellData>> GameController::CheckPath(CellItem* firstItem,
                                                               CellItem* secondItem) const {
  if (!firstItem || !secondItem) return std::nullopt;
  const CellData a(*firstItem);
  const CellData b(*secondItem);
  if (!cellDatas.Contains(a.posX, a.posY) || !cellDatas.Contains(b.posX, b.posY))
    return std::nullopt;
  const board::PathResult r =
      board::CheckPathFast(cellDatas, {a.posX, a.posY}, a.cellType, {b.posX, b.posY}, b.cellType);
  if (!r.found) return std::nullopt;
  if (r.nearby) return std::vector<CellData>{a, b};
  return std::vector<CellData>{cellDatas(r.c1.posX, r.c1.posY), cellDatas(r.c2.posX, r.c2.posY)};
}

// This and the next three calls pass on to the reference form of the path rule. CheckPath does not
// go through them; it uses CheckPathFast.
bool GameController::CheckNearby(const CellData& first, const CellData& second) const {
  return board::reference::CheckNearby(first, second);
}

std::vector<CellData> GameController::GetCellsEnableFromCell(const CellData& from) const {
  return board::reference::GetCellsEnableFromCell(cellDatas, from);
}

bool GameController::CheckPathLine(const CellData& to, const CellData& from) const {
  return board::reference::CheckPathLine(cellDatas, to, from);
}

float GameController::Distance(const CellData& first, const CellData& second) const {
  return board::reference::Distance(first, second);
}

// Pairs two tiles without a tap. It checks only that both are on the board and are not the same
// tile; matching kinds and a valid path are the caller's duty.
void GameController::OnPair(std::vector<CellData> path, CellItem* firstItem, CellItem* secondItem) {
  const std::optional<size_t> a = IndexOf(firstItem);
  const std::optional<size_t> b = IndexOf(secondItem);
  if (!a || !b || *a == *b) return;
  Host().Sound("pop");
  // The model pairs (count table, list, selection, grid); this plays it.
  SyncFrame();
  _model.Pair(*a, *b, {});
  _model.TakeEvents();  // told as they are played
  PlayPair(std::move(path), firstItem, secondItem);
}

// Shows a pair the model has already made, so it must run after Tap or Pair. Both tiles are copied
// first, because their places and kinds are needed after they have been told to despawn.
void GameController::PlayPair(std::vector<CellData> path, CellItem* firstItem,
                              CellItem* secondItem) {
  BoardHost& host = Host();
  const CellData first(*firstItem);
  const CellData second(*secondItem);
  ListFromModel();
  firstItem->DeSpawnCell(0.2f, EFFECT_DESPAWN::NONE);
  secondItem->DeSpawnCell(0.2f, EFFECT_DESPAWN::NONE);

  // Targets chosen for an earlier pair must not carry over to this one.
  _cachedRocketTarget = {nullptr, nullptr};
  bool rockets = false;
  if (firstItem->cellType == ROCKET_ID) {
    rockets = board::controller::PrepareRockets(*this, *firstItem, *secondItem);
  } else {
    host.PlayEffect(FX_ENUM::STAR_EXPLODE, first.posWord, gridParent);
    host.PlayEffect(FX_ENUM::STAR_EXPLODE, second.posWord, gridParent);
  }

  // The model waits, shifts and frees the board; a rocket pair's end fires its rockets instead.
  if (rockets) {
    // The pair's end comes some time later, when the controller may be gone; the reference then
    // gives null and nothing is fired.
    engine::Ref<GameController> self(this);
    _model.SetPairEnd([self] {
      if (GameController* controller = self.Get()) board::controller::FireRockets(*controller, {});
    });
  }
  EnsureClock();

  // Adds the end tiles around the inner points. Neighbours at (2, 3) and (3, 3) give (2, 3), (2,
  // 3), (3, 3), (3, 3), so a path with two inner points has four points in either case.
  path.push_back(second);
  path.insert(path.begin(), first);
  DrawLineConnect(path);
  firstSelected = nullptr;
  // The session scores the pair from this.
  board::Paired paired{{first.posX, first.posY}, {second.posX, second.posY}, first.cellType, {}};
  paired.path.reserve(path.size());
  for (const CellData& c : path) paired.path.push_back({c.posX, c.posY});
  // The session hears of the pair before CheckWin below, so the last pair is reported ahead of the
  // win it may bring.
  Tell(paired);
  // The pair's points, over the tile the player tapped last.
  host.PlayEffect(FX_ENUM::SCORE_POP, second.posWord, gridParent);
  CheckWin();
}

void GameController::DrawLineConnect(const std::vector<CellData>& path) {
  if (line) line->DrawLine(path);
}

std::optional<board::PairHit> GameController::FindFirstPair() const {
  const std::span<const board::TileRecord> tiles = _model.Records();
  for (const board::TileRecord& t : tiles) {
    // A tile off the grid would be a fault elsewhere; the scan must not read outside it.
    if (!cellDatas.Contains(t.posX, t.posY)) return std::nullopt;
  }
  return board::FindFirstPair(cellDatas, tiles);
}

bool GameController::CheckAnswer() const {
  // The same scan the shuffle runs (tiles a rocket is about to take are left out).
  return _model.IsAlive();
}

// Drives only the automatic pairing. The model's waits are advanced by RunClock, and advancing
// them here too would make them run twice as fast.
void GameController::Update() {
  UpdateGodMod(engine::Time::DeltaTime());
}

// [SECTION] shifting

void GameController::MoveItem02(CellItem* firstItem, CellItem* secondItem, float time,
                                std::function<void(bool)> OnComplete) {
  // The model works with cells, so the places are read now and the tiles need not outlive the
  // wait. A null tile is passed as (-1, -1).
  const CellPos first{firstItem ? firstItem->posX : -1, firstItem ? firstItem->posY : -1};
  const CellPos second{secondItem ? secondItem->posX : -1, secondItem ? secondItem->posY : -1};
  SyncFrame();
  std::function<void()> then;
  // Wrapped only when there is something to call, since calling an empty std::function throws. The
  // callback is always given true.
  if (OnComplete) then = [done = std::move(OnComplete)] { done(true); };
  _model.StartShift(first, second, time, false, std::move(then));
  EnsureClock();
}

void GameController::ConvertToStepMove(std::vector<Move>& steps, MoveMode mode) const {
  board::ConvertToStepMove(steps, mode);
}

bool GameController::CheckMove(CellPos cellItem, CellPos& newPos, Move move, bool isLoop,
                               bool isFreeway) {
  return Shift().CheckMove(cellItem, newPos, move, isLoop, isFreeway);
}

CellPos GameController::FindTargetCellPosForLoop(CellPos curPos, Move move) {
  return Shift().FindTargetCellPosForLoop(curPos, move);
}

// Moves name tiles by id rather than by index, because the list may have been shortened or sorted
// in the meantime. Each id must be one that Place gave out for this deal, as the lookup has no
// range check.
void GameController::PlayMoves(const std::vector<board::TileMove>& moves) {
  for (const board::TileMove& m : moves) {
    CellItem* item = _byId[static_cast<size_t>(m.id)];
    if (item) item->MoveToPos(m.to);
  }
}
