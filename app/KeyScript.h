// The program's --keys run: key presses played into the input path once start-up is done (and
// after --goto's page), one every KeyScript::GAP frames, as a keyboard would send them. With
// --screenshot it photographs the focus ring and the board cursor; --larger-text and
// --reduced-motion switch the profile's settings as the settings page does.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Input.h"
#include "engine/scene/Component.h"

struct KeyPress {
  engine::Key key = engine::Key::Unknown;
  bool shift = false;
};

// "tab,shift+tab,down,enter": names tab, up, down, left, right, enter, space, escape, a (the
// pad's A), b, lb, rb; nullopt on an unknown name (error names it).
std::optional<std::vector<KeyPress>> ParseKeyList(const std::string& text, std::string& error);

class KeyScript : public engine::Component {
 public:
  static constexpr int GAP = 8;  // frames from one press to the next
  std::vector<KeyPress> keys;
  bool largerText = false;
  bool reducedMotion = false;
  bool Done() const { return _next >= keys.size() && _applied; }

 protected:
  void Update() override;

 private:
  size_t _next = 0;
  int _wait = 0;
  bool _applied = false;
  bool _shiftHeld = false;
};
