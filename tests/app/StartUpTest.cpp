// Start-up end to end, headless: the order of the work, the first page, the fade and the music,
// the login counters, a table that never answers, files that cannot be read, and profiles that
// point outside the catalogue.
#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include "ads/AdsLogicController.h"
#include "ads/AdsManager.h"
#include "audio/AudioManager.h"
#include "engine/core/Clock.h"
#include "levels/DesignManager.h"
#include "levels/GameConst.h"
#include "profile/DateTime.h"
#include "screens/HomeScreens.h"
#include "tests/app/GameFixture.h"
#include "ui/DialogMessage.h"

namespace {

using gametest::DT;
// The game's own advertising, with a line in the log for the policy's set-up and the banners
// counted.
class LoggedAds : public session::Advertising {
 public:
  std::shared_ptr<session::Advertising> real = session::Services::Real().ads;
  int banners = 0;
  void Initialize() override { real->Initialize(); }
  void LogicInitialize() override {
    engine::Log::Info("test: AdsLogicController.Initialize");
    real->LogicInitialize();
  }
  void ShowAdsReward(std::function<void(bool, float)> done) override {
    real->ShowAdsReward(std::move(done));
  }
  void ShowAdsBanner() override { ++banners; }
  bool CheckShowInterstitial(FLOW_ADS from) override { return real->CheckShowInterstitial(from); }
  void ShowAdsInterstitial(std::function<void(bool)> done) override {
    real->ShowAdsInterstitial(std::move(done));
  }
};

class StartUp : public gametest::GameRun {
 protected:
  // The five table readers themselves (they read on a worker thread).
  void UseTheReaders() { realTables = true; }
  // Frames of 1/60 s with a short real pause each, until pred holds or maxSeconds pass. The
  // tests give a generous bound (a loaded sanitizer machine): it only stops a hang.
  void StepRealTimeUntil(const std::function<bool()>& pred, double maxSeconds) {
    const auto started = std::chrono::steady_clock::now();
    while (!pred()) {
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
      if (took.count() > maxSeconds) return;
      app->Step(DT);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // Index of the first captured line equal to text, or -1.
  static int IndexOf(const engine::LogCapture& log, const std::string& text) {
    const auto& lines = log.Lines();
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].Full() == text) return static_cast<int>(i);
    }
    return -1;
  }
  // A table reader that answers one frame after it is asked, and says so in the log.
  template <typename R>
  static fakes::Tables::Reader<R> Later(std::vector<std::string>* asked) {
    return [asked](const std::string& name, session::Tables::Answer<R> callback) {
      asked->push_back(name);
      engine::Log::Info("asked " + name);
      engine::App::Current().DelayedCalls().After(0, [name, callback] {
        engine::Log::Info("answered " + name);
        callback(std::vector<R>{});
      });
    };
  }
  void SlowTables(std::vector<std::string>* asked) {
    fake.tables->backgroundReader = Later<BackgroundData>(asked);
    fake.tables->stickerReader = Later<StickerCollectionData>(asked);
    fake.tables->levelUpReader = Later<LevelUpData>(asked);
    fake.tables->chapterReader = Later<ChapterRewardData>(asked);
    fake.tables->petReader = Later<PetData>(asked);
  }
};

TEST_F(StartUp, RunsManagersTablesDesignsSceneThenShowsTheFirstPageAndFades) {
  engine::LogCapture log;
  std::vector<std::string> asked;
  SlowTables(&asked);
  auto logged = std::make_shared<LoggedAds>();
  ads = logged;
  Boot();
  // The designs are asked for through the design manager's loader, which logs too.
  DesignManager* designs = DesignManager::Instance();
  DesignManager::AssetLoader packaged = [](const std::string& key, auto onLoaded) {
    engine::Log::Info("test: design " + key);
    onLoaded(engine::Resources::LoadText(key));
  };
  designs->loadAsset = packaged;

  const int frames = StepUntil([this] { return !Page().empty(); }, 600);
  ASSERT_EQ(Page(), "StartPage");
  EXPECT_LT(frames, 60);
  EXPECT_TRUE(GM()->isFinishLoading);
  EXPECT_EQ(GM()->metaData, &Data().MetaData);
  EXPECT_EQ(logged->banners, 1);
  // The real advertising managers came up: the network provider is installed.
  ASSERT_NE(AdsManager::instance.Get(), nullptr);
  EXPECT_NE(AdsManager::instance->GetAdsProvider(), nullptr);

  // The work in its order: managers, the five tables strictly one after another, the designs,
  // then the scene ("Pro :" lines, holding at 0.9).
  const std::vector<std::string> order = {"GameMgr initialize",
                                          "CreatNewData",
                                          "Ads Initialize!!!",
                                          "AudioManager musicVolume 1 sfxVolume 1",
                                          "test: AdsLogicController.Initialize",
                                          "asked backgroundconfig.csv",
                                          "answered backgroundconfig.csv",
                                          "asked stickerrewardconfig.csv",
                                          "answered stickerrewardconfig.csv",
                                          "asked LevelUpReward.csv",
                                          "answered LevelUpReward.csv",
                                          "asked ChapterReward.csv",
                                          "answered ChapterReward.csv",
                                          "asked petreward.csv",
                                          "answered petreward.csv",
                                          "test: design LevelTileDesign",
                                          "test: design LevelRewardDesign",
                                          "Pro :0",
                                          "Pro :0.9"};
  int previous = -1;
  for (const std::string& line : order) {
    const int at = IndexOf(log, line);
    EXPECT_GT(at, previous) << line;
    previous = std::max(previous, at);
  }
  EXPECT_EQ(asked, GameMaster::ConfigFileNames());
  EXPECT_TRUE(designs->LevelTileDesign.has_value());
  EXPECT_TRUE(GM()->loadingFailures.empty());

  // The first page comes before the fade: 0.1 s later the loading screen fades over 0.3 s
  // (linearly) and the music starts with it; then the screen is inactive.
  LoadingPanel* loading = app->FindAnyComponent<LoadingPanel>();
  ASSERT_NE(loading, nullptr);
  engine::Node* screen = loading->GetNode();
  auto* group = screen->GetComponent<engine::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_TRUE(screen->ActiveSelf());
  EXPECT_EQ(group->alpha, 1.0f);
  EXPECT_NE(AudioManager::Instance()->currentTrack, LoadingPanel::MUSIC);
  const int toFade = StepUntil([&] { return loading->Finished(); }, 60);
  EXPECT_NEAR(toFade * DT, LoadingPanel::FADE_DELAY, 1.5 * DT);
  EXPECT_EQ(AudioManager::Instance()->currentTrack, LoadingPanel::MUSIC);
  Frames(9);  // halfway through the fade
  EXPECT_NEAR(group->alpha, 0.5f, 0.1f);
  EXPECT_TRUE(screen->ActiveSelf());
  Frames(10);
  EXPECT_FALSE(screen->ActiveSelf());
  EXPECT_TRUE(GameMaster::HasInstance());  // the managers survived the change of scene
}

TEST_F(StartUp, ATableThatNeverAnswersIsGivenUpAfterTheBoundAndStartUpGoesOn) {
  engine::LogCapture log;
  std::vector<std::string> asked;
  SlowTables(&asked);
  fake.tables->levelUpReader = [&asked](const std::string& name, auto) { asked.push_back(name); };
  // The bound is on the wall clock (10 s in the game); a short one keeps the test quick.
  GameMaster::loadBoundSeconds = 0.3f;
  Boot();
  const auto started = std::chrono::steady_clock::now();
  StepRealTimeUntil([this] { return !Page().empty(); }, 120.0);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
  ASSERT_EQ(Page(), "StartPage");
  EXPECT_GE(took.count(), 0.3);
  EXPECT_EQ(asked, GameMaster::ConfigFileNames());    // the rest as usual
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);  // the table
  EXPECT_TRUE(
      log.Contains("Start-up: table LevelUpReward.csv did not load within 0.3 s; it stays empty"));
  EXPECT_TRUE(GM()->levelUpDatas().empty());
  // The loading screen says what failed.
  LoadingPanel* loading = app->FindAnyComponent<LoadingPanel>();
  ASSERT_NE(loading, nullptr);
  ASSERT_TRUE(loading->failureText);
  EXPECT_NE(loading->failureText->text.find("the table LevelUpReward.csv"), std::string::npos);
}

TEST_F(StartUp, TheTableReadersFillTheFiveListsFromThePackagedTables) {
  engine::Paths::SetDataDir(TWINPATH_DATA_DIR);
  UseTheReaders();
  Boot();
  StepRealTimeUntil([this] { return !Page().empty(); }, 120.0);
  ASSERT_EQ(Page(), "StartPage");
  EXPECT_TRUE(GM()->loadingFailures.empty());
  EXPECT_FALSE(GM()->backgroundDatas().empty());
  EXPECT_FALSE(GM()->stickerCollectionDatas().empty());
  EXPECT_FALSE(GM()->levelUpDatas().empty());
  EXPECT_FALSE(GM()->chapterRewardDatas().empty());
  EXPECT_FALSE(GM()->petDatas().empty());
}

TEST_F(StartUp, MissingPackagedTablesAreNamedAndStartUpGoesOn) {
  // tests/data/app ships no tables at all.
  UseTheReaders();
  GameMaster::loadBoundSeconds = 2.0f;
  Boot();
  StepRealTimeUntil([this] { return !Page().empty(); }, 120.0);
  ASSERT_EQ(Page(), "StartPage");
  for (const std::string& name : GameMaster::ConfigFileNames()) {
    const auto& failures = GM()->loadingFailures;
    EXPECT_NE(std::find(failures.begin(), failures.end(), "the table " + name), failures.end())
        << name;
  }
  EXPECT_TRUE(GM()->petDatas().empty());
}

TEST_F(StartUp, WhatStartUpCouldNotLoadIsToldOnceOnTheHomePage) {
  UseTheReaders();  // tests/data/app ships no tables
  GameMaster::loadBoundSeconds = 2.0f;
  Boot();
  StepRealTimeUntil([this] { return Page() == "GamePage"; }, 120.0);
  ASSERT_EQ(Page(), "GamePage");  // a new player goes straight into the first level
  DialogMessage* dialog = DialogMessage::Instance();
  Frames(60);
  EXPECT_FALSE(dialog->IsOpen());  // not over the level
  // Home: told once the page has been up a moment.
  GM()->StopPlay();
  UIManager::Instance()->ShowPage("StartPage");
  Frames(GameMaster::HOME_NOTICE_FRAMES + 2);
  ASSERT_TRUE(dialog->IsOpen());
  EXPECT_EQ(dialog->tileText->text, "Not everything loaded");
  EXPECT_NE(dialog->messageText->text.find("the table LevelUpReward.csv"), std::string::npos);
  dialog->OnPressOkButton();
  // Not again in this run.
  UIManager::Instance()->ShowPage("UISetting");
  Frames(5);
  UIManager::Instance()->ShowPage("StartPage");
  Frames(GameMaster::HOME_NOTICE_FRAMES * 3);
  EXPECT_FALSE(dialog->IsOpen());
}

TEST_F(StartUp, PackagedTablesThatCannotBeReadAreNamedLikeMissingOnes) {
  // The game's catalogue, with each table's name taken by a folder: there, but not readable.
  const auto data = dir / "data";
  std::filesystem::copy(std::string(TWINPATH_TEST_DATA) + "/app", data,
                        std::filesystem::copy_options::recursive);
  for (const std::string& name : GameMaster::ConfigFileNames())
    std::filesystem::create_directories(data / "StreamingAssets" / name);
  engine::Paths::SetDataDir(data.string());
  UseTheReaders();
  GameMaster::loadBoundSeconds = 2.0f;
  Boot();
  StepRealTimeUntil([this] { return !Page().empty(); }, 120.0);
  ASSERT_EQ(Page(), "StartPage");
  for (const std::string& name : GameMaster::ConfigFileNames()) {
    const auto& failures = GM()->loadingFailures;
    EXPECT_NE(std::find(failures.begin(), failures.end(), "the table " + name), failures.end())
        << name;
  }
}

TEST_F(StartUp, MissingDesignsAndCatalogueAreNamedAndStartUpStillShowsTheHomePage) {
  // A data folder with nothing in it: no catalogue, no designs.
  const auto empty = dir / "emptydata";
  std::filesystem::create_directories(empty);
  engine::Paths::SetDataDir(empty);
  Start();
  EXPECT_EQ(Page(), "StartPage");
  const auto& failures = GM()->loadingFailures;
  const auto has = [&failures](const std::string& text) {
    return std::find(failures.begin(), failures.end(), text) != failures.end();
  };
  EXPECT_TRUE(has("the tile design"));
  EXPECT_TRUE(has("the reward design"));
  EXPECT_TRUE(has("the level catalogue"));
  // Play on an empty catalogue leads back home instead of an empty board.
  Frames(2);
  EXPECT_EQ(Page(), "StartPage");
}

// A catalogue with nothing to play in it: the home page says so and Play is disabled (before, it
// showed "LEVEL 1" and a Play button that did nothing).
struct BrokenCatalogue {
  const char* name;
  std::function<std::string()> text;
};
void PrintTo(const BrokenCatalogue& c, std::ostream* os) {
  *os << c.name;
}

class CatalogueWithoutLevels : public StartUp,
                               public ::testing::WithParamInterface<BrokenCatalogue> {};

TEST_P(CatalogueWithoutLevels, TheHomePageSaysSoAndPlayIsDisabled) {
  const auto data = dir / "data";
  std::filesystem::create_directories(data);
  for (const char* file : {"LevelTileDesign.json", "LevelRewardDesign.json"})
    std::filesystem::copy_file(std::filesystem::path(TWINPATH_TEST_DATA) / "app" / file,
                               data / file);
  std::ofstream(data / "Missions.json", std::ios::binary) << GetParam().text();
  engine::Paths::SetDataDir(data);
  Start();
  Frames(2);
  ASSERT_EQ(Page(), "StartPage");
  HUDStartPanel* home = app->FindAnyComponent<HUDStartPanel>();
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->_textLevel->text, HUDStartPanel::NO_LEVELS_TEXT);
  auto* play = home->buttonPlay->GetComponent<engine::Button>();
  ASSERT_NE(play, nullptr);
  EXPECT_FALSE(play->interactable);
  EXPECT_FALSE(play->Click());
  home->OnButtonPlay();
  Frames(2);
  EXPECT_EQ(Page(), "StartPage");
  EXPECT_FALSE(GM()->isPlay());
}

INSTANTIATE_TEST_SUITE_P(
    , CatalogueWithoutLevels,
    ::testing::Values(
        BrokenCatalogue{"NoMissions", [] { return std::string(R"({"_listMissions": []})"); }},
        BrokenCatalogue{"Garbled", [] { return std::string(R"({"_listMissions": [{"ID": )"); }},
        BrokenCatalogue{"NotAnObject", [] { return std::string("[1, 2, 3]"); }},
        BrokenCatalogue{"OverSixteenMiB",
                        [] {
                          return R"({"_listMissions": [], "pad": ")" + std::string(17u << 20, 'x') +
                                 "\"}";
                        }},
        BrokenCatalogue{"DeeplyNested",
                        [] { return std::string(200000, '[') + std::string(200000, ']'); }}),
    [](const auto& info) { return std::string(info.param.name); });

struct LoginCase {
  const char* name;
  int daysLater;        // second start, days after the first
  int loginCountAfter;  // loginCount after the second start
  int dayAfter;         // the day of March 2026 the second start records as the last login
};
void PrintTo(const LoginCase& c, std::ostream* os) {
  *os << c.name;
}

class LoginCounters : public StartUp, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(LoginCounters, CountOnlyStartsOnAnotherDayAndResetTheDailyCount) {
  using namespace std::chrono;
  // Noon UTC, so a day later is another calendar day in any zone the fake clock gives.
  const auto noon = sys_days{year{2026} / 3 / 14} + hours{12};
  engine::ScopedFakeClock clock(noon, seconds{0});
  Start();
  Frames(30);
  // The very first start: the new profile's last login is already today.
  const auto loginDate = [this] {
    const DateLogin& d = Data().lastLogin;
    return std::vector<int>{d.yearLogin, d.monthLogin, d.dayLogin};
  };
  EXPECT_EQ(Data().loginCount, 0);
  EXPECT_EQ(loginDate(), (std::vector<int>{2026, 3, 14}));
  Data().dailyGameCount = 3;
  SaveManager::Instance()->SaveData();
  Stop();

  engine::Clock::Advance(hours{24 * GetParam().daysLater} + minutes{5});
  Start();
  Frames(30);
  EXPECT_EQ(Data().loginCount, GetParam().loginCountAfter);
  EXPECT_EQ(Data().dailyGameCount, 0);
  EXPECT_EQ(loginDate(), (std::vector<int>{2026, 3, GetParam().dayAfter}));
}

INSTANTIATE_TEST_SUITE_P(, LoginCounters,
                         ::testing::Values(LoginCase{"SameDay", 0, 0, 14},
                                           LoginCase{"NextDay", 1, 1, 15},
                                           LoginCase{"WeekLater", 7, 1, 21}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PlaceCase {
  const char* name;
  MISSION_ID storedMission;
  int storedLevel;
  MISSION_ID playedMission;
  int playedLevel;
};
void PrintTo(const PlaceCase& c, std::ostream* os) {
  *os << c.name;
}

class ProfilePlace : public StartUp, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(ProfilePlace, AProfileOutsideTheCatalogueIsBroughtToTheNearestLevel) {
  Start();
  Frames(5);  // the first run goes straight into a level
  const PlaceCase& c = GetParam();
  Data().UserProgress.currentMission = c.storedMission;
  Data().UserProgress.currentLevel = c.storedLevel;
  Data().MetaData._curcoin = 77;
  SaveManager::Instance()->SaveData();
  Stop();

  engine::LogCapture log;
  StartAndSettle();
  size_t told = 0;
  for (const engine::LogLine& line : log.Lines())
    told +=
        line.level == engine::LogLevel::Warning && line.text.rfind("The profile's level", 0) == 0;
  EXPECT_EQ(told, 1u);
  ASSERT_EQ(Page(), "StartPage");
  Click(ButtonNode("StartPanel", "Play"));
  ASSERT_EQ(Page(), "GamePage");
  EXPECT_EQ(GM()->currentLevel.MissionID, c.playedMission);
  EXPECT_EQ(GM()->currentLevel.ID, c.playedLevel);
  EXPECT_FALSE(Board()->cellItems.empty());
  EXPECT_EQ(Data().MetaData.coin(), 77);  // nothing else changes
}

INSTANTIATE_TEST_SUITE_P(
    , ProfilePlace,
    ::testing::Values(
        // CLASSIC has levels 0..2, EXTEND_01 level 0, nothing after it.
        PlaceCase{"PastMissionEnd", MISSION_ID::CLASSIC, 3, MISSION_ID::EXTEND_01, 0},
        PlaceCase{"PastLastMission", MISSION_ID::EXTEND_01, 5, MISSION_ID::EXTEND_01, 0},
        PlaceCase{"NegativeLevel", MISSION_ID::CLASSIC, -4, MISSION_ID::CLASSIC, 0},
        PlaceCase{"MissionNotInCatalogue", MISSION_ID::EXTEND_05, 2, MISSION_ID::EXTEND_01, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartUp, AnUnreadableProfileIsReplacedAndThePlayerIsToldOnce) {
  std::ofstream(dir / "Profile.bin", std::ios::binary) << "not a save store";
  Start();
  Frames(2);
  DialogMessage* dialog = DialogMessage::Instance();
  ASSERT_TRUE(dialog->IsOpen());
  EXPECT_NE(dialog->messageText->text.find("could not be read"), std::string::npos);
  dialog->OnPressOkButton();
  Frames(60);
  EXPECT_FALSE(dialog->IsOpen());
}

TEST_F(StartUp, AProfileThatCannotBeSavedIsToldOnceAndTheGameGoesOn) {
  // The persistent folder lies under a plain file: nothing can be written there.
  std::ofstream(dir / "blocker") << "x";
  engine::Paths::SetPersistentDir(dir / "blocker" / "profile");
  Start();
  Frames(2);
  DialogMessage* dialog = DialogMessage::Instance();
  ASSERT_TRUE(dialog->IsOpen());
  EXPECT_NE(dialog->messageText->text.find("cannot be saved"), std::string::npos);
  dialog->OnPressOkButton();
  // Later failed saves say nothing more; the level plays on.
  SaveManager::Instance()->SaveData();
  Frames(2);
  EXPECT_FALSE(dialog->IsOpen());
  EXPECT_EQ(Page(), "GamePage");
  EXPECT_TRUE(GM()->isPlay());
}

TEST_F(StartUp, TheMainSceneOpenedOnItsOwnGoesThroughTheLoadingScene) {
  Boot();
  Stop();
  SaveGame::Close();
  LoadingPanel::isStartFromLoading = false;
  app = std::make_unique<engine::App>();
  RegisterGameScenes(app->Scenes(), fake.ForSession());
  ASSERT_TRUE(app->Scenes().LoadScene(GameConst::SCENE_MAIN));
  StepUntil([this] { return !Page().empty(); }, 600);
  EXPECT_EQ(Page(), "StartPage");
  EXPECT_TRUE(LoadingPanel::isStartFromLoading);
  EXPECT_NE(app->FindAnyComponent<LoadingPanel>(), nullptr);
}

}  // namespace
