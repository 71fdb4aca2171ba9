// A pool of nodes built from named templates. Get hands out an inactive instance (or builds a
// new one); Return deactivates it and keeps it for the next Get, now or after a delay.
// Instances are known through their lifetime tokens: one destroyed with its scene is forgotten,
// and a node that merely sits where a pooled one used to be is refused.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

class Node;

class ObjectPool {
 public:
  // The factory builds one instance under the given parent.
  using Factory = std::function<Node*(Node* parent)>;

  void RegisterTemplate(const std::string& name, Factory factory);
  bool HasTemplate(const std::string& name) const { return _templates.count(name) > 0; }
  // An active instance under parent (or the pool's own root when null); null for an unknown name.
  Node* Get(const std::string& name, Node* parent = nullptr);
  void Return(Node* node);
  // A delayed return applies to the instance as it was handed out when the return was asked
  // for: if it came back and went out again meanwhile, the late return does nothing, so an
  // instance is never taken from its new user.
  void Return(Node* node, float delaySeconds, bool unscaled = false);
  // Changes every time the instance is handed out (0 for nodes the pool never handed out).
  // Delayed work on a pooled instance compares it to know the instance is still its own.
  uint64_t Lease(const Node* node);
  size_t FreeCount(const std::string& name) const;
  // Drops the free instances and the templates.
  void Clear();

 private:
  Node* Root();
  std::map<std::string, Factory> _templates;
  std::map<std::string, std::vector<Ref<Node>>> _free;
  struct Origin {
    Ref<Node> instance;
    std::string templateName;
    bool isFree = false;  // in its template's free list
    uint64_t lease = 0;   // see Lease
  };
  // The template an instance was built from, by address; an entry counts only while its Ref
  // is alive (the address may be reused by an unrelated node afterwards).
  Origin* FindOrigin(const Node* node);
  // Drops the entries of destroyed instances; run when the table has doubled since the last
  // time, so building many instances stays linear.
  void ForgetDestroyed();
  std::map<const void*, Origin> _origin;
  size_t _sweepAt = 64;
  uint64_t _nextLease = 1;
  Ref<Node> _root;
};

}  // namespace engine
