// The shared debug options object the tester's panel edits: the level to jump to and the god
// mode switch (automatic pairing, read by the board every frame). One instance for the whole run,
// created at start-up and never saved, so every start begins with Level 1 and god mode off. The
// panel's actions (win, lose, jump, boosters, ads) belong to the session controller and are added
// with it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class DebugOptions {
 public:
  using PropertyChangedHandler = std::function<void(std::string_view propertyName)>;

  // The shared instance, or null before start-up created it (the board then runs no god mode).
  static DebugOptions* Current();
  // Creates the shared instance when there is none; returns it.
  static DebugOptions& CreateCurrent();
  // Drops the shared instance (end of the run, tests).
  static void DestroyCurrent();

  // The level for the jump action; the panel offers 1 to 500. Starts at 1.
  int Level() const { return _level; }
  void Level(int value);
  // Automatic pairing every 0.8 s while on. Starts off.
  bool GodMod() const { return _isGodMod; }
  void GodMod(bool value);

  // The notification the panel subscribes to: each listener is told the name of a property
  // that changed ("Level", "GodMod"). Setting a property to the value it has tells nobody.
  class PropertyChangedEvent {
   public:
    // Returns a handle for Remove.
    int Add(PropertyChangedHandler handler);
    void Remove(int handle);
    size_t Count() const { return _handlers.size(); }
    void Raise(std::string_view name) const;

   private:
    std::vector<std::pair<int, PropertyChangedHandler>> _handlers;
    int _lastHandle = 0;
  };
  PropertyChangedEvent PropertyChanged;
  void OnPropertyChanged(std::string_view name) { PropertyChanged.Raise(name); }

 private:
  int _level = 1;
  bool _isGodMod = false;
};
