// Base of the long-lived managers: exactly one live instance per type, reachable anywhere
// through Instance(). The first instance the look-up finds wins; later copies remove
// themselves (the component, not its node) when created. Reaching Instance() before any exists
// creates a node named after the type with a fresh instance on it.
//
// Two rules keep a scene change safe:
//   - While destructions run their hooks (a scene being unloaded), Instance() still answers with
//     the instance being destroyed: a disable hook that saves the profile reaches the real
//     profile, and nothing new is built in a scene that is going away.
//   - An instance that is gone while the same App runs (its scene was unloaded) is an error: a
//     fresh one would be empty (a SaveManager with no profile). It is logged, then a fresh one is
//     made so the caller can go on. Managers that must last belong on a node marked to survive
//     scene loads.
#pragma once

#include <string>

#include "engine/core/App.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

template <typename T>
class SingletonComponent : public engine::Component {
 public:
  static T* Instance() {
    engine::App& app = engine::App::Current();
    if (T* live = _instance.Get()) {
      if (!live->IsDestroyPending() || app.TearingDown()) return live;
    }
    const bool lost = _instanceApp == app.Serial();
    _instance = engine::Ref<T>();
    _instanceApp = 0;
    if (T* found = app.FindAnyComponent<T>()) {
      Take(found, app);
      return found;
    }
    if (lost) {
      engine::Log::Error(engine::Format(
          "{0}.Instance: the instance is gone with its scene; a new, empty one is made",
          engine::ShortTypeName<T>()));
    }
    engine::Node* node = app.CreateNode(engine::ShortTypeName<T>());
    T* created = node->AddComponent<T>();
    if (!_instance.Get()) Take(created, app);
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
  static void Take(T* instance, engine::App& app) {
    _instance = instance;
    _instanceApp = instance ? app.Serial() : 0;
  }
  static inline engine::Ref<T> _instance;
  static inline uint64_t _instanceApp = 0;  // the App the instance belonged to
};
