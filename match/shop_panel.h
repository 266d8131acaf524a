#pragma once
// Draws the local shop: the shopper with their money, the buy list, the shopper's items, the
// chosen item's card with its buy, sell or repair button, and the way on to the next player.
// Windowed game only: it installs the view once at start-up.
#include "engine/behaviour.h"

namespace match {

class ShopPanel : public engine::Behaviour {
 public:
  // Creates the view's object once and keeps it across scene loads.
  static void Install();

  void OnGUI() override;
};

}  // namespace match
