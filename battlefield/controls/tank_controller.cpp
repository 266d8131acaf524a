// The controller's requests, the pinch and the per-frame steps.
#include "battlefield/controls/tank_controller.h"

#include <cmath>

#include "battlefield/controls/touch_press.h"
#include "battlefield/controls/turn_source.h"
#include "battlefield/tank/tank.h"
#include "battlefield/tank/tank_command.h"
#include "foundation/player.h"
#include "foundation/utility.h"
#include "net/packet_builder.h"
#include "net/serializer.h"

namespace battlefield {
namespace {

using foundation::Enums;

// Below this the tank counts as standing still for the network report.
constexpr float MOVING_SPEED = 0.1f;
// Finger movements of at most this many points are not a pinch.
constexpr float PINCH_DEAD_ZONE = 1;
// Negative because PinchStrength counts a shrinking distance as positive, while spreading the
// fingers has to raise power.
constexpr float PINCH_FACTOR = -0.1f * 6;

}  // namespace

// Without a tank the answer is yes, so callers that go on to use tank_ must check it themselves.
bool TankController::CanOperateController() const {
  if (!tank_) return true;
  const foundation::MatchSession& session = tank_->Session();
  if (!session.IsClient()) return true;
  return tank_->controllingPlayer && session.ConnectionId() == tank_->controllingPlayer->ConnectionId();
}

// Aim and Move each zero the other's pair, so input left from one mode does not keep acting in the
// next. The values stay until the next call, and Update reads them every frame.
void TankController::SimulateControl(float x, float y) {
  if (!CanOperateController()) return;
  switch (mobileControlMode) {
    case MobileControlMode::Aim:
      aimH = x;
      aimV = y;
      mH = mV = 0;
      break;
    case MobileControlMode::Move:
      mH = x;
      mV = y;
      aimH = aimV = 0;
      break;
    case MobileControlMode::Camera:
      break;
  }
}

void TankController::ChangeStrength(float s) {
  // Unlike the weapon and fire requests, this one has no override for a client that doesn't own
  // the tank.
  if (!CanOperateController() || !tank_) return;
  TankCommands::Issue(*tank_, TankCommand::Power(tank_->Strength() + s));
}

void TankController::ChangeWeapon(int value, bool overrideMethod) {
  if (!tank_ || (!CanOperateController() && !overrideMethod)) return;
  TankCommands::Issue(*tank_, TankCommand::Weapon(value));
}

void TankController::Fire(bool overrideMethod) {
  if (!tank_ || (!CanOperateController() && !overrideMethod)) return;
  TankCommands::Issue(*tank_, TankCommand::Fire());
}

void TankController::ChangeMobileMode(bool overrideMethod) {
  if (!CanOperateController() && !overrideMethod) return;
  switch (mobileControlMode) {
    case MobileControlMode::Camera: mobileControlMode = MobileControlMode::Move; break;
    case MobileControlMode::Move: mobileControlMode = MobileControlMode::Aim; break;
    case MobileControlMode::Aim: mobileControlMode = MobileControlMode::Camera; break;
  }
  // The mode changes locally first, so the byte sent to the server is the new mode. Without a tank
  // there is no session to report to, and only the local mode changes.
  if (tank_ && tank_->Session().IsClient()) {
    tank_->Session().SendToServer(net::PacketBuilder::SendMobileMode(
        net::PrimitiveData(Enums::DataType::Byte, static_cast<std::uint8_t>(mobileControlMode))));
  }
}

// Rebuilds last frame's finger distance from the deltas and compares it with the present one.
// Going from 100 to 116 points gives a change of -16: the root is 4, its logarithm about 1.39, and
// the two negative signs make it about +0.83.
float TankController::PinchStrength(const engine::Touch& first, const engine::Touch& second, float previous) {
  engine::Vector2 firstBefore = first.position - first.deltaPosition;
  engine::Vector2 secondBefore = second.position - second.deltaPosition;
  float before = (firstBefore - secondBefore).Magnitude();
  float now = (first.position - second.position).Magnitude();
  float change = before - now;
  // This also keeps the logarithm above zero: a change under 1 would flip the sign of the result,
  // and a change of 0 would give minus infinity.
  if (std::fabs(change) <= PINCH_DEAD_ZONE) return previous;
  float sign = change > 0 ? 1.0f : -1.0f;
  return std::log(std::sqrt(std::fabs(change))) * sign * PINCH_FACTOR;
}

TankController* TankController::OfHuman(Tank* tank) {
  if (!tank || !tank->controllingPlayer || !tank->controllingPlayer->Human()) return nullptr;
  return tank->GetComponent<TankController>();
}

void TankController::Start() { tank_ = GetComponent<Tank>(); }

// The order matters: smoothing must come before the report and the drive command, which both use
// moveH and moveV, and the pinch must be read before ApplyToTank spends strength.
void TankController::Update(float deltaTime) {
  if (!tank_) return;
  if (tank_->Disabled()) {
    // Not this tank's turn: let the wheels run down.
    if (moveH != 0 || moveV != 0) {
      foundation::Utility::ApproximateValue(0, moveH, accel);
      foundation::Utility::ApproximateValue(0, moveV, accel);
      // Moves the tank directly with the fading input; the return below skips commands and reports
      // while the tank is disabled.
      tank_->Move(moveH, moveV);
    }
    return;
  }
  ReadPinch();
  SmoothDriving();
  ReportToServer();
  ApplyToTank(FrameSteps(deltaTime));
}

void TankController::ReadPinch() {
  // Fingers on a paused game are working the menu, not the tank.
  if (engine::Input::TouchCount() < 2 || TouchPress::GamePaused()) {
    // Without this reset the last pinch would go on changing the power after the fingers lift.
    strength = 0;
    return;
  }
  if (mobileControlMode != MobileControlMode::Aim) return;
  strength = PinchStrength(engine::Input::GetTouch(0), engine::Input::GetTouch(1), strength);
}

// Raw input moves the smoothed value by accel per frame, whatever the frame's length: at 0.2, full
// throttle from rest takes about five frames, and from full reverse about ten. Zero input lets it
// run back towards 0.
void TankController::SmoothDriving() {
  auto smooth = [this](float input, float& smoothed) {
    if (input > 0) smoothed = std::fmin(smoothed + accel, 1.0f);
    else if (input < 0) smoothed = std::fmax(smoothed - accel, -1.0f);
    else foundation::Utility::ApproximateValue(0, smoothed, accel);
  };
  smooth(mH, moveH);
  smooth(mV, moveV);
}

void TankController::ReportToServer() {
  foundation::MatchSession& session = tank_->Session();
  if (!session.IsClient() || !CanOperateController()) return;
  bool moving = tank_->OnGround() && tank_->Velocity() > MOVING_SPEED;
  // An idle tank that stands still sends nothing; one still rolling on the ground keeps reporting
  // after the keys are let go.
  if (!PressedAnyKeys() && !moving) return;
  const TurnSource* turns = TurnSource::Find();
  // A pure client reports only while a round is being played; a session that is also the server
  // skips that check.
  if (!session.IsServer() && !(turns && turns->OnGoingGame())) return;

  clientData.aimH = aimH;
  clientData.aimV = invertY ? -aimV : aimV;
  // The report's mH and mV carry the smoothed values, not the raw input of the same name.
  clientData.mH = moveH;
  clientData.mV = moveV;
  clientData.pos = net::Serializer::SerializedVector3(tank_->transform().Position());
  clientData.euler = net::Serializer::SerializedVector3(tank_->transform().EulerAngles());
  clientData.head = tank_->HeadAngle();
  clientData.cannon = tank_->yCannon;
  clientData.velocity = tank_->Velocity();
  clientData.gas = tank_->gas;
  clientData.connectionId = static_cast<std::uint8_t>(session.ConnectionId());
  session.SendToServer(net::PacketBuilder::ClientInputData(clientData));
}

// Turret, cannon and power are amounts per nominal frame and scale with steps; at 30 frames a
// second steps is 2. Drive is an input level from -1 to 1, so it goes unscaled.
void TankController::ApplyToTank(float steps) {
  TankCommands::Issue(*tank_, TankCommand::Turret(aimH * steps));
  TankCommands::Issue(*tank_, TankCommand::Cannon((invertY ? -aimV : aimV) * steps));
  TankCommands::Issue(*tank_, TankCommand::Drive(moveH, moveV));
  if (fire || mobileFire) Fire();
  // If both weapon requests are set in one frame, next wins and the other is dropped.
  if (nextWeapon) ChangeWeapon(1);
  else if (prevWeapon) ChangeWeapon(-1);
  if (std::fabs(strength) > STRENGTH_THRESHOLD) ChangeStrength(strength * STRENGTH_FACTOR * steps);
  // One-frame requests: a request left standing would repeat every frame.
  fire = nextWeapon = prevWeapon = mobileFire = false;
}

}  // namespace battlefield
