// Base of the managers reached by type: exactly one live instance per type through Instance().
// The first instance the look-up finds wins; later copies remove themselves (the component, not
// its node) when created.
//
// Two kinds:
//   - Long-lived managers (the default, Lifetime::Run) are made once at start-up, in a known
//     order, on the node that survives scene loads (app/GameScenes.cpp, "Managers").
//   - Scene-scoped components (Lifetime::Scene: the page manager, the dialog, the board) belong
//     to the main scene; Instance() finds the one of the running scene.
//
// Instance() never makes a manager. Asking for one that does not exist is a wiring mistake: a
// build with the debug tools throws MissingManager; a release build logs the error and makes an
// empty stand-in so the player's run goes on. Callers for whom a missing one is normal ask
// HasInstance() first.
//
// While destructions run their hooks (a scene being unloaded), Instance() still answers with the
// instance being destroyed: a disable hook that saves the profile reaches the real profile, and
// nothing new is built in a scene that is going away.
#pragma once

#include <stdexcept>
#include <string>

#include "engine/core/App.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

// Asking for a manager that was never made (or is gone with its scene).
class MissingManager : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

enum class Lifetime { Run, Scene };

#ifdef TWINPATH_DEBUG_PANEL
inline constexpr bool kMissingManagerThrows = true;
#else
inline constexpr bool kMissingManagerThrows = false;
#endif

template <typename T, Lifetime L = Lifetime::Run>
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
    const std::string name = engine::ShortTypeName<T>();
    std::string message;
    if (L == Lifetime::Scene) {
      message = engine::Format("{0}.Instance: the running scene has no {0}", name);
    } else if (lost) {
      message = engine::Format("{0}.Instance: the instance is gone with its scene", name);
    } else {
      message =
          engine::Format("{0}.Instance: there is no {0}; managers are made at start-up", name);
    }
    // Never thrown out of a scene's tear-down (destroy hooks run from destructors).
    if (kMissingManagerThrows && !app.TearingDown()) {
      engine::Log::Error(message);
      throw MissingManager(message);
    }
    engine::Log::Error(message + "; an empty one stands in");
    engine::Node* node = app.CreateNode(name);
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

  // Whether an instance has woken and is live.
  static bool HasInstance() { return _instance.Get() != nullptr; }

 protected:
  // The creation hook. Subclasses that override Awake call SingletonComponent::Awake() first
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
