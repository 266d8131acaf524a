#pragma once
// The 3-D scene behind the main menu: rolling hills under a dusk sky, a few tanks on a
// rise, and a camera that circles them slowly.
#include "engine/behaviour.h"
#include "engine/math.h"

namespace menu {

class MenuBackdrop {
 public:
  // Builds the hills, the tanks, the sun and the circling camera in the current scene.
  static void Build();
  // Height of the hills at a point on the ground plane.
  static float HeightAt(float x, float z);
};

// Circles `center` at `radius` and `height`, `degreesPerSecond`, always looking at it.
class OrbitCamera : public engine::Behaviour {
 public:
  engine::Vector3 center;
  float radius = 24;
  float height = 7;
  float degreesPerSecond = 3;
  float angle = 210;
  // Turns the view this far left of the centre, so the scene sits right of the buttons.
  float sideways = 14;

  void Start() override { Place(); }
  void LateUpdate(float deltaTime) override;

 private:
  void Place();
};

}  // namespace menu
