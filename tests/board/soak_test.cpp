// The soak: god-mode automatic pairing over every level of the test catalogue and the packaged
// one, under each shift algorithm (loop, magnet, one cell) and several seeds, with and without a
// storm of fast taps, rocket boosters, shuffles and hints on top. Whenever the board settles (no
// shift, rebuild or win sequence running) the tile list, the grid and the count table must agree;
// every board must end empty (and won once) or dead after "Overflow OnSwap". The tally of boards
// that ended dead is printed.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "board/BoardHost.h"
#include "board/CellItem.h"
#include "board/ContentMgr.h"
#include "board/ControllerBoosters.h"
#include "board/DebugOptions.h"
#include "board/GameController.h"
#include "core/EventDispatcher.h"
#include "engine/core/App.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/Paths.h"
#include "engine/scene/Node.h"
#include "levels/DesignManager.h"
#include "levels/MissionManager.h"
#include "levels/ResourcesManager.h"
#include "profile/GameDataMgr.h"
#include "profile/SaveGameHelper.h"
#include "profile/SaveManager.h"
#include "tests/support/Managers.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kMaxFrames = 60 * 60 * 6;  // six minutes of play per board at most

enum class Algorithm { Loop, Magnet, OneCell };
const char* Name(Algorithm a) {
  return a == Algorithm::Loop ? "loop" : a == Algorithm::Magnet ? "magnet" : "one-cell";
}

// The first thing wrong between list, grid and count table, or "" when they agree.
std::string CheckBoard(GameController& gc) {
  const BoardGrid& grid = gc.cellDatas;
  std::map<int, int> kinds;
  std::vector<int> standing(static_cast<size_t>(grid.Width() * grid.Height()), -1);
  for (const CellItem* item : gc.cellItems) {
    const int x = item->posX, y = item->posY;
    if (!grid.Contains(x, y)) return engine::Format("tile off the grid at {0},{1}", x, y);
    int& slot = standing[static_cast<size_t>(y * grid.Width() + x)];
    if (slot >= 0) return engine::Format("two tiles on {0},{1}", x, y);
    slot = item->cellType;
    ++kinds[item->cellType];
    if (item->isTargetOfRocket) return engine::Format("settled rocket target at {0},{1}", x, y);
    if (!item->GetNode() || !item->GetNode()->ActiveInHierarchy())
      return engine::Format("tile at {0},{1} is not on screen", x, y);
  }
  for (int y = 0; y < grid.Height(); ++y) {
    for (int x = 0; x < grid.Width(); ++x) {
      const int want = standing[static_cast<size_t>(y * grid.Width() + x)];
      if (grid.Type(x, y) != want)
        return engine::Format("grid {0},{1} says {2}, tiles say {3}", x, y, grid.Type(x, y), want);
    }
  }
  for (const auto& [kind, count] : gc._dictCellType) {
    const int have = kinds.count(kind) ? kinds[kind] : 0;
    if (count != have) return engine::Format("count of {0} is {1}, tiles {2}", kind, count, have);
  }
  for (const auto& [kind, count] : kinds) {
    if (!gc._dictCellType.ContainsKey(kind)) return engine::Format("kind {0} not counted", kind);
  }
  if (gc.IsBusy()) return "busy on a settled board";
  return "";
}

struct Tally {
  int runs = 0;
  int emptied = 0;
  int dead = 0;
  int unfilled = 0;  // odd cell counts: never filled, nothing to play
  int settledChecks = 0;
  long frames = 0;
};

// The catalogue's own designs; counts the levels finished.
class WinCounter final : public BoardHost {
 public:
  explicit WinCounter(int& wins) : _wins(wins) {}
  void LevelFinished() override { ++_wins; }

 private:
  int& _wins;
};

class Soak : public testing::Test {
 protected:
  void SetUp() override { DebugOptions::CreateCurrent().GodMod(true); }
  void TearDown() override {
    DebugOptions::DestroyCurrent();
    EventManager::EventDispatcher::ClearAllListener();
  }

  // Loads a catalogue and its designs from a data folder.
  void LoadContent(const std::string& dataDir) {
    engine::Paths::SetDataDir(dataDir);
    testsupport::Managers<ResourcesManager, MissionManager, DesignManager, SaveManager>(app);
    DesignManager* designs = DesignManager::Instance();
    designs->StartRoutine(designs->LoadDesigns());
    app.StepFrames(5, kDt);
    gc = testsupport::Managers<SaveManager, ContentMgr, GameController>(app)
             ->GetComponent<GameController>();
    gc->sprites.assign(110, "emoji:x");
    SaveManager::Instance()->Data = SaveGameHelper::DefaultData();
  }

  std::vector<LevelData> Levels() {
    std::vector<LevelData> out;
    for (const MissionData& mission : ResourcesManager::Instance()->_missionData._listMissions) {
      for (const LevelData& entry : mission.levels) {
        if (LevelData* level = MissionManager::Instance()->GetLevelData(mission.ID, entry.ID))
          out.push_back(*level);
      }
    }
    return out;
  }

  // One board to its end. Returns "" or what went wrong.
  std::string Play(LevelData level, Algorithm algorithm, uint64_t seed, bool storm) {
    level.IsLoop = algorithm == Algorithm::Loop;
    level.IsMagnet = algorithm == Algorithm::Magnet;
    // A level that never moves shifts nothing: give it one direction (changing with the seed) so
    // every algorithm gets to work on every shape.
    bool moves = false;
    for (int j = 0; j < level.MatrixMove.Height(); ++j)
      for (int i = 0; i < level.MatrixMove.Width(); ++i)
        moves = moves || (level.MatrixMove(i, j) != MoveMode::Empty &&
                          level.MatrixMove(i, j) != MoveMode::Idle);
    if (!moves) {
      const MoveMode modes[] = {MoveMode::Left,      MoveMode::Down,  MoveMode::Up_Right,
                                MoveMode::Down_Left, MoveMode::Right, MoveMode::Up};
      for (int j = 0; j < level.MatrixMove.Height(); ++j)
        for (int i = 0; i < level.MatrixMove.Width(); ++i)
          if (level.MatrixMove(i, j) != MoveMode::Empty) level.MatrixMove(i, j) = modes[seed % 6];
    }
    engine::Random::Seed(seed);
    std::mt19937 rng(static_cast<unsigned>(seed * 7919 + 13));
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
    GameDataMgr::BoosterSearch(2);
    GameDataMgr::BoosterShuffle(2);
    GameDataMgr::BoosterRocket(2);
    SaveManager::Instance()->Data.MetaData.coin(storm ? 100000 : 0);

    engine::LogCapture log;
    gc->InitMap(host, level, level.GlobalMoveMode);
    ++tally.runs;
    if (gc->cellItems.empty()) {
      ++tally.unfilled;
      return "";
    }
    const int winsBefore = wins;
    bool wasSettled = false;
    for (int frame = 0; frame < kMaxFrames; ++frame) {
      if (storm) {
        if (chance(0.02) && gc->cellItems.size() >= 2) {
          // Fast taps: a connectable pair tapped in one frame, or a random tile.
          if (auto hit = gc->FindFirstPair(); hit && chance(0.5)) {
            CellItem* a = gc->cellItems[static_cast<size_t>(hit->first)];
            CellItem* b = gc->cellItems[static_cast<size_t>(hit->second)];
            if (gc->firstSelected) gc->firstSelected->OnPressItem();
            a->OnPressItem();
            b->OnPressItem();
          } else {
            std::uniform_int_distribution<size_t> pick(0, gc->cellItems.size() - 1);
            gc->cellItems[pick(rng)]->OnPressItem();
          }
        }
        if (chance(0.004)) board::controller::RandomRocket(*gc, {0, -900});
        if (chance(0.003)) board::controller::Swap(*gc);
        if (chance(0.003)) board::controller::Hint(*gc);
      }
      app.Step(kDt);
      ++tally.frames;
      const bool settled = app.Routines().Count() == 0;
      if (settled && !wasSettled) {
        ++tally.settledChecks;
        const std::string problem = CheckBoard(*gc);
        if (!problem.empty()) return problem + " (frame " + std::to_string(frame) + ")";
        if (gc->cellItems.empty()) {
          if (wins != winsBefore + 1) return engine::Format("{0} wins", wins - winsBefore);
          ++tally.emptied;
          return "";
        }
        if (!gc->CheckAnswer() && !board::controller::CheckAnswer(*gc)) {
          if (!log.Contains("Overflow OnSwap")) return "dead without Overflow OnSwap";
          ++tally.dead;
          return "";
        }
      }
      wasSettled = settled;
    }
    return engine::Format("no end after {0} frames, {1} tiles left", kMaxFrames,
                          gc->cellItems.size());
  }

  void Report(const char* what) {
    std::printf(
        "[soak] %s: %d boards (%d never filled), %d emptied, %d ended dead after Overflow OnSwap; "
        "%d settled checks over %ld frames\n",
        what, tally.runs, tally.unfilled, tally.emptied, tally.dead, tally.settledChecks,
        tally.frames);
  }

  engine::App app;
  GameController* gc = nullptr;
  int wins = 0;
  std::shared_ptr<BoardHost> host = std::make_shared<WinCounter>(wins);
  Tally tally;
};

}  // namespace

TEST_F(Soak, TestCatalogueEveryAlgorithmSeveralSeedsWithAndWithoutAStorm) {
  LoadContent(TWINPATH_TEST_DATA "/levels");
  const auto levels = Levels();
  ASSERT_FALSE(levels.empty());
  for (const LevelData& level : levels) {
    for (Algorithm a : {Algorithm::Loop, Algorithm::Magnet, Algorithm::OneCell}) {
      for (uint64_t seed : {1u, 2u, 3u, 4u}) {
        for (bool storm : {false, true}) {
          const std::string problem = Play(level, a, seed, storm);
          EXPECT_EQ(problem, "") << "mission " << static_cast<int>(level.MissionID) << " level "
                                 << level.ID << " " << Name(a) << " seed " << seed
                                 << (storm ? " storm" : "");
        }
      }
    }
  }
  Report("test catalogue");
}

TEST_F(Soak, PackagedCatalogueEveryAlgorithm) {
  LoadContent(TWINPATH_DATA_DIR);
  const auto levels = Levels();
  ASSERT_FALSE(levels.empty());
  // Under the sanitizers (ten times slower) each level runs one algorithm, in turn, so the
  // shipped catalogue still meets all three.
#if defined(__SANITIZE_ADDRESS__)
  const bool everyAlgorithm = false;
#else
  const bool everyAlgorithm = true;
#endif
  size_t n = 0;
  for (const LevelData& level : levels) {
    ++n;
    for (Algorithm a : {Algorithm::Loop, Algorithm::Magnet, Algorithm::OneCell}) {
      if (!everyAlgorithm && static_cast<size_t>(a) != n % 3) continue;
      const std::string problem = Play(level, a, 11, level.ID % 4 == 0);
      EXPECT_EQ(problem, "") << "mission " << static_cast<int>(level.MissionID) << " level "
                             << level.ID << " " << Name(a);
    }
  }
  Report("packaged catalogue");
}
