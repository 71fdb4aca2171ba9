/*
 * Keeps the panel's entries in one vector in declaration order and works out every grouped or
 * sorted view from it on demand. The Add methods fill the vector, Categories and Find hand out
 * pointers into it, and the edit calls look an entry up by name and kind before running its stored
 * function. Those pointers and the references the Add methods return stay valid only until the
 * next entry is added, so they are for immediate use. Editing a value does not notify subscribers
 * by itself; that takes a separate OnPropertyChanged call.
 */
#include "core/DebugPanelModel.h"

#include <algorithm>
#include <utility>

DebugPanelModel& DebugPanelModel::Shared() {
  static DebugPanelModel shared;
  return shared;
}

// Does not check for a name already in use: a second entry with the same name and kind is listed,
// but edits by name reach the first.
DebugEntry& DebugPanelModel::AddAction(std::string name, std::string category,
                                       std::optional<int> sort, std::function<void()> invoke) {
  DebugEntry e;
  e.name = std::move(name);
  e.kind = DebugEntryKind::Action;
  e.category = std::move(category);
  e.sort = sort;
  e.invoke = std::move(invoke);
  _entries.push_back(std::move(e));
  return _entries.back();
}

DebugEntry& DebugPanelModel::AddSwitch(std::string name, std::string category,
                                       std::optional<int> sort, std::function<bool()> get,
                                       std::function<void(bool)> set) {
  DebugEntry e;
  e.name = std::move(name);
  e.kind = DebugEntryKind::Switch;
  e.category = std::move(category);
  e.sort = sort;
  e.getSwitch = std::move(get);
  e.setSwitch = std::move(set);
  _entries.push_back(std::move(e));
  return _entries.back();
}

DebugEntry& DebugPanelModel::AddNumber(std::string name, std::string category,
                                       std::optional<int> sort, int minValue, int maxValue,
                                       std::function<int()> get, std::function<void(int)> set) {
  DebugEntry e;
  e.name = std::move(name);
  e.kind = DebugEntryKind::Number;
  e.category = std::move(category);
  e.sort = sort;
  // Bounds given in reverse are swapped, so 500 and 1 become 1..500; std::clamp in SetNumber needs
  // the lower bound first.
  e.minValue = std::min(minValue, maxValue);
  e.maxValue = std::max(minValue, maxValue);
  e.getNumber = std::move(get);
  e.setNumber = std::move(set);
  _entries.push_back(std::move(e));
  return _entries.back();
}

const DebugEntry* DebugPanelModel::Find(const std::string& name) const {
  for (const auto& e : _entries) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

// Matching the kind as well lets an action and a switch share a name, and keeps SetSwitch from
// landing on a number.
DebugEntry* DebugPanelModel::FindMutable(const std::string& name, DebugEntryKind kind) {
  for (auto& e : _entries) {
    if (e.name == name && e.kind == kind) return &e;
  }
  return nullptr;
}

std::vector<DebugCategory> DebugPanelModel::Categories() const {
  std::vector<DebugCategory> out;
  for (const auto& e : _entries) {
    auto it = std::find_if(out.begin(), out.end(),
                           [&](const DebugCategory& c) { return c.name == e.category; });
    if (it == out.end()) {
      out.push_back({e.category, {}});
      // push_back may have moved the vector's storage, so the iterator is taken afresh.
      it = out.end() - 1;
    }
    it->entries.push_back(&e);
  }
  for (auto& c : out) {
    // The sort must be stable, since entries with equal numbers, or with none, compare as equal
    // and keep their declared order. Sort values none, 2, none, 1 come out as 1, 2, none, none.
    std::stable_sort(c.entries.begin(), c.entries.end(),
                     [](const DebugEntry* a, const DebugEntry* b) {
                       if (a->sort.has_value() != b->sort.has_value()) return a->sort.has_value();
                       return a->sort.value_or(0) < b->sort.value_or(0);
                     });
  }
  return out;
}

bool DebugPanelModel::Invoke(const std::string& name) {
  DebugEntry* e = FindMutable(name, DebugEntryKind::Action);
  if (!e) return false;
  // An entry without a function still counts as found, so the result is true although nothing ran.
  if (e->invoke) e->invoke();
  return true;
}

bool DebugPanelModel::SetSwitch(const std::string& name, bool value) {
  DebugEntry* e = FindMutable(name, DebugEntryKind::Switch);
  if (!e) return false;
  if (e->setSwitch) e->setSwitch(value);
  return true;
}

bool DebugPanelModel::SetNumber(const std::string& name, int value) {
  DebugEntry* e = FindMutable(name, DebugEntryKind::Number);
  if (!e) return false;
  // With a range of 1..500, a value of 700 reaches the setter as 500 and 0 as 1.
  if (e->setNumber) e->setNumber(std::clamp(value, e->minValue, e->maxValue));
  return true;
}

int DebugPanelModel::SubscribePropertyChanged(std::function<void(const std::string&)> handler) {
  // Ids count up from 1 and are not reused, so a stale id cannot remove a later subscriber.
  int id = _nextId++;
  _handlers.emplace_back(id, std::move(handler));
  return id;
}

void DebugPanelModel::UnsubscribePropertyChanged(int id) {
  std::erase_if(_handlers, [id](const auto& h) { return h.first == id; });
}

void DebugPanelModel::OnPropertyChanged(const std::string& name) {
  // Walks a copy, because a handler may subscribe or unsubscribe while it runs. A handler removed
  // during the round is still called once more in it.
  auto now = _handlers;
  for (auto& [id, handler] : now) {
    if (handler) handler(name);
  }
}

std::vector<std::string> DebugPanelModel::Describe() const {
  std::vector<std::string> lines;
  for (const auto& c : Categories()) {
    lines.push_back(c.name.empty() ? "(no category)" : c.name);
    for (const DebugEntry* e : c.entries) {
      std::string row = "  " + e->name;
      switch (e->kind) {
        case DebugEntryKind::Action:
          row += "  (action)";
          break;
        case DebugEntryKind::Switch:
          // The getters are read at call time; a switch without one shows as off, and a number
          // without one as 0.
          row += std::string(" = ") + (e->getSwitch && e->getSwitch() ? "on" : "off");
          break;
        case DebugEntryKind::Number:
          row += " = " + std::to_string(e->getNumber ? e->getNumber() : 0) + "  [" +
                 std::to_string(e->minValue) + ".." + std::to_string(e->maxValue) + "]";
          break;
      }
      lines.push_back(std::move(row));
    }
  }
  return lines;
}
