// Loading, creating, upgrading and saving the profile, and its stored JSON text.
#include <nlohmann/json.hpp>

#include "ProfileFixture.h"
#include "profile/SaveGameSetup.h"

using profile_test::ProfileTest;

namespace {

// A profile with every field away from its default, to catch a field lost on the way.
UserData FullProfile() {
  UserData d;
  d.MetaData.UserID = "AB12CD34EF";
  d.MetaData.UserName = "Zoë 🐼";
  d.MetaData.IsRemoveAds = true;
  d.MetaData.IsFirstTimePlay = false;
  d.MetaData._curcoin = 1234;
  d.MetaData._curlife = 3;
  d.MetaData.timeLifeChange_JsonFormat = "-8584036283564294719";
  d.MetaData.IsInfinityLife = true;
  d.MetaData.timeStartInfinityLife_JsonFormat = "-8584036283564294000";
  d.MetaData.timeEndInfinityLife_JsonFormat = "-8584036283000000000";
  d.MetaData.timeWatchX3Coin_JsonFormat = "0";
  // HighScore is larger than 32 bits can hold (987654321012 against 4294967295), so a narrowing
  // anywhere between the struct and the JSON text changes the value and fails the round trip.
  d.UserProgress = {MISSION_ID::EXTEND_02, 17, 1, 987654321012LL, 4400, 3};
  // Three missions in three different states, with two, one and no level entries, so that nested
  // lists are tested filled as well as empty.
  d.MissionProgress = {{MISSION_ID::CLASSIC,
                        MissionState::IsClear,
                        {{LevelState::IsThreeStar, 0}, {LevelState::IsOneStar, 1}}},
                       {MISSION_ID::EXTEND_01, MissionState::IsOpen, {{LevelState::IsOpen, 0}}},
                       {MISSION_ID::EXTEND_02, MissionState::IsLock, {}}};
  // The two boosters differ in each field: one has text and a negative last number, the other a
  // zero count, an empty text and a positive one.
  d.ListInventory = {{BOOSTER_ID::SEARCH, 7, "x", -1}, {BOOSTER_ID::ROCKET, 0, "", 5}};
  d.SettingData = {false, true, false, true, "vi"};
  // Version 3 is the one the loader leaves alone. A test that loads this profile therefore sees no
  // upgrade and no save caused by one, unless it sets another version first.
  d.VersionCode = 3;
  d.ListCheckPointData = {{1, 2, 3, 4}};
  // Deliberately not in ascending order: a list that was sorted on the way to or from the file
  // would no longer compare equal.
  d.listBackgroundDataUnlocked = {0, 4, 2};
  d.stickerDatas = {{3, 1}, {7, 0}};
  PetData pet;
  pet.id = 2;
  pet.monthTitle = "January";
  pet.level1Pet = "a";
  pet.level2Pet = "b";
  pet.level3Pet = "c";
  pet.petName = "Pup";
  pet.curPetLevel = 2;
  d.petDatasUnlocked = {pet};
  d.dailyPuzzlesCompleted = {{2026, 12, 21, true}};
  d.IsRated = true;
  d.ratedCount = 2;
  d.completeGameCount = 40;
  d.dailyGameCount = 3;
  d.loginCount = 9;
  d.lastLogin.dayLogin = 22;
  d.lastLogin.monthLogin = 12;
  d.lastLogin.yearLogin = 2026;
  // Offered is neither the Nothing that a profile without this key gets nor the GuideDue of a new
  // player, so losing the field shows.
  d.firstLevelGuide = FirstLevelGuide::Offered;
  return d;
}

// The keys of a JSON object text in the order they appear at the top level.
std::vector<std::string> TopLevelKeys(const std::string& text) {
  std::vector<std::string> keys;
  // ordered_json keeps the keys as they stand in the text. The plain nlohmann::json type sorts
  // them by name, which would make the order checks meaningless. Text that isn't valid JSON throws
  // here and fails the calling test.
  auto parsed = nlohmann::ordered_json::parse(text);
  for (auto it = parsed.begin(); it != parsed.end(); ++it) keys.push_back(it.key());
  return keys;
}

}  // namespace

using SaveManagerLoad = ProfileTest;

// With no stored file, loading must build the default profile and also write it at once. The log
// capture has to exist before Restart(), because the load happens in there.
TEST_F(SaveManagerLoad, FirstStartWritesTheNewPlayerProfile) {
  engine::LogCapture log;
  SaveManager* manager = Restart();
  EXPECT_TRUE(log.Contains("CreatNewData"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);  // a new player is news, not a failure
  auto pairs = ReadStore(StoreFile());
  ASSERT_TRUE(pairs);
  ASSERT_EQ(pairs->size(), 1u);
  EXPECT_EQ((*pairs)[0].first, "USER_DATA");

  auto stored = StoredProfile(StoreFile());
  ASSERT_TRUE(stored);
  // Comparing the file with the live data shows that what was saved is the same profile the game
  // goes on with, so the field checks below hold for both.
  EXPECT_EQ(*stored, manager->Data);
  const UserData& d = *stored;
  EXPECT_EQ(d.VersionCode, 3);
  EXPECT_EQ(d.MetaData.life(), 5);
  EXPECT_EQ(d.MetaData.coin(), 0);
  EXPECT_EQ(d.MetaData.UserName, "USER_01");
  // The ID's value isn't pinned, just its shape: ten characters, and find_first_not_of returns
  // npos when none falls outside A-Z and 0-9.
  EXPECT_EQ(d.MetaData.UserID.size(), 10u);
  EXPECT_EQ(d.MetaData.UserID.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"),
            std::string::npos);
  EXPECT_TRUE(d.MetaData.IsFirstTimePlay);
  // Calling UtcNow() again gives an equal text only while the test clock stands still between the
  // load and this line; the date checks below rely on the same fixed moment.
  EXPECT_EQ(d.MetaData.timeLifeChange_JsonFormat, ToDateTimeText(DateTime::UtcNow()));
  EXPECT_EQ(d.MetaData.timeWatchX3Coin_JsonFormat, "0");
  EXPECT_EQ(d.UserProgress.currentLevel, 0);  // the catalogue's first level
  EXPECT_EQ(d.UserProgress.maxLevel, 1);
  EXPECT_EQ(d.UserProgress.currentMission, MISSION_ID::CLASSIC);
  // The vector comparison pins the order of the three boosters as well as their count of 2.
  EXPECT_EQ(d.ListInventory, (std::vector<BoosterData>{{BOOSTER_ID::SEARCH, 2, "", -1},
                                                       {BOOSTER_ID::ROCKET, 2, "", -1},
                                                       {BOOSTER_ID::SHUFFLE, 2, "", -1}}));
  // One locked entry with no levels for each of the three missions. CLASSIC starts locked here
  // too, although UserProgress already names it as the current mission.
  EXPECT_EQ(d.MissionProgress,
            (std::vector<MissionProgress>{{MISSION_ID::CLASSIC, MissionState::IsLock, {}},
                                          {MISSION_ID::EXTEND_01, MissionState::IsLock, {}},
                                          {MISSION_ID::EXTEND_02, MissionState::IsLock, {}}}));
  EXPECT_EQ(d.ListCheckPointData, (std::vector<CheckPointData>{{1, 0, 0, 0}}));
  EXPECT_EQ(d.SettingData, SettingData{});
  // 2026-12-22 10:00 UTC is 11:00 local (offset +1 h).
  EXPECT_EQ(d.lastLogin.dayLogin, 22);
  EXPECT_EQ(d.lastLogin.monthLogin, 12);
  EXPECT_EQ(d.lastLogin.yearLogin, 2026);
  EXPECT_EQ(d.firstLevelGuide, FirstLevelGuide::GuideDue);  // the first level is the guided one
}

TEST_F(SaveManagerLoad, StoredTextHasKeysInDeclaredOrderAndNoNotifications) {
  // The text is built straight from the struct, without a file or a manager. Stored keys are a
  // contract with existing profiles: ListInvetory and timeLifeChange_JsonFomat are spelled
  // differently from their C++ fields, and a key under another spelling is skipped on load,
  // leaving the default in place.
  std::string text = profile::ToJson(FullProfile());
  EXPECT_EQ(
      TopLevelKeys(text),
      (std::vector<std::string>{
          "MetaData", "UserProgress", "MissionProgress", "ListInvetory", "SettingData",
          "VersionCode", "ListCheckPointData", "listBackgroundDataUnlocked", "stickerDatas",
          "petDatasUnlocked", "dailyPuzzlesCompleted", "IsRated", "ratedCount", "completeGameCount",
          "dailyGameCount", "loginCount", "lastLogin", "firstLevelGuide"}));
  EXPECT_NE(
      text.find(
          R"("MetaData":{"UserID":"AB12CD34EF","UserName":"Zoë 🐼","IsRemoveAds":true,)"
          R"("IsFirstTimePlay":false,"_curcoin":1234,"_changeCoinWithAnim":false,"_curlife":3,)"
          R"("timeLifeChange_JsonFomat":"-8584036283564294719","IsInfinityLife":true,)"),
      std::string::npos);
  // Enums are stored as numbers: EXTEND_02 appears as 2. Renumbering the enum would give existing
  // profiles another mission.
  EXPECT_NE(text.find(R"("UserProgress":{"currentMission":2,"currentLevel":17,"maxLevel":1,)"
                      R"("HighScore":987654321012,"CurrentScore":4400,"currentBackgroundId":3})"),
            std::string::npos);
  // CLASSIC is 0, IsClear is 2 and IsThreeStar is 4. Inside a level entry the state comes before
  // the levelID.
  EXPECT_NE(text.find(R"({"missionID":0,"state":2,"LevelProgress":[{"state":4,"levelID":0},)"),
            std::string::npos);
  EXPECT_NE(text.find(R"("listBackgroundDataUnlocked":[0,4,2])"), std::string::npos);
  // The two notification members live in MetaData beside the stored fields, but hold listeners of
  // the running game and must stay out of the text.
  EXPECT_EQ(text.find("onCoinChange"), std::string::npos);
  EXPECT_EQ(text.find("onLifeChange"), std::string::npos);
  // size() counts bytes: "Zoë" takes 4 in UTF-8, so the sum is the offset of the space before the
  // emoji. find returns the first space of the whole text, hence one placed before the name would
  // give a smaller offset.
  EXPECT_EQ(
      text.find(' '),
      text.find("Zoë 🐼") + std::string("Zoë").size());  // compact: the only space is in the name
}

TEST_F(SaveManagerLoad, FullProfileRoundTripsThroughTheFile) {
  // A load has to come first, since a manager that hasn't loaded doesn't write over the stored
  // profile.
  Restart();
  SaveManager::Instance()->Data = FullProfile();
  SaveManager::Instance()->SaveData();
  SaveManager* manager = Restart();
  EXPECT_EQ(manager->Data, FullProfile());
  // Comparing the text as well catches a stored field that the equality operator might leave out.
  EXPECT_EQ(profile::ToJson(manager->Data), profile::ToJson(FullProfile()));
}

TEST_F(SaveManagerLoad, OldVersionIsUpgradedAndSavedCurrentOneLeftAlone) {
  // Versions below 3 are raised to 3 and written back. Version 3, and a higher one such as 7, keep
  // their number and cause no write, so a profile from a newer game isn't lowered.
  const struct {
    int stored, expected;
    bool saved;
  } cases[] = {{0, 3, true},
               {1, 3, true},
               {2, 3, true},
               {3, 3, false},
               {7, 7, false},
               {-1, 3, true},
               // Steps are counted from 0, not from the stored value: this is as quick as 0.
               {INT_MIN, 3, true}};
  for (const auto& c : cases) {
    UserData stored = FullProfile();
    stored.VersionCode = c.stored;
    // Each round needs its own file: the store is closed before its file is removed and replaced,
    // so that Restart() reads the new text and not what the previous round left behind.
    SaveGame::Close();
    std::filesystem::remove(StoreFile());
    WriteStore(StoreFile(), {{"USER_DATA", profile::ToJson(stored)}});
    engine::LogCapture log;
    SaveManager* manager = Restart();
    EXPECT_EQ(manager->Data.VersionCode, c.expected) << c.stored;
    // The loaded data can't tell whether a write took place, so the log line with the full path
    // serves as evidence. The file's version is checked separately below.
    EXPECT_EQ(log.Contains("[SaveGame] --> Save game data: " + StoreFile().string()), c.saved)
        << c.stored;
    EXPECT_EQ(StoredProfile(StoreFile())->VersionCode, c.saved ? c.expected : c.stored);
  }
}

TEST_F(SaveManagerLoad, NewCatalogueMissionIsAddedLockedAfterTheStoredOnes) {
  UserData stored = FullProfile();  // holds CLASSIC, EXTEND_01, EXTEND_02, in that order
  // A mission that the catalogue no longer has. Its stored entry must survive the load, or the
  // player's progress in it would be lost.
  stored.MissionProgress.push_back({MISSION_ID::EXTEND_05, MissionState::IsOpen, {}});  // gone
  WriteStore(StoreFile(), {{"USER_DATA", profile::ToJson(stored)}});
  SetCatalogue({profile_test::Mission(MISSION_ID::EXTEND_01, 3),
                profile_test::Mission(MISSION_ID::CLASSIC, 3),
                profile_test::Mission(MISSION_ID::EXTEND_04, 3),
                profile_test::Mission(MISSION_ID::EXTEND_02, 3),
                profile_test::Mission(MISSION_ID::EXTEND_03, 3)});
  engine::LogCapture log;
  SaveManager* manager = Restart();
  std::vector<MissionProgress> expected = stored.MissionProgress;
  // New entries go to the end in catalogue order, so EXTEND_04 comes before EXTEND_03. Stored
  // entries keep their own order, even though the catalogue lists EXTEND_01 ahead of CLASSIC.
  expected.push_back({MISSION_ID::EXTEND_04, MissionState::IsLock, {}});
  expected.push_back({MISSION_ID::EXTEND_03, MissionState::IsLock, {}});
  EXPECT_EQ(manager->Data.MissionProgress, expected);
  // Not a reason to write: the new entries ride along with the next save.
  EXPECT_FALSE(log.Contains("[SaveGame] --> Save game data: " + StoreFile().string()));
  // Still the three missions of FullProfile() plus EXTEND_05. After SaveData() the file holds six.
  EXPECT_EQ(StoredProfile(StoreFile())->MissionProgress.size(), 4u);
  manager->SaveData();
  EXPECT_EQ(StoredProfile(StoreFile())->MissionProgress, expected);
}

TEST_F(SaveManagerLoad, MissingKeysKeepConstructorDefaults) {
  // One key inside MetaData, the current version so that no upgrade runs, and an unknown key with
  // nested content, which must be skipped without an error.
  WriteStore(StoreFile(),
             {{"USER_DATA", R"({"MetaData":{"_curcoin":42},"VersionCode":3,"Unknown":[1,{}]})"}});
  SaveManager* manager = Restart();
  UserData expected;
  expected.MetaData._curcoin = 42;
  expected.VersionCode = 3;
  // These entries don't come from the constructor: the load adds a locked one for each catalogue
  // mission the stored text lacks.
  for (MISSION_ID id : {MISSION_ID::CLASSIC, MISSION_ID::EXTEND_01, MISSION_ID::EXTEND_02})
    expected.MissionProgress.push_back({id, MissionState::IsLock, {}});
  EXPECT_EQ(manager->Data, expected);
  EXPECT_TRUE(manager->Data.MetaData.IsFirstTimePlay);
  EXPECT_EQ(manager->Data.SettingData.Language, "en");
  // A profile stored before the first level's guide existed is never sent through it.
  EXPECT_EQ(manager->Data.firstLevelGuide, FirstLevelGuide::Nothing);
}

TEST_F(SaveManagerLoad, UnreadableProfileTextFallsBackToTheBackup) {
  UserData good = FullProfile();
  // Written once, before the loop, so the backup must still give the same profile in the fourth
  // round.
  WriteStore(dir / "Profile.bin.bak", {{"USER_DATA", profile::ToJson(good)}});
  // The first two and the last are valid JSON, so a parser's success isn't enough: 3000000000
  // exceeds the largest 32-bit int, 2147483647, and must be refused, not wrapped.
  const char* damaged[] = {
      R"({"MetaData":{"_curcoin":"lots"}})",      // wrong type
      R"({"MetaData":{"_curcoin":3000000000}})",  // out of range
      R"({"MetaData":)",                          // cut short
      R"([1,2,3])",                               // not an object
  };
  for (const char* text : damaged) {
    SaveGame::Close();
    std::filesystem::remove(StoreFile());
    WriteStore(StoreFile(), {{"USER_DATA", text}});
    engine::LogCapture log;
    SaveManager* manager = Restart();
    EXPECT_EQ(manager->Data, good) << text;
    EXPECT_FALSE(log.Contains("CreatNewData")) << text;
    // A lower bound, because the number of error lines may differ with the kind of damage. What
    // matters is that falling back isn't silent.
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1u) << text;
  }
  // Every damaged file was kept aside, none overwritten.
  size_t aside = 0;
  // rfind with position 0 matches at the start or not at all, so this is a prefix test. The bool
  // adds 0 or 1, and four rounds must leave four separate files.
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    aside += entry.path().filename().string().rfind("Profile.bin.unreadable-", 0) == 0;
  EXPECT_EQ(aside, 4u);
}

TEST_F(SaveManagerLoad, NothingReadableStartsANewProfile) {
  // No backup exists here, unlike in the test above, so the default profile is the last resort and
  // replaces the damaged text in the store.
  WriteStore(StoreFile(), {{"USER_DATA", "{oops"}});
  engine::LogCapture log;
  SaveManager* manager = Restart();
  EXPECT_TRUE(log.Contains("CreatNewData"));
  EXPECT_EQ(manager->Data.VersionCode, 3);
  EXPECT_EQ(StoredProfile(StoreFile())->MetaData.life(), 5);
}

TEST_F(SaveManagerLoad, FocusLossAndQuitRewriteTheFile) {
  SaveManager* manager = Restart();
  // With the file gone, its presence alone tells whether a call wrote it. Gaining focus must not
  // bring it back; losing it must.
  std::filesystem::remove(StoreFile());
  manager->OnApplicationFocus(true);
  EXPECT_FALSE(std::filesystem::exists(StoreFile()));
  manager->OnApplicationFocus(false);  // unchanged profile, still written
  EXPECT_TRUE(std::filesystem::exists(StoreFile()));
  manager->Data.MetaData.coin(77);
  manager->OnApplicationQuit();
  EXPECT_EQ(StoredProfile(StoreFile())->MetaData.coin(), 77);
}

TEST_F(SaveManagerLoad, SaveBeforeLoadDoesNotReplaceTheStoredProfile) {
  WriteStore(StoreFile(), {{"USER_DATA", profile::ToJson(FullProfile())}});
  // Opens the store without loading from it, so the manager doesn't hold the player's data yet. If
  // losing focus saved in this state, it would overwrite the full profile.
  SaveGame::Open("Profile.bin");
  SaveManager::Instance()->OnApplicationFocus(false);
  EXPECT_EQ(*StoredProfile(StoreFile()), FullProfile());
}

TEST_F(SaveManagerLoad, SetupComponentOpensTheNamedStore) {
  WriteStore(dir / "Other.bin", {{"USER_DATA", profile::ToJson(FullProfile())}});
  engine::Node* node = app.CreateNode("SaveSetup");
  node->AddComponent<SaveGameSetup>("Other.bin", true);
  EXPECT_EQ(SaveGame::FilePath(), dir / "Other.bin");
  // Adding the component opens the store, and the load is a separate call that must follow it.
  SaveManager::Instance()->LoadData();
  EXPECT_EQ(SaveManager::Instance()->Data, FullProfile());
}

TEST_F(SaveManagerLoad, NotificationsStartWithoutListeners) {
  SaveManager* manager = Restart();
  std::vector<std::tuple<bool, int, int>> coins;
  int lives = 0;
  manager->Data.MetaData.onCoinChange.Attach(
      [&](bool anim, int from, int to) { coins.emplace_back(anim, from, to); });
  manager->Data.MetaData.onLifeChange.Attach([&] { ++lives; });
  // A new profile has 0 coins, and the single notification carries 30 twice: both counts are the
  // new value, not 0 and 30.
  manager->Data.MetaData.coin(30);
  manager->Data.MetaData.life(4);
  EXPECT_EQ(coins, (std::vector<std::tuple<bool, int, int>>{{false, 30, 30}}));
  EXPECT_EQ(lives, 1);
  // The reload must drop the listeners, which here capture local variables of this test by
  // reference.
  manager = Restart();
  EXPECT_FALSE(manager->Data.MetaData.onCoinChange.HasListeners());
  EXPECT_FALSE(manager->Data.MetaData.onLifeChange.HasListeners());
}

TEST_F(SaveManagerLoad, LifeSetterKeepsTheRegenerationMomentAndNeverGoesBelowZero) {
  const std::string now = ToDateTimeText(DateTime::UtcNow());
  // The count is held at zero or above first, then compared with the old one. From -2, a request
  // for -3 becomes 0, which is a rise, so the moment restarts; from 0, a request for -1 stays 0
  // and keeps it. Spending restarts the moment just when it starts from the full 5.
  const struct {
    const char* name;
    int from, to;
    int expect;
    bool momentIsNow;
  } cases[] = {
      {"spending below full keeps the moment", 3, 2, 2, false},
      {"a rise restarts it", 3, 4, 4, true},
      {"the first life spent from full restarts it", 5, 4, 4, true},
      {"refilling from full changes nothing", 5, 5, 5, false},
      {"spending the last life stops at zero", 0, -1, 0, false},
      {"a stored negative count comes back to zero", -2, -3, 0, true},
  };
  for (const auto& c : cases) {
    MetaData meta;
    // Set directly, because the setter under test would turn -2 into 0 and touch the moment before
    // the case begins.
    meta._curlife = c.from;
    meta.timeLifeChange_JsonFormat = "0";
    meta.life(c.to);
    EXPECT_EQ(meta.life(), c.expect) << c.name;
    EXPECT_EQ(meta.timeLifeChange_JsonFormat, c.momentIsNow ? now : "0") << c.name;
  }
}
