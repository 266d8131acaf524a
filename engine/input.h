#pragma once
// What the player's fingers, mouse and keys did this frame. The window fills it from its
// events once per frame; tests fill it the same way. Positions are in screen points with
// the origin at the bottom left and y up.
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

struct Touch {
  enum class Phase { Began, Moved, Stationary, Ended, Canceled };
  int fingerId = 0;
  Vector2 position;
  // Movement since the previous frame.
  Vector2 deltaPosition;
  Phase phase = Phase::Began;
};

enum class KeyCode {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Return, Escape, Backspace, Tab, Delete,
  LeftArrow, RightArrow, UpArrow, DownArrow,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  PageUp, PageDown, Home, End, Plus, Minus,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};

class Input {
 public:
  // The finger the mouse stands in for while its left button is held.
  static constexpr int MOUSE_FINGER_ID = -1;

  // Reading, for the game.
  static int TouchCount();
  // The touch at index, in the order the fingers came down; out of range gives a Canceled touch.
  static Touch GetTouch(int index);
  static Vector2 MousePosition();
  static Vector2 MouseScrollDelta();
  // Buttons: 0 left, 1 right, 2 middle.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool AnyKey();
  // Text typed this frame, UTF-8.
  static const std::string& InputString();
  // The pointer is on a window or control of the user interface, which takes the touch:
  // world gestures (orbiting the camera) should then leave it alone.
  static bool IsPointerOverUserInterface() { return pointerOverUserInterface_; }

  // Filling, for the window and tests. BeginFrame ends the previous frame: touches that
  // ended are dropped, the others become Stationary, and the one-frame states clear.
  static void BeginFrame();
  static void FingerDown(int fingerId, Vector2 position);
  static void FingerMove(int fingerId, Vector2 position);
  static void FingerUp(int fingerId, Vector2 position);
  static void FingerCancel(int fingerId);
  static void MouseMove(Vector2 position);
  static void MouseButton(int button, bool pressed);
  static void MouseWheel(Vector2 delta);
  static void Key(KeyCode key, bool pressed);
  static void Text(const std::string& utf8);
  // Cancels every touch and releases every key and button (focus lost, tests).
  static void Reset();
  static void SetPointerOverUserInterface(bool over) { pointerOverUserInterface_ = over; }

  // On desktop the left mouse button acts as one finger.
  static inline bool simulateTouchWithMouse = true;

 private:
  static inline bool pointerOverUserInterface_ = false;
};

}  // namespace engine
