#pragma once
// One shot the CPU opponent fired at its current target, and where it came down.
#include "engine/math.h"

namespace match {

struct ShotData {
  // Cannon elevation (yCannon) when fired.
  float angle = 0;
  // The horizontal aiming direction when fired.
  engine::Vector3 direction;
  float power = 0;
  // The projectile left the battlefield.
  bool outOfBounds = false;
  // Where it ended: the collision point, or where it left the battlefield.
  engine::Vector3 hit;
  // It collided while still climbing.
  bool destroyedMovingUpwards = false;
  // The share of the lateral miss this shot corrected.
  float directionFactor = 0;
  // The earlier shot this one was corrected from, if any.
  ShotData* from = nullptr;
  // How many times this shot has served as the reference for a correction.
  int references = 0;
  // The point a hard computer player aimed the shot at.
  engine::Vector3 aimedAt;
  // The firing tank's centre and up axis when fired.
  engine::Vector3 origin;
  engine::Vector3 originUp = engine::Vector3::Up();
};

}  // namespace match
