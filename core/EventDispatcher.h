// The event bus: a poster names an event and a payload, and every callback registered for the
// event is called at once, in registration order. A listener that is empty or throws is logged
// and dropped for good. Payloads are boxed in std::any, one type per event (EventID.h); a post of
// another type is refused with an error line.
#pragma once

#include <any>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <vector>

#include "core/EventID.h"
#include "engine/scene/Object.h"

namespace engine {
class Component;
}

namespace EventManager {

using Payload = std::any;

// A listener callback. Two callbacks are the same when they call the same method on the same
// object (or, for free functions, the same function); lambdas are equal only to their copies.
class EventCallback {
 public:
  using Fn = std::function<void(engine::Component* sender, const Payload& param)>;

  EventCallback() = default;
  // A method of an object: Listener(this, &Screen::OnScore). For components and other scene
  // objects the callback holds the object through its lifetime token: once the object is
  // destroyed the callback is never called again and the bus drops it.
  template <typename T>
  EventCallback(T* object, void (T::*method)(engine::Component*, const Payload&))
      : _fn([object, method](engine::Component* s, const Payload& p) { (object->*method)(s, p); }),
        _object(object) {
    static_assert(sizeof(method) <= sizeof(_method));
    std::memcpy(_method, &method, sizeof(method));
    _kind = Kind::Method;
    if constexpr (std::is_base_of_v<engine::Object, T>) {
      if (object) Bind(object->LifeToken());
    }
  }
  // A free function.
  EventCallback(void (*function)(engine::Component*, const Payload&))
      : _fn(function), _object(reinterpret_cast<const void*>(function)), _kind(Kind::Function) {}
  // Any callable; it gets an identity of its own that its copies share.
  static EventCallback From(Fn fn);
  // A callable that calls into owner: it lives only as long as owner does.
  static EventCallback From(const engine::Object* owner, Fn fn);

  void operator()(engine::Component* sender, const Payload& param) const { _fn(sender, param); }
  explicit operator bool() const { return static_cast<bool>(_fn); }
  // True when the object the callback calls into has been destroyed.
  bool Expired() const { return _bound && _life.expired(); }
  bool operator==(const EventCallback& other) const;

 private:
  void Bind(std::weak_ptr<char> life) {
    _life = std::move(life);
    _bound = true;
  }

  enum class Kind { None, Method, Function, Callable };
  Fn _fn;
  const void* _object = nullptr;
  unsigned char _method[2 * sizeof(void*)] = {};
  Kind _kind = Kind::None;
  uint64_t _id = 0;
  std::weak_ptr<char> _life;  // the owner's lifetime token, when bound
  bool _bound = false;
};

class EventDispatcher {
 public:
  static void RegisterListener(EventID eventID, const EventCallback& callback);
  static void PostEvent(EventID eventID, engine::Component* sender, const Payload& param = {});
  static void RemoveListener(EventID eventID, const EventCallback& callback);
  static void ClearAllListener();
  // How many callbacks an event has now (0 when it has no list).
  static size_t ListenerCount(EventID eventID);

 private:
  // Each registration gets a serial, so a post can tell the entries it started with from
  // those added or removed while it runs.
  struct Entry {
    uint64_t serial;
    EventCallback callback;
  };
  static std::map<EventID, std::vector<Entry>>& Listeners();
};

// A post of the event's own payload type (a value of another type is converted to it, or does
// not compile): Post<EventID::UpdateScore>(this, score), Post<EventID::ShowWinEffect>(this).
template <EventID id>
requires(!std::is_void_v<PayloadOf<id>>) void Post(engine::Component* sender,
                                                   const PayloadOf<id>& value) {
  EventDispatcher::PostEvent(id, sender, Payload(value));
}
template <EventID id>
requires std::is_void_v<PayloadOf<id>>
void Post(engine::Component* sender) {
  EventDispatcher::PostEvent(id, sender, Payload{});
}

// The same calls for components: the component is the sender of its posts.
namespace EventDispatcherExtension {
void RegisterListener(engine::Component* component, EventID eventID, const EventCallback& callback);
void RemoveListener(engine::Component* component, EventID eventID, const EventCallback& callback);
void PostEvent(engine::Component* component, EventID eventID, const Payload& param);
void PostEvent(engine::Component* component, EventID eventID);
}  // namespace EventDispatcherExtension

}  // namespace EventManager
