// The end of a level on the board's side: the god-mode timer, the win sequence's timing, and the
// debug options' switches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/DebugOptions.h"
#include "board/LevelEnd.h"
#include "core/EventDispatcher.h"
#include "engine/core/App.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct Host : engine::Component {};

class GodMode : public ::testing::Test {
 protected:
  void TearDown() override { DebugOptions::DestroyCurrent(); }
};

}  // namespace

TEST_F(GodMode, FiresEveryPointEightSecondsOnlyWhileSwitchedOnAndNotBusy) {
  float timer = 0;
  // No options object: nothing, and the timer does not run.
  for (int i = 0; i < 100; ++i) EXPECT_FALSE(board::StepGodModTimer(timer, kDt, false));
  EXPECT_EQ(timer, 0);

  DebugOptions& options = DebugOptions::CreateCurrent();
  for (int i = 0; i < 100; ++i) EXPECT_FALSE(board::StepGodModTimer(timer, kDt, false));

  options.GodMod(true);
  std::vector<int> firedAt;
  for (int frame = 1; frame <= 480; ++frame) {
    if (board::StepGodModTimer(timer, kDt, false)) firedAt.push_back(frame);
  }
  ASSERT_EQ(firedAt.size(), 10u);  // 8 s
  for (size_t i = 0; i < firedAt.size(); ++i) {
    EXPECT_EQ(firedAt[i], 48 * static_cast<int>(i + 1)) << i;
  }

  // Busy when the interval ends: no pair, and the next chance is a whole interval later.
  timer = 0;
  int frames = 0;
  while (!board::StepGodModTimer(timer, kDt, frames < 48)) ++frames;
  EXPECT_EQ(frames + 1, 2 * 48);

  // Switched off half-way: the timer stops where it was.
  timer = 0;
  for (int i = 0; i < 24; ++i) board::StepGodModTimer(timer, kDt, false);
  options.GodMod(false);
  const float held = timer;
  for (int i = 0; i < 100; ++i) EXPECT_FALSE(board::StepGodModTimer(timer, kDt, false));
  EXPECT_EQ(timer, held);
}

TEST(WinSequence, ShowsTheEffectAfterPointThreeAndFinishesAfterTwoPointOneSeconds) {
  engine::App app;
  Host* host = app.CreateNode("board")->AddComponent<Host>();
  long effectFrame = -1, postFrame = -1, finishFrame = -1;
  int finishes = 0;
  auto listener = EventManager::EventCallback::From(
      [&](engine::Component* sender, const EventManager::Payload&) {
        EXPECT_EQ(sender, host);
        postFrame = engine::Time::FrameCount();
      });
  EventManager::EventDispatcher::RegisterListener(EventManager::EventID::ShowWinEffect, listener);
  board::WinSequence win;
  win.playEffectWin = [&] { effectFrame = engine::Time::FrameCount(); };
  win.levelFinish = [&] {
    finishFrame = engine::Time::FrameCount();
    ++finishes;
  };
  app.StepFrames(1, kDt);
  const long start = engine::Time::FrameCount();
  EXPECT_TRUE(win.Start(host));
  EXPECT_FALSE(win.Start(host));  // a second empty-board check starts nothing
  app.StepFrames(200, kDt);
  EXPECT_EQ(postFrame - start, 18);  // 0.3 s
  EXPECT_EQ(effectFrame, postFrame);
  EXPECT_EQ(finishFrame - start, 126);  // 2.1 s
  EXPECT_EQ(finishes, 1);

  // A new board lets the next win start, and stops a sequence that is still waiting.
  win.Reset();
  EXPECT_TRUE(win.Start(host));
  app.StepFrames(60, kDt);
  win.Reset();
  app.StepFrames(200, kDt);
  EXPECT_EQ(finishes, 1);
  EventManager::EventDispatcher::ClearAllListener();
}

TEST(DebugOptions, OneSharedInstanceStartsAtLevelOneWithGodModeOffAndTellsItsListeners) {
  EXPECT_EQ(DebugOptions::Current(), nullptr);
  DebugOptions& options = DebugOptions::CreateCurrent();
  EXPECT_EQ(&DebugOptions::CreateCurrent(), &options);
  EXPECT_EQ(DebugOptions::Current(), &options);
  EXPECT_EQ(options.Level(), 1);
  EXPECT_FALSE(options.GodMod());

  std::vector<std::string> told;
  const int handle = options.PropertyChanged.Add([&](std::string_view n) { told.emplace_back(n); });
  options.GodMod(true);
  options.GodMod(true);  // no change, nobody told
  options.Level(7);
  options.OnPropertyChanged("Level");
  EXPECT_EQ(told, (std::vector<std::string>{"GodMod", "Level", "Level"}));
  options.PropertyChanged.Remove(handle);
  options.GodMod(false);
  EXPECT_EQ(told.size(), 3u);

  DebugOptions::DestroyCurrent();
  EXPECT_EQ(DebugOptions::Current(), nullptr);
  EXPECT_FALSE(DebugOptions::CreateCurrent().GodMod());  // not kept from one run to the next
  DebugOptions::DestroyCurrent();
}
