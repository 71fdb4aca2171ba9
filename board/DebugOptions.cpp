/*
 * Holds the shared options object and tells listeners when a value changes. Current gives null
 * before CreateCurrent and after DestroyCurrent, so callers have to check it. The setters store
 * the value before they raise the event, so a listener already reads the new one.
 */
#include "board/DebugOptions.h"

#include <memory>

namespace {
std::unique_ptr<DebugOptions>& Shared() {
  static std::unique_ptr<DebugOptions> shared;
  return shared;
}
}  // namespace

DebugOptions* DebugOptions::Current() {
  return Shared().get();
}

DebugOptions& DebugOptions::CreateCurrent() {
  if (!Shared()) Shared() = std::make_unique<DebugOptions>();
  return *Shared();
}

void DebugOptions::DestroyCurrent() {
  Shared().reset();
}

void DebugOptions::Level(int value) {
  if (_level == value) return;
  _level = value;
  OnPropertyChanged("Level");
}

void DebugOptions::GodMod(bool value) {
  if (_isGodMod == value) return;
  _isGodMod = value;
  OnPropertyChanged("GodMod");
}

int DebugOptions::PropertyChangedEvent::Add(PropertyChangedHandler handler) {
  _handlers.emplace_back(++_lastHandle, std::move(handler));
  return _lastHandle;
}

void DebugOptions::PropertyChangedEvent::Remove(int handle) {
  std::erase_if(_handlers, [handle](const auto& entry) { return entry.first == handle; });
}

void DebugOptions::PropertyChangedEvent::Raise(std::string_view name) const {
  // A copy: a listener may detach itself while it is told.
  const auto listeners = _handlers;
  // A listener removed during this round is still told, because the copy holds it.
  for (const auto& [handle, handler] : listeners) {
    if (handler) handler(name);
  }
}
