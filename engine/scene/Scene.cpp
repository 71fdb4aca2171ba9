#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/Log.h"

namespace engine {

Scene::~Scene() = default;

Node* Scene::CreateNode(std::string nodeName) {
  auto node = std::make_unique<Node>(std::move(nodeName));
  node->_scene = this;
  Node* raw = node.get();
  _roots.push_back(std::move(node));
  return raw;
}

Node* Scene::FindRoot(std::string_view rootName) const {
  for (const auto& r : _roots) {
    if (r->name == rootName) return r.get();
  }
  return nullptr;
}

SceneManager::SceneManager() : _persistent(std::make_unique<Scene>("DontDestroyOnLoad")) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(const std::string& name, Builder builder) {
  _builders[name] = std::move(builder);
}

bool SceneManager::LoadScene(const std::string& name) {
  if (!IsRegistered(name)) {
    Log::Error("Scene '" + name + "' is not registered");
    return false;
  }
  App* app = App::TryCurrent();
  if (app && (app->InFrame() || app->TearingDown())) {
    _pendingLoad = name;
  } else {
    SwitchTo(name);
  }
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  if (!IsRegistered(name)) {
    Log::Error("Scene '" + name + "' is not registered");
    op->isDone = true;
    op->progress = 1;
    return op;
  }
  _async.push_back(AsyncLoad{name, op});
  return op;
}

void SceneManager::DontDestroyOnLoad(Node* node) {
  if (!node) return;
  while (node->Parent()) node = node->Parent();
  if (node->_scene == _persistent.get()) return;
  auto self = node->DetachFromOwner();
  if (!self) return;
  node->_scene = _persistent.get();
  _persistent->_roots.push_back(std::move(self));
}

void SceneManager::SwitchTo(const std::string& name) {
  App& app = App::Current();
  // The incoming scene becomes the active one first: whatever the old scene's hooks create
  // (a manager reached for the first time) lands there and lives a normal life, rather than in
  // a scene about to be freed without its hooks.
  std::unique_ptr<Scene> old = std::move(_active);
  _active = std::make_unique<Scene>(name);
  if (old) {
    // The old scene's nodes go through their disable and destroy hooks; roots added to it while
    // they run (a node moved to the top of its scene) go the same way.
    for (int round = 0; round < 8 && old->RootCount() > 0; ++round) {
      for (size_t i = 0; i < old->_roots.size(); ++i) app.QueueDestroy(old->_roots[i].get());
      app.FlushDestroyed();
    }
    if (old->RootCount() > 0) {
      Log::Error("Scene '" + old->name + "': nodes kept being added while it was unloaded");
    }
  }
  _builders[name](*_active);
}

void SceneManager::StepAsync() {
  // Loading "work" is spread over three frames; activation waits for permission.
  for (auto& load : _async) {
    if (load.op->progress < 0.9f) load.op->progress = std::min(0.9f, load.op->progress + 0.3f);
  }
}

void SceneManager::ApplyPending() {
  if (!_pendingLoad.empty()) {
    std::string name = std::move(_pendingLoad);
    _pendingLoad.clear();
    SwitchTo(name);
  }
  for (size_t i = 0; i < _async.size(); ++i) {
    auto load = _async[i];
    if (load.op->progress >= 0.9f - 1e-6f && load.op->allowSceneActivation) {
      _async.erase(_async.begin() + static_cast<long>(i));
      --i;
      SwitchTo(load.name);
      load.op->progress = 1;
      load.op->isDone = true;
      if (load.op->completed) load.op->completed();
    }
  }
}

}  // namespace engine
