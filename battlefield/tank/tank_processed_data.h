#pragma once
// The latest state of a remote tank that a networked client steers it towards. The client
// match mirror writes a value and sets its flag when the packet arrives; flags stay set, so
// the tank keeps following the newest value.
#include "engine/math.h"

namespace battlefield {

struct TankProcessedData {
  engine::Vector3 pos;
  engine::Vector3 eulerAngles;
  bool updatePosAndRot = false;
  float head = 0;
  float cannon = 0;
  bool updateHeadAndCannon = false;
  float power = 0;
  bool updatePower = false;
  float gas = 0;
  bool updateGas = false;
};

}  // namespace battlefield
