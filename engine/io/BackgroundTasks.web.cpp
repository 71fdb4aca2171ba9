// Background tasks in the browser: no threads (a threaded wasm build needs cross-origin
// isolation headers that many hosts cannot send), so the work runs at once on the main thread
// and the continuation still waits for the next frame's drain of the main-thread queue, as with
// the native worker. Steps keep the order they were given in.
#include "engine/io/BackgroundTasks.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"

namespace engine {

BackgroundTaskPtr BackgroundTasks::Run(std::function<void()> work,
                                       std::function<void()> onMainThread) {
  auto task = std::make_shared<BackgroundTask>();
  App* app = App::TryCurrent();
  if (!app) {
    Log::ErrorTag("Tasks", "background task started with no App running; not run");
    task->_done = true;
    return task;
  }
  try {
    if (work) work();
  } catch (const std::exception& e) {
    task->_error = e.what();
  } catch (...) {
    task->_error = "unknown exception";
  }
  app->MainQueue()->Post([task, onMain = std::move(onMainThread)] {
    if (!task->_error.empty()) {
      Log::ErrorTag("Tasks", "background task failed: " + task->_error);
    } else if (onMain) {
      try {
        onMain();
      } catch (const std::exception& e) {
        Log::ErrorTag("Tasks", std::string("background task continuation failed: ") + e.what());
      }
    }
    task->_done.store(true, std::memory_order_release);
  });
  return task;
}

void BackgroundTasks::WaitIdle() {
  // Nothing runs behind the main thread's back: every step is done by the time Run returns.
}

}  // namespace engine
