// Profile rules: the lives clock, infinite lives, boosters, rewards, stickers, backgrounds,
// pets, daily puzzles, level states and the step to the next level.
#include "ProfileFixture.h"
#include "levels/MissionManager.h"
#include "profile/GameDataMgr.h"
#include "profile/MissionProgressOps.h"
#include "profile/ProfileRules.h"

using namespace std::chrono_literals;
using profile_test::ProfileTest;

namespace {

// The rules take this local type as a template argument and reach the fields by name, so a renamed
// field breaks the calls. They write backgroundStatus back into the caller's table.
struct Background {
  int backgroundId = 0;
  int backgroundStatus = 0;  // Locked 0, Unlocked 1, Selected 2, Applied 3
};

// Filled by position in the tests, so the field order matters. Fields left out at the end keep
// their zero defaults.
struct StickerCollection {
  std::vector<int> stickersId;
  int rewardCoin = 0;
  // Minutes: a value of 15 reads back as 900 seconds of infinite lives.
  int infiniteLives = 0;
  // Free text searched for a booster's name in either case: "Big SHUFFLE pack" gives a shuffle and
  // "rocket" gives a rocket, while "coins" names none.
  std::string type;
  // 0 means no extra sticker; a trade-in that leaves it out adds no entry to the sticker list.
  int rewardStickerId = 0;
};

}  // namespace

// Tests change the loaded profile in memory through Data() and Meta(), run a rule, then compare
// memory with the file. The split matters because some rules save at once and others leave that to
// the next save.
class Rules : public ProfileTest {
 protected:
  // The base set-up must come first: it creates the SaveManager and the empty folder that
  // Restart() uses. Restart() then loads a new profile, which starts with two of each booster;
  // later counts build on that.
  void SetUp() override {
    ProfileTest::SetUp();
    manager = Restart();
    file = StoreFile();
  }
  UserData& Data() { return manager->Data; }
  MetaData& Meta() { return manager->Data.MetaData; }
  // Gives a moment before the frozen clock in the profile's stored text form. At 10:00, Ago(45min)
  // is 09:15; a negative span gives a future moment, so Ago(-2h) is 12:00.
  std::string Ago(std::chrono::seconds by) {
    return ToDateTimeText(DateTime::UtcNow().AddSeconds(-static_cast<double>(by.count())));
  }
  // Tells whether a save of this test's store was logged while the capture was alive, so the
  // capture has to be created before the rule runs.
  bool Saved(const engine::LogCapture& log) {
    return log.Contains("[SaveGame] --> Save game data: " + file.string());
  }

  // Borrowed from the singleton, whose component belongs to the fixture's app; it is not freed
  // here.
  SaveManager* manager = nullptr;
  std::filesystem::path file;
  ProfileRules rules;
};

// Lives come back at one per whole 30 minutes, up to five. From 2 lives, 65 minutes hold two whole
// intervals, so the result is 4; the 5 minutes left over are lost because the moment restarts at
// now.
TEST_F(Rules, LivesClock) {
  // Taken once for all cases: the clock is frozen, so the text CheckLife() stores can be compared
  // exactly.
  const std::string now = ToDateTimeText(DateTime::UtcNow());
  const struct {
    const char* name;
    int lives;
    std::chrono::seconds elapsed;
    // The cap applies to the sum: 72 hours are 144 intervals, yet the result from 0 is 5.
    int expectLives;
    bool momentIsNow;  // regeneration moment restarted now (a rise always restarts it)
    bool saved;
  } cases[] = {
      {"45 min from 4: five, extra minutes dropped", 4, 45min, 5, true, true},
      {"65 min from 2: four, moment becomes now", 2, 65min, 4, true, true},
      {"29 min: nothing yet", 2, 29min, 2, false, false},
      {"full lives: the check stops", 5, 10h, 5, false, false},
      {"clock set back: nothing credited", 2, -2h, 2, false, false},
      {"days away from 0: capped at five", 0, 72h, 5, true, true},
  };
  for (const auto& c : cases) {
    Meta()._curlife = c.lives;
    std::string moment = Ago(c.elapsed);
    Meta().timeLifeChange_JsonFormat = moment;
    // A new object for each case, because amountOfIntervalsPassed lives in the object and a count
    // from one case could affect the next.
    ProfileRules fresh;
    engine::LogCapture log;
    fresh.CheckLife();
    EXPECT_EQ(Meta().life(), c.expectLives) << c.name;
    if (c.momentIsNow) {
      EXPECT_EQ(Meta().timeLifeChange_JsonFormat, now) << c.name;
    } else {
      // An unchanged moment keeps the time already waited: after 29 minutes the next life is still
      // one minute away.
      EXPECT_EQ(Meta().timeLifeChange_JsonFormat, moment) << c.name;
    }
    EXPECT_EQ(Saved(log), c.saved) << c.name;
    // The file is checked only after a save, since it otherwise still holds an earlier case. In
    // the 29 minute case memory has 2 lives while the file has 4 from the case before.
    if (c.saved) {
      EXPECT_EQ(StoredProfile(file)->MetaData.life(), c.expectLives) << c.name;
    }
  }
}

// The readouts work from the profile and the stored interval count without running CheckLife(),
// which is why the count can be set by hand here.
TEST_F(Rules, LivesClockReadouts) {
  Meta()._curlife = 2;
  Meta().timeLifeChange_JsonFormat = Ago(40min);
  // The interval is 1800 seconds and 2400 have passed, so 1800 - 2400 = -600. A caller that shows
  // this value must expect negatives until the check has run.
  EXPECT_DOUBLE_EQ(rules.TimeRemainingForNextLife(), -600.0);  // not clamped
  rules.amountOfIntervalsPassed = 1;
  EXPECT_EQ(rules.GetAmountOfLives(), 3);
  // 2 + 9 would be 11; the readout stops at five.
  rules.amountOfIntervalsPassed = 9;
  EXPECT_EQ(rules.GetAmountOfLives(), 5);
  // A clock set back leaves a negative count, which must not hide lives the player holds.
  rules.amountOfIntervalsPassed = -4;
  EXPECT_EQ(rules.GetAmountOfLives(), 2);
}

// When the interval count does not fit an int, the lives are filled up instead of being worked out
// from a wrapped number.
TEST_F(Rules, LivesClockOverflowFillsLives) {
  // With a one-tick interval (a nanosecond in libstdc++, a microsecond in libc++), "0" (year 1)
  // is far more intervals than 32 bits hold.
  auto saved = ProfileRules::newLifeInterval;
  // The interval is static and shared by all ProfileRules objects, so it has to be put back at the
  // end or later tests would run with one-tick lives.
  ProfileRules::newLifeInterval = std::chrono::system_clock::duration(1);
  int count = 0;
  // A false return means the count did not fit; the caller must not rely on the output value then.
  EXPECT_FALSE(ProfileRules::CountIntervals(1e12, &count));
  Meta()._curlife = 1;
  Meta().timeLifeChange_JsonFormat = "0";
  rules.amountOfIntervalsPassed = 2;  // the previous count decides what follows
  rules.CheckLife();
  // Adding the earlier count of 2 to 1 life would give only 3, so 5 shows that the overflow filled
  // them.
  EXPECT_EQ(Meta().life(), 5);
  // The failed count leaves the member at its earlier value.
  EXPECT_EQ(rules.amountOfIntervalsPassed, 2);
  EXPECT_EQ(StoredProfile(file)->MetaData.life(), 5);
  ProfileRules::newLifeInterval = saved;
}

// A grant starts a period when none is running and lengthens the one that is. CheckLife() is what
// ends it.
TEST_F(Rules, InfiniteLives) {
  // A fresh grant starts now.
  ProfileRules::GrantInfinityLife(30);
  EXPECT_TRUE(Meta().IsInfinityLife);
  EXPECT_EQ(Meta().timeStartInfinityLife_JsonFormat, ToDateTimeText(DateTime::UtcNow()));
  EXPECT_DOUBLE_EQ(rules.TimeRemainingForInfinityLife(), 1800.0);

  // 30 more minutes while 10 remain: ends 40 minutes from now, same start.
  std::string start = Ago(50min);
  // Rewrites the running period by hand to 09:10 until 10:10, with the flag still set from the
  // first grant.
  Meta().timeStartInfinityLife_JsonFormat = start;
  Meta().timeEndInfinityLife_JsonFormat = ToDateTimeText(DateTime::UtcNow().AddMinutes(10));
  ProfileRules::GrantInfinityLife(30);
  EXPECT_EQ(Meta().timeStartInfinityLife_JsonFormat, start);
  // The end moves from 10:10 to 10:40, which is 2400 seconds away; a period restarted at now would
  // give 1800.
  EXPECT_DOUBLE_EQ(rules.TimeRemainingForInfinityLife(), 2400.0);

  // The check ends a period that is over, and saves.
  clock.Advance(41min);
  // The clock now reads 10:41, one minute past the end.
  rules.CheckLife();
  EXPECT_FALSE(Meta().IsInfinityLife);
  EXPECT_FALSE(StoredProfile(file)->MetaData.IsInfinityLife);
}

// In GameDataMgr the call with an argument stores and the one without reads. Each setter has its
// own limit: boosters stop at zero and the high score only rises.
TEST_F(Rules, BoostersAndScores) {
  GameDataMgr::BoosterRocket(-3);
  EXPECT_EQ(GameDataMgr::BoosterRocket(), 0);
  GameDataMgr::BoosterSearch(9);
  EXPECT_EQ(SaveGameHelper::GetBoosterItemCount(Data(), BOOSTER_ID::SEARCH)->Num, 9);
  // The sign of the amount is dropped: 2 shuffles and an amount of -2 make 4, so this call cannot
  // be used to take boosters away.
  EXPECT_TRUE(SaveGameHelper::AddBooster(Data(), BOOSTER_ID::SHUFFLE, -2));
  EXPECT_EQ(GameDataMgr::BoosterShuffle(), 4);
  // A booster without an inventory entry gives null, so the result needs a check before use.
  EXPECT_EQ(SaveGameHelper::GetBoosterItemCount(Data(), BOOSTER_ID::NONE), nullptr);
  SaveGameHelper::SetBooterItem(Data(), BOOSTER_ID::NONE, 5);  // no entry: nothing
  // Still the three starting entries: setting an unknown booster does not append one.
  EXPECT_EQ(Data().ListInventory.size(), 3u);

  GameDataMgr::HighScore(500);
  // A lower score leaves the record at 500.
  GameDataMgr::HighScore(200);
  EXPECT_EQ(GameDataMgr::HighScore(), 500);
  GameDataMgr::CurrentScore(500);
  // Equalling the record counts as a high score; 499 against 500 does not.
  EXPECT_TRUE(SaveGameHelper::IsHighScore(Data()));
  GameDataMgr::CurrentScore(499);
  EXPECT_FALSE(SaveGameHelper::IsHighScore(Data()));
}

// Applying a reward and describing it are separate steps with different matching, so each row
// states both results.
TEST_F(Rules, Rewards) {
  const struct {
    RewardData reward;
    bool applied;
    int64_t search;
    bool removeAds;
    std::string shown;
  } cases[] = {
      {{REWARD_ID::BOOSTER, "SEARCH", 3}, true, 5, false, "+ 3 Search"},
      {{REWARD_ID::BOOSTER, "  SEARCH\t", 1}, true, 3, false, ""},  // trimmed to apply only
      {{REWARD_ID::BOOSTER, "search", 1}, false, 2, false, ""},     // case matters
      {{REWARD_ID::BOOSTER, "GOLD", 1}, false, 2, false, ""},
      {RewardData(REWARD_ID::REMOVE_ADS), true, 2, true, "Remove Ads"},
      {{REWARD_ID::NONE, "SEARCH", 1}, false, 2, false, ""},
  };
  for (const auto& c : cases) {
    // Booster count and ad flag are reset for each row, so the expected count is always 2 plus
    // what that row gave: 3 more make 5, and a refused reward leaves 2.
    SaveGameHelper::SetBooterItem(Data(), BOOSTER_ID::SEARCH, 2);
    Meta().IsRemoveAds = false;
    EXPECT_EQ(SaveGameHelper::AddReward(Data(), c.reward), c.applied) << c.reward._extends;
    EXPECT_EQ(GameDataMgr::BoosterSearch(), c.search) << c.reward._extends;
    EXPECT_EQ(Meta().IsRemoveAds, c.removeAds) << c.reward._extends;
    EXPECT_EQ(SaveGameHelper::ToFormattedString(c.reward), c.shown) << c.reward._extends;
  }
  // An empty list applies nothing and reports false.
  EXPECT_FALSE(SaveGameHelper::AddRewards(Data(), {}));
  // One applied reward is enough for true. The NONE entry is refused, but the list goes on to the
  // rocket entry, and 2 + 2 = 4.
  EXPECT_TRUE(SaveGameHelper::AddRewards(
      Data(), {{REWARD_ID::NONE, "", 0}, {REWARD_ID::BOOSTER, "ROCKET", 2}}));
  EXPECT_EQ(GameDataMgr::BoosterRocket(), 4);
}

// A sticker is one entry of id and number; adding it again raises the number, and entries stay in
// the order they were first added.
TEST_F(Rules, StickersAndTradeIn) {
  ProfileRules::AddStickerToCollections(4);
  ProfileRules::AddStickerToCollections(4);
  ProfileRules::AddStickerToCollections(9);
  EXPECT_EQ(Data().stickerDatas, (std::vector<StickerData>{{4, 2}, {9, 1}}));
  EXPECT_EQ(ProfileRules::GetStickerDataWithId(5), nullptr);

  engine::LogCapture log;
  // The same sticker listed twice takes two; entries stay at 0.
  ProfileRules::TradeIn(StickerCollection{{4, 4, 9}, 100, 0, "Big SHUFFLE pack"});
  // Sticker 4 goes from 2 to 0 because it is listed twice, and 9 goes from 1 to 0. The emptied
  // entries remain, so a found entry does not prove that the player holds the sticker.
  EXPECT_EQ(Data().stickerDatas, (std::vector<StickerData>{{4, 0}, {9, 0}}));
  EXPECT_EQ(Meta().coin(), 100);
  EXPECT_EQ(GameDataMgr::BoosterShuffle(), 3);
  EXPECT_FALSE(Meta().IsInfinityLife);
  EXPECT_FALSE(Saved(log));  // no infinite lives: saved with the next save

  ProfileRules::TradeIn(StickerCollection{{9}, 0, 15, "rocket"});
  EXPECT_EQ(GameDataMgr::BoosterRocket(), 3);
  EXPECT_TRUE(Meta().IsInfinityLife);
  EXPECT_DOUBLE_EQ(rules.TimeRemainingForInfinityLife(), 900.0);
  // Granting infinite lives writes the profile at once, unlike the trade-in above.
  EXPECT_TRUE(StoredProfile(file)->MetaData.IsInfinityLife);

  ProfileRules::TradeIn(StickerCollection{{}, 0, 0, "coins"});  // no booster named
  // 2 searches, 3 shuffles and 3 rockets: the total is unchanged when the text names no booster.
  EXPECT_EQ(
      GameDataMgr::BoosterSearch() + GameDataMgr::BoosterShuffle() + GameDataMgr::BoosterRocket(),
      8);

  // The collection's extra sticker, shown on it, is given with the rest.
  ProfileRules::TradeIn(StickerCollection{{}, 0, 0, "coins", 12});
  // Asserted rather than expected, because the next line follows the pointer.
  ASSERT_NE(ProfileRules::GetStickerDataWithId(12), nullptr);
  EXPECT_EQ(ProfileRules::GetStickerDataWithId(12)->number, 1);
}

// Unlocks are recorded in the profile, while the background table only mirrors them for display.
TEST_F(Rules, BackgroundsPetsAndDailyPuzzles) {
  std::vector<Background> table = {{0, 0}, {1, 0}, {2, 0}, {3, 2}};
  Data().UserProgress.currentBackgroundId = 2;
  Data().listBackgroundDataUnlocked = {1};
  // The background in use counts as owned: 2 is missing from the unlocked list, so the check adds
  // it and marks it applied, while 1 becomes unlocked.
  ProfileRules::CheckBackgroundUnlock(table);
  EXPECT_EQ(Data().listBackgroundDataUnlocked, (std::vector<int>{1, 2}));
  EXPECT_EQ(table[0].backgroundStatus, 0);
  EXPECT_EQ(table[1].backgroundStatus, 1);
  EXPECT_EQ(table[2].backgroundStatus, 3);
  EXPECT_EQ(table[3].backgroundStatus, 2);  // not owned: left as it is
  ProfileRules::UnlockBackgroundByID(3, table);
  // Repeating an unlock must not add the id a second time.
  ProfileRules::UnlockBackgroundByID(3, table);
  EXPECT_EQ(Data().listBackgroundDataUnlocked, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(table[3].backgroundStatus, 1);

  PetData row;
  row.id = 7;
  row.petName = "Otter";
  row.curPetLevel = 3;
  ProfileRules::UnlockPetById(7, {row});
  // The second unlock finds pet 7 already owned and adds nothing.
  ProfileRules::UnlockPetById(7, {row});
  ASSERT_EQ(Data().petDatasUnlocked.size(), 1u);
  EXPECT_EQ(Data().petDatasUnlocked[0].petName, "Otter");
  // An unlocked pet starts at level 0, whatever level its catalogue row carries (3 here).
  EXPECT_EQ(Data().petDatasUnlocked[0].curPetLevel, 0);
  // Levels are held within 0 to 3: 9 is stored as 3 and -1 as 0.
  for (auto [given, stored] : {std::pair{2, 2}, {9, 3}, {-1, 0}}) {
    ProfileRules::UpdatePetLevelById(7, given);
    EXPECT_EQ(Data().petDatasUnlocked[0].curPetLevel, stored);
  }

  Data().dailyPuzzlesCompleted = {{2026, 12, 21, true}};
  EXPECT_TRUE(ProfileRules::IsFinishDailyPuzzle(2026, 12, 21));
  // Same year and day in another month, so the whole date has to match.
  EXPECT_FALSE(ProfileRules::IsFinishDailyPuzzle(2026, 11, 21));
  // 2026-12-21 23:30 UTC is already the 22nd at +1 h.
  EXPECT_FALSE(ProfileRules::IsFinishDailyPuzzle(
      DateTime::FromTimePoint(engine::MakeUtc(2026, 12, 21, 23, 30))));
  // Noon UTC is 13:00 at the fixture's one hour offset, still the 21st.
  EXPECT_TRUE(ProfileRules::IsFinishDailyPuzzle(
      DateTime::FromTimePoint(engine::MakeUtc(2026, 12, 21, 12))));
}

// Saving a level needs an existing mission record, while saving a mission creates its record. The
// mission therefore has to be stored first.
TEST_F(Rules, LevelAndMissionRecords) {
  engine::LogCapture log;
  EXPECT_EQ(SaveGameHelper::GetMissionProgress(Data(), MISSION_ID::EXTEND_06), nullptr);
  EXPECT_TRUE(log.Contains("GetMissionProgress error EXTEND_06"));
  EXPECT_FALSE(
      SaveGameHelper::SaveLevelState(Data(), MISSION_ID::EXTEND_06, 0, LevelState::IsOpen));
  EXPECT_TRUE(log.Contains("CANT GET MISSION EXTEND_06"));
  EXPECT_TRUE(
      SaveGameHelper::SetMissionProgress(Data(), MISSION_ID::EXTEND_06, MissionState::IsOpen));
  // The new record goes to the end of the list with no levels.
  EXPECT_EQ(Data().MissionProgress.back(),
            (MissionProgress{MISSION_ID::EXTEND_06, MissionState::IsOpen, {}}));

  // Levels never saved are appended in the order they are first saved.
  SaveGameHelper::SaveLevelState(Data(), MISSION_ID::CLASSIC, 4, LevelState::IsOpen);
  SaveGameHelper::SaveLevelState(Data(), MISSION_ID::CLASSIC, 2, LevelState::IsTwoStar);
  // Level 4 already has a record, so it is updated in place and stays ahead of level 2.
  SaveGameHelper::SaveLevelState(Data(), MISSION_ID::CLASSIC, 4, LevelState::IsOneStar);
  EXPECT_EQ(SaveGameHelper::GetMissionProgress(Data(), MISSION_ID::CLASSIC)->LevelProgress,
            (std::vector<LevelProgress>{{LevelState::IsOneStar, 4}, {LevelState::IsTwoStar, 2}}));
}

TEST_F(Rules, LevelStatesNeverGoDown) {
  using Ops = MissionProgressOps;
  // Nothing stored: level 0 open, the rest locked; the first two missions always open.
  EXPECT_EQ(Ops::GetLevelState(0, MISSION_ID::EXTEND_02), LevelState::IsOpen);
  // A level without a record gets its state from its number alone.
  EXPECT_EQ(Ops::GetLevelState(1, MISSION_ID::EXTEND_02), LevelState::IsLock);
  EXPECT_EQ(Ops::GetMissionState(MISSION_ID::CLASSIC), MissionState::IsOpen);
  EXPECT_EQ(Ops::GetMissionState(MISSION_ID::EXTEND_01), MissionState::IsOpen);
  EXPECT_EQ(Ops::GetMissionState(MISSION_ID::EXTEND_02), MissionState::IsLock);
  EXPECT_EQ(Ops::GetMissionState(MISSION_ID::EXTEND_05), MissionState::IsLock);
  // Storing a lock for one of the two open missions does not close it.
  Ops::SaveMissionState(MISSION_ID::CLASSIC, MissionState::IsLock);
  EXPECT_EQ(Ops::GetMissionState(MISSION_ID::CLASSIC), MissionState::IsOpen);

  // The steps share one level and run in order, each starting from the result before it, so they
  // cannot be reordered. The expected value is the highest state saved so far.
  const struct {
    LevelState saved, expected;
  } steps[] = {{LevelState::IsTwoStar, LevelState::IsTwoStar},
               {LevelState::IsOpen, LevelState::IsTwoStar},
               {LevelState::IsOneStar, LevelState::IsTwoStar},
               {LevelState::IsThreeStar, LevelState::IsThreeStar},
               {LevelState::IsLock, LevelState::IsThreeStar}};
  for (const auto& step : steps) {
    Ops::SaveLevelState(3, MISSION_ID::CLASSIC, step.saved);
    EXPECT_EQ(Ops::GetLevelState(3, MISSION_ID::CLASSIC), step.expected);
  }
}

// The text is stars won over three per catalogue level.
TEST_F(Rules, StarsPerMission) {
  using Ops = MissionProgressOps;
  // CLASSIC has 10 levels: states 4, 2, 1 stored, the rest without records.
  Ops::SaveLevelState(0, MISSION_ID::CLASSIC, LevelState::IsThreeStar);
  Ops::SaveLevelState(1, MISSION_ID::CLASSIC, LevelState::IsOneStar);
  Ops::SaveLevelState(2, MISSION_ID::CLASSIC, LevelState::IsOpen);
  Ops::SaveLevelState(40, MISSION_ID::CLASSIC, LevelState::IsThreeStar);  // not in the catalogue
  // Three stars, one star and none for the open level make 4, out of 10 x 3 = 30. The three stars
  // on level 40 are left out.
  EXPECT_EQ(Ops::GetStarMission(MISSION_ID::CLASSIC), "4/30");
  EXPECT_EQ(Ops::GetStarMission(MISSION_ID::EXTEND_01), "0/15");
  // A mission outside the catalogue has no total, so the text is empty.
  EXPECT_EQ(Ops::GetStarMission(MISSION_ID::EXTEND_06), "");
  EXPECT_TRUE(Ops::isWin());
}

// FinishLevel() reads the place from the MissionManager and opens what follows; NextLevel() reads
// it from the profile and writes it back to both.
TEST_F(Rules, FinishLevelAndNextLevel) {
  using Ops = MissionProgressOps;
  MissionManager* missions = MissionManager::Instance();
  missions->MissionCurrentID = MISSION_ID::CLASSIC;
  missions->LevelCurrentID = 3;
  Ops::FinishLevel(*missions);
  EXPECT_EQ(Ops::GetLevelState(4, MISSION_ID::CLASSIC), LevelState::IsOpen);
  // Level numbers start at 0, so the last of ten is 9; finishing it opens the following mission
  // instead of level 10.
  missions->LevelCurrentID = 9;  // the last of 10
  Ops::FinishLevel(*missions);
  EXPECT_EQ(Ops::GetMissionState(MISSION_ID::EXTEND_02), MissionState::IsLock);
  // Reads the stored record, because GetMissionState() reports EXTEND_01 as open even with nothing
  // stored.
  EXPECT_EQ(SaveGameHelper::GetMissionProgress(Data(), MISSION_ID::EXTEND_01)->state,
            MissionState::IsOpen);

  // The last level of EXTEND_06 opens mission number 7, which no catalogue entry uses.
  SetCatalogue({profile_test::Mission(MISSION_ID::CLASSIC, 10),
                profile_test::Mission(MISSION_ID::EXTEND_06, 2)});
  missions->MissionCurrentID = MISSION_ID::EXTEND_06;
  missions->LevelCurrentID = 1;
  Ops::FinishLevel(*missions);
  EXPECT_EQ(Data().MissionProgress.back(),
            (MissionProgress{static_cast<MISSION_ID>(7), MissionState::IsOpen, {}}));

  // Next level: the place (already raised past the finished level) moves to the next mission
  // only once it is past the mission's last level, so that level is played too; after the
  // catalogue's last mission it stays on that mission's last level.
  SetCatalogue({profile_test::Mission(MISSION_ID::CLASSIC, 10),
                profile_test::Mission(MISSION_ID::EXTEND_01, 3)});
  // Places before and after the step. CLASSIC has levels 0 to 9, so 9 stays while 10 and 12 both
  // lead to level 0 of the next mission; the excess is not carried over. EXTEND_01 ends at 2, so 3
  // is pulled back to 2.
  const struct {
    MISSION_ID fromMission;
    int level;
    MISSION_ID mission;
    int expectLevel;
  } cases[] = {{MISSION_ID::CLASSIC, 3, MISSION_ID::CLASSIC, 3},
               {MISSION_ID::CLASSIC, 9, MISSION_ID::CLASSIC, 9},
               {MISSION_ID::CLASSIC, 10, MISSION_ID::EXTEND_01, 0},
               {MISSION_ID::CLASSIC, 12, MISSION_ID::EXTEND_01, 0},
               {MISSION_ID::EXTEND_01, 2, MISSION_ID::EXTEND_01, 2},
               {MISSION_ID::EXTEND_01, 3, MISSION_ID::EXTEND_01, 2}};
  for (const auto& c : cases) {
    Data().UserProgress.currentMission = c.fromMission;
    Data().UserProgress.currentLevel = c.level;
    Ops::NextLevel(*missions);
    EXPECT_EQ(Data().UserProgress.currentMission, c.mission) << c.level;
    EXPECT_EQ(Data().UserProgress.currentLevel, c.expectLevel) << c.level;
    // The manager's copy must follow the profile, or the game would load a different level from
    // the one stored.
    EXPECT_EQ(missions->MissionCurrentID, c.mission);
    EXPECT_EQ(missions->LevelCurrentID, c.expectLevel);
  }
  // The catalogue reads the player's place from the profile.
  Data().UserProgress.currentMission = MISSION_ID::CLASSIC;
  Data().UserProgress.currentLevel = 5;
  ASSERT_NE(missions->GetCurrentLevelData(), nullptr);
  // The last case above left 2 here, so 5 shows that the lookup refreshed the manager from the
  // profile.
  EXPECT_EQ(missions->LevelCurrentID, 5);
}
