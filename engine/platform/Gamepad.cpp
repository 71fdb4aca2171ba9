// Pads: opening, hot-plug, buttons and the left stick turned into Input's key events.
#include "engine/platform/Gamepad.h"

#include <SDL.h>

#include <array>
#include <map>

#include "engine/core/Log.h"
#include "engine/platform/Input.h"

namespace engine {
namespace {

struct Pad {
  SDL_GameController* controller = nullptr;
  // Indexed by Key, not by button, so the d-pad and the stick share the arrow entries. Kept per
  // pad, so that ClosePad lets go only what this pad pressed.
  std::array<bool, static_cast<size_t>(Key::Count)> held{};  // keys this pad holds down
};

struct State {
  bool open = false;
  // Keyed by SDL's instance id, which stays with a pad while it is connected; device indices shift
  // as pads come and go.
  std::map<SDL_JoystickID, Pad> pads;
};

State& S() {
  static State s;
  return s;
}

Key FromButton(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return Key::GamepadA;
    case SDL_CONTROLLER_BUTTON_B:
      return Key::GamepadB;
    case SDL_CONTROLLER_BUTTON_X:
      return Key::GamepadX;
    case SDL_CONTROLLER_BUTTON_Y:
      return Key::GamepadY;
    case SDL_CONTROLLER_BUTTON_BACK:
      return Key::GamepadBack;
    case SDL_CONTROLLER_BUTTON_START:
      return Key::GamepadStart;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return Key::GamepadLeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return Key::GamepadRightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return Key::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return Key::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return Key::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return Key::Right;
    default:
      return Key::Unknown;
  }
}

// Queues a key event only when the pad's held state changes. Stick calls this for every motion
// event past the threshold, and without the check each one would queue another key down.
void Press(Pad& pad, Key key, bool down) {
  if (key == Key::Unknown) return;
  bool& held = pad.held[static_cast<size_t>(key)];
  if (held == down) return;
  held = down;
  if (down) {
    Input::QueueKeyDown(key);
  } else {
    Input::QueueKeyUp(key);
  }
}

void OpenPad(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  // SDL also announces pads that were already there at start-up, so the same pad can arrive both
  // from Open's loop and as an added event. The second arrival stops here.
  if (S().pads.count(id)) return;
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) {
    Log::WarningTag("Input", std::string("cannot open a gamepad: ") + SDL_GetError());
    return;
  }
  S().pads[id].controller = c;
  const char* name = SDL_GameControllerName(c);
  Log::InfoTag("Input", std::string("gamepad connected: ") + (name ? name : "unnamed"));
}

// A pad that is gone sends no more button-ups, so its held keys are released here first, or they
// would stay down in Input. An id that was never opened is ignored. The id is taken by value
// because Close passes the key of the very entry erased here.
void ClosePad(SDL_JoystickID id) {
  auto it = S().pads.find(id);
  if (it == S().pads.end()) return;
  for (size_t k = 0; k < it->second.held.size(); ++k) {
    if (it->second.held[k]) Input::QueueKeyUp(static_cast<Key>(k));
  }
  SDL_GameControllerClose(it->second.controller);
  S().pads.erase(it);
  Log::InfoTag("Input", "gamepad disconnected");
}

// Two thresholds keep a stick resting near the edge from chattering. With press at 0.5 and release
// at 0.3, a value of 16384 (just over 0.5) presses Right, 13107 (0.4) changes nothing, and 9000
// (about 0.27) lets go. This relies on stickRelease staying below stickPress.
void Stick(Pad& pad, Uint8 axis, Sint16 value) {
  float v = static_cast<float>(value) / 32767.0f;
  Key negative = Key::Unknown, positive = Key::Unknown;
  if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
    negative = Key::Left;
    positive = Key::Right;
  } else if (axis == SDL_CONTROLLER_AXIS_LEFTY) {  // SDL's y grows downward
    negative = Key::Up;
    positive = Key::Down;
  } else {
    return;
  }
  auto held = [&](Key k) { return pad.held[static_cast<size_t>(k)]; };
  // Presses come before releases: a stick thrown from full right to full left in one event queues
  // Left down, then Right up.
  if (v >= Gamepads::stickPress) Press(pad, positive, true);
  if (v <= -Gamepads::stickPress) Press(pad, negative, true);
  if (held(positive) && v < Gamepads::stickRelease) Press(pad, positive, false);
  if (held(negative) && v > -Gamepads::stickRelease) Press(pad, negative, false);
}

}  // namespace

bool Gamepads::Open(std::string* error) {
  // SDL counts subsystem starts, so a repeated Open must not start it again: Close stops it just
  // once.
  if (S().open) return true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
    if (error) *error = SDL_GetError();
    return false;
  }
  S().open = true;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenPad(i);
  return true;
}

// Pads are closed while the subsystem still runs, which also queues the key-ups for whatever they
// hold.
void Gamepads::Close() {
  if (!S().open) return;
  while (!S().pads.empty()) ClosePad(S().pads.begin()->first);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
  S().open = false;
}

bool Gamepads::IsOpen() {
  return S().open;
}

int Gamepads::Count() {
  return static_cast<int>(S().pads.size());
}

bool Gamepads::HandleEvent(const void* sdlEvent) {
  if (!S().open || !sdlEvent) return false;
  const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // For an added event "which" is a device index; in the other controller events it is the
      // instance id that keys the map.
      OpenPad(e.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      ClosePad(e.cdevice.which);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      auto it = S().pads.find(e.cbutton.which);
      if (it != S().pads.end()) {
        Press(it->second, FromButton(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
      }
      // Taken even when the pad is unknown, since the event is still a controller event.
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      auto it = S().pads.find(e.caxis.which);
      if (it != S().pads.end()) Stick(it->second, e.caxis.axis, e.caxis.value);
      return true;
    }
    default:
      return false;
  }
}

void Gamepads::Poll() {
  if (!S().open) return;
  // SDL_PeepEvents does not pump by itself, so without this call new device input would not be in
  // the queue.
  SDL_PumpEvents();
  SDL_Event events[32];
  int n = 0;
  // Takes batches until the queue has none left in this range: 40 waiting events come out as 32,
  // then 8, and the next call returns 0 and ends the loop. An error (-1) ends it too. A remapped
  // event is removed here but HandleEvent does nothing with it.
  while ((n = SDL_PeepEvents(events, 32, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION,
                             SDL_CONTROLLERDEVICEREMAPPED)) > 0) {
    for (int i = 0; i < n; ++i) HandleEvent(&events[i]);
  }
  // Without a window nobody else reads the queue: the raw joystick events would pile up.
  SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_JOYBATTERYUPDATED);
}

// On failure _joystick stays null, so Ok() is false and the setters do nothing. If attaching
// worked but opening did not, _device is still set and Unplug detaches it.
VirtualPad::VirtualPad() {
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Virtual pad";
  _device = SDL_JoystickAttachVirtualEx(&desc);
  if (_device < 0) {
    _error = SDL_GetError();
    return;
  }
  _joystick = SDL_JoystickOpen(_device);
  if (!_joystick) _error = SDL_GetError();
}

VirtualPad::~VirtualPad() {
  Unplug();
}

// Closes the handle before detaching its device, then resets both, so the destructor can follow an
// explicit Unplug without doing the work twice.
void VirtualPad::Unplug() {
  if (_joystick) SDL_JoystickClose(static_cast<SDL_Joystick*>(_joystick));
  _joystick = nullptr;
  if (_device >= 0) SDL_JoystickDetachVirtual(_device);
  _device = -1;
}

void VirtualPad::SetButton(Gamepads::Button button, bool down) {
  if (!_joystick) return;
  SDL_JoystickSetVirtualButton(static_cast<SDL_Joystick*>(_joystick), static_cast<int>(button),
                               down ? 1 : 0);
  // A virtual joystick's new state turns into SDL events only on an update; they then wait in the
  // queue for Poll.
  SDL_JoystickUpdate();
}

void VirtualPad::SetAxis(Gamepads::Axis axis, float value) {
  if (!_joystick) return;
  // Clamped so that the product fits Sint16: 1.5 becomes 1 and is sent as 32767, while -1 is sent
  // as -32767.
  float v = value < -1 ? -1 : (value > 1 ? 1 : value);
  SDL_JoystickSetVirtualAxis(static_cast<SDL_Joystick*>(_joystick), static_cast<int>(axis),
                             static_cast<Sint16>(v * 32767));
  SDL_JoystickUpdate();
}

}  // namespace engine
