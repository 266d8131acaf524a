#pragma once
// The mouse pointer the game asks for: shown in the menus, hidden in play. The windowed
// game's presentation applies it; a touch screen has none to show. While play hides it, a
// mouse that moves brings it back for a moment, because on a desktop the mouse works the
// on-screen controls.
namespace engine {

class Cursor {
 public:
  // Seconds a moved mouse stays shown while the game hides the pointer.
  static constexpr double WAKE_SECONDS = 2;

  static void Show() { wanted_ = true; }
  static void Hide() { wanted_ = false; }
  static bool Wanted() { return wanted_; }

  // The presentation reports the real mouse's movements (not a finger's) in seconds of its clock.
  static void MouseMoved(double now) { movedAt_ = now; }
  // Whether the pointer is to be seen at `now`.
  static bool Shown(double now) { return wanted_ || now - movedAt_ < WAKE_SECONDS; }

  // As at start: shown, no movement yet.
  static void Reset() {
    wanted_ = true;
    movedAt_ = -WAKE_SECONDS;
  }

 private:
  static inline bool wanted_ = true;
  static inline double movedAt_ = -WAKE_SECONDS;
};

}  // namespace engine
