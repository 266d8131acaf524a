/*
 * Turns window events into a per-frame picture of touches, mouse and keys, held in one shared
 * state that the getters read. Each frame starts with BeginFrame, which retires finished touches
 * and clears the one-frame flags; the event calls then add to that state until the next
 * BeginFrame. Held flags last across frames, while down and up flags, scroll, text and touch
 * movement cover one frame. With touch simulation on, the left mouse button also drives a finger
 * through the same calls as real fingers.
 */
#include "engine/input.h"

#include <algorithm>
#include <array>
#include <bitset>

namespace engine {
namespace {

constexpr int MOUSE_BUTTONS = 3;
constexpr int KEY_COUNT = static_cast<int>(KeyCode::Count);

struct TrackedTouch {
  Touch touch;
  // A finger lifted in the frame it came down is still shown as Began first, so a quick tap
  // on a slow frame is not lost; its end shows on the next frame.
  bool endPending = false;
  // Meaningful only while endPending is set: whether the finger was lifted or cancelled, for
  // BeginFrame to apply.
  Touch::Phase pendingPhase = Touch::Phase::Ended;
};

struct State {
  std::vector<TrackedTouch> touches;
  Vector2 mousePosition;
  Vector2 scroll;
  std::array<bool, MOUSE_BUTTONS> buttonHeld{}, buttonDown{}, buttonUp{};
  std::bitset<KEY_COUNT> keyHeld, keyDown, keyUp;
  std::string text;
};

State& Current() {
  // Built on first use, so it is ready even for a call made during static initialization.
  static State state;
  return state;
}

// The pointer goes into the touches vector, so it holds only until a touch is added or erased.
TrackedTouch* Find(int fingerId) {
  auto& touches = Current().touches;
  auto it = std::find_if(touches.begin(), touches.end(),
                         [&](const TrackedTouch& t) { return t.touch.fingerId == fingerId; });
  return it == touches.end() ? nullptr : &*it;
}

bool ValidButton(int button) { return button >= 0 && button < MOUSE_BUTTONS; }
bool ValidKey(KeyCode key) { return key > KeyCode::None && key < KeyCode::Count; }

// Shared end of a touch for lifting and cancelling. The first end wins: an unknown finger, one
// with an end pending or one already ended is left alone. A cancel carries no position, so
// usePosition keeps the last known one.
void EndTouch(int fingerId, Vector2 position, Touch::Phase phase, bool usePosition) {
  TrackedTouch* tracked = Find(fingerId);
  if (!tracked || tracked->endPending) return;
  Touch& touch = tracked->touch;
  if (touch.phase == Touch::Phase::Ended || touch.phase == Touch::Phase::Canceled) return;
  // Down and up within one frame: the touch reads Began now, Ended after the next BeginFrame, and
  // is erased by the one after that.
  if (touch.phase == Touch::Phase::Began) {
    if (usePosition) touch.position = position;
    tracked->endPending = true;
    tracked->pendingPhase = phase;
    return;
  }
  if (usePosition) {
    touch.deltaPosition = touch.deltaPosition + (position - touch.position);
    touch.position = position;
  }
  touch.phase = phase;
}

}  // namespace

int Input::TouchCount() { return static_cast<int>(Current().touches.size()); }

Touch Input::GetTouch(int index) {
  const auto& touches = Current().touches;
  if (index < 0 || index >= static_cast<int>(touches.size())) {
    Touch none;
    none.phase = Touch::Phase::Canceled;
    return none;
  }
  return touches[index].touch;
}

Vector2 Input::MousePosition() { return Current().mousePosition; }
Vector2 Input::MouseScrollDelta() { return Current().scroll; }
bool Input::GetMouseButton(int button) { return ValidButton(button) && Current().buttonHeld[button]; }
bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && Current().buttonDown[button]; }
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && Current().buttonUp[button]; }
bool Input::GetKey(KeyCode key) { return ValidKey(key) && Current().keyHeld[static_cast<int>(key)]; }
bool Input::GetKeyDown(KeyCode key) { return ValidKey(key) && Current().keyDown[static_cast<int>(key)]; }
bool Input::GetKeyUp(KeyCode key) { return ValidKey(key) && Current().keyUp[static_cast<int>(key)]; }
bool Input::AnyKey() {
  const State& s = Current();
  return s.keyHeld.any() || std::find(s.buttonHeld.begin(), s.buttonHeld.end(), true) != s.buttonHeld.end();
}
const std::string& Input::InputString() { return Current().text; }

void Input::BeginFrame() {
  State& s = Current();
  // Erasing comes before the phases are advanced below; the other way round, an end that was
  // pending would be dropped before the game could read it.
  std::erase_if(s.touches, [](const TrackedTouch& t) {
    return !t.endPending && (t.touch.phase == Touch::Phase::Ended || t.touch.phase == Touch::Phase::Canceled);
  });
  for (TrackedTouch& t : s.touches) {
    t.touch.deltaPosition = {};
    if (t.endPending) {
      t.touch.phase = t.pendingPhase;
      t.endPending = false;
    } else {
      t.touch.phase = Touch::Phase::Stationary;
    }
  }
  s.scroll = {};
  s.buttonDown = {};
  s.buttonUp = {};
  s.keyDown.reset();
  s.keyUp.reset();
  s.text.clear();
}

void Input::FingerDown(int fingerId, Vector2 position) {
  if (TrackedTouch* existing = Find(fingerId)) {
    // A finger reported down twice (a lost up event): start it afresh where it is now.
    *existing = TrackedTouch{};
    existing->touch = Touch{fingerId, position, {}, Touch::Phase::Began};
    return;
  }
  // Appending keeps the touches in the order the fingers came down, which GetTouch indexes by.
  Current().touches.push_back(TrackedTouch{Touch{fingerId, position, {}, Touch::Phase::Began}});
}

void Input::FingerMove(int fingerId, Vector2 position) {
  TrackedTouch* tracked = Find(fingerId);
  if (!tracked || tracked->endPending) return;
  Touch& touch = tracked->touch;
  switch (touch.phase) {
    // A touch that moves in its first frame stays Began with no delta, so the game does not miss
    // its start.
    case Touch::Phase::Began:
      touch.position = position;
      break;
    case Touch::Phase::Moved:
    case Touch::Phase::Stationary:
      // Several moves in one frame add up: x going from 10 to 14 to 20 gives a delta of 4 + 6 =
      // 10.
      touch.deltaPosition = touch.deltaPosition + (position - touch.position);
      touch.position = position;
      touch.phase = Touch::Phase::Moved;
      break;
    case Touch::Phase::Ended:
    case Touch::Phase::Canceled:
      break;
  }
}

void Input::FingerUp(int fingerId, Vector2 position) { EndTouch(fingerId, position, Touch::Phase::Ended, true); }

void Input::FingerCancel(int fingerId) { EndTouch(fingerId, {}, Touch::Phase::Canceled, false); }

void Input::MouseMove(Vector2 position) {
  State& s = Current();
  s.mousePosition = position;
  if (simulateTouchWithMouse && s.buttonHeld[0]) FingerMove(MOUSE_FINGER_ID, position);
}

void Input::MouseButton(int button, bool pressed) {
  if (!ValidButton(button)) return;
  State& s = Current();
  // A repeated report changes nothing, so the down and up flags mark real changes only. A press
  // and release in one frame sets both flags and leaves the button not held.
  if (s.buttonHeld[button] == pressed) return;
  s.buttonHeld[button] = pressed;
  (pressed ? s.buttonDown : s.buttonUp)[button] = true;
  if (simulateTouchWithMouse && button == 0) {
    if (pressed) FingerDown(MOUSE_FINGER_ID, s.mousePosition);
    else FingerUp(MOUSE_FINGER_ID, s.mousePosition);
  }
}

void Input::MouseWheel(Vector2 delta) { Current().scroll = Current().scroll + delta; }

void Input::Key(KeyCode key, bool pressed) {
  if (!ValidKey(key)) return;
  State& s = Current();
  int k = static_cast<int>(key);
  if (s.keyHeld[k] == pressed) return;  // key repeat
  s.keyHeld[k] = pressed;
  (pressed ? s.keyDown : s.keyUp)[k] = true;
}

void Input::Text(const std::string& utf8) { Current().text += utf8; }

void Input::Reset() {
  State& s = Current();
  // Cancelling only marks a touch and does not erase it, so the vector can be walked meanwhile.
  // BeginFrame removes the touches later.
  for (TrackedTouch& t : s.touches) FingerCancel(t.touch.fingerId);
  for (int b = 0; b < MOUSE_BUTTONS; ++b)
    if (s.buttonHeld[b]) {
      s.buttonHeld[b] = false;
      s.buttonUp[b] = true;
    }
  // The released keys have to be copied from keyHeld before it is cleared, or no key would report
  // its release.
  s.keyUp |= s.keyHeld;
  s.keyHeld.reset();
}

}  // namespace engine
