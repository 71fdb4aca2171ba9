/*
 * Finds a kind by walking the entries in insertion order; both Add and Subtract rest on that
 * search.
 */
#include "board/CountTable.h"

const CountTable::Entry* CountTable::Find(int kind) const {
  for (const Entry& e : _entries) {
    if (e.first == kind) return &e;
  }
  return nullptr;
}

CountTable::Entry* CountTable::Find(int kind) {
  for (Entry& e : _entries) {
    if (e.first == kind) return &e;
  }
  return nullptr;
}

void CountTable::Add(int kind, int amount) {
  if (Entry* e = Find(kind)) {
    e->second += amount;
    return;
  }
  _entries.emplace_back(kind, amount);
}

void CountTable::Subtract(int kind) {
  Entry* e = Find(kind);
  if (!e) {
    _entries.emplace_back(kind, 0);
    return;
  }
  // A count of 2 goes to 1, then 0, and stays there, while the entry keeps its place.
  if (e->second > 0) --e->second;
}

int CountTable::Get(int kind) const {
  const Entry* e = Find(kind);
  return e ? e->second : 0;
}
