// Tile and reward designs: the level design record built from the tables, the readers' handling
// of odd JSON, the frame-stepped load and the reward view's data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "engine/scene/Node.h"
#include "levels/DesignHelper.h"
#include "levels/DesignManager.h"
#include "levels/MissionManager.h"
#include "levels/ResourcesManager.h"
#include "levels/RewardView.h"
#include "tests/support/Managers.h"

namespace {

// Builds level records from tile and reward tables and checks what the readers make of odd input.
// The first tests parse JSON written in the test and pass the tables by pointer to DesignHelper.
// The DesignLoad tests go through the managers instead: LoadDesigns runs as a routine that the
// App's frames carry forward, and look-ups that take just a level then read the tables
// DesignManager holds. The data directory and a replaced loader have to be in place before the
// load starts.
LevelTileDesign Tiles(const std::string& json) {
  std::string error;
  auto table = LevelTileDesign::FromJson(json, &error);
  EXPECT_TRUE(table) << error;
  return table.value_or(LevelTileDesign{});
}

// A refused table fails the test with the reader's reason; an empty table is then returned so the
// caller can go on without touching an empty optional.
LevelRewardDesign Rewards(const std::string& json) {
  std::string error;
  auto table = LevelRewardDesign::FromJson(json, &error);
  EXPECT_TRUE(table) << error;
  return table.value_or(LevelRewardDesign{});
}

TEST(TileDesign, LevelRecordFromTheTable) {
  // A key that is a whole number from 0 to 110 names a tile kind and its value is the count; other
  // keys, such as "Tile" and "7.5", add no tiles.
  LevelTileDesign table = Tiles(R"({"LevelTileDesign": [
      {"Time": 90, "4": 2},
      {"LevelID": 2, "Time": 0, "9": 8, "3": 8},
      {"LevelID": 2, "Time": 50, "1": 2},
      {"LevelID": 3, "Time": 60, "111": 4, "-1": 2, "0": 2, "7": 0, "110": 6, "12": 2, "5": 4,
       "Tile": 9, "7.5": 1},
      {"LevelID": 0, "Time": 30, "1": 2},
      {"LevelID": 4, "2": 2},
      {"LevelID": 5, "Time": 100, "6": 2.5, "8": "4", "9": true, "10": 4000000000, "11": 2}
  ]})");
  struct Case {
    int level;
    int time;
    std::vector<TileData> tiles;
    int total;
  };
  // A Time of 0 is a real value, not a missing one, so level 2 keeps 0 while level 4 gets 180.
  // Kinds are sorted as numbers: level 3 gives 0, 5, 12, 110, where text order would put 110
  // before 5. In level 5 the count 4000000000 is a whole number but too large for a 32-bit int, so
  // it is left out too.
  const Case cases[] = {
      {2, 0, {{3, 8}, {9, 8}}, 16},                      // first of two entries; kinds sorted
      {3, 60, {{0, 2}, {5, 4}, {12, 2}, {110, 6}}, 14},  // out-of-range keys and 0 count skipped
      {0, 90, {{4, 2}}, 2},                              // no "LevelID" reads as 0, and is first
      {4, 180, {{2, 2}}, 2},                             // no "Time": the default
      {5, 100, {{11, 2}}, 2},                            // non-integer counts ignored
      {1, 180, {}, 0},                                   // no entry at all
  };
  for (const Case& c : cases) {
    LevelInfoData info = DesignHelper::GetLevelInfoData(&table, nullptr, c.level);
    EXPECT_EQ(info.Level, c.level);
    EXPECT_EQ(info._time, c.time) << c.level;
    EXPECT_EQ(info._listTileData, c.tiles) << c.level;
    EXPECT_EQ(info._totalTile, c.total) << c.level;
    EXPECT_FALSE(info._listRewardData) << c.level;
  }
}

// A mission's own entry comes before the shared one wherever it stands in the array; an entry
// with a mission key never serves another mission, nor a look-up without a mission.
TEST(TileDesign, MissionEntriesBeforeTheSharedOne) {
  LevelTileDesign table = Tiles(R"({"LevelTileDesign": [
      {"LevelID": 2, "MissionID": 3, "Time": 40, "4": 2},
      {"LevelID": 2, "Time": 50, "4": 4},
      {"LevelID": 2, "MissionID": 1, "Time": 60, "4": 6},
      {"LevelID": 5, "MissionID": 3, "Time": 70, "4": 8}
  ]})");
  struct Case {
    int level;
    std::optional<MISSION_ID> mission;
    int time;
    int total;
  };
  // For level 2, EXTEND_01 gets its own 60 although the shared entry stands earlier, and CLASSIC,
  // which has no entry of its own, gets the shared 50. Level 5 has only an entry for EXTEND_03, so
  // the other look-ups fall to 180 seconds and no tiles.
  const Case cases[] = {
      {2, std::nullopt, 50, 4},          {2, MISSION_ID::CLASSIC, 50, 4},
      {2, MISSION_ID::EXTEND_03, 40, 2}, {2, MISSION_ID::EXTEND_01, 60, 6},
      {5, MISSION_ID::EXTEND_03, 70, 8}, {5, MISSION_ID::EXTEND_01, 180, 0},
      {5, std::nullopt, 180, 0},
  };
  for (const Case& c : cases) {
    const LevelInfoData info = DesignHelper::GetLevelInfoData(&table, nullptr, c.level, c.mission);
    const int m = c.mission ? static_cast<int>(*c.mission) : -1;
    EXPECT_EQ(info._time, c.time) << c.level << " mission " << m;
    EXPECT_EQ(info._totalTile, c.total) << c.level << " mission " << m;
  }
}

TEST(TileDesign, MissingTimeIsReported) {
  LevelTileDesign table = Tiles(R"({"LevelTileDesign": [{"LevelID": 4, "2": 2}]})");
  // Capturing starts after parsing, so the one warning counted comes from the look-up.
  engine::LogCapture log;
  EXPECT_EQ(DesignHelper::GetLevelInfoData(&table, nullptr, 4)._time, 180);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

// A null table must give the same record as a table without the level, which lets callers ask
// while no design is loaded.
TEST(TileDesign, AbsentTablesActLikeEmptyOnes) {
  LevelInfoData info = DesignHelper::GetLevelInfoData(nullptr, nullptr, 7);
  EXPECT_EQ(info._time, 180);
  EXPECT_EQ(info._totalTile, 0);
  EXPECT_TRUE(info._listTileData.empty());
  EXPECT_FALSE(info._listRewardData);
  EXPECT_EQ(DesignHelper::GetLevelTileDesign(nullptr, 0), nullptr);
  EXPECT_EQ(DesignHelper::GetLevelRewardDesign(nullptr, 0), nullptr);
}

TEST(RewardDesign, BoostersOnlyInOrder) {
  // For level 4 the coin, the lower-case name, the entry without a RewardID and the bare 7 are
  // dropped, while SHUFFLE_X is kept under its full name. The second entry for level 4 is not
  // used, so ROCKET stays at 2 and not 9.
  LevelRewardDesign table = Rewards(R"({"LevelRewardDesign": [
      {"LevelID": 4, "Rewards": [{"RewardID": "SEARCH", "Num": 1}, {"RewardID": "COIN", "Num": 50},
                                 {"RewardID": "ROCKET", "Num": 2}, {"RewardID": "search", "Num": 1},
                                 {"RewardID": "SHUFFLE_X", "Num": 3}, {"Num": 1}, 7]},
      {"LevelID": 4, "Rewards": [{"RewardID": "ROCKET", "Num": 9}]},
      {"LevelID": 5, "Rewards": [{"RewardID": "COIN", "Num": 50}]},
      {"LevelID": 6},
      {"LevelID": "7", "Rewards": []}
  ]})");
  struct Case {
    int level;
    bool hasList;
    std::vector<RewardData> rewards;
  };
  const Case cases[] = {
      {4,
       true,
       {{REWARD_ID::BOOSTER, "SEARCH", 1},
        {REWARD_ID::BOOSTER, "ROCKET", 2},
        {REWARD_ID::BOOSTER, "SHUFFLE_X", 3}}},
      {5, true, {}},   // only a coin reward: an empty list
      {6, true, {}},   // no "Rewards" member
      {0, true, {}},   // a "LevelID" that is not a number reads as 0
      {8, false, {}},  // no element
  };
  for (const Case& c : cases) {
    LevelInfoData info = DesignHelper::GetLevelInfoData(nullptr, &table, c.level);
    // An empty list means the level has an entry without boosters, an absent one that it has no
    // entry. The ASSERT also guards the dereference below.
    ASSERT_EQ(info._listRewardData.has_value(), c.hasList) << c.level;
    if (c.hasList) {
      EXPECT_EQ(*info._listRewardData, c.rewards) << c.level;
    }
  }
}

TEST(DesignFiles, WhatTheReadersRefuse) {
  struct Case {
    const char* json;
    bool tileRead, rewardRead;
  };
  // A table is read when the whole text is one JSON object with an array under the table's own
  // name; odd elements inside that array do not refuse it.
  const Case cases[] = {
      {"", false, false},
      {"[1, 2]", false, false},
      {R"({"LevelTileDesign": 3, "LevelRewardDesign": {}})", false, false},
      {R"({"LevelTileDesign": [1, "x", null, {}], "LevelRewardDesign": [[], {}]})", true, true},
      {R"({"LevelTileDesign": [], "LevelRewardDesign": []} trailing)", false, false},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(LevelTileDesign::FromJson(c.json, &error).has_value(), c.tileRead) << c.json;
    EXPECT_EQ(c.tileRead, error.empty()) << c.json;
    EXPECT_EQ(LevelRewardDesign::FromJson(c.json).has_value(), c.rewardRead) << c.json;
  }
  auto kept = LevelTileDesign::FromJson(R"({"LevelTileDesign": [1, {"LevelID": 3}]})");
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->LevelTileDesignLevelTileDesign.size(), 1u) << "non-objects are left out";
}

class DesignLoad : public testing::Test {
 protected:
  void SetUp() override { engine::Paths::SetDataDir(TWINPATH_TEST_DATA "/levels"); }
  engine::App app;
};

TEST_F(DesignLoad, PackagedTablesLoadAndFeedTheLevelRecord) {
  testsupport::Managers<ResourcesManager, MissionManager, DesignManager>(app);
  DesignManager* designs = DesignManager::Instance();
  engine::RoutineHandle load = designs->StartRoutine(designs->LoadDesigns());
  app.StepFrames(3, 1 / 60.f);
  EXPECT_FALSE(app.Routines().IsRunning(load));
  ASSERT_TRUE(designs->LevelTileDesign);
  ASSERT_TRUE(designs->LevelRewardDesign);

  // This overload takes no tables; it reads the ones the manager has just loaded.
  LevelInfoData two = DesignHelper::GetLevelInfoData(2);
  EXPECT_EQ(two._time, 0);
  EXPECT_EQ(two._totalTile, 16);
  LevelInfoData four = DesignHelper::GetLevelInfoData(4);
  ASSERT_TRUE(four._listRewardData);
  EXPECT_EQ(four._listRewardData->size(), 2u);
  EXPECT_EQ(four._time, 180);
}

TEST_F(DesignLoad, MissingAssetsAreLoggedAndTheLoadStillEnds) {
  // Replaces the directory set by the fixture, which has to happen before the load looks for its
  // files.
  engine::Paths::SetDataDir(TWINPATH_TEST_DATA "/levels/LevelDesigns");
  engine::LogCapture log;
  testsupport::Managers<ResourcesManager, MissionManager, DesignManager>(app);
  DesignManager* designs = DesignManager::Instance();
  engine::RoutineHandle load = designs->StartRoutine(designs->LoadDesigns());
  app.StepFrames(3, 1 / 60.f);
  EXPECT_FALSE(app.Routines().IsRunning(load));
  EXPECT_TRUE(log.Contains("Cant Find file {LevelTileDesign}"));
  EXPECT_TRUE(log.Contains("Cant Find file {LevelRewardDesign}"));
  EXPECT_FALSE(designs->LevelTileDesign);
  EXPECT_EQ(DesignHelper::GetLevelInfoData(1)._time, 180);
}

TEST_F(DesignLoad, StepsFrameByFrameAndDoesNotWaitForTheRewardDesign) {
  // Assets answer a given number of frames after they are asked for.
  struct Pending {
    int framesLeft;
    std::string text;
    DesignManager::AssetCallback done;
  };
  std::vector<Pending> pending;
  std::vector<std::string> asked;
  testsupport::Managers<ResourcesManager, MissionManager, DesignManager>(app);
  DesignManager* designs = DesignManager::Instance();
  // The loader is replaced before the routine starts, because starting it already runs up to the
  // first request: the tile design is asked for before any frame is stepped.
  designs->loadAsset = [&](const std::string& key, DesignManager::AssetCallback done) {
    asked.push_back(key);
    std::string text = key == "LevelTileDesign"
                           ? R"({"LevelTileDesign": [{"LevelID": 1, "Time": 99, "2": 4}]})"
                           : "not json";
    pending.push_back({key == "LevelTileDesign" ? 3 : 5, text, std::move(done)});
  };
  auto deliver = [&] {
    for (Pending& p : pending) {
      // The callback is moved out before it is called, so `done` becomes empty and a request is
      // answered only once, however often deliver() runs afterwards.
      if (p.done && --p.framesLeft == 0) std::exchange(p.done, nullptr)(p.text);
    }
  };
  engine::LogCapture log;
  engine::RoutineHandle load = designs->StartRoutine(designs->LoadDesigns());
  EXPECT_EQ(asked, std::vector<std::string>{"LevelTileDesign"});
  // The third delivery brings the tile text, and the frame after it lets the routine go on and ask
  // for the reward design, which makes two requests.
  for (int frame = 0; frame < 3; ++frame) {
    deliver();
    app.StepFrames(1, 1 / 60.f);
  }
  EXPECT_TRUE(designs->TileDesignRequestDone());
  EXPECT_EQ(DesignHelper::GetLevelInfoData(1)._time, 99);
  EXPECT_EQ(asked.size(), 2u);
  app.StepFrames(1, 1 / 60.f);
  EXPECT_FALSE(app.Routines().IsRunning(load)) << "ends before the reward design arrives";
  EXPECT_FALSE(designs->RewardDesignRequestDone());
  // No frame is stepped here: five deliveries count the reward request down from 5 to 0, and its
  // callback alone marks it done.
  for (int frame = 0; frame < 5; ++frame) deliver();
  // A request counts as done even when its text cannot be parsed, so this flag must not be taken
  // as a sign that the table exists.
  EXPECT_TRUE(designs->RewardDesignRequestDone());
  EXPECT_FALSE(designs->LevelRewardDesign) << "a text that is not JSON leaves the table absent";
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(DesignLoad, RewardViewShowsIconAndNumber) {
  testsupport::Managers<ResourcesManager>(app);
  ResourcesManager::Instance()->_listSprites = {{"SEARCH", "Images/search", {64, 80}},
                                                {"NOADS", "Images/noads", {90, 90}}};
  engine::Node* node = app.CreateNode("Reward");
  RewardView* view = node->AddComponent<RewardView>();
  view->_icon = node->CreateChild("Icon")->AddComponent<engine::Image>();
  view->_number = node->CreateChild("Number")->AddComponent<engine::Text>();

  // The name comes with spaces and in lower case and must still find SEARCH, although
  // GetSpriteResource itself compares case exactly.
  view->Initialize(RewardData(REWARD_ID::BOOSTER, " search ", 2));
  EXPECT_EQ(view->_icon->sprite, "Images/search");
  // While SetNativeSize is off, the table's 64 x 80 is not used and the icon gets 120 x 120; with
  // the flag on, the next case takes the table's 90 x 90.
  EXPECT_EQ(view->_icon->GetNode()->size, (engine::Vec2{120, 120}));
  EXPECT_EQ(view->_number->text, "2");

  view->SetNativeSize = true;
  view->Initialize(RewardData(REWARD_ID::REMOVE_ADS, "NOADS", 1));
  EXPECT_EQ(view->_icon->sprite, "Images/noads");
  EXPECT_EQ(view->_icon->GetNode()->size, (engine::Vec2{90, 90}));
  // For this reward a fixed text takes the place of the number 1.
  EXPECT_EQ(view->_number->text, "No Ads");

  RewardData plain(REWARD_ID::BOOSTER);
  EXPECT_EQ(plain._extends, "");
  EXPECT_EQ(plain._num, 1);
  EXPECT_EQ(RewardView::Describe(plain, false).sprite, "") << "no image of that name";
}

}  // namespace
