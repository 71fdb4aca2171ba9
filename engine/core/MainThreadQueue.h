// Work handed back to the main thread from worker threads (background tasks, downloads). Any
// thread may Post; the frame loop drains the queue once per frame, right after input. Holders
// keep the queue by shared_ptr, so a worker that finishes after its App is gone posts into an
// orphaned queue that nobody drains instead of touching freed memory.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
 public:
  void Post(std::function<void()> work) {
    std::lock_guard lock(_mutex);
    _work.push_back(std::move(work));
  }
  // Runs what was posted before the call; work posted while draining waits for the next frame.
  void Drain() {
    std::vector<std::function<void()>> batch;
    {
      std::lock_guard lock(_mutex);
      batch.swap(_work);
    }
    for (auto& fn : batch) {
      if (fn) fn();
    }
  }
  size_t Pending() const {
    std::lock_guard lock(_mutex);
    return _work.size();
  }
  void Clear() {
    std::lock_guard lock(_mutex);
    _work.clear();
  }

 private:
  mutable std::mutex _mutex;
  std::vector<std::function<void()>> _work;
};

}  // namespace engine
