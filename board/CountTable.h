// The count table: remaining tiles per kind, enumerated in the order kinds were first inserted.
// Keys are never removed during a level (counts may reach 0): the rocket's target choice walks
// the table in this order, so a plain hash map would not do.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

class CountTable {
 public:
  using Entry = std::pair<int, int>;  // kind, count

  // Adds amount to the kind, inserting it at the end when absent.
  void Add(int kind, int amount = 1);
  // Takes one from the kind. Counts never go below 0; an absent kind is inserted with 0 (it
  // would mean the table and the board disagree, which it must survive).
  void Subtract(int kind);
  int Get(int kind) const;  // 0 when absent
  bool ContainsKey(int kind) const { return Find(kind) != nullptr; }
  size_t Count() const { return _entries.size(); }
  void Clear() { _entries.clear(); }

  std::vector<Entry>::const_iterator begin() const { return _entries.begin(); }
  std::vector<Entry>::const_iterator end() const { return _entries.end(); }

 private:
  const Entry* Find(int kind) const;
  Entry* Find(int kind);
  std::vector<Entry> _entries;  // boards hold a few dozen kinds at most: a list is fastest
};
