// The scene tree: lifecycle order, activity, hierarchy, scenes and the object pool.
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {
// Most tests here put recording components on nodes, step the frame loop by hand and compare the
// shared event list with the exact sequence expected. The list is global, so the fixture empties
// it before each test, and some tests empty it again half-way to look at a single change. The
// others check the tree, the scenes and the pool directly through what they return. Destruction
// and delayed returns take effect inside a step, so the place of each step between the checks
// matters.
constexpr float kDt = 1.0f / 60.0f;
std::vector<std::string> gEvents;

// Writes each lifecycle call to the shared list as "tag.Method"; the tag tells several probes
// apart in one sequence.
struct Probe : Component {
  explicit Probe(std::string tag = "p") : tag(std::move(tag)) {}
  std::string tag;
  void Awake() override { gEvents.push_back(tag + ".Awake"); }
  void OnEnable() override { gEvents.push_back(tag + ".OnEnable"); }
  void Start() override { gEvents.push_back(tag + ".Start"); }
  void Update() override { gEvents.push_back(tag + ".Update"); }
  void OnDisable() override { gEvents.push_back(tag + ".OnDisable"); }
  void OnDestroy() override { gEvents.push_back(tag + ".OnDestroy"); }
};

struct Marker : Component {};

// A probe that also does something in its disable or destroy hook.
struct HookProbe : Probe {
  using Probe::Probe;
  std::function<void()> onDisable, onDestroy;
  void OnDisable() override {
    Probe::OnDisable();
    if (onDisable) onDisable();
  }
  void OnDestroy() override {
    Probe::OnDestroy();
    if (onDestroy) onDestroy();
  }
};
}  // namespace

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override { gEvents.clear(); }
};

TEST_F(SceneTest, LifecycleRunsInOrderAndDestructionWaitsForTheEndOfTheFrame) {
  App app;
  Node* node = app.CreateNode("n");
  node->AddComponent<Probe>();
  // On an active node AddComponent runs Awake and OnEnable before it returns; Start waits for the
  // first step.
  EXPECT_EQ(gEvents, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  app.Step(kDt);
  app.Step(kDt);
  node->Destroy();
  EXPECT_EQ(gEvents.back(), "p.Update");  // still there until the frame ends
  // The node was destroyed between frames, so it still gets this frame's Update, the third one,
  // before OnDisable and OnDestroy.
  app.Step(kDt);
  EXPECT_EQ(gEvents,
            (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.Update",
                                      "p.Update", "p.OnDisable", "p.OnDestroy"}));
  EXPECT_EQ(app.Scenes().ActiveScene()->RootCount(), 0u);
}

TEST_F(SceneTest, InactiveNodeDefersAwakeAndStopsUpdates) {
  App app;
  Node* parent = app.CreateNode("parent");
  Node* child = parent->CreateChild("child");
  // Switched off before the component is added, so not even Awake may run, although the child's
  // own flag stays on.
  parent->SetActive(false);
  child->AddComponent<Probe>();
  EXPECT_TRUE(gEvents.empty());
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_FALSE(child->ActiveInHierarchy());
  app.Step(kDt);
  EXPECT_TRUE(gEvents.empty());
  // With the parent back on, the calls that were held back come in their usual order, and the next
  // step adds Start and Update.
  parent->SetActive(true);
  app.Step(kDt);
  EXPECT_EQ(gEvents, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update"}));
  gEvents.clear();
  // Disabling the component alone gives one OnDisable and no further Update, while its node stays
  // active.
  child->GetComponent<Probe>()->SetEnabled(false);
  app.Step(kDt);
  EXPECT_EQ(gEvents, (std::vector<std::string>{"p.OnDisable"}));
}

TEST_F(SceneTest, HierarchyOrderTransformsAndLookups) {
  App app;
  Node* root = app.CreateNode("root");
  Node* a = root->CreateChild("a");
  Node* b = root->CreateChild("b");
  Node* c = root->CreateChild("c");
  // The order becomes c, a, b, which puts a at index 1.
  c->SetAsFirstSibling();
  EXPECT_EQ(root->Child(0), c);
  EXPECT_EQ(a->SiblingIndex(), 1);
  // The order becomes b, c, a.
  b->SetSiblingIndex(0);
  EXPECT_EQ(root->Child(0), b);

  root->localPosition = {100, 50};
  root->localScale = {2, 2};
  a->localPosition = {10, 0};
  // The parent's scale applies to the child's offset: 100 + 2 * 10 = 120, and y stays 50.
  EXPECT_EQ(a->WorldPosition(), (Vec2{120, 50}));
  // The scaled offset (20, 0) turns into (0, 20), which puts the child at (100, 70).
  root->localRotation = 90;  // counter-clockwise, y up
  Vec2 w = a->WorldPosition();
  EXPECT_NEAR(w.x, 100, 1e-3);
  EXPECT_NEAR(w.y, 70, 1e-3);
  // The inverse has to undo position, rotation and scale together to get back to the local (10,
  // 0).
  Vec2 back = root->WorldToLocal(w);
  EXPECT_NEAR(back.x, 10, 1e-3);
  EXPECT_NEAR(back.y, 0, 1e-3);

  Node* deep = b->CreateChild("deep");
  deep->AddComponent<Marker>();
  b->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
  EXPECT_NE(root->GetComponentInChildren<Marker>(/*includeInactive=*/true), nullptr);
  // A lookup by path also reaches nodes under an inactive one, unlike the default lookup by type
  // above.
  EXPECT_EQ(root->Find("b/deep"), deep);

  a->SetParent(deep);  // under an inactive node now
  EXPECT_FALSE(a->ActiveInHierarchy());
  root->SetParent(a);  // refused: a is inside root
  EXPECT_EQ(root->Parent(), nullptr);
}

TEST_F(SceneTest, SingleLoadReplacesTheSceneButKeepsSurvivingNodes) {
  App app;
  app.Scenes().Register("A", [](Scene& s) { s.CreateNode("a")->AddComponent<Probe>("a"); });
  app.Scenes().Register("B", [](Scene& s) { s.CreateNode("b")->AddComponent<Probe>("b"); });
  ASSERT_TRUE(app.Scenes().LoadScene("A"));
  Node* keeper = app.CreateNode("keeper");
  keeper->AddComponent<Probe>("k");
  // Moves the node to the persistent scene, which a single load does not tear down.
  app.Scenes().DontDestroyOnLoad(keeper);
  app.Step(kDt);
  // From here on the list holds just what the scene change itself causes.
  gEvents.clear();

  app.Scenes().LoadScene("B");
  EXPECT_EQ(app.Scenes().ActiveScene()->name, "B");
  EXPECT_NE(app.Scenes().ActiveScene()->FindRoot("b"), nullptr);
  // The old scene is taken down completely before the new one is built, and the keeper's probe
  // gets no call at all. All of this happens inside LoadScene, without a step.
  EXPECT_EQ(gEvents,
            (std::vector<std::string>{"a.OnDisable", "a.OnDestroy", "b.Awake", "b.OnEnable"}));
  EXPECT_NE(app.Scenes().PersistentScene().FindRoot("keeper"), nullptr);
  // An unregistered name is reported through the return value.
  EXPECT_FALSE(app.Scenes().LoadScene("missing"));
}

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  App app;
  app.Scenes().Register("Main", [](Scene& s) { s.CreateNode("main"); });
  auto op = app.Scenes().LoadSceneAsync("Main");
  // Set before the first step, so the load cannot activate the scene ahead of the checks.
  op->allowSceneActivation = false;
  bool completed = false;
  op->completed = [&] { completed = true; };
  app.StepFrames(10, kDt);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  // While the load is held, no part of the new scene is active yet.
  EXPECT_EQ(app.Scenes().ActiveScene(), nullptr);
  op->allowSceneActivation = true;
  // One step after permission is given the scene is active, the callback has run and the progress
  // is 1.
  app.Step(kDt);
  EXPECT_TRUE(op->isDone);
  EXPECT_TRUE(completed);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_EQ(app.Scenes().ActiveScene()->name, "Main");
}

TEST_F(SceneTest, PoolReusesReturnedInstancesNowOrLater) {
  App app;
  int built = 0;
  // The counter shows whether Get built a new node or handed out a returned one.
  app.Pool().RegisterTemplate("tile", [&](Node* parent) {
    ++built;
    return parent->CreateChild("tile");
  });
  Node* board = app.CreateNode("board");
  Node* first = app.Pool().Get("tile", board);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Parent(), board);
  app.Pool().Return(first);
  EXPECT_FALSE(first->ActiveSelf());
  // The same node comes back, active again under the board, and the template is not run a second
  // time.
  EXPECT_EQ(app.Pool().Get("tile", board), first);
  EXPECT_EQ(built, 1);

  app.Pool().Return(first, 0.5f);
  // 29/60 s is about 0.483 s, so the node is still in use; the 30th frame reaches 0.5 s and
  // returns it.
  app.StepFrames(29, kDt);
  EXPECT_TRUE(first->ActiveSelf());
  app.Step(kDt);
  EXPECT_FALSE(first->ActiveSelf());
  EXPECT_EQ(app.Pool().FreeCount("tile"), 1u);
  EXPECT_EQ(app.Pool().Get("unknown"), nullptr);
}

TEST_F(SceneTest, PoolForgetsInstancesGoneWithTheirSceneAndRefusesANodeAtTheirAddress) {
  App app;
  int built = 0;
  app.Pool().RegisterTemplate("tile", [&](Node* parent) {
    ++built;
    return parent->CreateChild("tile");
  });
  app.Scenes().Register("Level", [&app](Scene& s) {
    Node* board = s.CreateNode("board");
    app.Pool().Get("tile", board);
  });
  app.Scenes().Register("Home", [](Scene&) {});
  ASSERT_TRUE(app.Scenes().LoadScene("Level"));
  Node* pooled = app.Scenes().ActiveScene()->FindRoot("board")->Child(0);
  // Kept as a bare address to compare with later: the node behind it is destroyed with its scene,
  // so the pointer must not be followed after that.
  const void* address = pooled;
  ASSERT_TRUE(app.Scenes().LoadScene("Home"));  // the tile goes with its scene

  // An unrelated node that the allocator puts where the tile was.
  Node* holder = app.CreateNode("holder");
  Node* stranger = nullptr;
  // The new nodes stay alive under the holder, so each attempt gets a different address until the
  // old one turns up or the tries run out.
  for (int i = 0; i < 2000 && !stranger; ++i) {
    Node* n = holder->CreateChild("stranger");
    if (static_cast<const void*>(n) == address) stranger = n;
  }
  if (!stranger) GTEST_SKIP() << "the allocator never reused the address (sanitizer quarantine)";
  LogCapture logs;
  // A pool that knew its nodes by address alone would take this one for the lost tile and later
  // hand it out as one.
  app.Pool().Return(stranger);
  EXPECT_EQ(logs.Count("Pool: 'stranger' did not come from the pool; destroyed instead"), 1u);
  EXPECT_EQ(app.Pool().FreeCount("tile"), 0u);
  Node* fresh = app.Pool().Get("tile", holder);
  EXPECT_EQ(fresh->name, "tile");
  // One tile for the level and one for this Get; the stranger was not passed off as a tile.
  EXPECT_EQ(built, 2);
}

namespace {
// Hides its own node as soon as it is enabled (a panel that closes itself at once).
struct HidesItsNode : Component {
  void OnEnable() override {
    gEvents.push_back("hide.OnEnable");
    // Switches the node off while the activation that called this method is still going through
    // its components.
    GetNode()->SetActive(false);
  }
  void OnDisable() override { gEvents.push_back("hide.OnDisable"); }
};
}  // namespace

TEST_F(SceneTest, AComponentIsNotEnabledOnANodeAnEarlierOnEnableDeactivated) {
  App app;
  Node* node = app.CreateNode("panel");
  node->SetActive(false);
  node->AddComponent<HidesItsNode>();
  // Added second, so its turn comes after the first component has already switched the node off.
  auto* later = node->AddComponent<Probe>("later");
  // The activation has to look at the node again before each component. If it went on blindly, the
  // probe would be enabled on an inactive node and later get updates there.
  node->SetActive(true);
  EXPECT_FALSE(node->ActiveSelf());
  EXPECT_EQ(gEvents, (std::vector<std::string>{"hide.OnEnable", "hide.OnDisable"}));
  EXPECT_FALSE(later->IsActiveAndEnabled());
  app.StepFrames(2, kDt);
  EXPECT_EQ(gEvents.size(), 2u);  // no Start or Update for either
}

// The cached activity follows every change that can alter it: an ancestor's flag, a new parent
// (active or not), a child made under an inactive node, and a flag under an inactive ancestor.
TEST_F(SceneTest, CachedActivityFollowsAncestorsAndParents) {
  App app;
  Node* a = app.CreateNode("a");
  Node* b = a->CreateChild("b");
  Node* c = b->CreateChild("c");
  Node* other = app.CreateNode("other");
  // The reference answer, worked out afresh: a node is active when its own flag and those of all
  // its ancestors are on.
  auto activeOf = [](Node* n) {
    for (Node* p = n; p; p = p->Parent())
      if (!p->ActiveSelf()) return false;
    return true;
  };
  auto check = [&](const char* step) {
    for (Node* n : {a, b, c, other}) EXPECT_EQ(n->ActiveInHierarchy(), activeOf(n)) << step;
  };
  check("start");
  a->SetActive(false);
  check("ancestor off");
  // Changed while the ancestor is off, so the node's activity stays the same for now; switching
  // the ancestor on must still leave this node inactive.
  c->SetActive(false);
  a->SetActive(true);
  check("ancestor on, own flag off");
  c->SetActive(true);
  other->SetActive(false);
  // All of b's branch has its own flags on here, so the new parent alone makes b and c inactive.
  b->SetParent(other);
  check("moved under an inactive parent");
  Node* d = c->CreateChild("d");
  EXPECT_FALSE(d->ActiveInHierarchy());
  // A null parent makes b a root. The change has to travel down through c to d, which was created
  // inactive.
  b->SetParent(nullptr);
  check("moved to the roots");
  EXPECT_TRUE(d->ActiveInHierarchy());
  d->AddComponent<Probe>();
  b->SetActive(false);
  // The probe sits two levels below b, so switching b off has to reach it through c.
  EXPECT_EQ(gEvents.back(), "p.OnDisable");
}

// OrderChildren gives what SetSiblingIndex(i) for each listed child gives, skipping strangers.
TEST_F(SceneTest, OrderChildrenMatchesSiblingMovesOneByOne) {
  App app;
  Node* slow = app.CreateNode("slow");
  Node* fast = app.CreateNode("fast");
  std::vector<Node*> slowKids, fastKids;
  for (int i = 0; i < 8; ++i) {
    slowKids.push_back(slow->CreateChild(std::to_string(i)));
    fastKids.push_back(fast->CreateChild(std::to_string(i)));
  }
  const std::vector<int> order{6, 2, 7, 0, 3};  // 1, 4 and 5 are not listed
  // Moving 6, 2, 7, 0 and 3 to places 0 to 4 in turn gives 6, 2, 7, 0, 3, 1, 4, 5: the unlisted
  // children follow in the order they had.
  for (size_t i = 0; i < order.size(); ++i) slowKids[order[i]]->SetSiblingIndex(int(i));
  std::vector<Node*> list;
  for (int k : order) list.push_back(fastKids[k]);
  // It has to be skipped without being adopted, so the child count below stays at 8.
  list.push_back(slowKids[1]);  // not a child of `fast`
  fast->OrderChildren(list);
  ASSERT_EQ(fast->ChildCount(), 8u);
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(fast->Child(i)->name, slow->Child(i)->name) << i;
}

// Components unregister in constant time and the frame keeps updating the survivors in order.
TEST_F(SceneTest, UnregisteringKeepsCreationOrderForTheRest) {
  App app;
  Node* root = app.CreateNode("root");
  std::vector<Node*> nodes;
  for (int i = 0; i < 6; ++i) {
    nodes.push_back(root->CreateChild("n"));
    nodes.back()->AddComponent<Probe>(std::to_string(i));
  }
  // Lets all six probes start first, so that Start does not appear in the sequence compared below.
  app.Step(kDt);
  nodes[1]->Destroy();
  nodes[4]->Destroy();
  // Nodes 1 and 4 leave at the end of this step, which makes two gaps in the update order.
  app.Step(kDt);
  gEvents.clear();
  nodes[2]->Destroy();  // a hole made in this frame, then the compaction renumbers the rest
  app.Step(kDt);
  app.Step(kDt);
  // Node 2 is updated once more in the frame it leaves. The frame after that runs 0, 3, 5: nobody
  // is skipped, repeated or moved.
  EXPECT_EQ(gEvents,
            (std::vector<std::string>{"0.Update", "2.Update", "3.Update", "5.Update", "2.OnDisable",
                                      "2.OnDestroy", "0.Update", "3.Update", "5.Update"}));
  EXPECT_EQ(app.FindAllComponents<Probe>().size(), 3u);
}

// A late return of an instance that went back and out again meanwhile leaves the new user alone.
TEST_F(SceneTest, ADelayedReturnNeverTakesAnInstanceBackFromItsNextUser) {
  App app;
  app.Pool().RegisterTemplate("t", [](Node* parent) { return parent->CreateChild("t"); });
  Node* a = app.Pool().Get("t");
  // The lease number marks this one use of the node; the node's address cannot, because it is the
  // same for the next user.
  const uint64_t first = app.Pool().Lease(a);
  app.Pool().Return(a, 0.5f);
  // Returned at once while the delayed return is still waiting, so the node is free again and the
  // next Get hands it out under a new lease.
  app.Pool().Return(a);
  Node* again = app.Pool().Get("t");
  ASSERT_EQ(again, a);
  EXPECT_NE(app.Pool().Lease(a), first);
  // 60 frames are 1 s, well past the 0.5 s at which the old return comes due. It must find that
  // its lease has ended and do nothing.
  for (int i = 0; i < 60; ++i) app.Step(kDt);
  EXPECT_TRUE(a->ActiveSelf());
  EXPECT_EQ(app.Pool().FreeCount("t"), 0u);
}

// The frame visits only what has work: a component that stops its updates is left alone until it
// resumes or is enabled again, and whatever leaves and rejoins the frame's lists keeps creation
// order for its Start and Update.
struct Pausing : Component {
  explicit Pausing(std::string tag) : tag(std::move(tag)) {}
  std::string tag;
  bool idle = false;
  void Start() override { gEvents.push_back(tag + ".Start"); }
  void Update() override {
    gEvents.push_back(tag + ".Update");
    if (idle) StopUpdates();
  }
};

TEST_F(SceneTest, ComponentsLeaveAndRejoinTheFrameInCreationOrder) {
  App app;
  Node* a = app.CreateNode("a");
  Node* b = app.CreateNode("b");
  Node* c = app.CreateNode("c");
  auto* pa = a->AddComponent<Pausing>("a");
  b->SetActive(false);
  auto* pb = b->AddComponent<Pausing>("b");  // starts once its node is active
  auto* pc = c->AddComponent<Pausing>("c");
  c->AddComponent<Marker>();  // the base Update: visited once, then never again
  app.Step(kDt);
  EXPECT_EQ(gEvents, (std::vector<std::string>{"a.Start", "c.Start", "a.Update", "c.Update"}));

  gEvents.clear();
  pa->idle = true;
  app.StepFrames(3, kDt);  // a says once that it has nothing to do
  EXPECT_EQ(gEvents, (std::vector<std::string>{"a.Update", "c.Update", "c.Update", "c.Update"}));

  // b comes in before c (it was made first); a comes back by being enabled again.
  gEvents.clear();
  b->SetActive(true);
  pa->idle = false;
  pa->SetEnabled(false);
  pa->SetEnabled(true);
  app.Step(kDt);
  EXPECT_EQ(gEvents, (std::vector<std::string>{"b.Start", "a.Update", "b.Update", "c.Update"}));

  // Off and on again in one frame, and a resumed update: still creation order.
  gEvents.clear();
  pc->GetNode()->SetActive(false);
  pc->GetNode()->SetActive(true);
  pb->idle = true;
  app.Step(kDt);
  pb->idle = false;
  app.Step(kDt);
  pb->ResumeUpdates();
  app.Step(kDt);
  EXPECT_EQ(gEvents, (std::vector<std::string>{"a.Update", "b.Update", "c.Update", "a.Update",
                                               "c.Update", "a.Update", "b.Update", "c.Update"}));
}

// Lifetime tokens come from shared slabs: a token is never handed to a new object while a weak
// reference to the old one is held, references to live objects stay live across slabs, and a
// reference can outlive its object on another thread.
TEST_F(SceneTest, WeakReferencesFollowTheirOwnObjectsAcrossManyTokens) {
  App app;
  std::vector<Node*> nodes;
  std::vector<Ref<Node>> refs;
  for (int k = 0; k < 3000; ++k) {  // several slabs' worth
    nodes.push_back(app.CreateNode("n" + std::to_string(k)));
    refs.emplace_back(nodes.back());
  }
  for (size_t k = 0; k < nodes.size(); k += 2) nodes[k]->Destroy();
  app.Step(kDt);
  // New objects take the blocks the freed ones left, never the ones still watched.
  std::vector<Ref<Node>> fresh;
  for (int k = 0; k < 1500; ++k) fresh.emplace_back(app.CreateNode("m"));
  for (size_t k = 0; k < refs.size(); ++k) {
    if (k % 2 == 0) {
      EXPECT_FALSE(refs[k]) << k;
    } else {
      ASSERT_TRUE(refs[k]) << k;
      EXPECT_EQ(refs[k].Get(), nodes[k]);
    }
  }
  for (const Ref<Node>& r : fresh) EXPECT_TRUE(r);
  // The last reference to a destroyed object let go on another thread.
  Ref<Node> far(nodes[1]);
  nodes[1]->Destroy();
  app.Step(kDt);
  refs.clear();
  auto letGo = [r = std::move(far)]() mutable {
    EXPECT_FALSE(r);
    r = Ref<Node>();
  };
#ifdef __EMSCRIPTEN__
  letGo();  // the web build has no threads: let it go here
#else
  std::thread(std::move(letGo)).join();
#endif
  EXPECT_TRUE(fresh.front());
}

// A destroyed subtree: every component that woke gets OnDisable, depth first in draw order with
// each node's components in order, before any gets OnDestroy. What the hooks wake or move into
// the subtree gets both hooks after that; what never woke gets none.
TEST_F(SceneTest, ASubtreeIsDisabledThenDestroyedInWalkOrderWithWhatItsHooksWake) {
  App app;
  Node* root = app.CreateNode("r");
  root->AddComponent<Probe>("r");
  Node* a = root->CreateChild("a");
  a->AddComponent<Probe>("a1");
  a->AddComponent<Probe>("a2");
  a->CreateChild("x")->AddComponent<Probe>("ax");
  auto* b = root->CreateChild("b")->AddComponent<HookProbe>("b");
  Node* sleeper = root->CreateChild("c");
  sleeper->SetActive(false);
  sleeper->AddComponent<Probe>("c");
  root->CreateChild("d")->AddComponent<Probe>("d");
  Node* outside = app.CreateNode("o");
  outside->AddComponent<Probe>("o");
  b->onDisable = [&] { sleeper->SetActive(true); };
  b->onDestroy = [&] { outside->SetParent(a); };
  app.Step(kDt);
  gEvents.clear();

  root->Destroy();
  app.Step(kDt);
  std::erase_if(gEvents, [](const std::string& e) { return e.ends_with(".Update"); });
  EXPECT_EQ(gEvents,
            (std::vector<std::string>{"r.OnDisable", "a1.OnDisable", "a2.OnDisable", "ax.OnDisable",
                                      "b.OnDisable", "c.Awake", "c.OnEnable", "d.OnDisable",  //
                                      "r.OnDestroy", "a1.OnDestroy", "a2.OnDestroy", "ax.OnDestroy",
                                      "b.OnDestroy", "d.OnDestroy",  //
                                      "o.OnDisable", "c.OnDisable", "o.OnDestroy", "c.OnDestroy"}));
  EXPECT_EQ(app.Scenes().ActiveScene()->RootCount(), 0u);
}
