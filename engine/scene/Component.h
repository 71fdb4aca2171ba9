// Behaviour attached to a node. Lifecycle, in order: Awake (once, when first active),
// OnEnable, Start (once, before the first Update), Update (every frame while active and
// enabled), OnDisable, OnDestroy. Routines started by a component stop when it is disabled or
// destroyed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/scene/Object.h"

namespace engine {

class Node;
class Routine;
struct RoutineHandle;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  Node* GetNode() const { return _node; }
  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  // Queues this component for destruction at the end of the frame.
  void Destroy();

  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class Node;
  friend class App;
  void CallAwake();
  void CallEnable();
  void CallDisable();

  Node* _node = nullptr;
  size_t _registrySlot = SIZE_MAX;  // index in the App's component list, SIZE_MAX when not in it
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _enabledCalled = false;  // OnEnable ran and OnDisable has not yet
  bool _destroyedCalled = false;
};

}  // namespace engine
