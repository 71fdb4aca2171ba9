// The --demo driver in a whole run: it plays the level and finishes on the result page, also
// when a dialog comes up over that page at once.
#include <algorithm>
#include <cstdio>

#include "app/Demo.h"
#include "tests/app/GameFixture.h"

namespace {

class Demo : public gametest::GameRun {
 protected:
  // --demo-keys and --demo-taps from a fresh profile: the first three levels cleared by key
  // presses alone or by taps alone, through the same input step (and for keys the board
  // cursor) as a player's, and the profile moved on to the fourth.
  template <typename Driver>
  void ClearsTheFirstThreeLevels() {
    Start();
    engine::Node* driver = app->CreateNode("Driver");
    app->Scenes().DontDestroyOnLoad(driver);
    auto* demo = driver->AddComponent<Driver>();
    demo->levels = 3;
    FILE* sink = std::tmpfile();
    ASSERT_NE(sink, nullptr);
    demo->out = sink;
    int lowest = Data().MetaData.life();
    StepUntil(
        [&] {
          lowest = std::min(lowest, Data().MetaData.life());
          return demo->Done();
        },
        60 * 600);
    std::fclose(sink);
    ASSERT_TRUE(demo->Done());
    EXPECT_FALSE(demo->Failed());
    EXPECT_EQ(demo->Cleared(), 3);
    EXPECT_EQ(Data().UserProgress.currentLevel, 3);  // the fourth level, shown as "LEVEL 4"
    EXPECT_GE(lowest, 0);
  }
};

TEST_F(Demo, FinishesOnTheResultPageWhenTheRatingDialogOpensOverIt) {
  Start();
  Frames(1);  // a fresh profile goes straight into level 1
  ASSERT_EQ(Page(), "GamePage");
  // From the fourth win on, an unrated player is asked for a rating as the level ends.
  Data().completeGameCount = 4;
  Data().IsRated = false;
  Data().ratedCount = 0;
  engine::Node* driver = app->CreateNode("Driver");
  app->Scenes().DontDestroyOnLoad(driver);
  auto* demo = driver->AddComponent<DemoDriver>();
  FILE* sink = std::tmpfile();
  ASSERT_NE(sink, nullptr);
  demo->out = sink;
  StepUntil([demo] { return demo->Done(); }, 6000);
  std::fclose(sink);
  EXPECT_EQ(Page(), "UIRating");
  EXPECT_TRUE(demo->Done());
  EXPECT_FALSE(demo->Failed());
  EXPECT_TRUE(Board()->cellItems.empty());
}

TEST_F(Demo, KeysAloneClearTheFirstThreeLevelsFromAFreshProfile) {
  ClearsTheFirstThreeLevels<KeyDemoDriver>();
}

TEST_F(Demo, TapsAloneClearTheFirstThreeLevelsFromAFreshProfile) {
  ClearsTheFirstThreeLevels<TapDemoDriver>();
}

}  // namespace
