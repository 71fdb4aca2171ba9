#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace engine {

Node::Node(std::string nodeName) : name(std::move(nodeName)) {}

Node::~Node() {
  // Children first, then our components (they unregister themselves from the App).
  _children.clear();
  _components.clear();
}

void Node::RefreshActiveInHierarchy() {
  const bool now = _activeSelf && (!_parent || _parent->_activeInHierarchy);
  if (now == _activeInHierarchy) return;
  _activeInHierarchy = now;
  for (auto& child : _children) child->RefreshActiveInHierarchy();
}

void Node::SetActive(bool active) {
  if (_activeSelf == active) return;
  bool was = ActiveInHierarchy();
  _activeSelf = active;
  RefreshActiveInHierarchy();
  bool now = ActiveInHierarchy();
  if (was != now) PropagateActive(now);
}

void Node::PropagateActive(bool becameActive) {
  // This node is gathered whatever its own flag says (on deactivation it is already off);
  // below it, subtrees that are off themselves did not change and are skipped.
  std::vector<Node*> nodes{this};
  for (auto& child : _children) {
    child->Walk(false, [&](Node& n) {
      nodes.push_back(&n);
      return true;
    });
  }
  // Callbacks may create nodes or components; they are handled on their own. Destroyed ones are
  // only queued, so every pointer gathered here stays valid.
  for (Node* n : nodes) {
    for (size_t i = 0; i < n->_components.size(); ++i) {
      Component* c = n->_components[i].get();
      if (c->IsDestroyPending()) continue;
      // An earlier hook may have switched the node back (an OnEnable that hides its own node):
      // the change it made has run its own hooks, and this one is over for the node.
      if (n->ActiveInHierarchy() != becameActive) break;
      if (becameActive) {
        App::Current().Revive(c);
        c->CallAwake();
        if (c->Enabled()) c->CallEnable();
      } else {
        c->CallDisable();
      }
    }
  }
}

std::unique_ptr<Node> Node::DetachFromOwner() {
  NodeList* owner = nullptr;
  if (_parent) {
    owner = &_parent->_children;
  } else if (_scene) {
    owner = &_scene->_roots;
  }
  if (!owner) return nullptr;
  // From the back: nodes handed back one after another (a pool's free list, a board torn down
  // in reverse) are found at once and leave without moving their siblings.
  auto it =
      std::find_if(owner->rbegin(), owner->rend(), [this](auto& p) { return p.get() == this; });
  if (it == owner->rend()) return nullptr;
  std::unique_ptr<Node> self = std::move(*it);
  owner->erase(std::next(it).base());
  _parent = nullptr;
  _scene = nullptr;
  return self;
}

void Node::SetParent(Node* parent) {
  App* app = App::TryCurrent();
  if (app && app->Walking()) {
    Log::Error("Node '" + name + "': parent change refused while the tree is walked");
    return;
  }
  if (parent == _parent && (parent || _scene)) return;
  if (parent && (parent == this || parent->IsDescendantOf(this))) {
    Log::Error("Node '" + name + "': cannot become a child of its own subtree");
    return;
  }
  bool was = ActiveInHierarchy();
  Scene* oldScene = GetScene();
  std::unique_ptr<Node> self = DetachFromOwner();
  if (!self) return;
  if (parent) {
    _parent = parent;
    parent->_children.push_back(std::move(self));
  } else {
    Scene* scene = oldScene ? oldScene : (app ? app->Scenes().ActiveScene() : nullptr);
    if (!scene) return;  // nowhere to go: the node is freed with `self`
    _scene = scene;
    scene->_roots.push_back(std::move(self));
  }
  if (app) app->NoteWake();
  RefreshActiveInHierarchy();
  bool now = ActiveInHierarchy();
  if (was != now) PropagateActive(now);
}

Node* Node::CreateChild(std::string childName) {
  auto child = std::make_unique<Node>(std::move(childName));
  child->_parent = this;
  child->_activeInHierarchy = _activeInHierarchy;
  Node* raw = child.get();
  _children.push_back(std::move(child));
  return raw;
}

Node* Node::Find(std::string_view path) const {
  const Node* current = this;
  while (!path.empty() && current) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Node* next = nullptr;
    for (const auto& c : current->_children) {
      if (c->name == part) {
        next = c.get();
        break;
      }
    }
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Node*>(current);
}

int Node::SiblingIndex() const {
  const auto* list = _parent ? &_parent->_children : (_scene ? &_scene->_roots : nullptr);
  if (!list) return 0;
  for (size_t i = 0; i < list->size(); ++i) {
    if ((*list)[i].get() == this) return static_cast<int>(i);
  }
  return 0;
}

void Node::SetSiblingIndex(int index) {
  App* app = App::TryCurrent();
  if (app && app->Walking()) {
    Log::Error("Node '" + name + "': sibling move refused while the tree is walked");
    return;
  }
  auto* list = _parent ? &_parent->_children : (_scene ? &_scene->_roots : nullptr);
  if (!list || list->empty()) return;
  int from = SiblingIndex();
  int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
  if (from == to) return;
  auto self = std::move((*list)[from]);
  list->erase(list->begin() + from);
  list->insert(list->begin() + to, std::move(self));
}

void Node::OrderChildren(const std::vector<Node*>& order) {
  App* app = App::TryCurrent();
  if (app && app->Walking()) {
    Log::Error("Node '" + name + "': sibling move refused while the tree is walked");
    return;
  }
  // Each child notes its slot; listed children are moved out in the listed order (a slot already
  // emptied means the node was listed twice), then the rest follow in their order.
  for (size_t i = 0; i < _children.size(); ++i) _children[i]->_orderSlot = i;
  NodeList sorted;
  sorted.reserve(_children.size());
  for (Node* n : order) {
    if (!n || n->_parent != this) continue;
    std::unique_ptr<Node>& slot = _children[n->_orderSlot];
    if (slot) sorted.push_back(std::move(slot));
  }
  for (auto& child : _children) {
    if (child) sorted.push_back(std::move(child));
  }
  _children = std::move(sorted);
}

Scene* Node::GetScene() const {
  const Node* n = this;
  while (n->_parent) n = n->_parent;
  return n->_scene;
}

bool Node::IsDescendantOf(const Node* ancestor) const {
  for (const Node* n = _parent; n; n = n->_parent) {
    if (n == ancestor) return true;
  }
  return false;
}

Vec2 Node::LocalToWorld(Vec2 p) const {
  // Scale, then rotate, then translate; then the same for each ancestor.
  float rad = localRotation * std::numbers::pi_v<float> / 180.0f;
  float c = std::cos(rad), s = std::sin(rad);
  Vec2 scaled{p.x * localScale.x, p.y * localScale.y};
  Vec2 out{scaled.x * c - scaled.y * s + localPosition.x,
           scaled.x * s + scaled.y * c + localPosition.y};
  return _parent ? _parent->LocalToWorld(out) : out;
}

Vec2 Node::WorldToLocal(Vec2 p) const {
  Vec2 inParent = _parent ? _parent->WorldToLocal(p) : p;
  Vec2 d = inParent - localPosition;
  float rad = -localRotation * std::numbers::pi_v<float> / 180.0f;
  float c = std::cos(rad), s = std::sin(rad);
  Vec2 r{d.x * c - d.y * s, d.x * s + d.y * c};
  return {localScale.x != 0 ? r.x / localScale.x : 0, localScale.y != 0 ? r.y / localScale.y : 0};
}

Vec2 Node::WorldScale() const {
  Vec2 s = localScale;
  for (const Node* n = _parent; n; n = n->_parent) {
    s.x *= n->localScale.x;
    s.y *= n->localScale.y;
  }
  return s;
}

float Node::WorldRotation() const {
  float r = localRotation;
  for (const Node* n = _parent; n; n = n->_parent) r += n->localRotation;
  return r;
}

void Node::AttachComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->_node = this;
  _components.push_back(std::move(component));
  App& app = App::Current();
  app.RegisterComponent(c);
  if (app.TearingDown() && app.InDyingSubtree(this)) {
    // Its hooks would never run: the node is being freed right now.
    Log::Error("Node '" + name + "': a component added while the node is destroyed never wakes");
    c->_destroyPending = true;
    return;
  }
  if (ActiveInHierarchy()) {
    c->CallAwake();
    if (c->Enabled()) c->CallEnable();
  }
}

void Node::Destroy() {
  App::Current().QueueDestroy(this);
}

// [Component]

Component::~Component() {
  if (App* app = App::TryCurrent()) app->UnregisterComponent(this);
}

void Component::CallAwake() {
  if (_awoken || _destroyPending) return;
  _awoken = true;
  if (App* app = App::TryCurrent()) app->NoteWake();
  Awake();
}

void Component::CallEnable() {
  if (_enabledCalled || !_awoken || _destroyPending) return;
  // Awake or an earlier OnEnable may have deactivated the node or disabled this component.
  if (!_enabled || !_node || !_node->ActiveInHierarchy()) return;
  _enabledCalled = true;
  if (App* app = App::TryCurrent()) app->NoteWake();
  OnEnable();
}

void Component::CallDisable() {
  if (!_enabledCalled) return;
  _enabledCalled = false;
  if (App* app = App::TryCurrent()) app->Routines().StopAllOf(this);
  OnDisable();
}

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  if (!_node || !_node->ActiveInHierarchy()) return;
  if (enabled) {
    if (App* app = App::TryCurrent()) app->Revive(this);
    CallAwake();
    CallEnable();
  } else {
    CallDisable();
  }
}

void Component::ResumeUpdates() {
  _updateIdle = false;
  if (App* app = App::TryCurrent()) app->QueueUpdate(this);
}

bool Component::IsActiveAndEnabled() const {
  return _enabled && !_destroyPending && _node && _node->ActiveInHierarchy();
}

void Component::Destroy() {
  App::Current().QueueDestroy(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!IsActiveAndEnabled()) {
    Log::Warning("Routine not started: component is inactive");
    return {};
  }
  return App::Current().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  App::Current().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
  App::Current().Routines().StopAllOf(this);
}

}  // namespace engine
