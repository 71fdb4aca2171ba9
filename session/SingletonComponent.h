// Base of the long-lived managers: exactly one live instance per type, reachable anywhere
// through Instance(). The first instance the look-up finds wins; later copies remove
// themselves (the component, not its node) when created. Reaching Instance() before any exists
// creates a node named after the type with a fresh instance on it.
#pragma once

#include <string>

#include "engine/core/App.h"
#include "engine/core/TypeName.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

template <typename T>
class SingletonComponent : public engine::Component {
 public:
  static T* Instance() {
    if (T* live = _instance.Get(); live && !live->IsDestroyPending()) return live;
    _instance = engine::Ref<T>();
    engine::App& app = engine::App::Current();
    if (T* found = app.FindAnyComponent<T>()) {
      _instance = found;
      return found;
    }
    engine::Node* node = app.CreateNode(engine::ShortTypeName<T>());
    T* created = node->AddComponent<T>();
    if (!_instance.Get()) _instance = created;
    return _instance.Get();
  }

  // True when this is the instance; otherwise removes this component and returns false.
  bool CheckInstance() {
    if (Instance() == static_cast<T*>(this)) return true;
    Destroy();
    return false;
  }

  // Set-up called by the start-up sequence; empty unless a manager needs it.
  virtual void Initialize() {}

  static bool HasInstance() { return _instance.Get() != nullptr; }

 protected:
  // The creation hook. Subclasses that override Awake call SingletonComponent<T>::Awake() first
  // and stop when it reports a duplicate (CheckInstance false).
  void Awake() override { CheckInstance(); }

 private:
  static inline engine::Ref<T> _instance;
};
