/*
 * Joins GameController to the booster, rocket and win rules, which know only an abstract board. A
 * controller method calls its namesake in board::controller, which runs the rule on the Board
 * adapter; the adapter turns indices and Tile pointers into the controller's own tiles.
 * BoosterState keeps what must last between calls: the adapter, the queued rockets, the win
 * sequence and the board's generation. PrepareRockets queues a pair and a later FireRockets
 * launches it, while OnBoardReset empties the queue and raises the generation. Tiles taken by
 * rockets gather in the adapter's taken list until TellTaken reports them.
 */
#include "board/ControllerBoosters.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "board/BoosterTopUp.h"
#include "board/Boosters.h"
#include "board/CellItem.h"
#include "board/ContentMgr.h"
#include "board/GameController.h"
#include "board/LevelEnd.h"
#include "board/ProfileWallet.h"
#include "board/RocketFlow.h"
#include "board/RocketTargets.h"
#include "engine/core/App.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widgets.h"
#include "levels/ResourcesManager.h"

namespace board::controller {

namespace {

// The controller as the plain rules see it.
class Board final : public RocketBoard {
 public:
  explicit Board(GameController& gc) : _gc(&gc) {}

  const BoardGrid& Grid() const override { return _gc->cellDatas; }
  // Position k in the result is later used as an index into cellItems by Item, so the model's
  // records, its meta and cellItems must stay in the same order.
  void GetTiles(std::vector<BoosterTile>& out) const override {
    const board::Board& model = _gc->Model();
    const std::span<const TileRecord> records = model.Records();
    const std::span<const TileMeta> meta = model.Meta();
    out.clear();
    out.reserve(records.size());
    for (size_t k = 0; k < records.size(); ++k)
      out.push_back({records[k], meta[k].isTargetOfRocket, meta[k].isHighlightByHint});
  }
  void HintTile(int index, float timeFx) override { CellHint(*Item(index), timeFx); }
  void SetTileKind(int index, int kind) override {
    _gc->SetTileKindAt(static_cast<size_t>(index), kind);
  }
  void PairTiles(int first, int second, const PathResult&) override {
    CellItem* a = Item(first);
    CellItem* b = Item(second);
    // The same rule again, for the path points OnPair draws.
    if (auto path = _gc->CheckPath(a, b)) _gc->OnPair(std::move(*path), a, b);
  }
  void SetPlaying() override { _gc->Host().SetPlaying(); }
  void UpdateResetCount() override { _gc->Host().UseShuffleBooster(Wallet(), _gc); }
  BoosterWallet& Wallet() override { return PlayerWallet(); }
  engine::Component* Sender() override { return _gc; }

  // A copy, so out keeps the counts as they stood while later removals change the controller's
  // table.
  void GetCountTable(std::vector<std::pair<int, int>>& out) const override {
    out.assign(_gc->_dictCellType.begin(), _gc->_dictCellType.end());
  }
  Tile* TileObject(int index) override { return Item(index); }
  // Compares addresses only and does not read the tile.
  bool InTileList(const Tile* tile) const override {
    return std::find(_gc->cellItems.begin(), _gc->cellItems.end(), tile) != _gc->cellItems.end();
  }
  void RemoveFromModel(Tile* tile) override {
    CellItem* item = AsItem(tile);
    // The cell is noted before RemoveTile, so the report names the place the tile was taken from
    // whatever the removal does to it.
    taken.push_back({item->posX, item->posY});
    _gc->RemoveTile(item);
  }
  void MarkRocketTarget(Tile* tile) override { _gc->MarkRocketTarget(AsItem(tile)); }
  void HintTileObject(Tile* tile, float timeFx) override { CellHint(*AsItem(tile), timeFx); }
  void FadeOutTile(Tile* tile, float delay) override {
    AsItem(tile)->DeSpawnCell(delay, EFFECT_DESPAWN::FADE_SCALE);
  }
  void StartShift(Tile* first, Tile* second, float time,
                  std::function<void(bool)> onComplete) override {
    _gc->MoveItem02(AsItem(first), AsItem(second), time, std::move(onComplete));
  }
  engine::Node* GridParent() override { return _gc->gridParent; }
  void CheckWin() override {
    // What the rockets took is told before a cleared board is.
    TellTaken();
    controller::CheckWin(*_gc);
  }
  // Lets the rocket rules tell work begun on an earlier board from work on this one.
  int BoardGeneration() const override { return controller::BoardGeneration(*_gc); }
  void PlayStarExplode(engine::Node* rocket) override {
    const engine::Vec2 p = rocket->localPosition;
    _gc->Host().PlayEffect(FX_ENUM::STAR_EXPLODE, Vec3{p.x, p.y, 0}, _gc->gridParent);
  }
  void Shot(const char* name) override { _gc->Host().Sound(name); }

  // The tiles rockets took since the last TellTaken, told to the host as one RocketsFired.
  std::vector<CellPos> taken;
  void TellTaken() {
    if (taken.empty()) return;
    _gc->Tell(RocketsFired{std::move(taken)});
    // A moved-from vector has no promised contents, so it is emptied explicitly before the next
    // batch.
    taken.clear();
  }

 private:
  // No range check: the index must come from the list as it stands now, and a removal makes older
  // indices wrong.
  CellItem* Item(int index) const { return _gc->cellItems[static_cast<size_t>(index)]; }
  // An unchecked cast. It holds because the tiles TileObject hands to the rules are CellItems, so
  // another kind of Tile must not be passed in.
  static CellItem* AsItem(Tile* tile) { return static_cast<CellItem*>(tile); }
  GameController* _gc;
};

}  // namespace

// What a controller keeps for the boosters between calls; it goes with the controller. The
// board adapter lives here too: rocket arrivals call back into it after the call that launched
// them has returned (while the controller lives).
struct BoosterState {
  explicit BoosterState(GameController& gc) : board(std::make_unique<Board>(gc)) {}
  // Goes up by one with each OnBoardReset. Rockets carry the value they were prepared under, which
  // ties them to their board.
  int generation = 1;
  // Kept here and not in CheckWin, so a second CheckWin on the same cleared board finds it already
  // started.
  WinSequence win;
  std::deque<PendingRockets> pending;  // rocket pairs waiting for their shift, oldest first
  std::unique_ptr<Board> board;
};

namespace {

using State = BoosterState;

// Makes the record on first use. The const_cast is there because BoardGeneration takes a const
// controller and may be the first to ask.
State& StateOf(const GameController& constGc) {
  GameController& gc = const_cast<GameController&>(constGc);
  std::shared_ptr<BoosterState>& state = gc.BoosterRecord();
  if (!state) state = std::make_shared<BoosterState>(gc);
  return *state;
}

Board& BoardOf(GameController& gc) {
  return *StateOf(gc).board;
}

// A tile without a node gives a default Vec2, so a rocket can still be given a start.
engine::Vec2 WorldOf(const CellItem& item) {
  const engine::Node* node = item.GetNode();
  return node ? node->WorldPosition() : engine::Vec2{};
}

}  // namespace

// [SECTION] dead boards, shuffle, hints

bool CheckAnswer(GameController& gc) {
  return board::CheckAnswer(BoardOf(gc));
}

// Tells the outcome once the shuffling is over. A board alive after the third shuffle gives
// attempts 3 and overflow false; one that gives up has attempts 100 and overflow true, with its
// last arrangement untested.
void OnSwap(GameController& gc) {
  const SwapResult result = board::OnSwap(BoardOf(gc));
  gc.Tell(Reshuffled{result.attempts, result.overflow});
}

// With no shuffle booster and 30 coins this pays 25, leaves 5 and shuffles. With 24 coins it
// returns false and changes nothing.
bool Swap(GameController& gc) {
  return board::Swap(BoardOf(gc));
}

// Payment follows the highlight, so when no pair is found, or the pair is already lit, the wallet
// stays as it was.
bool Hint(GameController& gc) {
  return board::Hint(BoardOf(gc));
}

bool AutoPair(GameController& gc) {
  return board::AutoPair(BoardOf(gc));
}

bool Trick(GameController& gc) {
  return board::Trick(BoardOf(gc));
}

void CellHint(CellItem& item, float TimeFX) {
  item.Hint(TimeFX);
}

// [SECTION] rockets

std::optional<std::pair<CellItem*, CellItem*>> FindTargetRocketTile(GameController& gc) {
  const auto found = FindRocketPairTargets(BoardOf(gc));
  if (!found) return std::nullopt;
  // A negative index stands for no target and becomes null, so callers must check each half of the
  // pair.
  auto at = [&](int i) { return i >= 0 ? gc.cellItems[static_cast<size_t>(i)] : nullptr; };
  return std::make_pair(at(found->first), at(found->second));
}

// Reads the two tiles' world positions now, so it has to be called while they still stand where
// the rockets should start. When the rule yields no rockets it returns false, queues nothing and
// leaves _cachedRocketTarget alone.
bool PrepareRockets(GameController& gc, CellItem& first, CellItem& second) {
  State& state = StateOf(gc);
  auto pending = PrepareRocketPair(*state.board, WorldOf(first), WorldOf(second));
  if (!pending) return false;
  // Read before the move below, which leaves pending unfit for use.
  gc._cachedRocketTarget = {static_cast<CellItem*>(pending->cellToDes01.Get()),
                            static_cast<CellItem*>(pending->cellToDes02.Get())};
  state.pending.push_back(std::move(*pending));
  return true;
}

// Launches one queued pair per call, the oldest that belongs to this board. done is also called
// when nothing is queued, so a caller can wait for it either way.
void FireRockets(GameController& gc, std::function<void()> done) {
  State& state = StateOf(gc);
  const int generation = BoardGeneration(gc);
  // The queue is in order of age, so outdated pairs stand at the front. With generations 1, 1, 2
  // queued and the board at 2, two are dropped and the third flies.
  while (!state.pending.empty() && state.pending.front().generation != generation) {
    state.pending.pop_front();
  }
  engine::Ref<GameController> self(&gc);
  // Busy is cleared before done runs, so done finds the board free and may start the next action.
  // The Ref covers a controller that goes away while the rockets fly; done is called even then.
  auto finished = [self, done = std::move(done)](bool) {
    if (GameController* controller = self.Get()) controller->SetIsBusy(false);
    if (done) done();
  };
  if (state.pending.empty()) {
    finished(true);
    return;
  }
  // Copied out and popped before the launch, because a callback that resets the board or queues
  // another pair would change the deque under a reference.
  const PendingRockets rockets = state.pending.front();
  state.pending.pop_front();
  // Starts an empty list, so the report after the launch does not repeat cells from an earlier
  // one.
  state.board->taken.clear();
  board::OnPairRocketTile(*state.board, rockets, std::move(finished));
  state.board->TellTaken();
}

void OnPairRocketTile(GameController& gc, RocketObject* rk01, CellItem* cellToDes01,
                      RocketObject* rk02, CellItem* cellToDes02,
                      std::function<void(bool)> OnComplete) {
  PendingRockets rockets;
  rockets.rk01 = rk01;
  rockets.cellToDes01 = cellToDes01;
  rockets.rk02 = rk02;
  rockets.cellToDes02 = cellToDes02;
  // These rockets bypass the queue, so they get the current generation here and count as belonging
  // to this board.
  rockets.generation = BoardGeneration(gc);
  Board& b = BoardOf(gc);
  b.taken.clear();
  board::OnPairRocketTile(b, rockets, std::move(OnComplete));
  b.TellTaken();
}

bool RandomRocket(GameController& gc, engine::Vec2 startPosition) {
  Board& b = BoardOf(gc);
  b.taken.clear();
  const bool paid = board::RandomRocket(b, startPosition);
  // Called whether or not the booster was paid; an empty list reports nothing.
  b.TellTaken();
  return paid;
}

void ExplodeAllCellsWithType(GameController& gc, int type, int num, engine::Vec2 startPosition) {
  (void)num;  // callers pass a count that is never read: two rockets fly at most
  Board& b = BoardOf(gc);
  b.taken.clear();
  board::ExplodeAllCellsWithType(b, type, startPosition);
  b.TellTaken();
}

void GetBooster(GameController& gc, BOOSTER_ID boosterID) {
  // The offer goes on through dialogs and a video after this returns, so it takes a shared handle
  // to the host and not a plain reference.
  board::GetBooster(boosterID, PlayerWallet(), &gc, gc.HostHandle());
}

// [SECTION] level end

void UpdateGodMod(GameController& gc, float _deltaTime) {
  // The timer lives in the controller; the rule weighs it, the time passed and the busy flag to
  // decide whether AutoPair runs in this step.
  if (StepGodModTimer(gc._timerAutoPair, _deltaTime, gc.IsBusy())) AutoPair(gc);
}

// Can be called after any removal: it returns at once while a tile is left. The callbacks run
// later, so they hold a Ref and do nothing once the controller has gone.
void CheckWin(GameController& gc) {
  if (!gc.cellItems.empty()) return;
  WinSequence& win = StateOf(gc).win;
  engine::Ref<GameController> self(&gc);
  // Told once per board, as the win sequence starts once per board.
  if (!win.Started()) gc.Tell(Cleared{});
  win.levelFinish = [self] {
    if (GameController* controller = self.Get()) controller->Host().LevelFinished();
  };
  win.playEffectWin = [self] {
    GameController* controller = self.Get();
    if (!controller || controller->effectWin.empty()) return;
    if (engine::Node* fx = ContentMgr::Instance()->GetItem(controller->effectWin)) {
      if (controller->GetNode()) fx->SetParent(controller->GetNode());
      // Handed back at once with a delay, so the effect shows for two seconds and then returns to
      // the pool with no further call.
      ContentMgr::Instance()->Despawn(fx, 2.0f);
    }
  };
  win.Start(&gc);
}

// The tiles must go first, since CheckWin does nothing while cellItems has any. From there it
// follows the same path as a played win.
void CheatWinLevel(GameController& gc) {
  gc.DropAllTiles();
  CheckWin(gc);
}

void GoHome(GameController& gc) {
  gc.Reset();
  gc.Host().GoHome();
}

engine::Routine DelayLevelFinishTest(GameController& gc) {
  // Runs the sequence directly and not through BoosterState's win, so it does not look for tiles
  // left and does not mark this board's win as started.
  engine::Ref<GameController> self(&gc);
  return RunWinSequence(&gc, nullptr, [self] {
    if (GameController* controller = self.Get()) controller->Host().LevelFinished();
  });
}

// Readies the record for a new board: the win may start again and queued rockets are dropped. A
// pair launched under generation 1 still carries 1 when the board moves on to 2, which is how it
// can be recognised as old.
void OnBoardReset(GameController& gc) {
  State& state = StateOf(gc);
  state.win.Reset();
  state.pending.clear();
  ++state.generation;
}

int BoardGeneration(const GameController& gc) {
  return StateOf(gc).generation;
}

}  // namespace board::controller

// [SECTION] the GameController operations whose bodies are above

void GameController::OnSwap() {
  board::controller::OnSwap(*this);
}
// The rule's answer is dropped here, as in Hint, AutoPair and Trick below; a caller that needs to
// know whether it worked uses the board::controller function.
void GameController::Swap() {
  board::controller::Swap(*this);
}
void GameController::Hint() {
  board::controller::Hint(*this);
}
void GameController::AutoPair() {
  board::controller::AutoPair(*this);
}
void GameController::Trick() {
  board::controller::Trick(*this);
}

std::optional<std::pair<CellItem*, CellItem*>> GameController::FindTargetRocketTile() {
  return board::controller::FindTargetRocketTile(*this);
}
void GameController::OnPairRocketTile(RocketObject* rk01, CellItem* cellToDes01, RocketObject* rk02,
                                      CellItem* cellToDes02, std::function<void(bool)> OnComplete) {
  board::controller::OnPairRocketTile(*this, rk01, cellToDes01, rk02, cellToDes02,
                                      std::move(OnComplete));
}
bool GameController::RandomRocket(engine::Vec2 startPosition) {
  return board::controller::RandomRocket(*this, startPosition);
}
void GameController::ExplodeAllCellsWithType(int type, int num, engine::Vec2 startPosition) {
  board::controller::ExplodeAllCellsWithType(*this, type, num, startPosition);
}
void GameController::GetBooster(BOOSTER_ID boosterID) {
  board::controller::GetBooster(*this, boosterID);
}

void GameController::UpdateGodMod(float _deltaTime) {
  board::controller::UpdateGodMod(*this, _deltaTime);
}
void GameController::CheckWin() {
  board::controller::CheckWin(*this);
}
void GameController::CheatWinLevel() {
  board::controller::CheatWinLevel(*this);
}
void GameController::GoHome() {
  board::controller::GoHome(*this);
}
engine::Routine GameController::DelayLevelFinishTest() {
  return board::controller::DelayLevelFinishTest(*this);
}
