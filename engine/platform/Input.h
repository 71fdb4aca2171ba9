// Input: pointers (mouse and touch alike) and keys. Front ends and tests queue events; the
// frame's input step (ProcessFrame, installed as the App's inputHook by Attach) applies them in
// order: key states for this frame, and pointer presses, drags, releases and clicks delivered to
// the topmost widget under the pointer. The back key is Escape.
//
// Hit testing walks the tree in reverse draw order over nodes that take hits: an enabled Image
// or Text with raycastTarget, or a node with a pointer-handling control. Hidden nodes, masked-out
// points, groups that do not block raycasts, and nodes whose control takes no input (not
// interactable, or in a group that is not) are passed over. The first node left takes the
// press and the first control on it or above it gets it; a picture with no control above it
// (a dialog's backdrop) takes the press and blocks what lies below.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class App;
class Node;
class Component;

// clang-format off
enum class Key {
  Unknown, Escape, Return, Space, Backspace, Tab, Left, Right, Up, Down,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  LeftShift, RightShift,
  // Gamepad buttons (engine/platform/Gamepad.h); the d-pad and the left stick arrive as the
  // arrow keys.
  GamepadA, GamepadB, GamepadX, GamepadY, GamepadBack, GamepadStart,
  GamepadLeftShoulder, GamepadRightShoulder,
  Count
};
// clang-format on

class Input {
 public:
  // [Queries] valid during a frame, after the input step.
  static bool GetKeyDown(Key key);  // went down this frame
  static bool GetKey(Key key);      // held
  static bool GetKeyUp(Key key);    // went up this frame
  // Escape, Android's back button or a gamepad's B.
  static bool BackKeyDown() { return GetKeyDown(Key::Escape) || GetKeyDown(Key::GamepadB); }
  static bool ShiftHeld() { return GetKey(Key::LeftShift) || GetKey(Key::RightShift); }
  // A pointer went down, moved or came up this frame (the focus ring hides).
  static bool PointerUsed();
  static bool PointerWentDown();  // any pointer pressed this frame
  static bool PointerHeld();      // any pointer held
  static Vec2 PointerPosition();  // the last pointer position seen, canvas units

  // [Feeding] from front ends and tests; applied by the next input step. Positions are canvas
  // units; id 0 is the mouse, touches use their finger ids.
  static void QueuePointerDown(Vec2 position, int id = 0);
  static void QueuePointerMove(Vec2 position, int id = 0);
  static void QueuePointerUp(Vec2 position, int id = 0);
  static void QueueClick(Vec2 position, int id = 0);  // down then up at one place
  // The mouse wheel over a point: notches, y > 0 turned away from the player, x > 0 right.
  // Goes to the first handler on the node under the point or above it that wants the wheel.
  static void QueueWheel(Vec2 position, Vec2 notches);
  static void QueueKeyDown(Key key);
  static void QueueKeyUp(Key key);
  // Pointers whose press is cancelled (window lost focus): released without a click.
  static void QueueCancelAll();

  // [Frame]
  static void ProcessFrame(App& app);
  // Sets app.inputHook to run the input step (after any hook set before, e.g. an event pump).
  // Once per App: attached twice, the second step would clear what the first one saw.
  static void Attach(App& app);
  // Forgets all state and queued events (a new App, a test).
  static void Reset();

  // The topmost node that takes the pointer at a canvas point, or null.
  static Node* HitTest(App& app, Vec2 position);
  // The control a press at the point would reach (the first pointer handler on the topmost
  // node or above it), or null: a backdrop, or nothing there.
  static Component* ControlAt(App& app, Vec2 position);

  static inline float dragThreshold = 12;  // canvas units a press moves before it is a drag
};

}  // namespace engine
