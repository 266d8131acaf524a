#pragma once
// A human player's hands on their tank: the direction pad, the power buttons, a two-finger
// pinch and the fire, weapon and mode buttons arrive here and become tank commands, issued
// through the tanks' one door (TankCommands). In a networked match only the machine whose
// player owns the tank may operate it; a client reports its driving and aiming to the
// server and its mode changes too.
#include "engine/behaviour.h"
#include "engine/input.h"
#include "engine/math.h"
#include "foundation/enums.h"
#include "net/records/client_input_data.h"

namespace battlefield {

class Tank;

class TankController : public engine::Behaviour {
 public:
  using MobileControlMode = foundation::Enums::MobileControlMode;

  // Smoothing step of the driving input per frame.
  static constexpr float ACCEL = 0.2f;
  // The pinch's power change per frame is applied at this share.
  static constexpr float STRENGTH_FACTOR = 0.35f;
  static constexpr float STRENGTH_THRESHOLD = 0.01f;

  // Negate the vertical aiming input (from the tank model table).
  bool invertY = false;
  // Turret and cannon input, -1..1.
  float aimH = 0;
  float aimV = 0;
  // Raw driving input (steer, throttle), -1..1, and the smoothed input passed to the tank.
  float mH = 0;
  float mV = 0;
  float moveH = 0;
  float moveV = 0;
  // One-frame requests.
  bool fire = false;
  bool nextWeapon = false;
  bool prevWeapon = false;
  bool mobileFire = false;
  // Power change input of this frame.
  float strength = 0;
  // Where a touch started; (-1, -1) when none.
  engine::Vector2 touchOrigin{-1, -1};
  MobileControlMode mobileControlMode = MobileControlMode::Camera;
  // The last input report sent to the server.
  net::ClientInputData clientData;
  float accel = ACCEL;

  // Not a network client, or this client owns the tank.
  bool CanOperateController() const;
  bool PressedAnyKeys() const { return moveV != 0 || moveH != 0 || aimV != 0 || aimH != 0; }

  // The direction pad's output.
  void SimulateControl(float x, float y);
  // Adds `s` to the tank's power (the tank clamps it).
  void ChangeStrength(float s);
  // Positive: next weapon, negative: previous.
  void ChangeWeapon(int value, bool overrideMethod = false);
  void Fire(bool overrideMethod = false);
  // Camera -> Move -> Aim -> Camera.
  void ChangeMobileMode(bool overrideMethod = false);
  MobileControlMode GetMobileControlMode() const { return mobileControlMode; }
  void SetMobileControlMode(MobileControlMode mode) { mobileControlMode = mode; }

  // The power change of a two-finger pinch: spreading the fingers raises power, pinching
  // lowers it; movements of a pixel or less keep `previous`.
  static float PinchStrength(const engine::Touch& first, const engine::Touch& second, float previous);
  // Turret, cannon and power steps are given per frame at 60 frames a second: the number of
  // those frames that a frame of `deltaTime` stands for (exactly 1 at 60 frames a second).
  static float FrameSteps(float deltaTime) { return deltaTime / NOMINAL_FRAME_TIME; }
  static constexpr float NOMINAL_FRAME_TIME = 1.0f / 60;
  // The controller of a tank whose owner is a human; null for any other tank.
  static TankController* OfHuman(Tank* tank);

  void Start() override;
  void Update(float deltaTime) override;

 private:
  void ReadPinch();
  void SmoothDriving();
  void ReportToServer();
  void ApplyToTank(float steps);

  Tank* tank_ = nullptr;
};

}  // namespace battlefield
