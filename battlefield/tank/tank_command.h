#pragma once
// The one way to act on the current tank. A player's controls, the CPU opponent, the host's
// own client and (through the game server) a remote client's request all come here. On a
// remote client a command becomes a request to the server, except for what such a client
// does to its own copy and reports (driving, aiming and power); on the machine that
// resolves the match it runs once the check allows it.
#include <cstdint>

namespace battlefield {

class Tank;

struct TankCommand {
  enum class Kind : std::uint8_t { Drive, Turret, Cannon, Power, Weapon, Fire };

  Kind kind = Kind::Fire;
  // Drive: steering and throttle; Turret and Cannon: x; each -1..1.
  float x = 0;
  float y = 0;
  // Power: the firing power asked for (the tank clamps it).
  float power = 0;
  // Weapon: 1 for the next, -1 for the previous.
  int step = 0;
  // The asking player's connection; Issue fills it in for a hand on this machine.
  int connectionId = 0;

  static TankCommand Drive(float steer, float throttle) { return {.kind = Kind::Drive, .x = steer, .y = throttle}; }
  static TankCommand Turret(float value) { return {.kind = Kind::Turret, .x = value}; }
  static TankCommand Cannon(float value) { return {.kind = Kind::Cannon, .x = value}; }
  static TankCommand Power(float value) { return {.kind = Kind::Power, .power = value}; }
  static TankCommand Weapon(int step) { return {.kind = Kind::Weapon, .step = step}; }
  // The selected item: a shell is fired, a utility used.
  static TankCommand Fire() { return {.kind = Kind::Fire}; }
};

class TankCommands {
 public:
  TankCommands() = delete;

  // A hand on this machine acting on `tank`, as its owner.
  static void Issue(Tank& tank, TankCommand command);
  // The check of the machine that resolves the match, then the command: only the player
  // whose tank is `current` may act on it. False (logged) when refused.
  static bool Run(Tank* current, const TankCommand& command);
};

}  // namespace battlefield
