/*
 * Keeps a single list of handlers for the whole program and calls them in the order they
 * subscribed.
 */
#include "ui/UpdateVersionNotice.h"

#include <utility>
#include <vector>

namespace {
struct Entry {
  int id;
  UpdateVersionNotice::Handler handler;
};
std::vector<Entry>& Handlers() {
  static std::vector<Entry> handlers;
  return handlers;
}
// Starts at 1, so 0 is not given out as an id.
int g_nextId = 1;
}  // namespace

int UpdateVersionNotice::Subscribe(Handler handler) {
  int id = g_nextId++;
  Handlers().push_back({id, std::move(handler)});
  return id;
}

void UpdateVersionNotice::Unsubscribe(int id) {
  auto& h = Handlers();
  std::erase_if(h, [id](const Entry& e) { return e.id == id; });
}

void UpdateVersionNotice::Raise(const std::string& version, const std::string& des) {
  // A copy: a handler may subscribe or unsubscribe while it runs.
  std::vector<Entry> now = Handlers();
  // A handler removed by an earlier one is still called this time; one added waits for the next
  // Raise.
  for (auto& e : now) {
    if (e.handler) e.handler(version, des);
  }
}

size_t UpdateVersionNotice::Count() {
  return Handlers().size();
}
