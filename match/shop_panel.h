#pragma once
// Draws the local shop: the buy list, the shopper's inventory, the buy or sell window and the
// next-player button. Windowed game only: it installs the view once at start-up.
#include "engine/behaviour.h"

namespace match {

class ShopPanel : public engine::Behaviour {
 public:
  // Creates the view's object once and keeps it across scene loads.
  static void Install();

  void OnGUI() override;
};

}  // namespace match
