// Gamepads through SDL's game-controller API, hot-plug included: a pad plugged in while the game
// runs is opened at once, one pulled out is closed and its held buttons are let go. Buttons
// arrive in Input as keys: the d-pad and the left stick as the arrow keys, A, B, X, Y, Back,
// Start and the shoulders as the Gamepad keys (B is also the back key, see Input::BackKeyDown).
//
// The window's event pump hands every SDL event to HandleEvent; a run without a window (a
// test) calls Poll, which pumps SDL and takes the controller events only.
#pragma once

#include <string>

namespace engine {

class Gamepads {
 public:
  // Starts SDL's game-controller subsystem and opens the pads already there. False (with a
  // reason) when SDL cannot; the game then plays without pads.
  static bool Open(std::string* error = nullptr);
  // Closes every pad and stops the subsystem (a no-op when not open).
  static void Close();
  static bool IsOpen();
  // An SDL_Event (as void*, so this header stays plain): true when it was a controller event
  // and was taken.
  static bool HandleEvent(const void* sdlEvent);
  // Pumps SDL's events and takes the controller events among them (runs without a window).
  static void Poll();
  // Pads open now.
  static int Count();

  // Buttons and axes of a pad by SDL's game-controller numbering, for VirtualPad.
  enum class Button {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight
  };
  enum class Axis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight };

  static inline float stickPress = 0.5f;    // stick deflection (0..1) that presses an arrow
  static inline float stickRelease = 0.3f;  // and below which it lets go
};

// A pad made by SDL's virtual joystick (tests, the demo): plugged in on construction, pulled out
// on destruction, its buttons and axes set by hand. Changes reach the game at the next Poll.
class VirtualPad {
 public:
  VirtualPad();
  ~VirtualPad();
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;
  bool Ok() const { return _joystick != nullptr; }
  const std::string& Error() const { return _error; }
  void SetButton(Gamepads::Button button, bool down);
  void SetAxis(Gamepads::Axis axis, float value);  // -1..1; the stick's y grows downward
  void Unplug();

 private:
  int _device = -1;
  void* _joystick = nullptr;
  std::string _error;
};

}  // namespace engine
