#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

DelayedCallId Scheduler::After(float seconds, std::function<void()> call, bool unscaled) {
  uint64_t id = _nextId++;
  _calls.push_back(Call{id, seconds, unscaled, Time::FrameCount(), std::move(call)});
  return DelayedCallId{id};
}

bool Scheduler::Cancel(DelayedCallId id) {
  for (auto& c : _calls) {
    if (c.id == id.id && c.fn) {
      c.fn = nullptr;
      return true;
    }
  }
  return false;
}

bool Scheduler::IsPending(DelayedCallId id) const {
  return std::any_of(_calls.begin(), _calls.end(),
                     [&](const Call& c) { return c.id == id.id && c.fn; });
}

size_t Scheduler::PendingCount() const {
  return static_cast<size_t>(
      std::count_if(_calls.begin(), _calls.end(), [](const Call& c) { return c.fn != nullptr; }));
}

void Scheduler::Tick(float scaledDelta, float unscaledDelta) {
  long frame = Time::FrameCount();
  // Calls added while ticking wait for the next frame (they are beyond the count taken here).
  size_t count = _calls.size();
  for (size_t i = 0; i < count; ++i) {
    if (!_calls[i].fn || _calls[i].addedFrame == frame) continue;
    _calls[i].remaining -= _calls[i].unscaled ? unscaledDelta : scaledDelta;
    if (_calls[i].remaining > 1e-6) continue;
    auto fn = std::move(_calls[i].fn);
    _calls[i].fn = nullptr;
    try {
      fn();
    } catch (const std::exception& e) {
      Log::Error(std::string("Delayed call failed: ") + e.what());
    } catch (...) {
      // Anything thrown (a string, a number) stays here: it would otherwise end the game.
      Log::Error("Delayed call failed: unknown error");
    }
  }
  std::erase_if(_calls, [](const Call& c) { return !c.fn; });
}

}  // namespace engine
