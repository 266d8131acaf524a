#pragma once
// How much the picture may cost, from 0 (very low, for weak phones) to 4 (very high). The
// renderer and the particle systems read the current level every frame, so a change shows
// on the next one. Nothing here reaches the simulation: a dedicated server and a phone on
// "very low" compute the same shot.

namespace engine {

class GraphicsQuality {
 public:
  static constexpr int LOWEST = 0;
  static constexpr int HIGHEST = 4;

  struct Settings {
    // Of the window's pixels, each way, the scene is drawn at; the interface always gets them all.
    float renderScale = 1;
    // Multisampled anti-aliasing of the scene; 0 or 1: none.
    int msaaSamples = 0;
    // Texels each way of the sun's shadow map; 0: no shadows from the sun.
    int shadowMapSize = 0;
    // Shadow map lookups each way averaged per pixel (each itself a 2x2 filter): softer edges.
    int shadowFilter = 0;
    // A terrain grid is drawn through every n-th height sample each way.
    int terrainStep = 1;
    // The fine noise that breaks up the ground's colour.
    bool groundDetail = true;
    // Of each effect's particles (smoke, fire, dust, debris) that are made.
    float particleShare = 1;

    bool operator==(const Settings&) const = default;
  };

  GraphicsQuality() = delete;

  // The table; out-of-range levels take the nearest one.
  static const Settings& For(int level);
  static void Set(int level);
  static int Level() { return level_; }
  static const Settings& Current() { return For(level_); }

 private:
  static inline int level_ = HIGHEST;
};

}  // namespace engine
