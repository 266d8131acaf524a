#pragma once
// Draws the shop between rounds: the shopper with their money, the buy list, the shopper's
// items and the chosen item's card with its buy, sell or repair button. The local shop adds
// the order the device goes round in and the way on to the next player; the networked one
// the shop's time, the players still shopping and the ready button. Windowed game only: it
// installs the view once at start-up.
#include "engine/behaviour.h"

namespace match {

class ShopPanel : public engine::Behaviour {
 public:
  // Creates the view's object once and keeps it across scene loads.
  static void Install();

  void OnGUI() override;
};

}  // namespace match
