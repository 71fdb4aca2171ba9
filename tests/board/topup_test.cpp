// The booster top-up offer through the host's dialogs and rewarded video, and the boosters paying
// from the player's profile.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/BoardHost.h"
#include "board/BoosterTopUp.h"
#include "board/ProfileWallet.h"
#include "booster_fixture.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "profile/GameDataMgr.h"
#include "profile/SaveGameHelper.h"
#include "profile/SaveManager.h"
#include "tests/support/Managers.h"

using boosttest::EventLog;
using EventManager::EventID;

namespace {

// One dialog the board asked for. Nothing runs until the test calls confirm, which stands for the
// player pressing OK.
struct Dialog {
  std::string title;
  std::string message;
  std::function<void()> confirm;
  bool hasCancel = false;
  bool notice = false;  // closing it any way confirms it
};

// Dialogs kept for the test to press; a rewarded video answers at once.
class TopUpHost final : public BoardHost {
 public:
  std::vector<Dialog> dialogs;
  int adsShown = 0;
  bool adSucceeds = true;
  int dialogsOpen = 2;  // how many more dialogs can be opened

  bool OpenDialog(const std::string& t, const std::string& m, std::function<void()> ok) override {
    // The count is tested before it drops: from 2, two dialogs open and the third is refused. A
    // refusal also lowers it, below zero, so tests set it afresh before each offer.
    if (dialogsOpen-- <= 0) return false;
    dialogs.push_back({t, m, std::move(ok), false});
    return true;
  }
  bool OpenDialog(const std::string& t, const std::string& m, std::function<void()> ok,
                  std::function<void()> cancel) override {
    if (dialogsOpen-- <= 0) return false;
    // Only whether a cancel callback was given is kept; an empty std::function converts to false.
    dialogs.push_back({t, m, std::move(ok), static_cast<bool>(cancel)});
    return true;
  }
  bool OpenNotice(const std::string& t, const std::string& m, std::function<void()> ok) override {
    if (dialogsOpen-- <= 0) return false;
    dialogs.push_back({t, m, std::move(ok), false, true});
    return true;
  }
  // Calls done before returning, so whatever follows the video has already happened when the
  // confirm that started it comes back.
  void ShowRewardedVideo(std::function<void(bool, float)> done) override {
    ++adsShown;
    done(adSucceeds, adSucceeds ? 100.0f : 0.0f);
  }
};

class TopUp : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::Managers<SaveManager>(app);
    SaveManager::Instance()->Data = SaveGameHelper::DefaultData();  // 2 of each booster
  }
  // The dispatcher is shared by the whole process, so listeners left here would still hear events
  // in later tests.
  void TearDown() override { EventManager::EventDispatcher::ClearAllListener(); }
  // Allows two dialogs, one for the offer and one for the congratulation that follows a watched
  // video.
  void Offer(BOOSTER_ID id) {
    host->dialogsOpen = 2;
    board::GetBooster(id, board::PlayerWallet(), nullptr, host);
  }

  engine::App app;
  std::shared_ptr<TopUpHost> host = std::make_shared<TopUpHost>();
  // These three refer into the host, so host must be declared before them, and a test that lets go
  // of host must not use them afterwards.
  std::vector<Dialog>& dialogs = host->dialogs;
  int& adsShown = host->adsShown;
  bool& adSucceeds = host->adSucceeds;
};

}  // namespace

TEST_F(TopUp, AWatchedVideoGivesOneBoosterOnceTheCongratulationIsConfirmed) {
  struct Case {
    BOOSTER_ID id;
    EventID event;
    std::function<int64_t()> count;
  };
  const Case cases[] = {
      {BOOSTER_ID::ROCKET, EventID::UpdateBoosterRocket,
       [] { return GameDataMgr::BoosterRocket(); }},
      {BOOSTER_ID::SHUFFLE, EventID::UpdateBoosterShuffle,
       [] { return GameDataMgr::BoosterShuffle(); }},
      {BOOSTER_ID::SEARCH, EventID::UpdateBoosterSearch,
       [] { return GameDataMgr::BoosterSearch(); }},
  };
  for (const Case& c : cases) {
    // The host is shared by all three cases, so the earlier dialogs have to go for indexes 0 and 1
    // to mean this case's offer and congratulation.
    dialogs.clear();
    adsShown = 0;
    const std::string name = board::BoosterName(c.id);
    // Has to listen before the offer is made, since it must catch the event posted when the
    // booster is given.
    EventLog posted(c.event);
    Offer(c.id);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].title, "Get " + name);
    EXPECT_EQ(dialogs[0].message, "Watch a video ad to get more?");
    EXPECT_FALSE(dialogs[0].hasCancel);
    EXPECT_EQ(adsShown, 0);  // nothing until the player confirms
    dialogs[0].confirm();
    EXPECT_EQ(adsShown, 1);
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1].title, "Congratulation");
    EXPECT_EQ(dialogs[1].message, "+1 " + name);
    EXPECT_TRUE(dialogs[1].notice);  // closing it gives it as OK does
    EXPECT_EQ(c.count(), 2);         // given on confirming, not before
    dialogs[1].confirm();
    EXPECT_EQ(c.count(), 3);
    // One event only, carrying the new count: 2 from the default profile plus 1.
    EXPECT_EQ(posted.values, (std::vector<int64_t>{3}));
  }
}

TEST_F(TopUp, AFailedVideoOrAnUnknownBoosterGivesNothing) {
  adSucceeds = false;
  Offer(BOOSTER_ID::SHUFFLE);
  ASSERT_EQ(dialogs.size(), 1u);
  dialogs[0].confirm();
  EXPECT_EQ(adsShown, 1);
  // The video was shown but did not pay out, so no congratulation follows and the count stays at
  // 2.
  EXPECT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(GameDataMgr::BoosterShuffle(), 2);

  adSucceeds = true;
  dialogs.clear();
  // NONE goes through the same two dialogs as a real booster, but confirming the second changes
  // none of the three counts.
  Offer(BOOSTER_ID::NONE);
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].title, "Get NONE");
  dialogs[0].confirm();
  ASSERT_EQ(dialogs.size(), 2u);
  dialogs[1].confirm();
  EXPECT_EQ(GameDataMgr::BoosterSearch(), 2);
  EXPECT_EQ(GameDataMgr::BoosterShuffle(), 2);
  EXPECT_EQ(GameDataMgr::BoosterRocket(), 2);
}

TEST_F(TopUp, WithoutADialogNothingIsOfferedAndAnEarnedBoosterIsNotLost) {
  engine::LogCapture log;
  host->dialogsOpen = 0;
  board::GetBooster(BOOSTER_ID::ROCKET, board::PlayerWallet(), nullptr, host);
  EXPECT_TRUE(log.Contains("GetBooster: no dialog to offer ROCKET"));
  EXPECT_EQ(adsShown, 0);

  // The offer opens, the video pays out, and then no dialog can say so: given at once.
  host->dialogsOpen = 1;
  board::GetBooster(BOOSTER_ID::ROCKET, board::PlayerWallet(), nullptr, host);
  ASSERT_EQ(dialogs.size(), 1u);
  dialogs[0].confirm();
  EXPECT_EQ(adsShown, 1);
  // The offer used up the single dialog allowed, so the congratulation was refused and the count
  // went from 2 to 3 without a second confirm.
  EXPECT_EQ(GameDataMgr::BoosterRocket(), 3);

  // The host gone before the player answers: the answer does nothing.
  host->dialogsOpen = 1;
  board::GetBooster(BOOSTER_ID::ROCKET, board::PlayerWallet(), nullptr, host);
  // Copied out first because the dialogs live inside the host that the next line releases.
  std::function<void()> late = dialogs.back().confirm;
  host.reset();
  late();
  EXPECT_EQ(GameDataMgr::BoosterRocket(), 3);
}

TEST_F(TopUp, BoostersPayFromTheProfileWhichNeverGoesBelowZero) {
  // Search: 0 in stock, 25 coins pays; 24 does not.
  for (int coins : {25, 24}) {
    boosttest::FakeBoard b("4 2\n1 2 3 4\n5 1 4 5\n");
    b.payFrom = &board::PlayerWallet();
    // With stock at 0 the hint has to be paid for in coins; the default 2 would be used first.
    GameDataMgr::BoosterSearch(0);
    SaveManager::Instance()->Data.MetaData.coin(coins);
    EXPECT_EQ(board::Hint(b), coins == 25);
    EXPECT_EQ(SaveManager::Instance()->Data.MetaData.coin(), coins == 25 ? 0 : 24);
    // Still 0 in both rounds: with 25 coins the hint bought is used in the same call, and with 24
    // none is bought.
    EXPECT_EQ(GameDataMgr::BoosterSearch(), 0);
  }
  // Shuffle from 0 with coins: the booster the shuffle uses leaves the count at 0.
  boosttest::FakeBoard b("2 2\n1 2\n2 1\n");
  b.payFrom = &board::PlayerWallet();
  GameDataMgr::BoosterShuffle(0);
  SaveManager::Instance()->Data.MetaData.coin(30);
  EXPECT_TRUE(board::Swap(b));
  EXPECT_EQ(GameDataMgr::BoosterShuffle(), 0);
  // 30 coins less the price of 25.
  EXPECT_EQ(SaveManager::Instance()->Data.MetaData.coin(), 5);
  // A negative amount leaves the purse at 0, not below it.
  board::PlayerWallet().Coins(-10);
  EXPECT_EQ(board::PlayerWallet().Coins(), 0);
}
