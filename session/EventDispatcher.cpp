/*
 * Keeps a list of callbacks for each event, in order of registration, and PostEvent calls them one
 * after another before it returns. The lists sit in one static map shared by the whole program and
 * used without a lock. A callback that is empty or throws is logged and dropped, and the post goes
 * on with the others. To remove a listener, pass a callback that compares equal to the registered
 * one, which depends on how it was made.
 */
#include "session/EventDispatcher.h"

#include <exception>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace EventManager {

std::string ToString(EventID id) {
  switch (id) {
    case EventID::UpdateScore:
      return "UpdateScore";
    case EventID::UpdateScoreTotal:
      return "UpdateScoreTotal";
    case EventID::UpdateBoosterShuffle:
      return "UpdateBoosterShuffle";
    case EventID::UpdateTime:
      return "UpdateTime";
    case EventID::UpdateLevel:
      return "UpdateLevel";
    case EventID::UpdateBossterSearch:
      return "UpdateBossterSearch";
    case EventID::UpdateBoosterRocket:
      return "UpdateBoosterRocket";
    case EventID::UpdateMainBackground:
      return "UpdateMainBackground";
    case EventID::ShowWinEffect:
      return "ShowWinEffect";
  }
  // Reached by values outside the enum, so 7 gives "7".
  return std::to_string(static_cast<int32_t>(id));
}

EventCallback EventCallback::From(Fn fn) {
  // Callables can't be compared with each other, so each From call takes a new number and copies
  // share it. Keep the returned object for RemoveListener: a second From with the same lambda will
  // not match.
  static uint64_t nextId = 1;
  EventCallback cb;
  cb._fn = std::move(fn);
  cb._kind = Kind::Callable;
  cb._id = nextId++;
  return cb;
}

bool EventCallback::operator==(const EventCallback& other) const {
  if (_kind != other._kind) return false;
  switch (_kind) {
    case Kind::None:
      return true;
    case Kind::Method:
      // The same method on another object is a different listener; the method itself is compared
      // by its stored bytes.
      return _object == other._object && std::memcmp(_method, other._method, sizeof _method) == 0;
    case Kind::Function:
      return _object == other._object;
    case Kind::Callable:
      return _id == other._id;
  }
  return false;
}

std::map<EventID, std::vector<EventCallback>>& EventDispatcher::Listeners() {
  // Built on first use, so listeners can be registered whatever the order of static
  // initialisation.
  static std::map<EventID, std::vector<EventCallback>> listeners;
  return listeners;
}

// Duplicates are not filtered: a callback registered twice runs twice per post and needs two
// removals.
void EventDispatcher::RegisterListener(EventID eventID, const EventCallback& callback) {
  Listeners()[eventID].push_back(callback);
}

void EventDispatcher::PostEvent(EventID eventID, engine::Component* sender, const Payload& param) {
  auto& map = Listeners();
  auto found = map.find(eventID);
  if (found == map.end()) {
    engine::Log::Warning(
        engine::Format("PostEvent, event : {0}, no listener for this event", ToString(eventID)));
    return;
  }
  // The length is taken now: callbacks added during the post run only below it.
  size_t n = found->second.size();
  for (size_t i = 0; i < n;) {
    // Look the list up again each time: a callback may have removed the event from the map.
    auto it = map.find(eventID);
    if (it == map.end() || i >= it->second.size()) break;
    EventCallback callback = it->second[i];  // a copy: the list may change during the call
    std::string error;
    bool failed = false;
    if (!callback) {
      failed = true;
      error = "callback is empty";
    } else {
      try {
        callback(sender, param);
      } catch (const std::exception& e) {
        failed = true;
        error = e.what();
      } catch (...) {
        failed = true;
        error = "unknown error";
      }
    }
    if (!failed) {
      ++i;
      continue;
    }
    engine::Log::Warning(
        engine::Format("Error when PostEvent : {0}, message : {1}", ToString(eventID), error));
    // Searched again because the callback may have changed the map before it failed, which can
    // leave `it` invalid.
    it = map.find(eventID);
    if (it != map.end() && i < it->second.size()) {
      it->second.erase(it->second.begin() + static_cast<long>(i));
      if (it->second.empty()) map.erase(it);
    }
    // The erased slot is filled by the next callback, so `i` stays and the limit shrinks. With
    // three callbacks and a failure at index 1, n drops to 2 and the former third runs next at
    // index 1.
    --n;
  }
}

void EventDispatcher::RemoveListener(EventID eventID, const EventCallback& callback) {
  auto& map = Listeners();
  auto it = map.find(eventID);
  if (it == map.end()) {
    engine::Log::Warning(
        engine::Format("RemoveListener, event : {0}, no listener found", ToString(eventID)));
    return;
  }
  auto& list = it->second;
  for (auto cb = list.begin(); cb != list.end(); ++cb) {
    if (*cb == callback) {
      list.erase(cb);
      // Takes off one match only, and must stop here because the erase invalidates `cb`.
      break;
    }
  }
  if (list.empty()) map.erase(it);
}

void EventDispatcher::ClearAllListener() {
  Listeners().clear();
}

size_t EventDispatcher::ListenerCount(EventID eventID) {
  auto it = Listeners().find(eventID);
  return it == Listeners().end() ? 0 : it->second.size();
}

namespace EventDispatcherExtension {
// The component is ignored: the registration is not tied to its lifetime and lasts until it is
// removed. In PostEvent below it is passed on as the sender.
void RegisterListener(engine::Component*, EventID eventID, const EventCallback& callback) {
  EventDispatcher::RegisterListener(eventID, callback);
}
void RemoveListener(engine::Component*, EventID eventID, const EventCallback& callback) {
  EventDispatcher::RemoveListener(eventID, callback);
}
void PostEvent(engine::Component* component, EventID eventID, const Payload& param) {
  EventDispatcher::PostEvent(eventID, component, param);
}
void PostEvent(engine::Component* component, EventID eventID) {
  EventDispatcher::PostEvent(eventID, component, Payload{});
}
}  // namespace EventDispatcherExtension

}  // namespace EventManager
