// Scenes: named sets of root nodes built by C++ builder functions. One scene is loaded in
// single mode at a time, plus the persistent scene that holds nodes marked to survive loads.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class Scene {
 public:
  explicit Scene(std::string sceneName) : name(std::move(sceneName)) {}
  ~Scene();
  std::string name;

  Node* CreateNode(std::string nodeName);
  size_t RootCount() const { return _roots.size(); }
  Node* Root(size_t i) const { return i < _roots.size() ? _roots[i].get() : nullptr; }
  Node* FindRoot(std::string_view rootName) const;

 private:
  friend class Node;
  friend class SceneManager;
  friend class App;
  NodeList _roots;
};

struct AsyncOperation {
  float progress = 0;  // 0..0.9 while loading, 1 when done
  bool isDone = false;
  bool allowSceneActivation = true;  // when false, progress holds at 0.9
  std::function<void()> completed;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  void Register(const std::string& name, Builder builder);
  bool IsRegistered(const std::string& name) const { return _builders.count(name) > 0; }

  // Single-mode load: the current scene goes, the named one is built. Inside a frame the switch
  // happens at the end of the frame; outside (start-up, tests) at once. False if unknown.
  bool LoadScene(const std::string& name);
  // Loads over a few frames; progress holds at 0.9 until allowSceneActivation.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

  Scene* ActiveScene() const { return _active.get(); }
  Scene& PersistentScene() { return *_persistent; }
  // Moves a root node (or the root above a node) into the persistent scene.
  void DontDestroyOnLoad(Node* node);

  template <typename F>
  void ForEachScene(F&& f) const {
    if (_active) f(*_active);
    f(*_persistent);
  }

  SceneManager();
  ~SceneManager();

 private:
  friend class App;
  void SwitchTo(const std::string& name);
  void StepAsync();
  void ApplyPending();

  std::map<std::string, Builder> _builders;
  std::unique_ptr<Scene> _active;
  std::unique_ptr<Scene> _persistent;
  std::string _pendingLoad;
  struct AsyncLoad {
    std::string name;
    std::shared_ptr<AsyncOperation> op;
  };
  std::vector<AsyncLoad> _async;
};

}  // namespace engine
