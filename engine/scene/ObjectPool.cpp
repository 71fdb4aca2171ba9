#include "engine/scene/ObjectPool.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace engine {

void ObjectPool::RegisterTemplate(const std::string& name, Factory factory) {
  _templates[name] = std::move(factory);
}

Node* ObjectPool::Root() {
  if (!_root) {
    Node* root = App::Current().Scenes().PersistentScene().CreateNode("[Pool]");
    _root = root;
  }
  return _root.Get();
}

Node* ObjectPool::Get(const std::string& name, Node* parent) {
  auto it = _templates.find(name);
  if (it == _templates.end()) {
    Log::Error("Pool: no template named '" + name + "'");
    return nullptr;
  }
  Node* target = parent ? parent : Root();
  auto& free = _free[name];
  while (!free.empty()) {
    Node* node = free.back().Get();
    free.pop_back();
    if (!node || node->IsDestroyPending()) continue;
    _isFree.erase(node);
    _lease[node] = _nextLease++;
    node->SetParent(target);
    node->SetActive(true);
    return node;
  }
  Node* node = it->second(target);
  if (!node) return nullptr;
  _isFree.erase(node);  // a new instance may reuse the address of one freed while pooled
  _lease[node] = _nextLease++;
  if (node->Parent() != target) node->SetParent(target);
  node->SetActive(true);
  _origin[node] = name;
  return node;
}

void ObjectPool::Return(Node* node) {
  if (!node || node->IsDestroyPending()) return;
  auto it = _origin.find(node);
  if (it == _origin.end()) {
    Log::Warning("Pool: '" + node->name + "' did not come from the pool; destroyed instead");
    node->Destroy();
    return;
  }
  auto& free = _free[it->second];
  if (!_isFree.insert(node).second) return;  // already back
  node->SetActive(false);
  node->SetParent(Root());
  free.push_back(Ref<Node>(node));
}

void ObjectPool::Return(Node* node, float delaySeconds, bool unscaled) {
  if (delaySeconds <= 0) {
    Return(node);
    return;
  }
  Ref<Node> ref(node);
  const uint64_t lease = Lease(node);
  App::Current().DelayedCalls().After(
      delaySeconds,
      [this, ref, lease] {
        Node* n = ref.Get();
        if (n && Lease(n) == lease) Return(n);
      },
      unscaled);
}

uint64_t ObjectPool::Lease(const Node* node) const {
  auto it = _lease.find(node);
  return it == _lease.end() ? 0 : it->second;
}

size_t ObjectPool::FreeCount(const std::string& name) const {
  auto it = _free.find(name);
  if (it == _free.end()) return 0;
  size_t n = 0;
  for (const auto& r : it->second) n += r.Get() ? 1 : 0;
  return n;
}

void ObjectPool::Clear() {
  _free.clear();
  _isFree.clear();
  _lease.clear();
  _templates.clear();
  _origin.clear();
}

}  // namespace engine
