#pragma once
// The size of the drawing surface, in the units of touch positions and the user interface
// (points: pixels divided by dpiScale). Headless runs keep the defaults of a landscape phone.

namespace engine {

struct Screen {
  static inline int width = 1280;
  static inline int height = 720;
  // Pixels per point on high-density displays.
  static inline float dpiScale = 1.0f;
};

}  // namespace engine
