/*
 * Turns a comma-separated list of key names into presses and plays them into the engine's input
 * queue from a component's Update. ParseKeyList works alone and stops at the first bad name.
 * KeyScript then waits for GameMaster to finish loading and for a UIManager, applies the
 * accessibility switches once, and queues one press at a time.
 */
#include "app/KeyScript.h"

#include <utility>

#include "profile/SaveManager.h"
#include "session/AccessSettings.h"
#include "session/GameMaster.h"
#include "ui/UIManager.h"

std::optional<std::vector<KeyPress>> ParseKeyList(const std::string& text, std::string& error) {
  using engine::Key;
  static const std::pair<const char*, Key> names[] = {
      {"tab", Key::Tab},
      {"up", Key::Up},
      {"down", Key::Down},
      {"left", Key::Left},
      {"right", Key::Right},
      {"enter", Key::Return},
      {"space", Key::Space},
      {"escape", Key::Escape},
      {"a", Key::GamepadA},
      {"b", Key::GamepadB},
      {"lb", Key::GamepadLeftShoulder},
      {"rb", Key::GamepadRightShoulder},
  };
  std::vector<KeyPress> out;
  size_t start = 0;
  // With <=, an empty last piece is still looked up, so "" and "tab," are refused.
  while (start <= text.size()) {
    size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    std::string name = text.substr(start, end - start);
    KeyPress press;
    if (name.rfind("shift+", 0) == 0) {
      press.shift = true;
      name = name.substr(6);
    }
    for (const auto& [n, k] : names) {
      if (name == n) press.key = k;
    }
    if (press.key == Key::Unknown) {
      error = "--keys: no key '" + name + "' (see --help)";
      return std::nullopt;
    }
    out.push_back(press);
    start = end + 1;
  }
  return out;
}

void KeyScript::Update() {
  if (!GameMaster::HasInstance() || !GameMaster::Instance()->isFinishLoading ||
      !UIManager::HasInstance()) {
    return;
  }
  if (!_applied) {
    _applied = true;
    if (largerText || reducedMotion) {
      SettingData& s = SaveManager::Instance()->Data.SettingData;
      // The flags are ORed in, so they switch a setting on and never off.
      s.largerText = s.largerText || largerText;
      s.reducedMotion = s.reducedMotion || reducedMotion;
      ApplyAccessSettings(s);
    }
  }
  // Start-up and --goto's page settle first.
  if (++_wait < 45 || _next >= keys.size() || (_wait - 45) % GAP != 0) return;
  // Presses fall on counted frames 45, 53, 61 and so on.
  const KeyPress& press = keys[_next++];
  // Shift is queued only when it changes: "shift+tab,shift+tab,tab" sends one shift down and one
  // up.
  if (press.shift != _shiftHeld) {
    if (press.shift) {
      engine::Input::QueueKeyDown(engine::Key::LeftShift);
    } else {
      engine::Input::QueueKeyUp(engine::Key::LeftShift);
    }
    _shiftHeld = press.shift;
  }
  engine::Input::QueueKeyDown(press.key);
  engine::Input::QueueKeyUp(press.key);
}
