// Scene changes with managers and listeners: a disable hook that reaches a manager destroyed a
// moment earlier, components added while a node is freed, and managers that must outlive their
// scene. The rule under test: every component that was enabled gets OnDisable and OnDestroy,
// nothing is left in a scene that has gone, and the bus never calls a freed object.
#include <gtest/gtest.h>

#include <string>

#include "core/EventDispatcher.h"
#include "core/SingletonComponent.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace EventManager;

namespace {
struct Counts {
  int enabled = 0, disabled = 0, destroyed = 0, alive = 0;
};
Counts gHub;

// A manager that listens on the bus while enabled, as the screens and the session do.
struct Hub : SingletonComponent<Hub> {
  Hub() { ++gHub.alive; }
  ~Hub() override { --gHub.alive; }
  int heard = 0;
  void OnLevel(engine::Component*, const Payload&) { ++heard; }

 protected:
  void OnEnable() override {
    ++gHub.enabled;
    EventDispatcher::RegisterListener(EventID::UpdateLevel, EventCallback(this, &Hub::OnLevel));
  }
  void OnDisable() override {
    ++gHub.disabled;
    EventDispatcher::RemoveListener(EventID::UpdateLevel, EventCallback(this, &Hub::OnLevel));
  }
  void OnDestroy() override { ++gHub.destroyed; }
};

// A screen that tells the manager goodbye when it goes.
Hub* gReached = nullptr;  // the manager the last screen reached on its way out
struct Screen : engine::Component {
  void OnDisable() override { gReached = Hub::Instance(); }
};

// On disable, adds a child with a component (a careless clean-up).
struct Spawner : engine::Component {
  void OnDisable() override { GetNode()->CreateChild("late")->AddComponent<Hub>(); }
};

class Teardown : public ::testing::Test {
 protected:
  void SetUp() override {
    gHub = {};
    gReached = nullptr;
    EventDispatcher::ClearAllListener();
  }
  void TearDown() override { EventDispatcher::ClearAllListener(); }
};
}  // namespace

TEST_F(Teardown, AHookReachesAManagerUnloadedWithItAndNothingIsLeftUnhooked) {
  {
    engine::App app;
    app.Scenes().Register("A", [](engine::Scene& s) {
      s.CreateNode("Managers")->AddComponent<Hub>();  // its hooks run first
      s.CreateNode("Screen")->AddComponent<Screen>();
    });
    app.Scenes().Register("B", [](engine::Scene& s) { s.CreateNode("Empty"); });
    ASSERT_TRUE(app.Scenes().LoadScene("A"));
    ASSERT_EQ(gHub.enabled, 1);
    Hub* original = Hub::Instance();
    engine::LogCapture logs;
    ASSERT_TRUE(app.Scenes().LoadScene("B"));
    // The screen's hook found the manager that was going with it: nothing new was made.
    EXPECT_EQ(gReached, original);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(gHub.alive, 0);
    EXPECT_EQ(gHub.enabled, gHub.disabled);
    EXPECT_EQ(gHub.enabled, gHub.destroyed);
    EXPECT_EQ(EventDispatcher::ListenerCount(EventID::UpdateLevel), 0u);

    // Reached after its scene is gone: an error that says so (a long-lived manager belongs on
    // the node that survives loads).
    Hub* placed = nullptr;
    if constexpr (kMissingManagerThrows) {
      EXPECT_THROW(Hub::Instance(), MissingManager);
      EXPECT_TRUE(logs.Contains("Hub.Instance: the instance is gone with its scene"));
      // One placed in the new scene is found, and lives a normal life.
      placed = app.CreateNode("Managers")->AddComponent<Hub>();
    } else {
      // Without the debug tools an empty one stands in, and lives a normal life.
      placed = Hub::Instance();
      EXPECT_TRUE(logs.Contains(
          "Hub.Instance: the instance is gone with its scene; an empty one stands in"));
    }
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(Hub::Instance(), placed);
    EventDispatcher::PostEvent(EventID::UpdateLevel, nullptr, int32_t{2});
    EXPECT_EQ(placed->heard, 1);
  }
  // The App's end takes it through its hooks as well.
  EXPECT_EQ(gHub.alive, 0);
  EXPECT_EQ(gHub.enabled, gHub.disabled);
  EXPECT_EQ(gHub.enabled, gHub.destroyed);
  EXPECT_EQ(EventDispatcher::ListenerCount(EventID::UpdateLevel), 0u);
}

// A manager that was never made, reached by a hook while the scene unloads: never thrown out
// of the tear-down, but an error line; the stand-in lands in the incoming scene and lives a
// normal life there.
TEST_F(Teardown, AMissingManagerReachedWhileASceneUnloadsIsLoggedNotThrown) {
  engine::App app;
  app.Scenes().Register("A",
                        [](engine::Scene& s) { s.CreateNode("Screen")->AddComponent<Screen>(); });
  app.Scenes().Register("B", [](engine::Scene&) {});
  ASSERT_TRUE(app.Scenes().LoadScene("A"));
  engine::LogCapture logs;
  ASSERT_TRUE(app.Scenes().LoadScene("B"));
  EXPECT_EQ(logs.Count(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(logs.Contains(
      "Hub.Instance: there is no Hub; managers are made at start-up; an empty one stands in"));
  ASSERT_EQ(gHub.alive, 1);
  EXPECT_EQ(Hub::Instance()->GetNode()->GetScene(), app.Scenes().ActiveScene());
  EXPECT_EQ(gHub.enabled - gHub.disabled, 1);
  EXPECT_EQ(EventDispatcher::ListenerCount(EventID::UpdateLevel), 1u);
}

TEST_F(Teardown, AComponentAddedWhileItsNodeIsFreedNeverWakes) {
  engine::App app;
  app.Scenes().Register("A", [](engine::Scene& s) { s.CreateNode("n")->AddComponent<Spawner>(); });
  app.Scenes().Register("B", [](engine::Scene&) {});
  ASSERT_TRUE(app.Scenes().LoadScene("A"));
  engine::LogCapture logs;
  ASSERT_TRUE(app.Scenes().LoadScene("B"));
  EXPECT_EQ(gHub.enabled, 0);
  EXPECT_EQ(gHub.alive, 0);
  EXPECT_EQ(logs.Count(engine::LogLevel::Error), 1u);
  EXPECT_EQ(EventDispatcher::ListenerCount(EventID::UpdateLevel), 0u);
}

TEST_F(Teardown, AManagerOnASurvivingNodeOutlivesSceneChangesWithoutErrors) {
  engine::App app;
  app.Scenes().Register("A", [&app](engine::Scene& s) {
    engine::Node* managers = s.CreateNode("Managers");
    managers->AddComponent<Hub>();
    app.Scenes().DontDestroyOnLoad(managers);
    s.CreateNode("Screen")->AddComponent<Screen>();
  });
  app.Scenes().Register("B", [](engine::Scene&) {});
  ASSERT_TRUE(app.Scenes().LoadScene("A"));
  Hub* hub = Hub::Instance();
  auto* screen = app.Scenes().ActiveScene()->FindRoot("Screen")->GetComponent<Screen>();
  engine::Ref<Screen> screenRef(screen);
  engine::LogCapture logs;
  ASSERT_TRUE(app.Scenes().LoadScene("B"));
  EXPECT_TRUE(screenRef.Expired());
  EXPECT_EQ(Hub::Instance(), hub);
  EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0u);
  EXPECT_EQ(gHub.alive, 1);
}

// The instance of an earlier App is not "gone with its scene": the new App has simply not made
// its own yet.
TEST_F(Teardown, AManagerFromAnEarlierAppIsNotTakenForOneGoneWithItsScene) {
  {
    engine::App first;
    first.CreateNode("Managers")->AddComponent<Hub>();
    ASSERT_NE(Hub::Instance(), nullptr);
  }
  engine::App second;
  engine::LogCapture logs;
  EXPECT_FALSE(Hub::HasInstance());
  Hub* placed = second.CreateNode("Managers")->AddComponent<Hub>();
  EXPECT_EQ(Hub::Instance(), placed);
  EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0u);
}
