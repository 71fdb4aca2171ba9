// A static notification with any number of subscribers, raised on the main thread.
#pragma once

#include <functional>
#include <map>
#include <vector>

template <typename Tag, typename... Args>
class StaticNotification {
 public:
  using Handler = std::function<void(const Args&...)>;
  // Returns an id for Unsubscribe.
  static int Subscribe(Handler handler) {
    int id = _nextId++;
    _handlers[id] = std::move(handler);
    return id;
  }
  static void Unsubscribe(int id) { _handlers.erase(id); }
  static size_t Count() { return _handlers.size(); }
  // Calls every subscriber; one may leave or join while it runs.
  static void Raise(const Args&... args) {
    std::vector<Handler> handlers;
    for (auto& [id, handler] : _handlers) handlers.push_back(handler);
    for (auto& handler : handlers) {
      if (handler) handler(args...);
    }
  }

 private:
  static inline std::map<int, Handler> _handlers;
  static inline int _nextId = 1;
};
