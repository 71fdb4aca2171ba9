// The three shift algorithms on small boards, written as rows of letters ("_" empty).
#include "board/Shifting.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/Log.h"

namespace {

using board::BoardTile;

// A W x H board: rows given top row first, letters are tiles ("_" empty); modes per cell.
struct Board {
  int W, H;
  BoardGrid grid;
  MoveMatrix matrix;
  std::vector<BoardTile> tiles;
  Board(const std::vector<std::string>& rows, const std::vector<std::vector<MoveMode>>& modes)
      : W(static_cast<int>(rows[0].size())),
        H(static_cast<int>(rows.size())),
        grid(W + 2, H + 2),
        matrix(W, H) {
    for (int r = 0; r < H; ++r) {
      const int y = H - r;
      for (int x = 1; x <= W; ++x) {
        matrix(x - 1, y - 1) = modes[static_cast<size_t>(r)][static_cast<size_t>(x - 1)];
        const char c = rows[static_cast<size_t>(r)][static_cast<size_t>(x - 1)];
        if (c == '_') continue;
        tiles.push_back({x, y, c});
        grid.SetType(x, y, c);
      }
    }
    board::SortByDrawOrder(tiles);
  }
  board::ShiftBoard Shift() { return {grid, matrix}; }
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows(static_cast<size_t>(H), std::string(static_cast<size_t>(W), '_'));
    for (const BoardTile& t : tiles) {
      EXPECT_TRUE(t.posX >= 1 && t.posX <= W && t.posY >= 1 && t.posY <= H);
      char& c = rows[static_cast<size_t>(H - t.posY)][static_cast<size_t>(t.posX - 1)];
      EXPECT_EQ(c, '_') << "two tiles on one cell";
      c = static_cast<char>(t.cellType);
    }
    return rows;
  }
};

std::vector<std::vector<MoveMode>> All(int W, int H, MoveMode m) {
  return std::vector<std::vector<MoveMode>>(static_cast<size_t>(H),
                                            std::vector<MoveMode>(static_cast<size_t>(W), m));
}

enum class Algo { Magnet, MagnetOnce, Loop, OneCell };

void RunShift(Algo algo, Board& b) {
  switch (algo) {
    case Algo::Magnet:  // the delayed shift runs it five times
      for (int k = 0; k < 5; ++k) board::MoveBoardsNonLoopMagnet(b.Shift(), b.tiles);
      break;
    case Algo::MagnetOnce:  // one run: where its two phases leave the tiles
      board::MoveBoardsNonLoopMagnet(b.Shift(), b.tiles);
      break;
    case Algo::Loop:
      board::MoveBoardsLoopVertical(b.Shift(), b.tiles);
      board::SortByDrawOrder(b.tiles);
      board::MoveBoardsLoopHorizontal(b.Shift(), b.tiles);
      break;
    case Algo::OneCell:
      board::MoveBoardsOneCell(b.Shift(), b.tiles);
      break;
  }
}

struct RowCase {
  const char* name;
  Algo algo;
  std::vector<std::string> before;
  std::vector<std::vector<MoveMode>> modes;
  std::vector<std::string> after;
};

// Keeps test names free of the parameter's bytes.
void PrintTo(const RowCase& c, std::ostream* os) {
  *os << c.name;
}

class ShiftRows : public testing::TestWithParam<RowCase> {};

TEST_P(ShiftRows, EndsAsExpected) {
  const RowCase& c = GetParam();
  Board b(c.before, c.modes);
  engine::LogCapture log;
  RunShift(c.algo, b);
  EXPECT_EQ(b.Rows(), c.after);
}

using M = MoveMode;
INSTANTIATE_TEST_SUITE_P(
    Cases, ShiftRows,
    testing::Values(
        RowCase{"MagnetLeftCloses", Algo::Magnet, {"A_BC"}, All(4, 1, M::Left), {"ABC_"}},
        // Against the slide, phase one moves each tile one cell a pass and stops after two
        // passes; phase two's count, never reset, then stops it before the row has closed up.
        RowCase{"MagnetOneRunPhaseOneTwoPasses",
                Algo::MagnetOnce,
                {"ABCD____"},
                All(8, 1, M::Right),
                {"__AB__CD"}},
        RowCase{"MagnetRightSlidesAll", Algo::Magnet, {"A__B"}, All(4, 1, M::Right), {"__AB"}},
        RowCase{"LoopLeftRotates", Algo::Loop, {"ABCD"}, All(4, 1, M::Left), {"BCDA"}},
        RowCase{"LoopRightFull", Algo::Loop, {"ABC_"}, All(4, 1, M::Right), {"_ABC"}},
        RowCase{"LoopRightWraps", Algo::Loop, {"_ABC"}, All(4, 1, M::Right), {"C_AB"}},
        RowCase{"MagnetColumnUp", Algo::Magnet, {"_", "_", "A"}, All(1, 3, M::Up), {"A", "_", "_"}},
        RowCase{"MagnetColumnUpLeft",
                Algo::Magnet,
                {"_", "_", "A"},
                All(1, 3, M::Up_Left),
                {"A", "_", "_"}},
        // The top of an Up column wraps to the lowest cell of the same mode, not into the ring.
        RowCase{
            "LoopColumnUpWraps", Algo::Loop, {"A", "_", "B"}, All(1, 3, M::Up), {"_", "B", "A"}},
        // The bottom of a Down column wraps to the highest cell of the same mode (y = 3 here,
        // under an Idle top cell), not to the top of the board.
        RowCase{"LoopColumnDowWrapsToTheRegionTop",
                Algo::Loop,
                {"I", "_", "A", "B"},
                {{M::Idle}, {M::Down}, {M::Down}, {M::Down}},
                {"I", "B", "_", "A"}},
        RowCase{"OneCellLeftOneStep", Algo::OneCell, {"_A_B"}, All(4, 1, M::Left), {"A_B_"}},
        // Regions running into a tile that stays: the step is not taken, nothing stacks.
        RowCase{"OneCellIntoIdleTile",
                Algo::OneCell,
                {"ABC_"},
                {{M::Idle, M::Left, M::Left, M::Left}},
                {"ABC_"}},
        RowCase{"OneCellAgainstEdge", Algo::OneCell, {"AB__"}, All(4, 1, M::Left), {"AB__"}},
        // A tile that has left its cell in the same pass frees it for the one behind.
        RowCase{"OneCellRegionFollowsGap",
                Algo::OneCell,
                {"A_CD"},
                {{M::Idle, M::Left, M::Left, M::Left}},
                {"ACD_"}},
        RowCase{"OneCellOpposingRegions",
                Algo::OneCell,
                {"A__B"},
                {{M::Right, M::Right, M::Left, M::Left}},
                {"_AB_"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OneCellShift, IdleAndHolesMoveNothingAndLogNothing) {
  Board b({"AB", "CD"}, {{M::Idle, M::Empty}, {M::Empty, M::Idle}});
  engine::LogCapture log;
  RunShift(Algo::OneCell, b);
  EXPECT_EQ(b.Rows(), (std::vector<std::string>{"AB", "CD"}));
  EXPECT_TRUE(log.Lines().empty());
}

TEST(OneCellShift, StepsOffTheBoardLogMoveFail) {
  Board up({"A", "B"}, All(1, 2, M::Up));
  engine::LogCapture log;
  RunShift(Algo::OneCell, up);
  EXPECT_EQ(log.Count("Move fail!!!"), 1u);  // the top cell only; the one below is free-way
  EXPECT_EQ(up.Rows(), (std::vector<std::string>{"A", "B"}));  // B cannot step onto A
  log.Clear();
  Board down({"A", "B"}, All(1, 2, M::Down));
  RunShift(Algo::OneCell, down);
  EXPECT_EQ(log.Count("Move fail!!!"), 1u);
}

TEST(LoopShift, LogsEveryVerticalStepAndOneCellRegions) {
  Board b({"A_"}, {{M::Up, M::Idle}});
  engine::LogCapture log;
  RunShift(Algo::Loop, b);
  EXPECT_TRUE(log.Contains("x: 1 -y: 1"));
  EXPECT_EQ(log.Count("Move the same!!!"), 1u);  // a one-cell Up region wraps onto itself
  EXPECT_EQ(b.Rows(), (std::vector<std::string>{"A_"}));
}

TEST(MagnetShift, KeepsTheGridInStep) {
  Board b({"A_BC"}, All(4, 1, M::Left));
  RunShift(Algo::Magnet, b);
  for (int x = 1; x <= 4; ++x) EXPECT_EQ(b.grid.Type(x, 1), x <= 3 ? "ABC"[x - 1] : -1) << x;
}

TEST(Shifting, RebuildPutsTheFirstTileOfACellInTheGrid) {
  Board b({"A_"}, All(2, 1, M::Idle));
  b.tiles.push_back({2, 1, 'Z'});
  b.tiles.push_back({2, 1, 'Y'});
  board::RebuildGrid(b.grid, b.tiles);
  EXPECT_EQ(b.grid.Type(1, 1), 'A');
  EXPECT_EQ(b.grid.Type(2, 1), 'Z');
  EXPECT_EQ(b.grid.Type(0, 0), -1);
}

}  // namespace
