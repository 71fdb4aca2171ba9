// The event bus and the singleton base.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "core/SingletonComponent.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"

using namespace EventManager;

namespace {
// Writes its name into a list shared with the other listeners, so one list shows both who was
// called and in what order. The name goes in before the throw, so a failing call is still on
// record.
struct Listener {
  std::vector<std::string>* calls;
  std::string name;
  int throwOnCall = -1;  // throw on this call number (0 = first); -1 never
  int count = 0;
  void On(engine::Component*, const Payload&) {
    calls->push_back(name);
    // The old value of count is compared and count goes up even when the call throws. With
    // throwOnCall 0 the first call throws, and a second call would find count at 1 and succeed.
    if (count++ == throwOnCall) throw std::runtime_error(name + " failed");
  }
};

// The bus keeps its listeners in static state that outlives a test, and the callbacks point at
// locals of the test body. Clearing on both sides keeps one test's dead listeners out of the next.
class EventBusTest : public ::testing::Test {
 protected:
  void SetUp() override { EventDispatcher::ClearAllListener(); }
  void TearDown() override { EventDispatcher::ClearAllListener(); }
  std::vector<std::string> calls;
};
}  // namespace

TEST_F(EventBusTest, AThrowingListenerIsCalledOnceThenDroppedWhileOthersRun) {
  Listener l1{&calls, "L1"}, l2{&calls, "L2", 0}, l3{&calls, "L3"};
  for (Listener* l : {&l1, &l2, &l3})
    EventDispatcher::RegisterListener(EventID::UpdateScore, EventCallback(l, &Listener::On));
  engine::LogCapture logs;
  // The braces fix the type: UpdateScore carries an int64_t, and a plain int posted this way would
  // be refused before any listener ran.
  EventDispatcher::PostEvent(EventID::UpdateScore, nullptr, int64_t{10});
  EXPECT_EQ(calls, (std::vector<std::string>{"L1", "L2", "L3"}));
  EXPECT_TRUE(logs.Contains("Error when PostEvent : UpdateScore, message : L2 failed"));
  calls.clear();
  EventDispatcher::PostEvent(EventID::UpdateScore, nullptr, int64_t{20});
  // L2 throws on its first call only, so it would have added its name here had it still been
  // registered. Its absence shows it was dropped, not that it failed again.
  EXPECT_EQ(calls, (std::vector<std::string>{"L1", "L3"}));
}

TEST_F(EventBusTest, SameMethodOnSameObjectIsTheSameCallback) {
  Listener a{&calls, "A"}, b{&calls, "B"};
  EventDispatcher::RegisterListener(EventID::UpdateTime, EventCallback(&a, &Listener::On));
  EventDispatcher::RegisterListener(EventID::UpdateTime, EventCallback(&a, &Listener::On));
  EventDispatcher::RegisterListener(EventID::UpdateTime, EventCallback(&b, &Listener::On));
  EventDispatcher::PostEvent(EventID::UpdateTime, nullptr, 1.5f);
  // Registering does not merge duplicates: A was added twice and is called twice.
  EXPECT_EQ(calls, (std::vector<std::string>{"A", "A", "B"}));
  calls.clear();
  // This callback is built afresh, so it matches by object and method. One removal takes out one
  // registration: of A, A, B there remain A, B.
  EventDispatcher::RemoveListener(EventID::UpdateTime, EventCallback(&a, &Listener::On));
  EventDispatcher::PostEvent(EventID::UpdateTime, nullptr, 1.5f);
  EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));
}

TEST_F(EventBusTest, AnEventWithoutListenersIsToldOnceUntilItHasOneAgain) {
  engine::LogCapture logs;
  for (int frame = 0; frame < 150; ++frame)
    EventDispatcher::PostEvent(EventID::UpdateTime, nullptr, 1.0f);
  EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 1u);
  Listener a{&calls, "A"};
  EventCallback cb(&a, &Listener::On);
  // Having a listener, even for a moment, makes the warning due again. The two posts that follow
  // add one warning between them, so the total goes from 1 to 2.
  EventDispatcher::RegisterListener(EventID::UpdateTime, cb);
  EventDispatcher::RemoveListener(EventID::UpdateTime, cb);
  EventDispatcher::PostEvent(EventID::UpdateTime, nullptr, 1.0f);
  EventDispatcher::PostEvent(EventID::UpdateTime, nullptr, 1.0f);
  EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 2u);
}

TEST_F(EventBusTest, WarningsForNoListenersAndRemovalFromAnEmptyEvent) {
  Listener a{&calls, "A"};
  EventCallback cb(&a, &Listener::On);
  // Registering and removing leaves the event empty and its warning due, whatever was posted
  // before. The capture starts afterwards, so it holds only the lines of the post and the removal
  // below.
  EventDispatcher::RegisterListener(EventID::ShowWinEffect, cb);
  EventDispatcher::RemoveListener(EventID::ShowWinEffect, cb);
  engine::LogCapture logs;
  EventDispatcher::PostEvent(EventID::ShowWinEffect, nullptr);
  EventDispatcher::RemoveListener(EventID::ShowWinEffect, cb);
  EXPECT_TRUE(logs.Contains("PostEvent, event : ShowWinEffect, no listener for this event"));
  EXPECT_TRUE(logs.Contains("RemoveListener, event : ShowWinEffect, no listener found"));
  EXPECT_TRUE(calls.empty());
  // Removing an unknown callback from an event that has listeners says nothing.
  EventDispatcher::RegisterListener(EventID::UpdateLevel, cb);
  // Drops the two warnings from above, so that the empty check below speaks only of the removal.
  logs.Clear();
  Listener other{&calls, "O"};
  EventDispatcher::RemoveListener(EventID::UpdateLevel, EventCallback(&other, &Listener::On));
  EXPECT_TRUE(logs.Lines().empty());
  EXPECT_EQ(EventDispatcher::ListenerCount(EventID::UpdateLevel), 1u);
}

TEST_F(EventBusTest, AListenerAddedDuringAPostWaitsForTheNextPost) {
  std::vector<std::string> order;
  auto late =
      EventCallback::From([&](engine::Component*, const Payload&) { order.push_back("late"); });
  auto adder = EventCallback::From([&](engine::Component*, const Payload&) {
    order.push_back("adder");
    // Runs on every post, so each post leaves one more copy of late behind. The lambda holds late
    // by reference, which is why late is declared first.
    EventDispatcher::RegisterListener(EventID::UpdateLevel, late);
  });
  EventDispatcher::RegisterListener(EventID::UpdateLevel, adder);
  EventDispatcher::PostEvent(EventID::UpdateLevel, nullptr, int32_t{3});
  EXPECT_EQ(order, (std::vector<std::string>{"adder"}));
  // An empty callback fails like a throwing one and is dropped.
  EventDispatcher::RegisterListener(EventID::UpdateLevel, EventCallback::From(nullptr));
  engine::LogCapture logs;
  EventDispatcher::PostEvent(EventID::UpdateLevel, nullptr, int32_t{4});
  // The second post calls adder, then the late added by the first post, then the empty callback,
  // which fails. The late that adder registers this time has to wait again.
  EXPECT_EQ(order, (std::vector<std::string>{"adder", "adder", "late"}));
  EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 1u);
  // What remains is adder and two copies of late, one from each post; the empty callback is gone.
  EXPECT_EQ(EventDispatcher::ListenerCount(EventID::UpdateLevel), 3u);
}

TEST_F(EventBusTest, PayloadsArriveBoxedWithTheSender) {
  engine::App app;
  auto* sender = app.CreateNode("sender")->AddComponent<engine::Component>();
  int64_t got = 0;
  engine::Component* from = nullptr;
  EventDispatcher::RegisterListener(
      EventID::UpdateScore, EventCallback::From([&](engine::Component* s, const Payload& p) {
        from = s;
        // The cast needs the exact stored type and throws on any other. The bus would catch that
        // throw and log it, so a wrong type shows up as got still being 0.
        got = std::any_cast<int64_t>(p);
      }));
  EventDispatcherExtension::PostEvent(sender, EventID::UpdateScore, int64_t{42});
  EXPECT_EQ(got, 42);
  EXPECT_EQ(from, sender);
}

// Each event carries one type: the typed post converts to it (a count posted as an int arrives
// as the int64_t every listener reads), and an untyped post of any other type reaches nobody.
TEST_F(EventBusTest, EachEventCarriesItsOwnPayloadTypeAndOthersAreRefused) {
  engine::LogCapture log;
  std::vector<std::string> heard;
  for (EventID id :
       {EventID::UpdateScore, EventID::UpdateTime, EventID::UpdateLevel, EventID::ShowWinEffect}) {
    // The id is captured by value because the loop variable is gone by the time a post arrives;
    // heard is shared by reference among the four listeners.
    EventDispatcher::RegisterListener(
        id, EventCallback::From([&heard, id](engine::Component*, const Payload& p) {
          std::string seen = ToString(id);
          // Get gives null when the payload holds another type. All three reads are tried on every
          // event, so a payload matching more than its own type would add a second number to the
          // line.
          if (const int64_t* v = Get<EventID::UpdateScore>(p)) seen += " " + std::to_string(*v);
          if (const float* v = Get<EventID::UpdateTime>(p)) seen += " " + std::to_string(*v);
          if (const int32_t* v = Get<EventID::UpdateLevel>(p)) seen += " " + std::to_string(*v);
          heard.push_back(seen);
        }));
  }
  const int shuffles = 3;
  Post<EventID::UpdateScore>(nullptr, shuffles);
  Post<EventID::UpdateTime>(nullptr, 1.5);
  Post<EventID::UpdateLevel>(nullptr, 4);
  Post<EventID::ShowWinEffect>(nullptr);
  // The double 1.5 arrives as a float, which std::to_string prints with six decimals.
  // ShowWinEffect carries no value, so only its name is heard.
  EXPECT_EQ(heard, (std::vector<std::string>{"UpdateScore 3", "UpdateTime 1.500000",
                                             "UpdateLevel 4", "ShowWinEffect"}));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);

  // Near misses for each event: an int32_t where an int64_t is due, a double for a float, an
  // int64_t for an int32_t, a value where none belongs, and nothing where a value is due.
  struct Case {
    EventID id;
    Payload payload;
  } wrong[] = {{EventID::UpdateScore, int32_t{3}},
               {EventID::UpdateTime, 1.5},
               {EventID::UpdateLevel, int64_t{4}},
               {EventID::ShowWinEffect, 1},
               {EventID::UpdateScore, Payload{}}};
  heard.clear();
  for (const Case& c : wrong) {
    SCOPED_TRACE(ToString(c.id));
    // A new capture for each case: UpdateScore comes up twice, and its first message must not
    // satisfy the second check.
    engine::LogCapture one;
    EventDispatcher::PostEvent(c.id, nullptr, c.payload);
    EXPECT_TRUE(one.Contains("PostEvent, event : " + ToString(c.id) +
                             ", a payload of the wrong type; the listeners are not called"));
  }
  // The four listeners are still registered, so silence here means the posts were refused, not
  // that nobody was listening.
  EXPECT_TRUE(heard.empty());
}

namespace {
struct Manager : SingletonComponent<Manager> {
  int initialized = 0;
  void Initialize() override { ++initialized; }
};
}  // namespace

TEST(Singleton, FirstFoundWinsAndLaterCopiesRemoveThemselves) {
  engine::App app;
  Manager* created = app.CreateNode("Managers")->AddComponent<Manager>();
  engine::Node* other = app.CreateNode("other");
  other->AddComponent<Manager>();
  // The copy is looked for after a whole frame, so the check holds whether it goes at once or at
  // the frame's end.
  app.Step(1 / 60.f);
  EXPECT_EQ(other->GetComponent<Manager>(), nullptr);                 // the copy removed itself
  EXPECT_NE(app.Scenes().ActiveScene()->FindRoot("other"), nullptr);  // its node stays
  EXPECT_EQ(Manager::Instance(), created);
}

TEST(Singleton, TheSceneObjectIsFoundBeforeAnyIsCreated) {
  engine::App app;
  Manager* placed = app.CreateNode("GameManagers")->AddComponent<Manager>();
  // No frame has run yet: the placed component can be found as soon as it has been added.
  EXPECT_EQ(Manager::Instance(), placed);
  EXPECT_TRUE(placed->CheckInstance());
}

namespace {
struct Board : SingletonComponent<Board, Lifetime::Scene> {};
}  // namespace

// A manager is never made by asking for it: a missing one is a wiring mistake, thrown where the
// debug tools are built, logged (with an empty stand-in so the run goes on) in a release build.
TEST(Singleton, AskingForAMissingManagerIsAnErrorNeverASilentNewOne) {
  // The question is kept as a function so that it is asked inside the loop, after that case's own
  // App and log capture exist.
  struct Case {
    const char* name;
    std::function<void()> ask;
    const char* line;
  } cases[] = {
      {"long-lived", [] { Manager::Instance(); },
       "Manager.Instance: there is no Manager; managers are made at start-up"},
      {"scene-scoped", [] { Board::Instance(); }, "Board.Instance: the running scene has no Board"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::App app;
    engine::LogCapture log;
    // This is not a template, so the branch that is not taken must still compile in either build.
    if constexpr (kMissingManagerThrows) {
      EXPECT_THROW(c.ask(), MissingManager);
      EXPECT_TRUE(log.Contains(c.line));
      // The failed question must not leave an instance behind as a side effect.
      EXPECT_FALSE(Manager::HasInstance());
      EXPECT_FALSE(Board::HasInstance());
    } else {
      c.ask();
      EXPECT_TRUE(log.Contains(std::string(c.line) + "; an empty one stands in"));
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
  }
}

TEST_F(EventBusTest, ListenersRemovedDuringAPostLeaveTheOthersTheirCall) {
  std::vector<std::string> order;
  // Declared before they are assigned because the lambdas refer to them: A's needs a itself, and
  // C's needs b.
  EventCallback a, b, c;
  // A removes itself; C removes B. Every listener still there when its turn comes is called.
  a = EventCallback::From([&](engine::Component*, const Payload&) {
    order.push_back("A");
    EventDispatcher::RemoveListener(EventID::UpdateTime, a);
  });
  b = EventCallback::From([&](engine::Component*, const Payload&) { order.push_back("B"); });
  c = EventCallback::From([&](engine::Component*, const Payload&) {
    order.push_back("C");
    EventDispatcher::RemoveListener(EventID::UpdateTime, b);
  });
  auto d = EventCallback::From([&](engine::Component*, const Payload&) { order.push_back("D"); });
  // The bus receives copies, so removing through a or b relies on a copy counting as the same
  // callback.
  for (const auto& cb : {a, b, c, d}) EventDispatcher::RegisterListener(EventID::UpdateTime, cb);
  EventDispatcher::PostEvent(EventID::UpdateTime, nullptr, 1.0f);
  // A's removal must not make the post skip B, which moves up into its place. B has had its turn
  // before C removes it, so all four are heard.
  EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "C", "D"}));
  order.clear();
  // A and B are gone by now. C asks again for B's removal, which does nothing.
  EventDispatcher::PostEvent(EventID::UpdateTime, nullptr, 2.0f);
  EXPECT_EQ(order, (std::vector<std::string>{"C", "D"}));
}

namespace {
struct ScoreScreen : engine::Component {
  int heard = 0;
  void OnScore(engine::Component*, const Payload&) { ++heard; }
};
}  // namespace

TEST_F(EventBusTest, AListenerDestroyedWithoutRemovingItselfIsNeverCalledAgain) {
  engine::App app;
  engine::Node* node = app.CreateNode("Screen");
  auto* screen = node->AddComponent<ScoreScreen>();
  EventDispatcher::RegisterListener(EventID::UpdateScore,
                                    EventCallback(screen, &ScoreScreen::OnScore));
  int lambdaCalls = 0;
  // The lambda does not use screen itself; passing it to From ties the callback to that
  // component's life, just as the method callback above is.
  EventDispatcher::RegisterListener(
      EventID::UpdateScore,
      EventCallback::From(screen, [&](engine::Component*, const Payload&) { ++lambdaCalls; }));
  EventDispatcher::PostEvent(EventID::UpdateScore, nullptr, int64_t{1});
  EXPECT_EQ(screen->heard, 1);
  EXPECT_EQ(lambdaCalls, 1);

  node->Destroy();
  app.Step(1 / 60.f);  // freed; its callbacks stay registered
  engine::LogCapture logs;
  // From here screen points at freed memory, so its heard count cannot be read. The lambda's
  // counter and the log stand as proof instead.
  EventDispatcher::PostEvent(EventID::UpdateScore, nullptr, int64_t{2});
  EXPECT_EQ(lambdaCalls, 1);
  // One line for each of the two callbacks. Both are then dropped like throwing listeners, which
  // leaves the event with none.
  EXPECT_EQ(logs.Count("Error when PostEvent : UpdateScore, message : the listener was destroyed"),
            2u);
  EXPECT_EQ(EventDispatcher::ListenerCount(EventID::UpdateScore), 0u);
}
