// The packaged content in data/ hangs together: every catalogue level fetches without
// a message, its tile design fills exactly its fillable cells with even counts, and the daily
// puzzle finds CLASSIC levels 1 to 31.
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "levels/DesignHelper.h"
#include "levels/DesignManager.h"
#include "levels/MissionManager.h"
#include "levels/ResourcesManager.h"
#include "tests/support/Managers.h"

TEST(PackagedContent, EveryLevelFetchesAndItsDesignFitsItsBoard) {
  engine::Paths::SetDataDir(TWINPATH_DATA_DIR);
  engine::App app;
  // Capture starts before the managers exist, so a message from their setup, the design load or a
  // later lookup reaches the check at the end.
  engine::LogCapture log;
  testsupport::Managers<ResourcesManager, MissionManager, DesignManager>(app);
  DesignManager* designs = DesignManager::Instance();
  designs->StartRoutine(designs->LoadDesigns());
  // The load runs as a routine, so frames are stepped to let it finish; the asserts below end the
  // test if three were too few.
  app.StepFrames(3, 1 / 60.f);
  ASSERT_TRUE(designs->LevelTileDesign);
  ASSERT_TRUE(designs->LevelRewardDesign);

  MissionManager* missions = MissionManager::Instance();
  const auto& list = ResourcesManager::Instance()->_missionData._listMissions;
  ASSERT_EQ(list.size(), 7u);
  for (const MissionData& mission : list) {
    for (const LevelData& entry : mission.levels) {
      LevelData* level = missions->GetLevelData(mission.ID, entry.ID);
      ASSERT_NE(level, nullptr);
      int fillable = 0;
      for (int j = 0; j < level->Height; ++j) {
        // A cell that is not Empty adds 1, so a 4 by 3 board with two holes gives 10.
        for (int i = 0; i < level->Width; ++i)
          fillable += level->MatrixMove(i, j) != MoveMode::Empty;
      }
      LevelInfoData info = DesignHelper::GetLevelInfoData(level->ID, mission.ID);
      EXPECT_EQ(info._totalTile, fillable) << ToString(mission.ID) << " level " << level->ID;
      // Checked per entry because an even total can hide odd counts, as 3 + 5 = 8 does.
      for (const TileData& tile : info._listTileData) EXPECT_EQ(tile.Number % 2, 0);
    }
  }
  for (int day = 1; day <= 31; ++day) EXPECT_NE(missions->GetLevelDataDailyPuzzle(day), nullptr);
  // The streamed text is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().Full();
}
