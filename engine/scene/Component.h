// Behaviour attached to a node. Lifecycle, in order: Awake (once, when first active),
// OnEnable, Start (once, before the first Update), Update (every frame while active and
// enabled), OnDisable, OnDestroy. Routines started by a component stop when it is disabled or
// destroyed.
//
// A frame visits only the components that have work: one that keeps the base Update (which does
// nothing) is dropped from the frame's list after its first call, and one whose Update has
// nothing to do for now calls StopUpdates. Either comes back when it is next enabled or its node
// next activated, or on ResumeUpdates; an inactive or disabled one leaves the list until then.
// Updates run in creation order.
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

  // Back on the frame's update list after StopUpdates (a setting changed that gives it work).
  void ResumeUpdates();

  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() { _updateIdle = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // No Update until ResumeUpdates, or until the component is next enabled or its node activated.
  void StopUpdates() { _updateIdle = true; }

 private:
  friend class Node;
  friend class App;
  void CallAwake();
  void CallEnable();
  void CallDisable();

  Node* _node = nullptr;
  size_t _registrySlot = SIZE_MAX;  // index in the App's component list, SIZE_MAX when not in it
  size_t _updateSlot = SIZE_MAX;    // index in the App's update list, likewise
  size_t _startSlot = SIZE_MAX;     // index in the App's list of components to start, likewise
  uint64_t _serial = 0;             // creation order (the order of Start and Update)
  bool _updateIdle = false;         // the last Update said there is nothing to do
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _enabledCalled = false;  // OnEnable ran and OnDisable has not yet
  bool _destroyedCalled = false;
};

}  // namespace engine
