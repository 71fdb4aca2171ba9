/*
 * Recycles nodes by template name: Get prefers a free instance and calls the factory only when
 * none is left, and Return puts the instance back. Free instances wait under a root in the
 * persistent scene, so they outlive scene loads. _origin ties an instance's address to its
 * template, free flag and lease; both paths go through FindOrigin, which discards an entry whose
 * node has died.
 */
#include "engine/scene/ObjectPool.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace engine {

// Replacing a template affects only later builds; instances already in the free list are still
// handed out first.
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
    if (Origin* origin = FindOrigin(node)) {
      origin->isFree = false;
      origin->lease = _nextLease++;
    }
    node->SetParent(target);
    node->SetActive(true);
    return node;
  }
  Node* node = it->second(target);
  if (!node) return nullptr;
  if (node->Parent() != target) node->SetParent(target);
  node->SetActive(true);
  // Sweeping at twice the number of survivors spreads the cost: 50 left sets the next sweep at
  // 100, 10 left at 64.
  if (_origin.size() >= _sweepAt) {
    ForgetDestroyed();
    _sweepAt = std::max<size_t>(64, 2 * _origin.size());
  }
  _origin[node] = Origin{Ref<Node>(node), name, false, _nextLease++};
  return node;
}

ObjectPool::Origin* ObjectPool::FindOrigin(const Node* node) {
  auto it = _origin.find(node);
  if (it == _origin.end()) return nullptr;
  if (it->second.instance.Get() != node) {
    _origin.erase(it);  // the pooled one is gone; this is another node at its address
    return nullptr;
  }
  return &it->second;
}

void ObjectPool::ForgetDestroyed() {
  std::erase_if(_origin, [](const auto& entry) { return entry.second.instance.Expired(); });
  for (auto& [name, free] : _free) {
    std::erase_if(free, [](const Ref<Node>& r) { return r.Expired(); });
  }
}

void ObjectPool::Return(Node* node) {
  if (!node || node->IsDestroyPending()) return;
  Origin* origin = FindOrigin(node);
  if (!origin) {
    Log::Warning("Pool: '" + node->name + "' did not come from the pool; destroyed instead");
    node->Destroy();
    return;
  }
  // A second push would put one node in the list twice and hand it to two users.
  if (origin->isFree) return;  // already back
  origin->isFree = true;
  node->SetActive(false);
  node->SetParent(Root());
  _free[origin->templateName].push_back(Ref<Node>(node));
}

void ObjectPool::Return(Node* node, float delaySeconds, bool unscaled) {
  if (delaySeconds <= 0) {
    Return(node);
    return;
  }
  Ref<Node> ref(node);
  // For a node the pool never built, the lease is 0 both now and later, so the delayed Return
  // still destroys it.
  const uint64_t lease = Lease(node);
  App::Current().DelayedCalls().After(
      delaySeconds,
      [this, ref, lease] {
        Node* n = ref.Get();
        if (n && Lease(n) == lease) Return(n);
      },
      unscaled);
}

uint64_t ObjectPool::Lease(const Node* node) {
  const Origin* origin = FindOrigin(node);
  return origin ? origin->lease : 0;
}

size_t ObjectPool::FreeCount(const std::string& name) const {
  auto it = _free.find(name);
  if (it == _free.end()) return 0;
  size_t n = 0;
  for (const auto& r : it->second) n += r.Get() ? 1 : 0;
  return n;
}

// _nextLease keeps counting, so an old lease cannot match a new one. Instances still in use become
// unknown, and returning them destroys them.
void ObjectPool::Clear() {
  _free.clear();
  _templates.clear();
  _origin.clear();
  _sweepAt = 64;
}

}  // namespace engine
