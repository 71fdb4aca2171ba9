// A whole game run headless on the tiny catalogue of tests/data/app (CLASSIC: 2 x 1, 4 x 1,
// 2 x 1; EXTEND_01: 2 x 1): the real scenes, the real start-up, taps through the input path.
// Each Start() is a new run (a new App over the same persistent folder), like starting the game
// again.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/GameScenes.h"
#include "board/CellItem.h"
#include "board/GameController.h"
#include "core/EventDispatcher.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/platform/Input.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widgets.h"
#include "profile/SaveGame.h"
#include "profile/SaveGameHelper.h"
#include "profile/SaveManager.h"
#include "profile/SaveStoreFile.h"
#include "profile/UserDataJson.h"
#include "screens/EndScreens.h"
#include "session/GameMaster.h"
#include "session/LoadingPanel.h"
#include "tests/support/FakeServices.h"
#include "ui/UIManager.h"

namespace gametest {

constexpr float DT = 1 / 60.f;

// Stores in dir the profile a new player starts with, as though an earlier run had taken it past
// the first level's guide and its how-to-play offer: the next run goes straight into the
// catalogue's own first level with its clock running (the game before the guide). For tests of
// the first level's clock, taps and pages that are not about the guide.
inline void StorePastTheGuide(const std::filesystem::path& dir) {
  UserData data = SaveGameHelper::DefaultData();
  data.firstLevelGuide = FirstLevelGuide::Offered;
  ASSERT_TRUE(engine::WriteFileAtomic(
      dir / "Profile.bin", profile::EncodeSaveStore({{"USER_DATA", profile::ToJson(data)}})));
}

class GameRun : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = std::filesystem::temp_directory_path() /
          ("twinpath-game-test-" + std::to_string(::getpid())) / info->name();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir);
    engine::Paths::SetPersistentDir(dir);
    engine::Paths::SetDataDir(std::string(TWINPATH_TEST_DATA) + "/app");
    GameMaster::loadBoundSeconds = GameMaster::LOAD_BOUND_SECONDS;
  }
  void TearDown() override {
    EXPECT_EQ(UIManager::unknownPages, std::vector<std::string>{}) << "pages shown by a name the "
                                                                      "page table does not have";
    UIManager::unknownPages.clear();
    Stop();
    GameMaster::loadBoundSeconds = GameMaster::LOAD_BOUND_SECONDS;
    // The analytics journal may still be finishing a line on its worker: no error if so.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // A new run up to the point where the loading scene is built (nothing has stepped yet).
  void Boot() {
    Stop();
    SaveGame::Close();
    EventManager::EventDispatcher::ClearAllListener();
    engine::Random::Seed(7);
    engine::Time::SetTimeScale(1);
    engine::Input::Reset();
    LoadingPanel::isStartFromLoading = false;
    UIManager::unknownPages.clear();
    app = std::make_unique<engine::App>();
    engine::Input::Attach(*app);
    session::Services session = fake.ForSession();
    if (realTables) session.tables = nullptr;
    if (ads) session.ads = ads;
    RegisterGameScenes(app->Scenes(), session);
    ASSERT_TRUE(app->Scenes().LoadScene(LOADING_SCENE));
  }
  // A new run stepped until the first page is current (at most maxFrames).
  void Start(int maxFrames = 1200) {
    Boot();
    StepUntil([this] { return !Page().empty(); }, maxFrames);
    ASSERT_FALSE(Page().empty()) << "start-up did not reach a page";
  }
  // StartAndSettle() with a new player's profile past the guide (StorePastTheGuide): the first
  // level is the catalogue's own, its clock running.
  void StartPastTheGuide() {
    StorePastTheGuide(dir);
    StartAndSettle();
  }
  // Start(), then on until the loading screen has faded and gone (it takes every tap until
  // then).
  void StartAndSettle() {
    Start();
    StepUntil(
        [this] {
          LoadingPanel* loading = app->FindAnyComponent<LoadingPanel>();
          return loading && loading->Finished() && !loading->GetNode()->ActiveSelf();
        },
        120);
  }
  void Stop() {
    if (!app) return;
    engine::Input::Reset();
    app.reset();
    SaveGame::Close();
  }

  // Steps one frame at a time until pred holds; the frames taken (maxFrames + 1 if never).
  int StepUntil(const std::function<bool()>& pred, int maxFrames) {
    for (int i = 0; i <= maxFrames; ++i) {
      if (pred()) return i;
      app->Step(DT);
    }
    return maxFrames + 1;
  }
  void Frames(int n) { app->StepFrames(n, DT); }

  std::string Page() const {
    return UIManager::HasInstance() ? UIManager::Instance()->GetCurrentPage() : std::string();
  }
  GameMaster* GM() const { return GameMaster::Instance(); }
  GameController* Board() const { return GameController::Instance(); }
  UserData& Data() const { return SaveManager::Instance()->Data; }

  // A mouse click on a node's centre, then one frame.
  void Click(engine::Node* node) {
    ASSERT_NE(node, nullptr);
    engine::Input::QueueClick(node->WorldPosition());
    app->Step(DT);
  }
  // The button of that name under the panel node of that name ("LevelCompletedPanel", "Next"),
  // at any depth of its frame (buttons sit in columns and rows).
  engine::Node* ButtonNode(const std::string& panel, const std::string& button) const {
    engine::Node* ui = UIManager::Instance()->GetNode();
    engine::Node* p = ui->Find(panel);
    engine::Node* frame = p ? p->Find("Frame") : nullptr;
    engine::Node* found = nullptr;
    if (frame) {
      frame->Walk(true, [&](engine::Node& n) {
        if (n.name == button && n.GetComponent<engine::Button>()) found = &n;
        return found == nullptr;
      });
    }
    return found;
  }
  // Taps the first connectable pair through the input path; false when there is none.
  bool TapAPair() {
    auto pair = Board()->FindFirstPair();
    if (!pair) return false;
    CellItem* second = Board()->cellItems[pair->second];
    Click(Board()->cellItems[pair->first]->GetNode());
    Click(second->GetNode());
    return true;
  }
  // Pairs every tile of the board (waiting for each shift).
  void ClearBoard() {
    for (int guard = 0; guard < 50 && !Board()->cellItems.empty(); ++guard) {
      ASSERT_TRUE(TapAPair());
      Frames(30);
    }
    ASSERT_TRUE(Board()->cellItems.empty());
  }

  // The level-complete screen of the running scene.
  static LevelCompletePanel* Complete() {
    return UIManager::Instance()->GetNode()->GetComponentInChildren<LevelCompletePanel>(true);
  }

  // The profile as the store file on disk holds it.
  UserData Stored() const {
    UserData data;
    auto bytes = engine::ReadFile(dir / "Profile.bin");
    EXPECT_TRUE(bytes.has_value());
    if (!bytes) return data;
    auto decoded = profile::DecodeSaveStore(*bytes);
    bool found = false;
    for (const auto& [key, value] : decoded.pairs) {
      if (key == "USER_DATA") found = profile::FromJson(value, &data);
    }
    EXPECT_TRUE(found);
    return data;
  }

  std::filesystem::path dir;
  // Advertisements answer at once and the same way every run: no interstitial is allowed, a
  // rewarded video is watched to the end. The tables answer at once with empty lists (their
  // readers work on a worker thread, in real time); with realTables the readers run.
  fakes::Services fake;
  bool realTables = false;
  std::shared_ptr<session::Advertising> ads;  // when set, in place of fake.ads
  std::unique_ptr<engine::App> app;
};

}  // namespace gametest
