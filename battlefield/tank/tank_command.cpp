#include "battlefield/tank/tank_command.h"

#include <optional>
#include <string>

#include "battlefield/tank/tank.h"
#include "engine/log.h"
#include "foundation/enums.h"
#include "foundation/player.h"
#include "net/packet_builder.h"

namespace battlefield {
namespace {

using DataType = foundation::Enums::DataType;
using Kind = TankCommand::Kind;

int OwnerConnection(const Tank& tank) { return tank.controllingPlayer ? tank.controllingPlayer->ConnectionId() : -1; }

void Apply(Tank& tank, const TankCommand& command) {
  switch (command.kind) {
    case Kind::Drive: tank.Move(command.x, command.y); break;
    case Kind::Turret: tank.Turn(command.x); break;
    case Kind::Cannon: tank.Aim(command.x); break;
    case Kind::Power: tank.SetStrength(command.power); break;
    case Kind::Weapon:
      if (command.step > 0) tank.NextWeapon();
      else if (command.step < 0) tank.PreviousWeapon();
      break;
    case Kind::Fire: tank.Fire(); break;
  }
}

// A remote client drives, aims and sets the power of its own copy (its input report carries
// driving and aiming); weapon and fire only the server decides.
bool ActsOnOwnCopy(Kind kind) { return kind != Kind::Weapon && kind != Kind::Fire; }

// What a remote client tells the server of a command, if anything.
std::optional<net::Packet> RequestFor(const Tank& tank, const TankCommand& command) {
  switch (command.kind) {
    case Kind::Power:
      return net::PacketBuilder::SendChangePower(net::PrimitiveData(DataType::Float, tank.Strength()));
    case Kind::Weapon:
      return net::PacketBuilder::SendChangeWeapon(
          net::PrimitiveData(DataType::Int, static_cast<std::int32_t>(command.step)));
    case Kind::Fire: return net::PacketBuilder::ClientRequestFire();
    default: return std::nullopt;
  }
}

}  // namespace

void TankCommands::Issue(Tank& tank, TankCommand command) {
  command.connectionId = OwnerConnection(tank);
  if (!tank.Session().IsRemoteClient()) {
    Run(&tank, command);
    return;
  }
  if (ActsOnOwnCopy(command.kind)) Apply(tank, command);
  if (std::optional<net::Packet> request = RequestFor(tank, command)) tank.Session().SendToServer(*request);
  // The tank waits for the server's shot: a second request would only be refused.
  if (command.kind == Kind::Fire) tank.SetDisabled(true);
}

bool TankCommands::Run(Tank* current, const TankCommand& command) {
  if (!current || OwnerConnection(*current) != command.connectionId) {
    engine::Log::Warning("Refused a command of connection " + std::to_string(command.connectionId) +
                         ": the current tank is not that player's");
    return false;
  }
  Apply(*current, command);
  return true;
}

}  // namespace battlefield
