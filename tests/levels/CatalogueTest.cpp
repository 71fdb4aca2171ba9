// The catalogue: reading Missions.json, fetching levels (with and without level files),
// checkpoints, the mission look-ups and the resource look-ups.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "levels/MissionManager.h"
#include "levels/ResourcesManager.h"
#include "tests/support/Managers.h"

namespace {

// Checks how the level catalogue is read and how level requests are answered from it. The fixture
// sets the data directory first and only then adds the managers, because ResourcesManager fills
// `_missionData` while it is being added. Requests go through MissionManager, which hands out
// pointers into that same list, so reading a level file changes the shared record; a new App for
// each test keeps such changes apart. The tests outside the fixture pass JSON straight to the
// parser or build an App over another directory.
class Catalogue : public testing::Test {
 protected:
  void SetUp() override {
    engine::Paths::SetDataDir(TWINPATH_TEST_DATA "/levels");
    engine::Node* managers = app.CreateNode("Managers");
    resources = managers->AddComponent<ResourcesManager>();
    // The lambda reads `progress` each time it is called, so a test may set the player's place
    // after SetUp and the next request for the current level sees it.
    missions = managers->AddComponent<MissionManager>([this] { return progress; });
  }

  engine::App app;
  CurrentProgress progress;  // the player's place the catalogue reads
  ResourcesManager* resources = nullptr;
  MissionManager* missions = nullptr;
};

TEST_F(Catalogue, LoadsThePackagedCatalogueInOrder) {
  const auto& list = resources->_missionData._listMissions;
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].missionName, "Classic");
  EXPECT_EQ(list[1].ID, MISSION_ID::EXTEND_01);
  ASSERT_EQ(list[0].levels.size(), 6u);
  const LevelData& third = list[0].levels[2];
  EXPECT_EQ(third.LevelName, "Level 3");
  EXPECT_TRUE(third.IsCheckPoint);
  EXPECT_EQ(third.Width, 6);
  EXPECT_EQ(third.Height, 8);
  EXPECT_EQ(third.GlobalMoveMode, MoveMode::Down);
  EXPECT_TRUE(third.IsLoop);
  EXPECT_FALSE(third.IsMagnet);
  EXPECT_EQ(list[1].levels[1].MissionID, MISSION_ID::EXTEND_01);
}

TEST_F(Catalogue, LevelWithAFileTakesItsShape) {
  // Catalogue says 6x6, mode Left, no loop; the file says 4x3 wrapping with two holes.
  LevelData* level = missions->GetLevelData(MISSION_ID::CLASSIC, 1);
  ASSERT_NE(level, nullptr);
  // Compares addresses, not contents: a copy would carry the same shape but leave the catalogue's
  // own record unchanged.
  EXPECT_EQ(level, &resources->_missionData._listMissions[0].levels[1]) << "shared record";
  EXPECT_TRUE(level->IsCustomLevel);
  EXPECT_EQ(level->Width, 4);
  EXPECT_EQ(level->Height, 3);
  EXPECT_TRUE(level->IsLoop);
  EXPECT_FALSE(level->IsMagnet);
  EXPECT_EQ(level->MatrixMove.Width(), 4);
  // Cells are addressed column first, then row: with 4 columns and 3 rows, (3, 0) is the last cell
  // of the first row and (0, 2) the first cell of the last row.
  EXPECT_EQ(level->MatrixMove(0, 2), MoveMode::Left);
  EXPECT_EQ(level->MatrixMove(1, 1), MoveMode::Empty);
  EXPECT_EQ(level->MatrixMove(3, 0), MoveMode::Right);
  EXPECT_EQ(level->GlobalMoveMode, MoveMode::Left) << "the catalogue's mode is kept";
}

TEST_F(Catalogue, LevelsWithoutAUsableFileKeepTheCatalogueShape) {
  struct Case {
    int level;
    int w, h;
    MoveMode mode;
    bool loop, magnet;
    size_t errors;  // w_1_lvl_2 has three lines (silent), w_1_lvl_3 a short row
  };
  for (const Case& c : {Case{0, 4, 4, MoveMode::Idle, false, false, 0},
                        Case{2, 6, 8, MoveMode::Down, true, false, 0},
                        Case{3, 8, 8, MoveMode::Right, false, true, 1}}) {
    // A new capture for each case starts the error count at zero.
    engine::LogCapture log;
    LevelData* level = missions->GetLevelData(MISSION_ID::CLASSIC, c.level);
    ASSERT_NE(level, nullptr);
    EXPECT_FALSE(level->IsCustomLevel) << c.level;
    EXPECT_EQ(level->Width, c.w);
    EXPECT_EQ(level->Height, c.h);
    EXPECT_EQ(level->IsLoop, c.loop);
    EXPECT_EQ(level->IsMagnet, c.magnet);
    // The expected grid is the catalogue's mode repeated over its whole size: level 2 gives 6 x 8
    // = 48 cells, all Down.
    EXPECT_EQ(level->MatrixMove, MoveMatrix(c.w, c.h, c.mode)) << c.level;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), c.errors) << c.level;
    if (c.errors) {
      EXPECT_TRUE(log.Lines()[0].text.starts_with("Sth went wrong with design file w_1_lvl_3 ex"));
    }
  }
}

TEST_F(Catalogue, CurrentAndDailyLevels) {
  progress = CurrentProgress{MISSION_ID::EXTEND_01, 1};
  LevelData* current = missions->GetCurrentLevelData();
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->LevelName, "Forest 2");
  // Asking for the current level also copies the player's place into MissionManager's own fields,
  // and GetLevelFromCurrentMission works from MissionCurrentID.
  EXPECT_EQ(missions->MissionCurrentID, MISSION_ID::EXTEND_01);
  EXPECT_EQ(missions->LevelCurrentID, 1);

  // The daily puzzle takes its level from CLASSIC even though the current mission is now
  // EXTEND_01.
  LevelData* daily = missions->GetLevelDataDailyPuzzle(4);
  ASSERT_NE(daily, nullptr);
  EXPECT_EQ(daily->MissionID, MISSION_ID::CLASSIC);
  EXPECT_EQ(daily->ID, 4);

  engine::LogCapture log;
  // Two ways to miss: CLASSIC has levels 0 to 5, so 6 is one past the end, and EXTEND_04 is not in
  // the catalogue. Each gives null and one error line.
  EXPECT_EQ(missions->GetLevelData(MISSION_ID::CLASSIC, 6), nullptr);
  EXPECT_EQ(missions->GetLevelData(MISSION_ID::EXTEND_04, 0), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

TEST_F(Catalogue, MissionLookups) {
  missions->MissionCurrentID = MISSION_ID::EXTEND_01;
  ASSERT_NE(missions->GetLevelFromCurrentMission(), nullptr);
  EXPECT_EQ(missions->GetLevelFromCurrentMission()->size(), 2u);
  ASSERT_NE(missions->GetLevelFromMissionByMissionID(MISSION_ID::EXTEND_02), nullptr);
  // EXTEND_02 is listed but has no levels, so the answer is a pointer to an empty list; null is
  // kept for a mission that is not listed.
  EXPECT_TRUE(missions->GetLevelFromMissionByMissionID(MISSION_ID::EXTEND_02)->empty());
  EXPECT_EQ(resources->GetMissionByID(MISSION_ID::CLASSIC)->missionName, "Classic");

  engine::LogCapture log;
  EXPECT_EQ(missions->GetLevelFromMissionByMissionID(MISSION_ID::EXTEND_05), nullptr);
  EXPECT_EQ(resources->GetMissionByID(MISSION_ID::EXTEND_05), nullptr);
  // Looking up a mission by ID fails silently, while the current-mission look-up reports an error.
  // This check has to stand before that one, which writes to the same capture.
  EXPECT_TRUE(log.Lines().empty());
  missions->MissionCurrentID = MISSION_ID::EXTEND_05;
  EXPECT_EQ(missions->GetLevelFromCurrentMission(), nullptr);
  EXPECT_TRUE(log.Contains("GetLevelFromCurrentMission error !!! EXTEND_05"));
}

TEST_F(Catalogue, Checkpoints) {
  // CLASSIC checkpoints: levels 2 and 4; EXTEND_01: level 1; EXTEND_02 has no levels.
  struct Case {
    MISSION_ID id;
    int current;
    int next, last;
  };
  const MissionDataSO& data = resources->_missionData;
  // The next checkpoint is the first one after `current`, the last one is the nearest at or before
  // it: standing on 2 gives 4 and 2, and so does 3. Where there is none the results are -1 and 1,
  // so the 1 for CLASSIC at level 0 is a fallback, not a checkpoint.
  for (const Case& c : {Case{MISSION_ID::CLASSIC, -1, 2, 1}, Case{MISSION_ID::CLASSIC, 0, 2, 1},
                        Case{MISSION_ID::CLASSIC, 2, 4, 2}, Case{MISSION_ID::CLASSIC, 3, 4, 2},
                        Case{MISSION_ID::CLASSIC, 4, -1, 4}, Case{MISSION_ID::CLASSIC, 9, -1, 4},
                        Case{MISSION_ID::EXTEND_01, 0, 1, 1}, Case{MISSION_ID::EXTEND_02, 0, -1, 1},
                        Case{MISSION_ID::EXTEND_06, 0, -1, 1}}) {
    EXPECT_EQ(data.GetNextCheckPoint(c.id, c.current), c.next) << ToString(c.id) << c.current;
    EXPECT_EQ(data.GetLastCheckPoint(c.id, c.current), c.last) << ToString(c.id) << c.current;
  }
}

TEST_F(Catalogue, ResourceLookups) {
  // Each table holds a repeated key, so the checks below show that the first entry wins.
  resources->_ListEffects = {{FX_ENUM::STAR_EXPLODE, "StarA"}, {FX_ENUM::STAR_EXPLODE, "StarB"}};
  resources->_listSprites = {{"SEARCH", "Images/search", {64, 80}}, {"SEARCH", "Images/other"}};
  EXPECT_EQ(resources->GetEffect(FX_ENUM::STAR_EXPLODE), "StarA");
  EXPECT_EQ(resources->GetEffect(FX_ENUM::NONE), std::nullopt);
  ASSERT_NE(resources->GetSpriteResource("SEARCH"), nullptr);
  EXPECT_EQ(resources->GetSpriteResource("SEARCH")->_sprite, "Images/search");
  EXPECT_EQ(resources->GetSpriteResource("search"), nullptr);

  // A local enum can be passed because the function goes by the numeric value: 1, 2 and 3 have
  // names, while 0 and the plain 4 below give an empty text.
  enum class Booster { NONE, SEARCH, SHUFFLE, ROCKET };
  EXPECT_EQ(ResourcesManager::GetBoosterName(Booster::SEARCH), "Search");
  EXPECT_EQ(ResourcesManager::GetBoosterName(Booster::SHUFFLE), "Shuffle");
  EXPECT_EQ(ResourcesManager::GetBoosterName(Booster::ROCKET), "Rocket");
  EXPECT_EQ(ResourcesManager::GetBoosterName(Booster::NONE), "");
  EXPECT_EQ(ResourcesManager::GetBoosterName(4), "");
}

TEST(CatalogueFile, BadEntriesAreLeftOutWithAMessage) {
  struct Case {
    const char* name;
    const char* json;
    bool read;        // a catalogue comes back
    size_t levels;    // levels of the first mission
    size_t problems;  // lines reported
  };
  // IdGap differs from the other level faults: a level with ID 1 at position 0 is reported but
  // kept. In UnknownMission the entry with ID 7 is dropped, so the mission with ID 0 moves up to
  // first place, with no levels.
  const Case cases[] = {
      {"NotJson", "{", false, 0, 1},
      {"NoList", R"({"missions": []})", false, 0, 1},
      {"Good", R"({"_listMissions": [{"ID": 0, "levels": [{"ID": 0, "Width": 2, "Height": 2}]}]})",
       true, 1, 0},
      {"WidthZero",
       R"({"_listMissions": [{"ID": 0, "levels": [{"ID": 0, "Width": 0, "Height": 2}]}]})", true, 0,
       1},
      {"TooWide",
       R"({"_listMissions": [{"ID": 0, "levels": [{"ID": 0, "Width": 65, "Height": 2}]}]})", true,
       0, 1},
      {"HugeNumber",
       R"({"_listMissions": [{"ID": 0, "levels": [{"ID": 0, "Width": 18446744073709551615, "Height": 2}]}]})",
       true, 0, 1},
      {"ModeTen",
       R"({"_listMissions": [{"ID": 0, "levels": [{"ID": 0, "Width": 2, "Height": 2, "GlobalMoveMode": 10}]}]})",
       true, 0, 1},
      {"FlagNotBool",
       R"({"_listMissions": [{"ID": 0, "levels": [{"ID": 0, "Width": 2, "Height": 2, "IsLoop": "yes"}]}]})",
       true, 0, 1},
      {"IdGap", R"({"_listMissions": [{"ID": 0, "levels": [{"ID": 1, "Width": 2, "Height": 2}]}]})",
       true, 1, 1},
      {"UnknownMission", R"({"_listMissions": [{"ID": 7}, {"ID": 0}]})", true, 0, 1},
      {"RepeatedMission", R"({"_listMissions": [{"ID": 0}, {"ID": 0}]})", true, 0, 1},
  };
  for (const Case& c : cases) {
    std::vector<std::string> problems;
    auto catalogue = MissionDataSO::FromJson(c.json, &problems);
    EXPECT_EQ(catalogue.has_value(), c.read) << c.name;
    EXPECT_EQ(problems.size(), c.problems) << c.name;
    if (catalogue && !catalogue->_listMissions.empty()) {
      EXPECT_EQ(catalogue->_listMissions[0].levels.size(), c.levels) << c.name;
    }
  }
}

TEST(CatalogueFile, MissingCatalogueIsLoggedAndLeavesItEmpty) {
  engine::Paths::SetDataDir(TWINPATH_TEST_DATA "/levels/LevelDesigns");
  engine::App app;
  // The capture has to exist before the managers, since the message is written while they are
  // being created.
  engine::LogCapture log;
  testsupport::Managers<ResourcesManager, MissionManager>(app);
  ResourcesManager* resources = ResourcesManager::Instance();
  EXPECT_TRUE(resources->_missionData._listMissions.empty());
  EXPECT_TRUE(log.Contains("Cant Find file Missions"));
  EXPECT_EQ(MissionManager::Instance()->GetLevelData(MISSION_ID::CLASSIC, 0), nullptr);
}

// A level file of 1000 x 1000 cells (about 2 MB) is refused at once with one error line, read
// no further than the size limit, and the level plays in the catalogue's shape.
TEST(CatalogueHugeFile, IsRefusedBeforeBeingRead) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("twinpath-huge-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "LevelDesigns");
  // The catalogue is copied so that level 0 has a 4 x 4 shape to fall back on; overwriting covers
  // a directory left behind by an earlier run with the same process id.
  std::filesystem::copy_file(TWINPATH_TEST_DATA "/levels/Missions.json", dir / "Missions.json",
                             std::filesystem::copy_options::overwrite_existing);
  std::string row;
  // Each row is 1000 digits and 999 tabs, 2000 bytes with its line end, so the file comes to
  // 2,000,022 bytes with the four header lines.
  for (int k = 0; k < 1000; ++k) row += k ? "\t1" : "1";
  std::string text = "1000\n1000\nfalse\nfalse\n";
  for (int r = 0; r < 1000; ++r) text += row + "\n";
  ASSERT_TRUE(engine::WriteFileAtomic(dir / "LevelDesigns" / "w_1_lvl_0.txt", text));
  engine::Paths::SetDataDir(dir);
  {
    // The inner block ends the App and the capture before the directory is deleted.
    engine::App app;
    engine::LogCapture log;
    testsupport::Managers<ResourcesManager, MissionManager>(app);
    LevelData* level = MissionManager::Instance()->GetLevelData(MISSION_ID::CLASSIC, 0);
    ASSERT_NE(level, nullptr);
    EXPECT_FALSE(level->IsCustomLevel);
    EXPECT_EQ(level->Width, 4);
    EXPECT_EQ(level->Height, 4);
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(log.Lines()[0].text,
              "Sth went wrong with design file w_1_lvl_0 exthe file is larger than 262144 bytes");
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
