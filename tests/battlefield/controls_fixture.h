#pragma once
// A human player's tank taking its turn with a tank controller, a stand-in sequencer and
// fingers put on the screen frame by frame.
#include <vector>

#include "battlefield/controls/tank_controller.h"
#include "battlefield/items/item.h"
#include "engine/input.h"
#include "hud_sequencer_fixture.h"

namespace battlefield {

class ControlsFixture : public SequencerFixture {
 protected:
  using Mode = TankController::MobileControlMode;

  void SetUp() override {
    SequencerFixture::SetUp();
    tank = &AddTank(owner, {0, 50, 0});
    controller = &tank->gameObject().AddComponent<TankController>();
    Frame();
    sequencer->Turn(0);
    tank->BeginTurn();
  }
  // This machine as a remote client with connection number `self`; what it sends is kept
  // in session.sent.
  void ConnectAsClient(int self) {
    session.role = foundation::MatchSession::Role::RemoteClient;
    session.connectionId = self;
  }

  void GiveBasicWeapon() {
    Item* basic = Item::Create("Items/BasicProjectile");
    ASSERT_NE(basic, nullptr);
    Item::AddItem(*basic, owner->Inventory());
  }

  static void Touch(int finger, engine::Vector2 at) { engine::Input::FingerDown(finger, at); }
  static void Slide(int finger, engine::Vector2 to) { engine::Input::FingerMove(finger, to); }
  static void Lift(int finger, engine::Vector2 at) { engine::Input::FingerUp(finger, at); }

  Tank* tank = nullptr;
  TankController* controller = nullptr;
};

}  // namespace battlefield
