// A networked client's controls: only the owner of the current tank operates it, and its
// requests go to the server instead of acting on the tank.
#include <gtest/gtest.h>

#include <algorithm>

#include "battlefield/controls/gamepad_ui.h"
#include "battlefield/controls/input_ui.h"
#include "battlefield/controls/powerup_ui.h"
#include "controls_fixture.h"
#include "net/primitive_data.h"
#include "net/records/client_input_data.h"

namespace battlefield {
namespace {

using PacketType = foundation::Enums::PacketType;

class ControlsNetwork : public ControlsFixture {
 protected:
  void SetUp() override {
    ControlsFixture::SetUp();
    owner->SetConnectionId(2);
    pad = &engine::GameObject::Create("Pad")->AddComponent<GamepadUI>();
    pad->Place({0, 0, 300, 300});
    power = &engine::GameObject::Create("Power")->AddComponent<PowerupUI>();
    power->rect = {1000, 300, 100, 100};
    fire = &engine::GameObject::Create("Fire")->AddComponent<InputUI>();
    fire->button = InputUI::Button::Fire;
    fire->rect = {1100, 0, 100, 100};
    weapon = &engine::GameObject::Create("Weapon")->AddComponent<InputUI>();
    weapon->button = InputUI::Button::NextWeapon;
    weapon->rect = {950, 0, 100, 100};
    controller->SetMobileControlMode(Mode::Aim);
    tank->SetStrength(30);
  }

  void Tap(engine::Vector2 at) {
    Touch(5, at);
    Frame();
    Lift(5, at);
    Frame();
  }
  // Everything at once: the pad (down), a power button, the fire and the weapon button.
  void UseEveryControl() {
    Touch(1, {150, 50});
    Touch(2, {1050, 350});
    Frames(5);
    Lift(1, {150, 50});
    Lift(2, {1050, 350});
    Frame();
    Tap({1000, 50});
    Tap({1150, 50});
  }
  std::vector<PacketType> SentKinds() const {
    std::vector<PacketType> kinds;
    for (const net::Packet& packet : sent) kinds.push_back(packet.packetType);
    return kinds;
  }

  GamepadUI* pad = nullptr;
  PowerupUI* power = nullptr;
  InputUI* fire = nullptr;
  InputUI* weapon = nullptr;
};

TEST_F(ControlsNetwork, AClientThatDoesNotOwnTheTankChangesAndSendsNothing) {
  ConnectAsClient(3);
  float cannon = tank->yCannon;
  UseEveryControl();
  EXPECT_EQ(tank->yCannon, cannon);
  EXPECT_FLOAT_EQ(tank->Strength(), 30);
  EXPECT_FALSE(tank->turnOver);
  EXPECT_TRUE(sent.empty());
}

TEST_F(ControlsNetwork, TheOwnersClientAimsItselfAndRequestsTheRest) {
  ConnectAsClient(2);
  controller->invertY = true;
  float cannon = tank->yCannon;
  int selected = tank->selectedWeapon;
  UseEveryControl();

  // Aiming happens here, and its result goes to the server.
  EXPECT_NE(tank->yCannon, cannon);
  const net::ClientInputData* input = nullptr;
  for (const net::Packet& packet : sent)
    if (auto* record = packet.MessageAs<net::ClientInputData>()) input = record;
  ASSERT_NE(input, nullptr);
  EXPECT_EQ(input->aimV, 1);  // the pad's down, for a model built upside down
  EXPECT_EQ(input->connectionId, 2);

  // Power is changed here and reported; weapon and fire are only asked for.
  EXPECT_FLOAT_EQ(tank->Strength(), 35);
  EXPECT_EQ(tank->selectedWeapon, selected);
  EXPECT_FALSE(tank->turnOver);
  std::vector<PacketType> kinds = SentKinds();
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), PacketType::ChangePower), 5);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), PacketType::ChangeWeapon), 1);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), PacketType::ClientRequestFire), 1);
  for (const net::Packet& packet : sent) {
    if (packet.packetType != PacketType::ChangeWeapon) continue;
    ASSERT_NE(packet.MessageAs<net::PrimitiveData>(), nullptr);
    EXPECT_EQ(packet.MessageAs<net::PrimitiveData>()->ToInt(), 1);
  }
}

TEST_F(ControlsNetwork, OfflineTheButtonsActOnTheTank) {
  GiveBasicWeapon();
  ASSERT_NE(tank->GetWeapon(), nullptr);
  Tap({1150, 50});
  EXPECT_TRUE(tank->turnOver);
  EXPECT_TRUE(sent.empty());
}

}  // namespace
}  // namespace battlefield
