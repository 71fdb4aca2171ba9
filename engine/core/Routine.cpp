/*
 * Drives coroutines from a per-frame tick. Each co_await records in the promise what the routine
 * waits for, and the runner's Advance tests that record and resumes the coroutine once it is met.
 * A routine awaiting another owns it through the promise's child handle, forming a chain that is
 * advanced from the innermost end and freed as a whole. Stopping sets a flag; Tick destroys the
 * flagged chains after its loop.
 */
#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Component.h"

namespace engine {

// Rethrows to reach the exception's message. Returning normally lets the coroutine go to its final
// suspend, so done() turns true and the routine counts as finished.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine stopped by an exception: ") + e.what());
  } catch (...) {
    Log::Error("Routine stopped by an exception");
  }
}

void Routine::promise_type::Begin(WaitKind kind) {
  wait = kind;
  startFrame = Time::FrameCount();
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  Begin(WaitKind::Frame);
  return {};
}
std::suspend_always Routine::promise_type::await_transform(Seconds s) {
  Begin(WaitKind::Scaled);
  remaining = s.seconds;
  return {};
}
std::suspend_always Routine::promise_type::await_transform(RealSeconds s) {
  Begin(WaitKind::Unscaled);
  remaining = s.seconds;
  return {};
}
std::suspend_always Routine::promise_type::await_transform(Until u) {
  Begin(WaitKind::Condition);
  condition = std::move(u.condition);
  return {};
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
  // Runs the child before the parent's wait is recorded. Returning false continues the parent at
  // once, so a child that already ended is freed here; otherwise the parent's promise takes
  // ownership.
  child.resume();
  if (child.done()) {
    DestroyChain(child);
    return false;
  }
  auto& p = parent.promise();
  p.wait = WaitKind::Child;
  p.child = child;
  return true;
}

void Routine::DestroyChain(Handle h) {
  while (h) {
    // The link lives inside the frame that destroy() frees, so it must be read first.
    Handle next = h.promise().child;
    h.promise().child = {};
    h.destroy();
    h = next;
  }
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    DestroyChain(_handle);
    _handle = std::exchange(other._handle, {});
  }
  return *this;
}

Routine::~Routine() {
  DestroyChain(_handle);
}

RoutineRunner::~RoutineRunner() {
  Clear();
}

RoutineHandle RoutineRunner::Start(Component* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  uint64_t id = _nextId++;
  _entries.push_back(Entry{id, owner, owner ? owner->LifeToken() : std::weak_ptr<char>{}, h});
  // An index stays usable if the routine starts others while resuming and the vector reallocates;
  // a reference would not.
  size_t index = _entries.size() - 1;
  h.resume();
  if (h.done()) _entries[index].stopped = true;
  return RoutineHandle{id};
}

bool RoutineRunner::Advance(Routine::Handle h, float scaledDelta, float unscaledDelta) {
  auto& p = h.promise();
  bool thisFrame = p.startFrame == Time::FrameCount();
  bool ready = false;
  switch (p.wait) {
    case Routine::WaitKind::None:
    case Routine::WaitKind::Frame:
      ready = !thisFrame;
      break;
    case Routine::WaitKind::Scaled:
    case Routine::WaitKind::Unscaled:
      if (!thisFrame) {
        p.remaining -= p.wait == Routine::WaitKind::Scaled ? scaledDelta : unscaledDelta;
        // The tolerance absorbs float rounding: 0.3f less three steps of 0.1f leaves about 7.5e-9,
        // which would otherwise cost one more frame.
        ready = p.remaining <= 1e-6;
      }
      break;
    case Routine::WaitKind::Condition:
      ready = !thisFrame && (!p.condition || p.condition());
      break;
    case Routine::WaitKind::Child:
      // Recurses to the innermost routine. When the child finishes, the parent resumes within this
      // same tick.
      ready = !p.child || Advance(p.child, scaledDelta, unscaledDelta);
      if (ready) {
        Routine::DestroyChain(p.child);
        p.child = {};
      }
      break;
  }
  if (!ready) return false;
  // Must be reset before resuming, because the resumed body records its next wait in these same
  // fields.
  p.wait = Routine::WaitKind::None;
  p.condition = nullptr;
  h.resume();
  return h.done();
}

bool RoutineRunner::OwnerGone(const Entry& e) const {
  if (!e.owner) return false;
  // The life token is tested first, as the owner pointer may dangle once it has expired.
  if (e.ownerLife.expired()) return true;
  return !e.owner->IsActiveAndEnabled();
}

void RoutineRunner::Tick(float scaledDelta, float unscaledDelta) {
  // Routines started during this tick are appended; they waited only since now, so the frame
  // check in Advance keeps them waiting until the next frame.
  for (size_t i = 0; i < _entries.size(); ++i) {
    if (_entries[i].stopped || OwnerGone(_entries[i])) {
      _entries[i].stopped = true;
      continue;
    }
    // Copied out because the resumed routine may start others and reallocate the entries.
    Routine::Handle h = _entries[i].handle;
    if (Advance(h, scaledDelta, unscaledDelta)) _entries[i].stopped = true;
  }
  for (auto& e : _entries) {
    if (e.stopped) {
      Routine::DestroyChain(e.handle);
      e.handle = {};
    }
  }
  std::erase_if(_entries, [](const Entry& e) { return !e.handle; });
}

void RoutineRunner::Stop(RoutineHandle handle) {
  for (auto& e : _entries) {
    if (e.id == handle.id) e.stopped = true;
  }
}

// A null owner matches the routines bound to nothing.
void RoutineRunner::StopAllOf(const Component* owner) {
  for (auto& e : _entries) {
    if (e.owner == owner) e.stopped = true;
  }
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
  for (const auto& e : _entries) {
    // An inactive owner already reads as not running here, though Count includes the entry until a
    // tick flags it.
    if (e.id == handle.id) return !e.stopped && !OwnerGone(e);
  }
  return false;
}

size_t RoutineRunner::Count() const {
  return static_cast<size_t>(
      std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.stopped; }));
}

void RoutineRunner::Clear() {
  for (auto& e : _entries) Routine::DestroyChain(e.handle);
  _entries.clear();
}

}  // namespace engine
