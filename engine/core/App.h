// The App owns one running game: scenes, routines, delayed calls, tweens, the object pool, and
// the frame loop. The loop is the same with a window and headless; tests step it with a fixed
// delta (app.StepFrames(n, 1 / 60.f)).
//
// One frame:
//   1. Time advances (unscaled delta clamped; scaled = unscaled x time scale)
//   2. input hook (pointer and key events reach widgets), then work posted from worker threads
//   3. Start for components that have not started, then Update of every active component
//   4. routines whose wait is over resume
//   5. delayed calls, then tweens
//   6. render hook (skipped when headless unless a screenshot is asked for)
//   then queued destructions and scene switches are applied.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Routine.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/ObjectPool.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"

namespace engine {

class Component;
class Node;

class App {
 public:
  App();
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // The App being run; there is exactly one at a time.
  static App& Current();
  static App* TryCurrent() { return _current; }

  void Step(float realDeltaSeconds);
  void StepFrames(int frames, float deltaSeconds);
  bool InFrame() const { return _inFrame; }

  SceneManager& Scenes() { return _scenes; }
  RoutineRunner& Routines() { return _routines; }
  Scheduler& DelayedCalls() { return _scheduler; }
  TweenManager& TweenSystem() { return _tweens; }
  ObjectPool& Pool() { return *_pool; }
  // Work posted here from any thread runs on the main thread in step 2 of a frame.
  const std::shared_ptr<MainThreadQueue>& MainQueue() const { return _mainQueue; }

  // A new root node in the active scene (created on demand as "Untitled").
  Node* CreateNode(std::string name);

  // Front-end hooks (window input, rendering); empty when headless.
  std::function<void()> inputHook;
  std::function<void()> renderHook;

  // Every live component in creation order (for look-ups by type).
  template <typename T>
  T* FindAnyComponent() const {
    for (Component* c : _components) {
      if (!c || c->IsDestroyPending()) continue;
      if (auto* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
  }
  template <typename T>
  std::vector<T*> FindAllComponents() const {
    std::vector<T*> out;
    for (Component* c : _components) {
      if (!c || c->IsDestroyPending()) continue;
      if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    }
    return out;
  }

  // Structural changes to the tree are refused while it is walked (see Node::SetParent).
  bool Walking() const { return _walkDepth > 0; }
  struct WalkGuard {
    explicit WalkGuard(App& app) : _app(app) { ++_app._walkDepth; }
    ~WalkGuard() { --_app._walkDepth; }
    App& _app;
  };

  // Called by Node and Component.
  void RegisterComponent(Component* c);
  void UnregisterComponent(Component* c);
  // A hook woke a component or a node changed parents: teardown looks at the subtree again.
  void NoteWake() { ++_wakes; }
  // The component became active and enabled (or asked to be updated again): it goes on the
  // frame's lists again (to start, if it has not, and to update).
  void Revive(Component* c);
  void QueueUpdate(Component* c);
  void QueueDestroy(Node* node);
  void QueueDestroy(Component* component);
  // Applies queued destructions now (end of frame; also used when tearing down).
  void FlushDestroyed();
  // True while queued destructions run their disable and destroy hooks (end of a frame, a scene
  // change, the App's own end). Objects being destroyed are still in memory until it ends.
  bool TearingDown() const { return _flushDepth > 0; }
  // True when the node is inside a subtree whose hooks are running right now: a component
  // added there would never get its OnDisable and OnDestroy, so it is refused.
  bool InDyingSubtree(const Node* node) const;
  // A number of its own for each App of the process (1, 2, ...), so statics that outlive an
  // App can tell a new run from the one they knew.
  uint64_t Serial() const { return _serial; }

 private:
  void RunStartAndUpdate();
  // Drops the holes unregistering left, keeping creation order (and each component's slot).
  void CompactComponents();
  void QueueStart(Component* c);
  // Detaches and frees nodes whose destroy hooks have run.
  void FreeNodes(const std::vector<Ref<Node>>& doomed);

  static inline App* _current = nullptr;
  SceneManager _scenes;
  RoutineRunner _routines;
  Scheduler _scheduler;
  TweenManager _tweens;
  std::unique_ptr<ObjectPool> _pool;
  std::shared_ptr<MainThreadQueue> _mainQueue = std::make_shared<MainThreadQueue>();
  std::vector<Component*> _components;
  size_t _componentHoles = 0;
  // What a frame visits: components that may have work in Update, and those still to start,
  // each in creation order (a list that got one out of order is sorted before it is walked).
  std::vector<Component*> _updates;
  size_t _updateHoles = 0;
  bool _updatesUnsorted = false;
  std::vector<Component*> _starts;
  bool _startsUnsorted = false;
  uint64_t _componentSerials = 0;
  std::vector<Ref<Node>> _destroyNodes;
  std::vector<Ref<Component>> _destroyComponents;
  bool _inFrame = false;
  int _walkDepth = 0;
  int _flushDepth = 0;
  std::vector<Node*> _dying;             // subtree roots whose hooks are running
  std::vector<Component*> _hookScratch;  // FlushDestroyed's list, kept for its capacity
  uint64_t _wakes = 0;                   // see NoteWake
  uint64_t _componentsFreed = 0;
  uint64_t _serial = 0;
  static inline uint64_t _serials = 0;
};

}  // namespace engine
