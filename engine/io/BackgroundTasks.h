// Background tasks: a step of work runs on the worker thread, then its continuation runs on the
// main thread inside a later frame (the App drains its main-thread queue after input). One
// worker runs the steps in the order they were given, so two writes of one file never overlap.
//   BackgroundTasks::Run([bytes, path] { return WriteFileAtomic(path, bytes); },
//                        [](bool ok) { ... on the main thread ... });
// The work must not touch the scene, the log or other main-thread state. An exception escaping
// the work is caught; it is logged on the main thread and the continuation is skipped.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class BackgroundTask {
 public:
  // True once the continuation has run (or was skipped after a failure).
  bool IsDone() const { return _done.load(std::memory_order_acquire); }
  // Empty unless the work threw.
  const std::string& Error() const { return _error; }

 private:
  friend class BackgroundTasks;
  std::atomic<bool> _done{false};
  std::string _error;  // written by the worker before the hop, read on the main thread after
};
using BackgroundTaskPtr = std::shared_ptr<BackgroundTask>;

class BackgroundTasks {
 public:
  static BackgroundTaskPtr Run(std::function<void()> work, std::function<void()> onMainThread = {});

  template <typename T>
  static BackgroundTaskPtr Run(std::function<T()> work, std::function<void(T)> onMainThread) {
    auto result = std::make_shared<T>();
    return Run([work = std::move(work), result] { *result = work(); },
               [onMainThread = std::move(onMainThread), result] {
                 if (onMainThread) onMainThread(std::move(*result));
               });
  }

  // Blocks until the worker has no step left (tests, shutting down). Continuations still wait
  // for a frame.
  static void WaitIdle();
};

}  // namespace engine
