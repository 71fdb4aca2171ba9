// The board of the level in play on screen: the view of the plain model (board::Board, which
// holds the grid, the tile records, the count table and the selection, and runs the rules and
// their waits). It generates the board, shows each record as a pooled CellItem, hands taps and
// boosters to the model and plays what the model says (looks, sounds, effects, the path line,
// the slides of a shift). Everything it needs from the game around it, and everything it tells
// it, goes through the host InitMap is handed.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/Board.h"
#include "board/BoardGrid.h"
#include "board/BoardHost.h"
#include "board/CellData.h"
#include "board/CountTable.h"
#include "board/EnumTile.h"
#include "board/PairScan.h"
#include "board/Shifting.h"
#include "board/TileBoard.h"
#include "core/MoveMode.h"
#include "core/SingletonComponent.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "levels/LevelData.h"
#include "levels/LevelInfoData.h"

class CellItem;
class RocketObject;
namespace board::controller {
struct BoosterState;
}
enum class BOOSTER_ID : int;
class LineConnect;
namespace engine {
class Node;
}

class GameController : public SingletonComponent<GameController>, public TileBoard {
  // The board itself: grid, tile records, count table, selection and the rules (board/Board.h).
  // This component is its view: it shows each record as a pooled CellItem and runs the waits.
  board::Board _model;

 public:
  // The kind whose pairing fires rockets.
  static constexpr int ROCKET_ID = TileKind(ENUM_TILE::LION);

  // [Fields, in the game's declared order]
  bool IsBusy() const { return _model.IsBusy(); }  // from a pair until its shift has finished
  void SetIsBusy(bool busy) { _model.SetBusy(busy); }
  std::string _rocketPrefab;           // designer-set rocket template name
  engine::Node* gridParent = nullptr;  // designer-set parent of the tiles (made in Awake if unset)
  engine::Node* rectGrid = nullptr;    // designer-set board area; its size sets the cell size
  BoardGrid& cellDatas = _model.Grid();  // width x height, ring included (the model's)
  // The tiles, in draw order: cellItems[k] shows the model's record k.
  std::vector<CellItem*> cellItems;
  CountTable& _dictCellType = _model.Counts();  // remaining tiles per kind, in insertion order
  LineConnect* line = nullptr;                  // designer-set path drawer (made in Awake if unset)
  int width = 0;                                // grid size including the ring
  int height = 0;
  CellItem* firstSelected = nullptr;  // first tile of the open selection
  float cellWidth = 0;                // layout units, as the tiles stand on screen
  float cellHeight = 0;
  bool turned = false;  // drawn a quarter turn clockwise, tiles upright (board::FitBoard)
  MoveMode moveMode = MoveMode::Idle;  // the level's global mode (chooses the default time)
  std::vector<std::string> sprites;    // designer-set tile pictures: kind k shows sprites[k - 1]
  LevelData _levelData;                // the level being played
  LevelInfoData _levelInfoData;        // its design (property)
  std::string effectWin;               // designer-set win effect template
  std::vector<std::string> miniBackground;  // designer-set; created empty
  std::pair<CellItem*, CellItem*> _cachedRocketTarget{nullptr, nullptr};
  float _timerAutoPair = 0;  // seconds since the last automatic pair

  // Default board area when the designer set none (layout units).
  static constexpr engine::Vec2 DEFAULT_RECT_GRID{960, 1320};
  // A tile is this much taller than its cell (its edge reaches over the row below).
  static constexpr float TILE_HEIGHT = 1.1255f;

  // [Board model and generation]
  const board::Board& Model() const { return _model; }
  // A tile's new kind, on the model and on screen (shuffles, and tests that lay boards out).
  void SetTileKind(CellItem* item, int kind);
  // The same for the tile at index in the list (the shuffle goes through every tile).
  void SetTileKindAt(size_t index, int kind);
  // The tile shows kind (its picture; a hint's pulse ends); the model is not touched.
  void ShowKind(CellItem* item, int kind);
  // A tile leaves the board at once (a rocket took it): the model, the selection, the list.
  void RemoveTile(CellItem* item);
  // Marks a tile for a rocket, or pulsing as a hint, on the model and on the tile.
  void MarkRocketTarget(CellItem* item);
  void SetHighlighted(CellItem* item, bool on) override;
  // Every tile off the board at once (the level's cheat win); grid and count table stay.
  void DropAllTiles();
  // Where a tile stands in the list, from its record's id; none when it left the board.
  std::optional<size_t> IndexOf(const CellItem* item) const;
  // Builds the board of a level for host (null: the board plays alone); the level's time limit.
  float InitMap(std::shared_ptr<BoardHost> host, const LevelData& levelData, MoveMode moveMode);
  // The host of the board in play (BoardHost::Alone() before the first InitMap, or without one).
  BoardHost& Host() const override { return _host ? *_host : BoardHost::Alone(); }
  // [What the tiles and the cursor ask of the board] (TileBoard)
  const std::vector<CellItem*>& Tiles() const override { return cellItems; }
  int PlayableWidth() const override { return _levelData.Width; }
  int PlayableHeight() const override { return _levelData.Height; }
  engine::Node* TileParent() const override { return gridParent; }
  engine::Vec2 CellSize() const override { return {cellWidth, cellHeight}; }
  bool Turned() const override { return turned; }
  engine::Component* BoardComponent() override { return this; }
  // The host as a handle for answers that come later (dialogs, videos); never empty.
  std::shared_ptr<BoardHost> HostHandle() const {
    return _host ? _host
                 : std::shared_ptr<BoardHost>(std::shared_ptr<BoardHost>(), &BoardHost::Alone());
  }
  // What the boosters keep for this board between calls (board/ControllerBoosters.cpp).
  std::shared_ptr<board::controller::BoosterState>& BoosterRecord() const { return _boosters; }
  // Tells the host what happened.
  void Tell(const board::BoardEvent& event) const { Host().OnBoardEvent(event); }
  void Reset();
  void GenMap();
  // Lays the board in play out again after rectGrid or `turned` changed (the screen turned or
  // was resized): cell size, cell centres, the tiles' sizes and places. The game goes on as it
  // was; a path on show is put away.
  void Relayout();
  void SortList();
  engine::Vec2 GetPos(int posX, int posY) const override;
  int CountEmptyCell() const;
  CellItem* CreateItem(int type, int i, int j);
  // Entry id - 1 of sprites; null outside the list.
  const std::string* GetStickerById(int id) const;

  // [Connection rule and pairing]
  void OnPressItem(CellItem* item) override;
  std::optional<std::vector<CellData>> CheckPath(CellItem* firstItem, CellItem* secondItem) const;
  bool CheckNearby(const CellData& first, const CellData& second) const;
  std::vector<CellData> GetCellsEnableFromCell(const CellData& from) const;
  bool CheckPathLine(const CellData& to, const CellData& from) const;
  float Distance(const CellData& first, const CellData& second) const;
  void OnPair(std::vector<CellData> path, CellItem* firstItem, CellItem* secondItem);
  void DrawLineConnect(const std::vector<CellData>& path);
  // Whether any pair can be connected (true without tiles): the pair scan over cellItems.
  bool CheckAnswer() const;
  // The first connectable pair of the scan, as indices into cellItems.
  std::optional<board::PairHit> FindFirstPair() const;

  // [Dead boards, shuffle, hints and automatic pairing] (board/ControllerBoosters.h)
  // Uses one shuffle booster, then shuffles the tiles' kinds until a pair connects (at most 100
  // attempts, "Overflow OnSwap").
  void OnSwap();
  // The shuffle and search boosters (a booster, or 25 coins without one).
  void Swap();
  void Hint();
  // Pairs the first connectable pair; AutoPair highlights it first.
  void AutoPair();
  void Trick();

  // [Rockets and booster top-up]
  std::optional<std::pair<CellItem*, CellItem*>> FindTargetRocketTile();
  void OnPairRocketTile(RocketObject* rk01, CellItem* cellToDes01, RocketObject* rk02,
                        CellItem* cellToDes02, std::function<void(bool)> OnComplete);
  // The rocket booster, fired from the button at startPosition (world).
  // False, with nothing spent, when there is nothing to remove or it cannot be paid.
  bool RandomRocket(engine::Vec2 startPosition);
  void ExplodeAllCellsWithType(int type, int num, engine::Vec2 startPosition);
  // The top-up offer: a rewarded video for one more booster.
  void GetBooster(BOOSTER_ID boosterID);

  // [Level end]
  // The god-mode timer step (Update runs it with the frame time).
  void UpdateGodMod(float _deltaTime);
  // Starts the win sequence when the board is empty (once per board).
  void CheckWin();
  void CheatWinLevel();
  void GoHome();
  engine::Routine DelayLevelFinishTest();

  // [Shifting]
  // The delayed shift after tiles left outside a pair (rockets): the model waits time, shifts,
  // rebuilds its grid later and calls OnComplete(true) after a second wait. The removed tiles'
  // cells are read at once (the tiles themselves may be reused by then).
  void MoveItem02(CellItem* firstItem, CellItem* secondItem, float time,
                  std::function<void(bool)> OnComplete);
  void ConvertToStepMove(std::vector<Move>& steps, MoveMode mode) const;
  bool CheckMove(CellPos cellItem, CellPos& newPos, Move move, bool isLoop, bool isFreeway);
  CellPos FindTargetCellPosForLoop(CellPos curPos, Move move);

  // The waits after a pair (the model runs them).
  static constexpr float PAIR_SHIFT_SECONDS = board::Board::PAIR_SHIFT_SECONDS;
  static constexpr int PAIR_POINTS = 10;  // the score of a pair
  static constexpr float REBUILD_SECONDS = board::Board::REBUILD_SECONDS;
  static constexpr float LOOP_PASS_GAP_SECONDS = board::Board::LOOP_PASS_GAP_SECONDS;
  static constexpr int MAGNET_RUNS = board::Board::MAGNET_RUNS;

 protected:
  void Awake() override;
  // Waits left pending while the board was switched off go on when it is back.
  void OnEnable() override { EnsureClock(); }
  void Update() override;

 private:
  board::ShiftBoard Shift() { return board::ShiftBoard{cellDatas, _levelData.MatrixMove}; }
  // cellItems again from the model's list (after it changed).
  void ListFromModel();
  // The tiles in the model's order, in the list and among the grid parent's children.
  void ShowOrder();
  // A shift's moves played on the tiles (each slides to its new cell).
  void PlayMoves(const std::vector<board::TileMove>& moves);
  // The view's side of a pair the model has just made.
  void PlayPair(std::vector<CellData> path, CellItem* firstItem, CellItem* secondItem);
  // The model's time: a routine that pushes each frame's time into the model while it has
  // waits, and plays what came of them. Started when a wait begins.
  void EnsureClock();
  engine::Routine RunClock();
  void PlayModelEvents();
  // The model's frame is the engine's (taps read inside a frame begin their waits in it).
  void SyncFrame();
  std::vector<CellItem*> _byId;  // the tile showing each record id of this board
  engine::RoutineHandle _clock;
  uint64_t _listSeen = 0;
  std::shared_ptr<BoardHost> _host;
  mutable std::shared_ptr<board::controller::BoosterState> _boosters;
};

// Defined with the boosters (board/ControllerBoosters.cpp); the pairing calls them.
namespace board::controller {
// Step 4 of OnPair for two rocket tiles (out of the list already): true when rockets were made.
bool PrepareRockets(GameController& gc, CellItem& first, CellItem& second);
// When that pair's shift completes: fires its rockets; IsBusy is cleared (and done called) when
// the targets' shift completes.
void FireRockets(GameController& gc, std::function<void()> done);
// A new board (InitMap, Reset): rockets and the win sequence of the old one are dropped.
void OnBoardReset(GameController& gc);
}  // namespace board::controller
