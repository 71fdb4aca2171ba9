// The program's --demo run and --goto page: the demo plays the current level by itself with the
// god mode's automatic pairing (a pair every 0.8 s), prints a line per pair, and is done once
// the level-complete or win page has been shown (whatever dialog opens over it). --goto opens a
// page directly once start-up has handed over (for screenshots of pages the flow reaches only
// later).
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "board/CellData.h"
#include "core/EventDispatcher.h"
#include "engine/platform/Input.h"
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

// The program's --demo-keys and --demo-taps runs: level after level played as a player would,
// by key presses only or by taps only, with a line per page, level and clear on `out` (each
// starting "demo-keys:" or "demo-taps:"). On the board a connectable pair is picked afresh for
// each selection (the board moves after every pair); on the pages between levels the control
// the focus starts on is pressed, as a player goes on. Done once `levels` levels are cleared;
// failed (one line on `out`) when ~20 s of frames pass with no page change and no pair made.
class DemoPlayer : public engine::Component {
 public:
  static constexpr int GAP = 5;                 // frames from one press to the next
  static constexpr int STUCK_FRAMES = 60 * 20;  // no progress for this long: stuck
  int levels = 1;
  FILE* out = stdout;
  bool Done() const { return _done; }
  bool Failed() const { return _failed; }
  int Cleared() const { return _cleared; }

 protected:
  void Update() override;
  // "demo-keys" or "demo-taps", the start of every line.
  virtual const char* Name() const = 0;
  // One press on the board in play (not busy, tiles left) or on the current page.
  virtual void PlayBoard() = 0;
  virtual void PlayPage(const std::string& page) = 0;
  int _samePage = 0;  // presses on the current page without it changing
  // The pair being made: its tiles' cells, set when its first tile is picked.
  bool _hasPair = false;
  CellPos _first{0, 0};
  CellPos _second{0, 0};

 private:
  int _cleared = 0;
  int _wait = 0;
  int _idle = 0;            // frames since the last page change or pair
  int _nothingToPress = 0;  // frames the current page has had no control to press
  std::string _page;
  size_t _tiles = 0;
  bool _inLevel = false;
  bool _done = false;
  bool _failed = false;
};

// By keys: on the board the cursor is steered to each tile with the arrows (reading where it is
// after each press) and Enter taps it; on a page Enter presses the focused control, and when a
// page stays put Escape, then Down to the next control.
class KeyDemoDriver : public DemoPlayer {
 public:
  // Where presses go: down then up. Unset, they are queued into the input step (as --keys does);
  // a window's run pushes them into its event queue instead.
  std::function<void(engine::Key, bool down)> press;

 protected:
  const char* Name() const override { return "demo-keys"; }
  void PlayBoard() override;
  void PlayPage(const std::string& page) override;

 private:
  void Press(engine::Key key);
  bool _vertical = false;  // steering by Up/Down first (a Left/Right jumped past the column)
  int _lastDx = 0;         // the column (row) distance when the last Left/Right (Up/Down) went
  int _lastDy = 0;
};

// By taps: each tile of the pair is tapped where it is drawn; on a page the control the focus
// would start on is tapped, and when a page stays put the page's other controls in turn.
class TapDemoDriver : public DemoPlayer {
 public:
  // Where taps go, canvas units: down, then up at the same place. Unset, they are queued into
  // the input step; a window's run pushes mouse events into its event queue instead.
  std::function<void(engine::Vec2 at, bool down)> touch;

 protected:
  const char* Name() const override { return "demo-taps"; }
  void PlayBoard() override;
  void PlayPage(const std::string& page) override;

 private:
  void Tap(engine::Vec2 at);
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
