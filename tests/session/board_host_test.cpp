// The session as the board's host: answers from the session controller and its outside calls,
// the pair's score and the clock's stop applied from the board's events, and a host that
// outlives its controller answering as a board alone would.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/App.h"
#include "engine/scene/Node.h"
#include "profile/GameDataMgr.h"
#include "profile/SaveGameHelper.h"
#include "profile/SaveManager.h"
#include "session/GameMaster.h"
#include "session/SessionBoardHost.h"
#include "tests/support/FakeServices.h"
#include "tests/support/Managers.h"

namespace {

class BoardHostOfTheSession : public testing::Test {
 protected:
  void SetUp() override {
    testsupport::Managers<SaveManager>(app);
    SaveManager::Instance()->Data = SaveGameHelper::DefaultData();
    session::Services services = fake.ForSession();
    services.pages = pages;
    gm = app.CreateNode("Session")->AddComponent<GameMaster>(services);
  }
  void TearDown() override { EventManager::EventDispatcher::ClearAllListener(); }

  engine::App app;
  fakes::Services fake;
  std::shared_ptr<fakes::Pages> pages = std::make_shared<fakes::Pages>();
  GameMaster* gm = nullptr;
};

TEST_F(BoardHostOfTheSession, ScoresEachPairStopsTheClockOnAClearAndAsksItsOwnAds) {
  const std::shared_ptr<BoardHost>& host = gm->BoardHostHandle();
  ASSERT_NE(host, nullptr);
  EXPECT_FALSE(host->IsPlaying());
  host->SetPlaying();  // a booster puts the level back in play
  EXPECT_TRUE(gm->isPlay());

  GameDataMgr::CurrentScore(40);
  host->OnBoardEvent(board::Paired{{1, 1}, {2, 1}, 3, {{1, 1}, {1, 1}, {2, 1}, {2, 1}}});
  EXPECT_EQ(GameDataMgr::CurrentScore(), 50);
  EXPECT_EQ(gm->scoreTotal, 50);
  host->OnBoardEvent(board::Selected{{1, 1}});  // not scored
  host->OnBoardEvent(board::Reshuffled{3, false});
  EXPECT_EQ(GameDataMgr::CurrentScore(), 50);

  host->OnBoardEvent(board::Cleared{});
  EXPECT_FALSE(gm->isPlay());

  std::vector<std::pair<bool, float>> videos;
  host->ShowRewardedVideo([&](bool ok, float amount) { videos.push_back({ok, amount}); });
  EXPECT_EQ(fake.ads->rewards, 1);
  EXPECT_EQ(videos, (std::vector<std::pair<bool, float>>{{true, 100}}));
}

TEST_F(BoardHostOfTheSession, ShowsPagesAndDialogsThroughTheSessionsPages) {
  const std::shared_ptr<BoardHost>& host = gm->BoardHostHandle();
  host->GoHome();
  EXPECT_EQ(pages->shown, std::vector<std::string>{"StartPage"});

  int confirmed = 0, cancelled = 0;
  EXPECT_TRUE(host->OpenDialog("One", "one button", [&] { ++confirmed; }));
  EXPECT_TRUE(host->OpenDialog(
      "Two", "two buttons", [&] { ++confirmed; }, [&] { ++cancelled; }));
  ASSERT_EQ(pages->dialogs.size(), 2u);
  EXPECT_EQ(pages->dialogs[0].title, "One");
  EXPECT_EQ(pages->dialogs[0].message, "one button");
  EXPECT_EQ(pages->dialogs[1].title, "Two");
  pages->dialogs[0].confirm();
  pages->dialogs[1].cancel();
  EXPECT_EQ(confirmed, 1);
  EXPECT_EQ(cancelled, 1);

  // A scene without the dialog: the board is told nothing opened.
  pages->hasDialog = false;
  EXPECT_FALSE(host->OpenDialog("None", "no dialog", [&] { ++confirmed; }));
  EXPECT_EQ(pages->dialogs.size(), 2u);
}

TEST_F(BoardHostOfTheSession, OnceTheControllerIsGoneItAnswersAsABoardAlone) {
  std::shared_ptr<BoardHost> host = gm->BoardHostHandle();
  host->SetPlaying();
  gm->GetNode()->Destroy();
  app.StepFrames(1, 1 / 60.f);
  EXPECT_FALSE(host->IsPlaying());
  std::vector<std::pair<bool, float>> videos;
  host->ShowRewardedVideo([&](bool ok, float amount) { videos.push_back({ok, amount}); });
  EXPECT_EQ(fake.ads->rewards, 0);
  EXPECT_EQ(videos, (std::vector<std::pair<bool, float>>{{false, 0}}));
  host->OnBoardEvent(board::Paired{});       // nothing to score, nothing to crash
  const size_t shown = pages->shown.size();  // its last frame ran the clock out
  host->GoHome();
  EXPECT_FALSE(host->OpenDialog("Gone", "no session", [] {}));
  EXPECT_EQ(pages->shown.size(), shown);
  EXPECT_TRUE(pages->dialogs.empty());
}

}  // namespace
