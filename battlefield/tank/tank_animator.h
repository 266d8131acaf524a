#pragma once
// The model animation of a tank built in code: it reads the parameters the tank sets each
// frame ("Velocity", "Direction", "Angle") and poses the parts it was given. The turret and
// cannon always follow, since shots leave from them; the walking legs are only for the eye
// and rest on a machine without a display unless alwaysAnimate is set.
#include <map>
#include <string>
#include <vector>

#include "engine/behaviour.h"

namespace battlefield {

class TankAnimator : public engine::Behaviour {
 public:
  struct Leg {
    engine::Transform* part = nullptr;
    // Half a stride apart for the two legs of a pair.
    float phase = 0;
  };

  // Turned by "Direction" (-1..1 across the head range) and raised by "Angle" (0..1 across
  // the cannon range); null where the animation does not drive that part.
  engine::Transform* head = nullptr;
  engine::Transform* cannon = nullptr;
  float minHeadAngle = -180, maxHeadAngle = 180;
  float minCannonAngle = 0, maxCannonAngle = 53;
  std::vector<Leg> legs;
  // Leg swing at full speed, degrees, and strides per second.
  float strideAngle = 28;
  float strideRate = 1.6f;
  // Animate while not drawn (a server whose shots leave from animated parts).
  bool alwaysAnimate = false;

  void SetFloat(const std::string& parameter, float value) { parameters_[parameter] = value; }
  // 0 for a parameter never set.
  float GetFloat(const std::string& parameter) const;

  void Update(float deltaTime) override;

 private:
  std::map<std::string, float> parameters_;
  float stride_ = 0;
};

}  // namespace battlefield
