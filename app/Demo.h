// The program's --demo run and --goto page: the demo plays the current level by itself with the
// god mode's automatic pairing (a pair every 0.8 s), prints a line per pair, and is done once
// the level-complete or win page has been shown (whatever dialog opens over it). --goto opens a
// page directly once start-up has handed over (for screenshots of pages the flow reaches only
// later).
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "core/EventDispatcher.h"
#include "engine/scene/Component.h"

class DemoDriver : public engine::Component {
 public:
  FILE* out = stdout;
  bool Done() const { return _done; }
  bool Failed() const { return _failed; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnScore(engine::Component*, const EventManager::Payload&);
  int _pairs = 0;
  size_t _tilesAtLastPair = 0;  // tiles on the board after the last pair counted
  bool _started = false;
  bool _done = false;
  bool _failed = false;
};

// Pages --goto can open (null-terminated), and what each needs set up first.
const char* const* GotoPages();
bool IsGotoPage(const std::string& page);

class GotoPage : public engine::Component {
 public:
  std::string page;
  bool Done() const { return _done; }
  // The page could not be opened (said on standard error; the program exits 1).
  bool Failed() const { return _failed; }

 protected:
  void Update() override;

 private:
  bool _done = false;
  bool _failed = false;
  int _wait = 0;
};
