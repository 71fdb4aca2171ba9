// Delayed calls: run a function after some seconds of scaled or unscaled time. Not bound to a
// component (a call that must die with an object checks a Ref itself). Step 5 of the frame.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

struct DelayedCallId {
  uint64_t id = 0;
  bool Valid() const { return id != 0; }
};

class Scheduler {
 public:
  DelayedCallId After(float seconds, std::function<void()> call, bool unscaled = false);
  // True when the call was still pending.
  bool Cancel(DelayedCallId id);
  bool IsPending(DelayedCallId id) const;
  size_t PendingCount() const;
  void Tick(float scaledDelta, float unscaledDelta);
  void Clear() { _calls.clear(); }

 private:
  struct Call {
    uint64_t id;
    double remaining;
    bool unscaled;
    long addedFrame;
    std::function<void()> fn;
  };
  std::vector<Call> _calls;
  uint64_t _nextId = 1;
};

}  // namespace engine
