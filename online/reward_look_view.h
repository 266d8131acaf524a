#pragma once
// What the account's screens draw for credits and levels: the coin beside a balance and the
// level bar. Windowed game only.
#include <imgui.h>

namespace online {

class RewardLook {
 public:
  RewardLook() = delete;

  // Inside a window; `alpha` fades it with the text beside it.
  static void Coin(ImVec2 centre, float radius, float alpha = 1);
  // A bar as wide as the space left, filled to `fill` (0 to 1).
  static void LevelBar(float fill, float scale);
};

}  // namespace online
