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
    node->SetParent(target);
    node->SetActive(true);
    return node;
  }
  Node* node = it->second(target);
  if (!node) return nullptr;
  if (node->Parent() != target) node->SetParent(target);
  node->SetActive(true);
  ForgetDestroyed();
  _origin[node] = Origin{Ref<Node>(node), name};
  return node;
}

const ObjectPool::Origin* ObjectPool::FindOrigin(const Node* node) {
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
  const Origin* origin = FindOrigin(node);
  if (!origin) {
    Log::Warning("Pool: '" + node->name + "' did not come from the pool; destroyed instead");
    node->Destroy();
    return;
  }
  auto& free = _free[origin->templateName];
  for (auto& r : free) {
    if (r.Get() == node) return;  // already back
  }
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
  App::Current().DelayedCalls().After(
      delaySeconds,
      [this, ref] {
        if (Node* n = ref.Get()) Return(n);
      },
      unscaled);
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
  _templates.clear();
  _origin.clear();
}

}  // namespace engine
