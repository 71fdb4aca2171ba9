// Tweens: timing, eases, sequences, loops, and their end with the target.
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {
// One step is a sixtieth of a second, so frame counts in the tests read as times: 15 frames are
// 0.25 s, 30 are 0.5 s. Tween tests make their own App, and a tween advances only when that App is
// stepped.
constexpr float kDt = 1.0f / 60.0f;
}

TEST(Ease, CurvesHitTheirEndsAndKnownMidpoints) {
  struct Case {
    Ease ease;
    float mid;
  };
  // At 0.5 an Out curve of power n gives 1 - 0.5^n, so OutCubic gives 1 - 0.125 = 0.875. An In
  // curve gives 0.5^n, so InQuart gives 0.0625.
  for (Case c : {Case{Ease::Linear, 0.5f}, Case{Ease::OutQuad, 0.75f}, Case{Ease::OutCubic, 0.875f},
                 Case{Ease::OutQuint, 1 - 1.0f / 32}, Case{Ease::InQuart, 1.0f / 16},
                 Case{Ease::InQuint, 1.0f / 32}, Case{Ease::InOutQuint, 0.5f}}) {
    EXPECT_FLOAT_EQ(Evaluate(c.ease, 0), 0);
    EXPECT_FLOAT_EQ(Evaluate(c.ease, 1), 1);
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.mid, 1e-6);
  }
}

TEST(Tween, MovesWithDelayAndCompletesOnce) {
  App app;
  Node* node = app.CreateNode("n");
  int completed = 0;
  Tweens::LocalMove(node, {60, 0}, 0.5f)->SetEase(Ease::Linear)->SetDelay(0.25f)->OnComplete([&] {
    ++completed;
  });
  app.StepFrames(15, kDt);  // delay over, not moved yet
  EXPECT_NEAR(node->localPosition.x, 0, 1e-3);
  app.StepFrames(15, kDt);  // half way
  EXPECT_NEAR(node->localPosition.x, 30, 1e-3);
  // Frame 45 is the 0.25 s delay plus the 0.5 s move. The tighter comparison here wants the target
  // value itself, not a sum of small steps that ends near it.
  app.StepFrames(15, kDt);
  EXPECT_FLOAT_EQ(node->localPosition.x, 60);
  EXPECT_EQ(completed, 1);
  app.StepFrames(5, kDt);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(app.TweenSystem().Count(), 0u);
}

TEST(Tween, SequenceAppendJoinIntervalAndCallbacksKeepTheirTimes) {
  App app;
  Node* node = app.CreateNode("n");
  std::vector<std::pair<std::string, long>> log;
  auto seq = Tweens::NewSequence();
  // Join shares the start of the step before it and adds no length. X and scale run from 0 to 0.5
  // s, the interval ends at 0.75 s where the callback sits, and Y runs to 1.0 s.
  seq->Append(Tweens::LocalMoveX(node, 100, 0.5f)->SetEase(Ease::Linear))
      ->Join(Tweens::Scale(node, 2, 0.5f)->SetEase(Ease::Linear))
      ->AppendInterval(0.25f)
      ->AppendCallback([&] { log.emplace_back("cb", Time::FrameCount()); })
      ->Append(Tweens::LocalMoveY(node, 50, 0.25f)->SetEase(Ease::Linear))
      ->OnComplete([&] { log.emplace_back("done", Time::FrameCount()); });
  EXPECT_FLOAT_EQ(seq->Duration(), 1.0f);
  app.StepFrames(15, kDt);
  EXPECT_NEAR(node->localPosition.x, 50, 1e-3);
  // Scale starts at 1, so half way to 2 is 1.5.
  EXPECT_NEAR(node->localScale.x, 1.5f, 1e-3);
  app.StepFrames(30, kDt);  // 0.75 s: the callback point
  EXPECT_FLOAT_EQ(node->localPosition.x, 100);
  EXPECT_NEAR(node->localPosition.y, 0, 1e-3);
  app.StepFrames(15, kDt);
  EXPECT_FLOAT_EQ(node->localPosition.y, 50);
  ASSERT_EQ(log.size(), 2u);
  // The expected frames are the steps taken so far, 15 + 30 and then 15 more, which relies on the
  // frame count starting from zero with this App.
  EXPECT_EQ(log[0], (std::pair<std::string, long>{"cb", 45}));
  EXPECT_EQ(log[1], (std::pair<std::string, long>{"done", 60}));
}

TEST(Tween, ChainedTweensOnOnePropertyStartWhereThePreviousEnded) {
  App app;
  Node* node = app.CreateNode("n");
  auto seq = Tweens::NewSequence();
  // Both tweens are made while x is still 0, so the second must take its start value when its turn
  // comes, not when it is created.
  seq->Append(Tweens::LocalMoveX(node, 10, 0.1f))->Append(Tweens::LocalMoveX(node, 30, 0.1f));
  app.StepFrames(9, kDt);  // half way through the second: 10 + 20 x OutQuad(0.5)
  EXPECT_NEAR(node->localPosition.x, 25, 1e-3);  // from 0 it would be 22.5
  app.StepFrames(6, kDt);
  EXPECT_FLOAT_EQ(node->localPosition.x, 30);
}

TEST(Tween, LoopsRestartAndEndlessLoopsRunUntilKilled) {
  App app;
  Node* node = app.CreateNode("n");
  int completed = 0;
  // The two loops fill 60 frames. Each restarts from x = 0, and the completion callback belongs to
  // the whole run, not to each loop.
  Tweens::LocalMoveX(node, 10, 0.5f)->SetEase(Ease::Linear)->SetLoops(2)->OnComplete([&] {
    ++completed;
  });
  app.StepFrames(45, kDt);  // half way through the second loop
  EXPECT_NEAR(node->localPosition.x, 5, 1e-3);
  app.StepFrames(15, kDt);
  EXPECT_EQ(completed, 1);

  Node* pulse = app.CreateNode("pulse");
  Tweens::Scale(pulse, 2, 0.2f)->SetLoops(-1);
  // 600 frames are 10 s, or 50 passes of 0.2 s.
  app.StepFrames(600, kDt);
  EXPECT_EQ(app.TweenSystem().Count(), 1u);
  // Kill returns how many tweens it ended. The count is read after one more step, so removal may
  // wait for that step.
  EXPECT_EQ(Tweens::Kill(pulse), 1);
  app.Step(kDt);
  EXPECT_EQ(app.TweenSystem().Count(), 0u);
}

TEST(Tween, EndsWithItsTargetAndUnscaledRunsAtTimeScaleZero) {
  App app;
  Node* doomed = app.CreateNode("doomed");
  bool completed = false;
  Tweens::LocalMoveX(doomed, 10, 0.5f)->OnComplete([&] { completed = true; });
  doomed->Destroy();
  // 40 frames outlast the 30 the tween needed, so a late completion would show.
  app.StepFrames(40, kDt);
  EXPECT_FALSE(completed);
  EXPECT_EQ(app.TweenSystem().Count(), 0u);

  Time::SetTimeScale(0);
  Node* node = app.CreateNode("n");
  Tweens::LocalMoveX(node, 10, 0.5f)->SetUnscaled();
  Tweens::LocalMoveY(node, 10, 0.5f);
  app.StepFrames(30, kDt);
  EXPECT_FLOAT_EQ(node->localPosition.x, 10);
  EXPECT_FLOAT_EQ(node->localPosition.y, 0);
}

TEST(Tween, KillWithCompleteJumpsToTheEnd) {
  App app;
  Node* node = app.CreateNode("n");
  bool completed = false;
  Tweens::LocalMoveX(node, 10, 1.0f)->OnComplete([&] { completed = true; });
  app.StepFrames(3, kDt);
  // No step follows, so both the jump and the callback must happen inside Kill.
  Tweens::Kill(node, /*complete=*/true);
  EXPECT_FLOAT_EQ(node->localPosition.x, 10);
  EXPECT_TRUE(completed);
}

TEST(Tween, ACallbackThatThrowsStopsItsOwnTweenOnlyAndIsLogged) {
  App app;
  Node* node = app.CreateNode("n");
  std::vector<std::string> errors;
  const auto previous = Log::SetSink([&](const LogLine& line) {
    if (line.level == LogLevel::Error) errors.push_back(line.text);
  });
  int updates = 0;
  Tweens::LocalMoveX(node, 100, 1)->OnUpdate([&] {
    if (++updates == 3) throw std::runtime_error("bad frame");
  });
  auto seq = Tweens::NewSequence();
  // An int carries no message, so the second expected log line ends without a reason. This throw
  // comes at 0.1 s, after the third update of the other tween, which fixes the order of the two
  // errors.
  seq->AppendInterval(0.1f)->AppendCallback([] { throw 7; });
  int completed = 0;
  Tweens::LocalMoveY(node, 50, 0.5f)->OnComplete([&] { ++completed; });

  ASSERT_NO_THROW(app.StepFrames(60, kDt));
  // The sink writes to the local errors vector by reference, so it must be replaced before that
  // vector goes away.
  Log::SetSink(previous);
  EXPECT_EQ(updates, 3);                     // stopped at the throw
  EXPECT_LT(node->localPosition.x, 100.0f);  // and never finished
  EXPECT_EQ(completed, 1);                   // the others ran on
  EXPECT_FLOAT_EQ(node->localPosition.y, 50);
  EXPECT_EQ(errors, (std::vector<std::string>{"Tween stopped by an exception: bad frame",
                                              "Tween stopped by an exception"}));
  EXPECT_EQ(app.TweenSystem().Count(), 0u);
}
