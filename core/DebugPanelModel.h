// The model behind the debug panel: one options object's entries — properties (switches,
// numbers) and actions — each with a category and an optional sort number. The panel (drawn
// by the front end, engine-free here) lists them grouped by category and ordered by sort
// number, and hears about property changes so it can redraw.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

enum class DebugEntryKind { Action, Switch, Number };

struct DebugEntry {
  std::string name;
  DebugEntryKind kind = DebugEntryKind::Action;
  std::string category;
  std::optional<int> sort;  // none: after the sorted ones, in declared order
  // [Action]
  std::function<void()> invoke;
  // [Switch]
  std::function<bool()> getSwitch;
  std::function<void(bool)> setSwitch;
  // [Number] an integer within [minValue, maxValue].
  std::function<int()> getNumber;
  std::function<void(int)> setNumber;
  int minValue = 0;
  int maxValue = 0;
};

struct DebugCategory {
  std::string name;
  std::vector<const DebugEntry*> entries;  // in panel order
};

class DebugPanelModel {
 public:
  // The options object the game's panel lists; the game's debug switches and actions add
  // their entries here when the game starts.
  static DebugPanelModel& Shared();

  DebugEntry& AddAction(std::string name, std::string category, std::optional<int> sort,
                        std::function<void()> invoke);
  DebugEntry& AddSwitch(std::string name, std::string category, std::optional<int> sort,
                        std::function<bool()> get, std::function<void(bool)> set);
  DebugEntry& AddNumber(std::string name, std::string category, std::optional<int> sort,
                        int minValue, int maxValue, std::function<int()> get,
                        std::function<void(int)> set);

  const std::vector<DebugEntry>& Entries() const { return _entries; }
  const DebugEntry* Find(const std::string& name) const;
  // Categories in the order they were first declared; inside each, entries by sort number,
  // then the unsorted ones as declared.
  std::vector<DebugCategory> Categories() const;

  // [Edits from the panel] A number is clamped to its range. False when there is no such
  // entry of that kind.
  bool Invoke(const std::string& name);
  bool SetSwitch(const std::string& name, bool value);
  bool SetNumber(const std::string& name, int value);

  // The property-changed notification: the options object raises it with a property's name.
  int SubscribePropertyChanged(std::function<void(const std::string&)> handler);
  void UnsubscribePropertyChanged(int id);
  void OnPropertyChanged(const std::string& name);

  // The panel's rows as text ("[GamePlay]", "  WinLevel  (action)", "  Level = 3  [1..500]"),
  // for headless tools and logs.
  std::vector<std::string> Describe() const;

 private:
  DebugEntry* FindMutable(const std::string& name, DebugEntryKind kind);
  std::vector<DebugEntry> _entries;
  std::vector<std::pair<int, std::function<void(const std::string&)>>> _handlers;
  int _nextId = 1;
};
