#include "engine/core/App.h"

#include <algorithm>
#include <cassert>
#include <functional>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"

namespace engine {

App::App() {
  assert(_current == nullptr && "only one App at a time");
  _current = this;
  _serial = ++_serials;
  Time::Reset();
  _pool = std::make_unique<ObjectPool>();
}

App::~App() {
  _mainQueue->Clear();
  _routines.Clear();
  _tweens.KillAll();
  _scheduler.Clear();
  // Tear the scenes down through the usual hooks, then free them. Hooks may create nodes (a
  // manager reached for the first time): those go through the hooks too.
  _scenes._async.clear();
  _scenes._pendingLoad.clear();
  for (int round = 0; round < 8; ++round) {
    bool any = false;
    _scenes.ForEachScene([&](Scene& s) {
      for (size_t i = 0; i < s._roots.size(); ++i) {
        QueueDestroy(s._roots[i].get());
        any = true;
      }
    });
    if (!any) break;
    FlushDestroyed();
  }
  _scenes._active.reset();
  _scenes._persistent.reset();
  _pool.reset();
  _routines.Clear();
  _current = nullptr;
}

App& App::Current() {
  assert(_current && "no App is running");
  return *_current;
}

Node* App::CreateNode(std::string name) {
  if (!_scenes._active) _scenes._active = std::make_unique<Scene>("Untitled");
  return _scenes._active->CreateNode(std::move(name));
}

namespace {

// Live for the frame: enabled, not on its way out, on an active node (a cached flag, no walk).
inline bool Live(const Node* node, bool enabled, bool destroyPending) {
  return enabled && !destroyPending && node && node->ActiveInHierarchy();
}

// Adds c to a frame list unless it is there; notes when creation order is broken.
void Enlist(std::vector<Component*>& list, size_t Component::*slot, uint64_t Component::*serial,
            Component* c, bool& unsorted) {
  if (c->*slot != SIZE_MAX) return;
  if (!list.empty() && (!list.back() || list.back()->*serial > c->*serial)) unsorted = true;
  c->*slot = list.size();
  list.push_back(c);
}

// Closes the holes of a frame list (and sorts it into creation order when asked), keeping each
// member's slot right.
void Tidy(std::vector<Component*>& list, size_t Component::*slot, uint64_t Component::*serial,
          bool sort) {
  std::erase(list, nullptr);
  if (sort) {
    std::sort(list.begin(), list.end(),
              [serial](const Component* a, const Component* b) { return a->*serial < b->*serial; });
  }
  for (size_t i = 0; i < list.size(); ++i) list[i]->*slot = i;
}

}  // namespace

void App::RegisterComponent(Component* c) {
  c->_serial = ++_componentSerials;
  c->_registrySlot = _components.size();
  _components.push_back(c);
  bool unsorted = false;  // a new component is the newest: never out of order
  Enlist(_updates, &Component::_updateSlot, &Component::_serial, c, unsorted);
  Enlist(_starts, &Component::_startSlot, &Component::_serial, c, unsorted);
}

void App::UnregisterComponent(Component* c) {
  ++_componentsFreed;
  // Constant time: the component knows its slots; the holes are closed at the end of the frame.
  const size_t slot = c->_registrySlot;
  if (slot < _components.size() && _components[slot] == c) {
    _components[slot] = nullptr;
    ++_componentHoles;
  }
  c->_registrySlot = SIZE_MAX;
  if (c->_updateSlot < _updates.size() && _updates[c->_updateSlot] == c) {
    _updates[c->_updateSlot] = nullptr;
    ++_updateHoles;
  }
  c->_updateSlot = SIZE_MAX;
  if (c->_startSlot < _starts.size() && _starts[c->_startSlot] == c)
    _starts[c->_startSlot] = nullptr;
  c->_startSlot = SIZE_MAX;
}

void App::QueueStart(Component* c) {
  if (c->_started || c->_registrySlot == SIZE_MAX) return;
  Enlist(_starts, &Component::_startSlot, &Component::_serial, c, _startsUnsorted);
}

void App::QueueUpdate(Component* c) {
  if (c->_registrySlot == SIZE_MAX) return;
  c->_updateIdle = false;
  Enlist(_updates, &Component::_updateSlot, &Component::_serial, c, _updatesUnsorted);
}

void App::Revive(Component* c) {
  QueueStart(c);
  QueueUpdate(c);
}

void App::CompactComponents() {
  if (_componentHoles > 0) {
    size_t kept = 0;
    for (Component* c : _components) {
      if (!c) continue;
      c->_registrySlot = kept;
      _components[kept++] = c;
    }
    _components.resize(kept);
    _componentHoles = 0;
  }
  if (_updateHoles > 0 || _updatesUnsorted) {
    Tidy(_updates, &Component::_updateSlot, &Component::_serial, _updatesUnsorted);
    _updateHoles = 0;
    _updatesUnsorted = false;
  }
}

void App::QueueDestroy(Node* node) {
  if (!node || node->_destroyPending) return;
  node->_destroyPending = true;
  _destroyNodes.emplace_back(node);
}

void App::QueueDestroy(Component* component) {
  if (!component || component->_destroyPending) return;
  component->_destroyPending = true;
  _destroyComponents.emplace_back(component);
}

bool App::InDyingSubtree(const Node* node) const {
  for (const Node* root : _dying) {
    if (node == root || node->IsDescendantOf(root)) return true;
  }
  return false;
}

void App::FlushDestroyed() {
  ++_flushDepth;
  // Destroy hooks may queue more; loop until nothing is left.
  while (!_destroyNodes.empty() || !_destroyComponents.empty()) {
    auto components = std::move(_destroyComponents);
    _destroyComponents.clear();
    for (auto& ref : components) {
      Component* c = ref.Get();
      if (!c) continue;
      c->CallDisable();
      if (c->_awoken && !c->_destroyedCalled) {
        c->_destroyedCalled = true;
        c->OnDestroy();
      }
      Node* n = c->_node;
      auto& list = n->_components;
      auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
      if (it != list.end()) list.erase(it);
    }
    auto nodes = std::move(_destroyNodes);
    _destroyNodes.clear();
    // Hooks first for the whole batch, then the memory: a hook of one node may still reach a
    // component of another being destroyed with it (a screen telling a manager goodbye while
    // their scene unloads), and it finds it there rather than a fresh, empty one.
    std::vector<Node*> batch;
    for (auto& ref : nodes) {
      if (Node* node = ref.Get()) batch.push_back(node);
    }
    const size_t dyingBefore = _dying.size();
    _dying.insert(_dying.end(), batch.begin(), batch.end());
    for (Node* node : batch) {
      // Every component that woke gets OnDisable, then OnDestroy, gathered once into a flat
      // list in walk order. Hooks may wake components in the subtree or move nodes into it
      // (components added there are refused, see Node::AttachComponent): only then is it
      // gathered again, until a pass finds nothing new.
      for (int pass = 0; pass < 8; ++pass) {
        std::vector<Component*> all = std::move(_hookScratch);  // empty when nested
        all.clear();
        node->Walk(true, [&](Node& n) {
          for (auto& c : n._components) {
            if (c->_enabledCalled || (c->_awoken && !c->_destroyedCalled)) all.push_back(c.get());
          }
          return true;
        });
        if (all.empty()) break;
        const uint64_t wakes = _wakes;
        const uint64_t freed = _componentsFreed;
        // Nothing frees a component while the hooks run, but should one go, the rest of the
        // list is not trusted: the tree is gathered again.
        bool intact = true;
        for (Component* c : all) {
          c->CallDisable();
          if (_componentsFreed != freed) {
            intact = false;
            break;
          }
        }
        for (size_t i = 0; intact && i < all.size(); ++i) {
          Component* c = all[i];
          if (c->_awoken && !c->_destroyedCalled) {
            c->_destroyedCalled = true;
            c->OnDestroy();
            intact = _componentsFreed == freed;
          }
        }
        all.clear();
        _hookScratch = std::move(all);
        if (intact && _wakes == wakes) break;
      }
    }
    _dying.resize(dyingBefore);
    FreeNodes(nodes);
  }
  --_flushDepth;
}

void App::FreeNodes(const std::vector<Ref<Node>>& doomed) {
  // One pass over each sibling list that loses nodes, instead of a search and an erase per node:
  // a board of thousands of tiles goes in linear time. Hooks have run already.
  std::vector<NodeList*> owners;
  for (const Ref<Node>& ref : doomed) {
    Node* node = ref.Get();
    if (!node || node->_freeMark) continue;
    auto* owner = node->_parent ? &node->_parent->_children
                                : (node->_scene ? &node->_scene->_roots : nullptr);
    if (!owner) continue;
    node->_freeMark = true;
    owners.push_back(owner);
  }
  std::sort(owners.begin(), owners.end());
  owners.erase(std::unique(owners.begin(), owners.end()), owners.end());
  std::vector<std::unique_ptr<Node>> freed;
  for (auto* owner : owners) {
    for (auto& child : *owner) {
      if (!child->_freeMark) continue;
      child->_parent = nullptr;
      child->_scene = nullptr;
      freed.push_back(std::move(child));
    }
    std::erase(*owner, nullptr);
  }
  freed.clear();
}

void App::RunStartAndUpdate() {
  // Start, in creation order, for the components waiting for it that are live now; the others
  // leave the list (they come back when they are next enabled or activated). Components made
  // by a Start wait for the next frame.
  if (_startsUnsorted) {
    Tidy(_starts, &Component::_startSlot, &Component::_serial, true);
    _startsUnsorted = false;
  }
  size_t count = _starts.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = _starts[i];
    if (!c) continue;
    _starts[i] = nullptr;
    c->_startSlot = SIZE_MAX;
    if (c->_started || !Live(c->_node, c->_enabled, c->_destroyPending)) continue;
    c->_started = true;
    c->Start();
  }
  Tidy(_starts, &Component::_startSlot, &Component::_serial, false);

  // Update, in creation order, for the started components on the list that are live; one that
  // is not live, or whose Update said it has nothing to do, leaves the list.
  if (_updatesUnsorted) {
    Tidy(_updates, &Component::_updateSlot, &Component::_serial, true);
    _updateHoles = 0;
    _updatesUnsorted = false;
  }
  count = _updates.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = _updates[i];
    if (!c) continue;
    const bool live = Live(c->_node, c->_enabled, c->_destroyPending);
    if (live && !c->_started) continue;  // made live during this frame: it starts next frame
    if (live) {
      c->_updateIdle = false;
      c->Update();
      // An Update may destroy its own component only through the queue: c is still here.
      if (!c->_updateIdle) continue;
    }
    if (c->_updateSlot == i && _updates[i] == c) {
      _updates[i] = nullptr;
      c->_updateSlot = SIZE_MAX;
      ++_updateHoles;
    }
  }
}

void App::Step(float realDeltaSeconds) {
  _inFrame = true;
  Time::Advance(realDeltaSeconds);
  float dt = Time::DeltaTime();
  float udt = Time::UnscaledDeltaTime();
  if (inputHook) inputHook();
  _mainQueue->Drain();
  RunStartAndUpdate();
  _routines.Tick(dt, udt);
  _scheduler.Tick(dt, udt);
  _tweens.Tick(dt, udt);
  _scenes.StepAsync();
  if (renderHook) renderHook();
  _inFrame = false;
  FlushDestroyed();
  _scenes.ApplyPending();
  CompactComponents();
}

void App::StepFrames(int frames, float deltaSeconds) {
  for (int i = 0; i < frames; ++i) Step(deltaSeconds);
}

}  // namespace engine
