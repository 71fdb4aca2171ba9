// A node of the scene tree: name, active flag, parent and ordered children (draw order),
// a local transform (position, size, scale, rotation in degrees counter-clockwise, y up) and
// components. Children are owned by their parent; root nodes by their scene.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class Scene;
class Node;

// Children (or a scene's roots) and components, in order; their buffers come from the slabs.
using NodeList = std::vector<std::unique_ptr<Node>, detail::ObjectAllocator<std::unique_ptr<Node>>>;
using ComponentList =
    std::vector<std::unique_ptr<Component>, detail::ObjectAllocator<std::unique_ptr<Component>>>;

class Node : public Object {
 public:
  explicit Node(std::string name = "Node");
  ~Node() override;

  std::string name;

  // [Activity]
  bool ActiveSelf() const { return _activeSelf; }
  // Kept up to date when this node or an ancestor changes its flag or parent, so asking costs
  // the same at any depth.
  bool ActiveInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);

  // [Hierarchy]
  Node* Parent() const { return _parent; }
  // Moves this node under a new parent (last child), or to its scene's roots when null.
  // Refused (logged) while the tree is being walked.
  void SetParent(Node* parent);
  Node* CreateChild(std::string childName);
  size_t ChildCount() const { return _children.size(); }
  Node* Child(size_t index) const {
    return index < _children.size() ? _children[index].get() : nullptr;
  }
  // A child by name, or a path of names separated by '/'.
  Node* Find(std::string_view path) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  // Puts the given children first, in the given order, and keeps the others after them in their
  // present order; entries that are not children of this node are skipped. Linear in the number
  // of children (the same result as SetSiblingIndex(i) for each entry i, without the quadratic
  // cost). Refused (logged) while the tree is being walked.
  void OrderChildren(const std::vector<Node*>& order);
  Scene* GetScene() const;
  bool IsDescendantOf(const Node* ancestor) const;

  // [Transform]
  Vec2 localPosition;
  Vec2 size{100, 100};  // reference units
  Vec2 localScale{1, 1};
  float localRotation = 0;  // degrees, counter-clockwise

  Vec2 LocalToWorld(Vec2 point) const;
  Vec2 WorldToLocal(Vec2 point) const;
  Vec2 WorldPosition() const {
    return _parent ? _parent->LocalToWorld(localPosition) : localPosition;
  }
  void SetWorldPosition(Vec2 world) {
    localPosition = _parent ? _parent->WorldToLocal(world) : world;
  }
  Vec2 WorldScale() const;
  float WorldRotation() const;

  // [Components]
  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    AttachComponent(std::move(component));
    return raw;
  }
  template <typename T>
  T* GetComponent() const {
    for (const auto& c : _components) {
      if (c->IsDestroyPending()) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    const_cast<Node*>(this)->Walk(includeInactive, [&](Node& n) {
      if (!found) found = n.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    const_cast<Node*>(this)->Walk(includeInactive, [&](Node& n) {
      for (const auto& c : n._components) {
        if (c->IsDestroyPending()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
      }
      return true;
    });
    return out;
  }
  template <typename T>
  T* GetComponentInParent() const {
    for (const Node* n = this; n; n = n->_parent) {
      if (auto* t = n->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  const ComponentList& Components() const { return _components; }

  // Queues this node (and its subtree) for destruction at the end of the frame.
  void Destroy();

  // Visits this node and its descendants depth first in draw order; the visitor returns false
  // to stop. Inactive subtrees are skipped unless includeInactive.
  template <typename F>
  bool Walk(bool includeInactive, F&& visit);

 private:
  friend class Scene;
  friend class SceneManager;
  friend class App;
  friend class Component;

  void AttachComponent(std::unique_ptr<Component> component);
  void PropagateActive(bool becameActive);
  // Recomputes the cached activity of this node and, where it changed, of its subtree.
  void RefreshActiveInHierarchy();
  std::unique_ptr<Node> DetachFromOwner();

  bool _activeSelf = true;
  bool _activeInHierarchy = true;  // _activeSelf of this node and of every ancestor
  bool _freeMark = false;          // chosen by App::FreeNodes
  size_t _orderSlot = 0;           // scratch of OrderChildren: the index among the siblings
  Node* _parent = nullptr;
  Scene* _scene = nullptr;  // the scene whose roots hold this node's top ancestor
  NodeList _children;
  ComponentList _components;
};

template <typename F>
bool Node::Walk(bool includeInactive, F&& visit) {
  if (!includeInactive && !_activeSelf) return true;
  if (!visit(*this)) return false;
  for (size_t i = 0; i < _children.size(); ++i) {
    if (!_children[i]->Walk(includeInactive, visit)) return false;
  }
  return true;
}

}  // namespace engine
