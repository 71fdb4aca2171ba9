// Routines and delayed calls against the frame loop, stepped at a fixed 1/60 s.
#include "engine/core/Routine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {
// Each test builds its own App, starts routines on a component or schedules delayed calls, and
// then steps frames by hand so that the frame on which something resumes can be counted exactly.
// Starting a routine runs it at once up to its first wait; after that it moves on only inside a
// step. The small routines below report through pointers to the test's local variables, which must
// therefore outlive the last step.
constexpr float kDt = 1.0f / 60.0f;

// Has no behaviour of its own: a routine needs a component as its owner, and it stops when that
// owner is disabled or destroyed.
struct Host : Component {};

Routine WaitScaled(float seconds, long* resumedAt) {
  co_await Seconds{seconds};
  *resumedAt = Time::FrameCount();
}

Routine WaitReal(float seconds, bool* done) {
  co_await RealSeconds{seconds};
  *done = true;
}

Routine Counter(int* ticks) {
  for (;;) {
    // Counts before waiting, so the total is one for the start plus one for each frame it is
    // resumed in.
    ++*ticks;
    co_await NextFrame{};
  }
}

Routine Child(std::vector<std::string>* log) {
  log->push_back("child start");
  co_await Seconds{0.1f};
  log->push_back("child end");
}

Routine Parent(std::vector<std::string>* log) {
  log->push_back("parent start");
  co_await Child(log);
  log->push_back("parent after child");
}

Routine Thrower() {
  co_await NextFrame{};
  // Thrown after the first wait, so the exception surfaces inside the frame loop and not in the
  // StartRoutine call.
  throw std::runtime_error("boom");
}
}  // namespace

TEST(Routine, ScaledWaitResumesOnTheFrameThatCrossesIt) {
  App app;
  Host* host = app.CreateNode("host")->AddComponent<Host>();
  long resumedAt = -1;
  host->StartRoutine(WaitScaled(0.3f, &resumedAt));
  // 17/60 s is about 0.283 s, still short of 0.3 s.
  app.StepFrames(17, kDt);
  EXPECT_EQ(resumedAt, -1);
  app.Step(kDt);  // frame 18: 18/60 s = 0.3 s
  EXPECT_EQ(resumedAt, 18);
}

TEST(Routine, UnscaledWaitRunsAtTimeScaleZeroButScaledDoesNot) {
  App app;
  Host* host = app.CreateNode("host")->AddComponent<Host>();
  // Scaled time now stands still, while the real time of each step goes on counting.
  Time::SetTimeScale(0);
  bool realDone = false;
  long scaledAt = -1;
  host->StartRoutine(WaitReal(0.5f, &realDone));
  host->StartRoutine(WaitScaled(0.5f, &scaledAt));
  // Half a second is 30 frames; the 31st leaves room for rounding in the summed steps.
  app.StepFrames(31, kDt);
  EXPECT_TRUE(realDone);
  EXPECT_EQ(scaledAt, -1);
}

TEST(Routine, StopsWhenOwnerIsDisabledDestroyedOrStoppedByHandle) {
  App app;
  Node* node = app.CreateNode("host");
  Host* a = node->AddComponent<Host>();
  Host* b = app.CreateNode("other")->AddComponent<Host>();
  Host* c = app.CreateNode("third")->AddComponent<Host>();
  int ta = 0, tb = 0, tc = 0;
  a->StartRoutine(Counter(&ta));
  b->StartRoutine(Counter(&tb));
  RoutineHandle hc = c->StartRoutine(Counter(&tc));
  app.StepFrames(2, kDt);
  EXPECT_EQ(ta, 3);  // once at start, then once a frame
  // The three ways to stop are applied between the same two frames. Disabling and stopping by
  // handle take effect at once, so those counters stay at 3.
  a->SetEnabled(false);
  b->GetNode()->Destroy();
  c->StopRoutine(hc);
  app.StepFrames(3, kDt);
  EXPECT_EQ(ta, 3);
  EXPECT_EQ(tb, 4);  // the node goes at the end of the frame it was destroyed in
  EXPECT_EQ(tc, 3);
  a->SetEnabled(true);  // re-enabling does not bring a stopped routine back
  app.StepFrames(2, kDt);
  EXPECT_EQ(ta, 3);
  // Stopped routines must also leave the scheduler, not merely stay suspended in it.
  EXPECT_EQ(app.Routines().Count(), 0u);
}

TEST(Routine, AwaitsAnotherRoutineAndUntilACondition) {
  App app;
  Host* host = app.CreateNode("host")->AddComponent<Host>();
  std::vector<std::string> log;
  host->StartRoutine(Parent(&log));
  // Both first entries are there before any frame: awaiting the child runs it straight away up to
  // its own wait.
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
  // The child ends on the sixth frame and the parent goes on in that same frame, without losing
  // one to the hand-over.
  app.StepFrames(6, kDt);  // 0.1 s
  EXPECT_EQ(log.back(), "parent after child");

  bool flag = false, resumed = false;
  // The pointers are passed as parameters because a coroutine keeps copies of those. Captures
  // would live in the temporary lambda, which is gone by the time the routine resumes.
  host->StartRoutine([](bool* f, bool* r) -> Routine {
    co_await Until{[f] { return *f; }};
    *r = true;
  }(&flag, &resumed));
  app.StepFrames(3, kDt);
  EXPECT_FALSE(resumed);
  flag = true;
  app.Step(kDt);
  EXPECT_TRUE(resumed);
}

TEST(Routine, AnExceptionEndsOnlyThatRoutineAndIsLogged) {
  App app;
  LogCapture logs;
  Host* host = app.CreateNode("host")->AddComponent<Host>();
  int ticks = 0;
  host->StartRoutine(Thrower());
  host->StartRoutine(Counter(&ticks));
  app.StepFrames(3, kDt);
  EXPECT_TRUE(logs.Contains("Routine stopped by an exception: boom"));
  // One tick at the start and one for each of the three frames, including the frame in which the
  // other routine threw.
  EXPECT_EQ(ticks, 4);
}

TEST(Scheduler, DelayedCallsScaledUnscaledAndCancelled) {
  App app;
  std::vector<int> fired;
  app.DelayedCalls().After(0.5f, [&] { fired.push_back(1); });
  app.DelayedCalls().After(
      0.5f, [&] { fired.push_back(2); }, /*unscaled=*/true);
  DelayedCallId cancelled = app.DelayedCalls().After(0.1f, [&] { fired.push_back(3); });
  // Cancel reports true because the call was still pending.
  EXPECT_TRUE(app.DelayedCalls().Cancel(cancelled));
  // Set after the calls were scheduled, so a pending scaled call has to follow the scale as it
  // changes.
  Time::SetTimeScale(0.5f);
  app.StepFrames(30, kDt);  // 0.5 s real, 0.25 s scaled
  EXPECT_EQ(fired, (std::vector<int>{2}));
  // After 60 frames 1 s of real time has passed but 0.5 s of scaled time, which is when the first
  // call falls due.
  app.StepFrames(30, kDt);
  EXPECT_EQ(fired, (std::vector<int>{2, 1}));
  EXPECT_EQ(app.DelayedCalls().PendingCount(), 0u);
}

TEST(Scheduler, ACallThatThrowsAnythingIsLoggedAndTheOthersStillRun) {
  App app;
  std::vector<int> fired;
  app.DelayedCalls().After(0.1f, [] { throw std::runtime_error("boom"); });
  app.DelayedCalls().After(0.1f, [] { throw 42; });  // not a std::exception
  app.DelayedCalls().After(0.1f, [&] { fired.push_back(1); });
  LogCapture logs;
  // 10 frames are about 0.167 s, so all three calls have come due.
  app.StepFrames(10, kDt);
  EXPECT_EQ(fired, (std::vector<int>{1}));
  EXPECT_EQ(logs.Count("Delayed call failed: boom"), 1u);
  EXPECT_EQ(logs.Count("Delayed call failed: unknown error"), 1u);
}

TEST(Time, HugeDeltaIsClampedAndScaled) {
  App app;
  Time::SetTimeScale(2);
  app.Step(5.0f);
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), Time::MaximumDeltaTime());
  // The scale is applied after the clamp, so the scaled step may exceed the maximum: here it is
  // twice as long.
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 2 * Time::MaximumDeltaTime());
  // A negative step counts as no time at all, so game time does not run backwards.
  app.Step(-1.0f);
  EXPECT_EQ(Time::DeltaTime(), 0);
}
