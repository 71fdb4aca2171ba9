// The loop's pacing on a fake clock: each frame steps the real time since the previous one,
// the loop sleeps between frames, a late frame resyncs, a long stop never replays missed frames,
// and a fixed-step run neither reads the clock nor waits.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/App.h"
#include "engine/core/FramePacer.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
constexpr double kPeriod = 1.0 / 60.0;

// A clock that moves only when the loop sleeps or a frame "works".
struct FakeLoop {
  double now = 100.0;
  std::vector<double> sleeps;
  FramePacer pacer{kPeriod, [this] { return now; },
                   [this](double s) {
                     sleeps.push_back(s);
                     now += s;
                   }};

  // One frame whose work takes `work` seconds; returns the step it was given.
  double Frame(double work) {
    double step = pacer.BeginFrame();
    now += work;
    pacer.EndFrame();
    return step;
  }
};
}  // namespace

TEST(FramePacer, OnTimeFramesSleepTheRestOfThePeriodAndStepOnePeriod) {
  FakeLoop loop;
  EXPECT_DOUBLE_EQ(loop.Frame(0.004), kPeriod);  // the first frame has nothing to measure
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(loop.Frame(0.004), kPeriod, 1e-9);
  ASSERT_EQ(loop.sleeps.size(), 11u);
  for (double s : loop.sleeps) EXPECT_NEAR(s, kPeriod - 0.004, 1e-9);
  EXPECT_EQ(loop.pacer.LateFrames(), 0);
}

TEST(FramePacer, SlowFramesStepTheirRealLengthAndDoNotSleep) {
  FakeLoop loop;
  loop.Frame(0.001);
  // 25 ms of work per frame: the game must see 25 ms, not 16.7.
  for (int i = 0; i < 5; ++i) loop.Frame(0.025);
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(loop.Frame(0.025), 0.025, 1e-9);
  EXPECT_EQ(loop.sleeps.size(), 1u);  // only after the first, quick frame
  EXPECT_EQ(loop.pacer.LateFrames(), 10);
}

TEST(FramePacer, ALittleLateFrameKeepsTheCadence) {
  FakeLoop loop;
  loop.Frame(0.001);
  loop.Frame(0.020);  // 3.3 ms past its due time
  ASSERT_EQ(loop.pacer.Resyncs(), 0);
  size_t before = loop.sleeps.size();
  loop.Frame(0.001);
  ASSERT_EQ(loop.sleeps.size(), before + 1);
  // The next frame is due one period after the late one was due: a shorter sleep.
  EXPECT_NEAR(loop.sleeps.back(), 2 * kPeriod - 0.020 - 0.001, 1e-9);
}

TEST(FramePacer, ALongStopIsOneClampedFrameThenTheScheduleResyncs) {
  App app;
  FakeLoop loop;
  for (int i = 0; i < 60; ++i) app.Step(static_cast<float>(loop.Frame(0.002)));
  const double gameBefore = Time::TimeSinceStart();

  // The process is stopped for 115 s while it sleeps between frames.
  loop.pacer.BeginFrame();
  loop.now += 115.0;
  loop.pacer.EndFrame();
  EXPECT_EQ(loop.pacer.Resyncs(), 1);

  // The first frame after the stop reports the whole gap; Time clamps it to 1/3 s.
  double gap = loop.pacer.BeginFrame();
  EXPECT_NEAR(gap, 115.0, 1e-6);
  app.Step(static_cast<float>(gap));
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), Time::MaximumDeltaTime());
  loop.pacer.EndFrame();

  // Then the loop sleeps again at once: 0.11 s of real time runs about 7 frames, not 6,900.
  const double until = loop.now + 0.11;
  int frames = 0;
  while (loop.now < until) {
    app.Step(static_cast<float>(loop.Frame(0.002)));
    ++frames;
  }
  EXPECT_LE(frames, 8);
  // The game lost at most a third of a second to the stop (plus the frames it really ran).
  const double advanced = Time::TimeSinceStart() - gameBefore;
  EXPECT_LE(advanced, 1.0 / 3.0 + (frames + 2) * kPeriod + 1e-4);
}

TEST(FramePacer, FixedStepNeverWaitsOrReadsTheClock) {
  FramePacer pacer = FramePacer::FixedStep();
  EXPECT_TRUE(pacer.Fixed());
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(pacer.BeginFrame(), kPeriod);
    pacer.EndFrame();  // would crash on the empty clock and sleep if it used them
  }
}

TEST(FramePacer, AClockThatStepsBackNeverRunsTheGameBackwards) {
  FakeLoop loop;
  loop.Frame(0.001);
  loop.now -= 5.0;
  EXPECT_EQ(loop.Frame(0.001), 0.0);
}
