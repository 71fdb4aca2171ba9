// Frame-stepped routines on C++20 coroutines. A routine is a function returning Routine that
// suspends with:
//   co_await NextFrame{};        resume on the next frame
//   co_await Seconds{0.3f};      resume on the first frame at which 0.3 s of scaled time passed
//   co_await RealSeconds{1};     the same in unscaled time (runs at time scale 0)
//   co_await Until{pred};        resume on the first frame pred() is true
//   co_await OtherRoutine();     run another routine to its end, then resume (a frame later)
// Started through Component::StartRoutine, a routine runs at once up to its first wait, then
// resumes in step 4 of the frame. It stops when its component is disabled or destroyed, or when
// stopped by handle. An exception escaping a routine is logged and ends it.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

class Component;

struct NextFrame {};
struct Seconds {
  float seconds;
};
struct RealSeconds {
  float seconds;
};
struct Until {
  std::function<bool()> condition;
};

struct RoutineHandle {
  uint64_t id = 0;
  bool Valid() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  enum class WaitKind { None, Frame, Scaled, Unscaled, Condition, Child };

  // Awaiting another routine runs it at once up to its first wait; if it ends right away the
  // awaiting routine goes straight on.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
  };

  struct promise_type {
    WaitKind wait = WaitKind::None;
    double remaining = 0;  // seconds left for Scaled / Unscaled
    long startFrame = -1;  // the frame the wait began in; it never ends in that frame
    std::function<bool()> condition;
    Handle child;  // owned while waiting on it

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(Seconds s);
    std::suspend_always await_transform(RealSeconds s);
    std::suspend_always await_transform(Until u);
    ChildAwaiter await_transform(Routine&& child) { return ChildAwaiter{child.Release()}; }
    ChildAwaiter await_transform(Routine& child) { return ChildAwaiter{child.Release()}; }

   private:
    void Begin(WaitKind kind);
  };

  Routine() = default;
  explicit Routine(Handle h) : _handle(h) {}
  Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  Handle Release() { return std::exchange(_handle, {}); }
  bool Valid() const { return static_cast<bool>(_handle); }

  // Frees a routine and the chain of routines it waits on.
  static void DestroyChain(Handle h);

 private:
  Handle _handle;
};

// Runs every routine of the App. Owned by App; components reach it through StartRoutine.
class RoutineRunner {
 public:
  ~RoutineRunner();
  // owner may be null for a routine bound to nothing.
  RoutineHandle Start(Component* owner, Routine routine);
  // Stopping only marks the routine; its frame is freed at the next tick, so a routine may stop
  // itself or its owner safely.
  void Stop(RoutineHandle handle);
  void StopAllOf(const Component* owner);
  bool IsRunning(RoutineHandle handle) const;
  size_t Count() const;
  // Step 4 of the frame.
  void Tick(float scaledDelta, float unscaledDelta);
  void Clear();

 private:
  struct Entry {
    uint64_t id;
    const Component* owner;
    std::weak_ptr<char> ownerLife;
    Routine::Handle handle;
    bool stopped = false;
  };
  bool OwnerGone(const Entry& e) const;
  // Advances one routine chain; returns true when the routine has finished.
  static bool Advance(Routine::Handle h, float scaledDelta, float unscaledDelta);
  std::vector<Entry> _entries;
  uint64_t _nextId = 1;
};

}  // namespace engine
