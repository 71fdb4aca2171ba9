// The worker thread behind BackgroundTasks.
#include "engine/io/BackgroundTasks.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/App.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Runs jobs one at a time on its own thread, in push order. The mutex guards the queue and both
// flags; _wake tells Loop of a job or a stop, _idle tells WaitIdle that nothing is left.
class Worker {
 public:
  Worker() : _thread([this] { Loop(); }) {}
  // Jobs already queued still run: Loop returns only when _stop is set and the queue is empty, so
  // the join waits for them.
  ~Worker() {
    {
      std::lock_guard lock(_mutex);
      _stop = true;
    }
    _wake.notify_all();
    _thread.join();
  }
  void Push(std::function<void()> job) {
    {
      std::lock_guard lock(_mutex);
      _jobs.push_back(std::move(job));
    }
    _wake.notify_all();
  }
  void WaitIdle() {
    std::unique_lock lock(_mutex);
    // An empty queue is not enough: Loop pops a job before running it, and _busy covers that span.
    // A job that called this would wait for itself.
    _idle.wait(lock, [this] { return _jobs.empty() && !_busy; });
  }

 private:
  void Loop() {
    std::unique_lock lock(_mutex);
    for (;;) {
      _wake.wait(lock, [this] { return _stop || !_jobs.empty(); });
      if (_jobs.empty() && _stop) return;
      auto job = std::move(_jobs.front());
      _jobs.pop_front();
      _busy = true;
      lock.unlock();
      job();
      lock.lock();
      _busy = false;
      if (_jobs.empty()) _idle.notify_all();
    }
  }
  std::mutex _mutex;
  std::condition_variable _wake, _idle;
  std::deque<std::function<void()>> _jobs;
  bool _stop = false;
  bool _busy = false;
  // Declared last: members are built in this order, and Loop uses the ones above as soon as the
  // thread starts.
  std::thread _thread;
};

Worker& TheWorker() {
  static Worker worker;
  return worker;
}

}  // namespace

BackgroundTaskPtr BackgroundTasks::Run(std::function<void()> work,
                                       std::function<void()> onMainThread) {
  auto task = std::make_shared<BackgroundTask>();
  App* app = App::TryCurrent();
  if (!app) {
    Log::ErrorTag("Tasks", "background task started with no App running; not run");
    task->_done = true;
    return task;
  }
  // The job holds a share of the queue, not the App pointer, so the queue is still there when a
  // long job ends.
  std::shared_ptr<MainThreadQueue> queue = app->MainQueue();
  TheWorker().Push([task, queue, work = std::move(work), onMain = std::move(onMainThread)] {
    try {
      if (work) work();
    } catch (const std::exception& e) {
      task->_error = e.what();
    } catch (...) {
      task->_error = "unknown exception";
    }
    queue->Post([task, onMain] {
      if (!task->_error.empty()) {
        Log::ErrorTag("Tasks", "background task failed: " + task->_error);
      } else if (onMain) {
        try {
          onMain();
        } catch (const std::exception& e) {
          Log::ErrorTag("Tasks", std::string("background task continuation failed: ") + e.what());
        } catch (...) {
          Log::ErrorTag("Tasks", "background task continuation failed: unknown error");
        }
      }
      // Set last, whether the continuation ran, threw or was skipped, so IsDone never turns true
      // ahead of its effects.
      task->_done.store(true, std::memory_order_release);
    });
  });
  return task;
}

void BackgroundTasks::WaitIdle() {
  TheWorker().WaitIdle();
}

}  // namespace engine
