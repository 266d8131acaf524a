#pragma once
// One axle of a wheeled tank: its two wheels, and whether it drives and whether it steers.
namespace engine {
class WheelCollider;
}

namespace battlefield {

struct WheelAxis {
  engine::WheelCollider* leftWheel = nullptr;
  engine::WheelCollider* rightWheel = nullptr;
  bool motor = false;
  bool steering = false;
};

}  // namespace battlefield
