/*
 * Holds the listeners in one static map from event to list, and runs a post to its end inside the
 * poster's call. PostEvent checks the payload's type, notes the serials of the entries present,
 * then looks each one up again before calling it, so callbacks are free to change the lists or
 * post again. An event has a key in the map only while it has entries: whoever removes the last
 * one erases the key too. Removal relies on EventCallback equality, so a listener built by From
 * must be kept, or copied, to be removed later.
 */
#include "core/EventDispatcher.h"

#include <exception>
#include <set>
#include <tuple>
#include <utility>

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
    case EventID::UpdateBoosterSearch:
      return "UpdateBossterSearch";
    case EventID::UpdateBoosterRocket:
      return "UpdateBoosterRocket";
    case EventID::UpdateMainBackground:
      return "UpdateMainBackground";
    case EventID::ShowWinEffect:
      return "ShowWinEffect";
  }
  // Reached for a number outside the enumeration, so a value of 7 gives "7".
  return std::to_string(static_cast<int32_t>(id));
}

const std::type_info& PayloadType(EventID id) {
  switch (id) {
    case EventID::UpdateScore:
      return typeid(PayloadOf<EventID::UpdateScore>);
    case EventID::UpdateScoreTotal:
      return typeid(PayloadOf<EventID::UpdateScoreTotal>);
    case EventID::UpdateBoosterShuffle:
      return typeid(PayloadOf<EventID::UpdateBoosterShuffle>);
    case EventID::UpdateTime:
      return typeid(PayloadOf<EventID::UpdateTime>);
    case EventID::UpdateLevel:
      return typeid(PayloadOf<EventID::UpdateLevel>);
    case EventID::UpdateBoosterSearch:
      return typeid(PayloadOf<EventID::UpdateBoosterSearch>);
    case EventID::UpdateBoosterRocket:
      return typeid(PayloadOf<EventID::UpdateBoosterRocket>);
    case EventID::UpdateMainBackground:
      return typeid(PayloadOf<EventID::UpdateMainBackground>);
    case EventID::ShowWinEffect:
      return typeid(PayloadOf<EventID::ShowWinEffect>);
  }
  // An empty std::any also reports typeid(void), which is how a post without a payload passes the
  // check in PostEvent.
  return typeid(void);
}

EventCallback EventCallback::From(Fn fn) {
  static uint64_t nextId = 1;
  EventCallback cb;
  cb._fn = std::move(fn);
  cb._kind = Kind::Callable;
  // Callables cannot be compared, so the id stands in for them; copies carry it along, while
  // wrapping the same lambda twice gives two unequal callbacks.
  cb._id = nextId++;
  return cb;
}

bool EventCallback::operator==(const EventCallback& other) const {
  if (_kind != other._kind) return false;
  switch (_kind) {
    case Kind::None:
      return true;
    case Kind::Method:
      // Compares the raw bytes of the method pointer. The buffer starts zeroed, so bytes beyond
      // the pointer's own size are equal on both sides.
      return _object == other._object && std::memcmp(_method, other._method, sizeof _method) == 0;
    case Kind::Function:
      return _object == other._object;
    case Kind::Callable:
      return _id == other._id;
  }
  return false;
}

EventCallback EventCallback::From(const engine::Object* owner, Fn fn) {
  EventCallback cb = From(std::move(fn));
  // With a null owner the callback stays unbound: it never expires and remains registered until it
  // is removed, cleared or fails.
  if (owner) cb.Bind(owner->LifeToken());
  return cb;
}

std::map<EventID, std::vector<EventDispatcher::Entry>>& EventDispatcher::Listeners() {
  static std::map<EventID, std::vector<Entry>> listeners;
  return listeners;
}

namespace {
// Events whose "no listener" warning has been given since they last had a listener: a page
// that is not listening posts its event every frame, and one line says so.
std::set<EventID>& WarnedWithoutListener() {
  static std::set<EventID> warned;
  return warned;
}
}  // namespace

void EventDispatcher::RegisterListener(EventID eventID, const EventCallback& callback) {
  static uint64_t nextSerial = 1;
  // Having a listener again re-arms the warning, so if this one goes away later, the next unheard
  // post is logged once more.
  WarnedWithoutListener().erase(eventID);
  // Registering the same callback twice makes two entries with their own serials, and each post
  // then calls it twice.
  Listeners()[eventID].push_back(Entry{nextSerial++, callback});
}

void EventDispatcher::PostEvent(EventID eventID, engine::Component* sender, const Payload& param) {
  // Every listener of an event reads the one type it carries.
  if (param.type() != PayloadType(eventID)) {
    engine::Log::Error(engine::Format(
        "PostEvent, event : {0}, a payload of the wrong type; the listeners are not called",
        ToString(eventID)));
    return;
  }
  auto& map = Listeners();
  auto found = map.find(eventID);
  if (found == map.end()) {
    // insert reports true only when the event was not yet in the set, which limits the warning to
    // the first such post.
    if (WarnedWithoutListener().insert(eventID).second) {
      engine::Log::Warning(
          engine::Format("PostEvent, event : {0}, no listener for this event", ToString(eventID)));
    }
    return;
  }
  // The entries are fixed when the post starts: callbacks added during it wait for the next
  // post, and one removed during it (by itself or another) is skipped without making the ones
  // after it move up and miss the post.
  std::vector<uint64_t> serials;
  serials.reserve(found->second.size());
  for (const Entry& e : found->second) serials.push_back(e.serial);

  // Searches by serial from the map down each time, since a callback may have erased the list
  // itself or shifted its entries, leaving any kept iterator or index stale. A null list means the
  // entry is gone.
  const auto locate = [&](uint64_t serial) -> std::pair<std::vector<Entry>*, size_t> {
    auto it = map.find(eventID);
    if (it == map.end()) return {nullptr, 0};
    auto& list = it->second;
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i].serial == serial) return {&list, i};
    }
    return {nullptr, 0};
  };

  for (uint64_t serial : serials) {
    auto [list, index] = locate(serial);
    if (!list) continue;                               // removed during this post
    EventCallback callback = (*list)[index].callback;  // a copy: the list may change meanwhile
    std::string error;
    bool failed = false;
    // Tested before the call, because the stored function still holds the raw object pointer and
    // would call into a destroyed object.
    if (callback.Expired()) {
      failed = true;
      error = "the listener was destroyed";
    } else if (!callback) {
      failed = true;
      error = "callback is empty";
    } else {
      try {
        // An exception stops here, so one failing listener neither reaches the poster nor keeps
        // the later ones from being called.
        callback(sender, param);
      } catch (const std::exception& e) {
        failed = true;
        error = e.what();
      } catch (...) {
        failed = true;
        error = "unknown error";
      }
    }
    if (!failed) continue;
    engine::Log::Warning(
        engine::Format("Error when PostEvent : {0}, message : {1}", ToString(eventID), error));
    // The callback may have changed the list before it threw, even removing itself, so the earlier
    // index cannot be used for the erase.
    std::tie(list, index) = locate(serial);
    if (list) {
      list->erase(list->begin() + static_cast<long>(index));
      // Dropping the empty list lets the next post take the no-listener path. The loop stays
      // valid, as locate finds the event again through the map.
      if (list->empty()) map.erase(eventID);
    }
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
  // A destroyed listener's entry may still match by address (a new object where the old one
  // was); it is not the one being removed.
  for (auto entry = list.begin(); entry != list.end(); ++entry) {
    if (!entry->callback.Expired() && entry->callback == callback) {
      list.erase(entry);
      // One call removes one registration, the earliest match; a callback registered twice needs
      // two removals.
      break;
    }
  }
  if (list.empty()) map.erase(it);
}

void EventDispatcher::ClearAllListener() {
  // May be called from inside a post: the remaining serials are then no longer found and are
  // skipped.
  Listeners().clear();
  WarnedWithoutListener().clear();
}

size_t EventDispatcher::ListenerCount(EventID eventID) {
  auto it = Listeners().find(eventID);
  return it == Listeners().end() ? 0 : it->second.size();
}

namespace EventDispatcherExtension {
void RegisterListener(engine::Component*, EventID eventID, const EventCallback& callback) {
  EventDispatcher::RegisterListener(eventID, callback);
}
void RemoveListener(engine::Component*, EventID eventID, const EventCallback& callback) {
  EventDispatcher::RemoveListener(eventID, callback);
}
void PostEvent(engine::Component* component, EventID eventID, const Payload& param) {
  EventDispatcher::PostEvent(eventID, component, param);
}
// Suits only events that carry nothing; for one with a payload type, PostEvent refuses the empty
// payload and calls no listener.
void PostEvent(engine::Component* component, EventID eventID) {
  EventDispatcher::PostEvent(eventID, component, Payload{});
}
}  // namespace EventDispatcherExtension

}  // namespace EventManager
