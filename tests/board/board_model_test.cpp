// The board model alone, without an App: a board drawn as text (the lab's format, top row first,
// "." empty), a script of taps, boosters and frames, and what the board told, one event a line,
// each with the frame it came in (frames of 1/60 s; a tap comes between two frames, so the wait
// it starts counts from the next frame on: the 0.15 s before a shift are frames 1 to 9).
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <variant>

#include "board/Board.h"
#include "board/BoardFile.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {

std::string Cell(CellPos c) {
  return std::to_string(c.posX) + "," + std::to_string(c.posY);
}

std::string Describe(const board::Board::Event& e) {
  std::string out;
  if (const auto* s = std::get_if<board::Selected>(&e)) return "Selected " + Cell(s->cell);
  if (const auto* d = std::get_if<board::Deselected>(&e)) return "Deselected " + Cell(d->cell);
  if (const auto* p = std::get_if<board::Paired>(&e)) {
    out = "Paired " + Cell(p->a) + " " + Cell(p->b) + " kind " + std::to_string(p->kind) + " path";
    for (CellPos c : p->path) out += " " + Cell(c);
    return out;
  }
  if (std::holds_alternative<board::Reshuffled>(e)) return "Reshuffled";
  if (const auto* r = std::get_if<board::RocketsFired>(&e)) {
    out = "RocketsFired";
    for (CellPos c : r->targets) out += " " + Cell(c);
    return out;
  }
  if (std::holds_alternative<board::Cleared>(e)) return "Cleared";
  if (const auto* s = std::get_if<board::Shifted>(&e)) {
    out = "Shifted";
    for (const board::TileMove& m : s->moves) out += " " + Cell(m.from) + ">" + Cell(m.to);
    return out;
  }
  if (std::holds_alternative<board::Dead>(e)) return "Dead";
  if (const auto* h = std::get_if<board::Hinted>(&e))
    return "Hinted " + Cell(h->a) + " " + Cell(h->b);
  if (std::holds_alternative<board::Settled>(e)) return "Settled";
  return "?";
}

// The playable cells as text, top row first ("." empty), from the records; a cell whose grid
// kind disagrees with its tile shows "!".
std::string Draw(const board::Board& b) {
  const int W = b.Level().Width;
  const int H = b.Level().Height;
  std::string out;
  for (int y = H; y >= 1; --y) {
    for (int x = 1; x <= W; ++x) {
      const auto index = b.IndexAt({x, y});
      const int kind = index ? b.Records()[*index].cellType : -1;
      if (x > 1) out += " ";
      out += b.Grid().Type(x, y) != kind ? "!" : kind < 0 ? "." : std::to_string(kind);
    }
    out += "\n";
  }
  return out;
}

enum class Shift { OneCell, Magnet, Loop };

struct ModelCase {
  const char* name;
  const char* board;
  MoveMode mode;
  Shift shift;
  const char* script;  // commands split by ";": tap X,Y | frames N | hint | auto | rocket
  const char* told;    // "fN event" lines
  const char* after;   // the board once the script has run
};

void PrintTo(const ModelCase& c, std::ostream* os) {
  *os << c.name;
}

class BoardModel : public testing::TestWithParam<ModelCase> {
 protected:
  void SetUp() override {
    _previous = engine::Log::SetSink([](const engine::LogLine&) {});
    engine::Random::Seed(11);
  }
  void TearDown() override { engine::Log::SetSink(_previous); }

 private:
  engine::Log::Sink _previous;
};

board::Board Build(const ModelCase& c) {
  board::BoardFile file;
  board::BoardFileError error;
  EXPECT_TRUE(board::ParseBoardFile(c.board, file, error)) << error.Text();
  LevelData level;
  level.Width = file.W;
  level.Height = file.H;
  level.MatrixMove = MoveMatrix(file.W, file.H, c.mode);
  level.IsMagnet = c.shift == Shift::Magnet;
  level.IsLoop = c.shift == Shift::Loop;
  board::Board b;
  b.Reset(level);
  for (const board::TileRecord& t : file.tiles) b.Place({t.posX, t.posY}, t.cellType);
  b.SortTiles();
  return b;
}

TEST_P(BoardModel, TellsWhatHappenedFrameByFrame) {
  const ModelCase& c = GetParam();
  board::Board b = Build(c);
  std::string told;
  int frame = 0;
  auto take = [&] {
    for (const board::Board::Event& e : b.TakeEvents()) {
      if (std::holds_alternative<board::Sorted>(e)) continue;  // the view's cue, not a change
      told += "f" + std::to_string(frame) + " " + Describe(e) + "\n";
    }
  };
  std::istringstream script(c.script);
  for (std::string command; std::getline(script, command, ';');) {
    std::istringstream words(command);
    std::string verb;
    words >> verb;
    if (verb == "tap") {
      int x = 0, y = 0;
      char comma = 0;
      words >> x >> comma >> y;
      b.Tap({x, y});
    } else if (verb == "frames") {
      int n = 0;
      words >> n;
      for (int k = 0; k < n; ++k) {
        ++frame;
        b.Advance(1.0f / 60.0f);
        take();
      }
    } else if (verb == "hint") {
      b.Hint();
    } else if (verb == "auto") {
      b.AutoPair();
    } else if (verb == "rocket") {
      b.FireRocketBooster();
    } else {
      FAIL() << "unknown command " << verb;
    }
    take();
  }
  EXPECT_EQ(told, c.told);
  EXPECT_EQ(Draw(b), c.after);
}

// Kind 1 is the rocket tile; the other kinds are plain.
INSTANTIATE_TEST_SUITE_P(
    Boards, BoardModel,
    testing::Values(
        ModelCase{"ATapChoosesASecondTapLetsGo", "3 1\n2 . 2\n", MoveMode::Idle, Shift::OneCell,
                  "tap 1,1; tap 1,1; tap 2,1", "f0 Selected 1,1\nf0 Deselected 1,1\n", "2 . 2\n"},
        ModelCase{"WithNoPathTheSelectionMovesOn", "4 2\n2 3 . .\n3 2 . .\n", MoveMode::Idle,
                  Shift::OneCell, "tap 1,2; tap 2,1",
                  "f0 Selected 1,2\nf0 Deselected 1,2\nf0 Selected 2,1\n", "2 3 . .\n3 2 . .\n"},
        // The last pair: Cleared at once; the shift still waits its turn and the board settles
        // 0.15 s after it.
        ModelCase{"TheLastPairClearsTheBoard", "3 1\n2 . 2\n", MoveMode::Left, Shift::OneCell,
                  "tap 1,1; tap 3,1; frames 19",
                  "f0 Selected 1,1\nf0 Paired 1,1 3,1 kind 2 path 1,1 2,1 2,1 3,1\n"
                  "f0 Cleared\nf18 Settled\n",
                  ". . .\n"},
        // The shift comes 0.15 s (nine frames) after the pair; one cell a shift. The grid follows
        // the tiles 0.5 s after the shift ("!" marks a cell whose grid kind is not its tile's until
        // then).
        ModelCase{"OneCellShiftAfterTheWait", "4 1\n2 2 3 3\n", MoveMode::Left, Shift::OneCell,
                  "tap 1,1; tap 2,1; frames 8; frames 1",
                  "f0 Selected 1,1\nf0 Paired 1,1 2,1 kind 2 path 1,1 1,1 2,1 2,1\n"
                  "f9 Shifted 3,1>2,1 4,1>3,1\n",
                  ". ! 3 !\n"},
        ModelCase{"TheGridStillWaitsAFrameBeforeHalfASecond", "4 1\n2 2 3 3\n", MoveMode::Left,
                  Shift::OneCell, "tap 1,1; tap 2,1; frames 38",
                  "f0 Selected 1,1\nf0 Paired 1,1 2,1 kind 2 path 1,1 1,1 2,1 2,1\n"
                  "f9 Shifted 3,1>2,1 4,1>3,1\nf18 Settled\n",
                  ". ! 3 !\n"},
        ModelCase{"TheGridFollowsHalfASecondAfterTheShift", "4 1\n2 2 3 3\n", MoveMode::Left,
                  Shift::OneCell, "tap 1,1; tap 2,1; frames 39",
                  "f0 Selected 1,1\nf0 Paired 1,1 2,1 kind 2 path 1,1 1,1 2,1 2,1\n"
                  "f9 Shifted 3,1>2,1 4,1>3,1\nf18 Settled\n",
                  ". 3 3 .\n"},
        // The magnet slides as far as the tiles go in its first run, and the later runs (a
        // frame apart) find nothing to move.
        ModelCase{"MagnetSlidesAllTheWay", "4 1\n2 2 3 3\n", MoveMode::Left, Shift::Magnet,
                  "tap 1,1; tap 2,1; frames 30",
                  "f0 Selected 1,1\nf0 Paired 1,1 2,1 kind 2 path 1,1 1,1 2,1 2,1\n"
                  "f9 Shifted 3,1>1,1 4,1>2,1\nf22 Settled\n",
                  "3 3 . .\n"},
        // The loop's row pass comes 0.02 s (two frames) after its column pass.
        ModelCase{"LoopRowPassAfterItsGap", "4 1\n2 2 3 3\n", MoveMode::Left, Shift::Loop,
                  "tap 1,1; tap 2,1; frames 10; frames 1; frames 28",
                  "f0 Selected 1,1\nf0 Paired 1,1 2,1 kind 2 path 1,1 1,1 2,1 2,1\n"
                  "f11 Shifted 3,1>2,1 4,1>3,1\nf18 Settled\n",
                  ". 3 3 .\n"},
        // A pair that leaves no pair behind: the grid is rebuilt 0.5 s after the shift and the
        // dead board is dealt again.
        ModelCase{"ADeadBoardIsDealtAgain", "4 2\n3 3 2 4\n. . 4 2\n", MoveMode::Idle,
                  Shift::OneCell, "tap 1,2; tap 2,2; frames 40",
                  "f0 Selected 1,2\nf0 Paired 1,2 2,2 kind 3 path 1,2 1,2 2,2 2,2\n"
                  "f18 Settled\nf39 Dead\nf39 Reshuffled\n",
                  ". . 4 4\n. . 2 2\n"},
        // Two rocket tiles aim at the last two tiles of the last kind with two left; the
        // rockets take them when the pair's shift is done, and the board stays busy for their
        // own shift (1 s each way).
        ModelCase{"RocketPairTakesTheLastKindsTiles", "4 2\n1 1 2 3\n2 3 4 4\n", MoveMode::Idle,
                  Shift::OneCell, "tap 1,2; tap 2,2; frames 17; frames 1; frames 120",
                  "f0 Selected 1,2\nf0 Paired 1,2 2,2 kind 1 path 1,2 1,2 2,2 2,2\n"
                  "f18 RocketsFired 4,1 3,1\nf138 Settled\n",
                  ". . 2 3\n2 3 . .\n"},
        // The search booster shows the first pair of the scan; a second search shows nothing.
        ModelCase{"HintShowsTheFirstPairOnce", "3 2\n2 3 2\n3 . .\n", MoveMode::Idle,
                  Shift::OneCell, "hint; hint", "f0 Hinted 1,2 3,2\n", "2 3 2\n3 . .\n"},
        ModelCase{"AutomaticPairingShowsThenPairs", "3 2\n2 3 2\n3 . .\n", MoveMode::Idle,
                  Shift::OneCell, "auto",
                  "f0 Hinted 1,2 3,2\nf0 Paired 1,2 3,2 kind 2 path 1,2 1,3 3,3 3,2\n",
                  ". 3 .\n3 . .\n"},
        // An automatic pair ends the open selection: the next tap chooses anew.
        ModelCase{"AnAutomaticPairEndsTheSelection", "3 2\n2 3 2\n3 . .\n", MoveMode::Idle,
                  Shift::OneCell, "tap 2,2; auto; tap 1,1",
                  "f0 Selected 2,2\nf0 Hinted 1,2 3,2\n"
                  "f0 Paired 1,2 3,2 kind 2 path 1,2 1,3 3,3 3,2\nf0 Selected 1,1\n",
                  ". 3 .\n3 . .\n"},
        // The rocket booster takes the kind with the most tiles among those with 1 to 3 left
        // (the first counted on a tie: 3 before 4), from the end of the list, at once.
        ModelCase{"RocketBoosterTakesANearlyFinishedKind", "4 2\n2 2 2 2\n3 3 4 4\n",
                  MoveMode::Idle, Shift::OneCell, "rocket", "f0 RocketsFired 2,1 1,1\n",
                  "2 2 2 2\n. . 4 4\n"},
        // A rocket target takes no tap.
        ModelCase{"ARocketTargetTakesNoTap", "4 2\n1 1 2 3\n2 3 4 4\n", MoveMode::Idle,
                  Shift::OneCell, "tap 1,2; tap 2,2; tap 4,1",
                  "f0 Selected 1,2\nf0 Paired 1,2 2,2 kind 1 path 1,2 1,2 2,2 2,2\n",
                  ". . 2 3\n2 3 4 4\n"}),
    [](const testing::TestParamInfo<ModelCase>& info) { return std::string(info.param.name); });

// The records keep their ids through pairs, shifts and sorting; the count table follows.
TEST(BoardModelRecords, IdsStayWithTheirTilesAndCountsFollow) {
  const auto previous = engine::Log::SetSink([](const engine::LogLine&) {});
  LevelData level;
  level.Width = 4;
  level.Height = 1;
  level.MatrixMove = MoveMatrix(4, 1, MoveMode::Left);
  board::Board b;
  b.Reset(level);
  const int a = b.Place({1, 1}, 2);
  b.Place({2, 1}, 2);
  const int c = b.Place({3, 1}, 3);
  const int d = b.Place({4, 1}, 3);
  b.SortTiles();
  b.Tap({1, 1});
  b.Tap({2, 1});
  EXPECT_FALSE(b.IndexOf(a));
  EXPECT_EQ(b.Counts().Get(2), 0);
  EXPECT_EQ(b.Counts().Get(3), 2);
  EXPECT_TRUE(b.IsBusy());
  for (int k = 0; k < 10; ++k) b.Advance(1.0f / 60.0f);
  ASSERT_TRUE(b.IndexOf(c) && b.IndexOf(d));
  EXPECT_EQ(b.Records()[*b.IndexOf(c)].posX, 2);
  EXPECT_EQ(b.Records()[*b.IndexOf(d)].posX, 3);
  for (int k = 0; k < 9; ++k) b.Advance(1.0f / 60.0f);
  EXPECT_FALSE(b.IsBusy());
  engine::Log::SetSink(previous);
}

}  // namespace
