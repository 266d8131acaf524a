// The match's requests: the stages clients report, the current player's controls, chat.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/log.h"
#include "engine/math.h"
#include "foundation/game_info.h"
#include "net/packet_builder.h"
#include "net/session/game_server.h"

namespace net {
namespace {

using DataType = foundation::Enums::DataType;

// The longest chat line passed on; longer ones are cut so the prefixed line still fits.
constexpr std::size_t CHAT_LENGTH = 200;

}  // namespace

bool GameServer::HasTurn(const Connection& sender, const char* request) const {
  if (state == ServerState::Closed && sender.playing && match->CurrentConnection() == sender.number) return true;
  engine::Log::Warning(std::string("Refused ") + request + " from connection " + std::to_string(sender.number) +
                       ", whose tank does not have the turn");
  return false;
}

void GameServer::HandleClientState(Connection& sender, const Packet& packet) {
  const auto* value = packet.MessageAs<PrimitiveData>();
  const std::optional<std::uint8_t> reported = value ? value->ToByte() : std::nullopt;
  if (!reported || *reported > static_cast<std::uint8_t>(ClientState::End)) {
    engine::Log::Warning("Refused a client state that is not one from connection " + std::to_string(sender.number));
    return;
  }
  if (state != ServerState::Closed || !sender.playing) return;
  // A report of shopping done that comes after the shop closed is stale: the server has
  // already moved the client on to the next round.
  if (static_cast<ClientState>(*reported) == ClientState::FinishedShopping && !shopping) return;
  engine::Log::Info("Server received client state");
  sender.clientState = static_cast<ClientState>(*reported);
  AdvanceByClientStates();
}

void GameServer::AdvanceByClientStates() {
  if (state != ServerState::Closed) return;
  std::vector<Connection*> present;
  for (Connection& connection : connections) {
    if (connection.playing && connection.connected && !connection.leaving) present.push_back(&connection);
  }
  if (present.empty()) return;
  const auto everyone = [&present](ClientState stage) {
    return std::all_of(present.begin(), present.end(), [stage](const Connection* c) { return c->clientState == stage; });
  };
  if (!roundRunning && everyone(ClientState::GameReady)) {
    roundRunning = true;
    engine::Log::Info("Server started the round");
    match->RoundStarted();
    SendToAll(PacketBuilder::StartMap());
    return;
  }
  if (roundRunning && everyone(ClientState::WaitingAtStatistics)) {
    roundRunning = false;
    BeginShopping();
    return;
  }
  if (shopping) CountShoppers(present);
}

void GameServer::HandleMapRequest(Connection& sender) {
  engine::Log::Info("Server Sent Map Data to " + std::to_string(sender.number));
  if (auto map = match->Map()) SendTo(PacketBuilder::MapData(*map), sender.number);
}

void GameServer::HandleInput(Connection& sender, const Packet& packet) {
  const auto* input = packet.MessageAs<ClientInputData>();
  if (!input) return;
  if (!HasTurn(sender, "input")) return;
  const std::array values{input->aimH, input->aimV, input->mH, input->mV, input->pos[0], input->pos[1], input->pos[2],
                          input->euler[0], input->euler[1], input->euler[2], input->head, input->cannon,
                          input->velocity, input->gas};
  if (!engine::AllFinite(values)) {
    engine::Log::Warning("Refused input that is not a number from connection " + std::to_string(sender.number));
    return;
  }
  if (input->connectionId != sender.number) {
    engine::Log::Warning("Refused input naming connection " + std::to_string(input->connectionId) + " from connection " +
                         std::to_string(sender.number));
    return;
  }
  // The host's own tank is driven on this device already.
  if (role == Role::Host && sender.number == 0) return;
  match->DriveCurrentTank(*input);
}

void GameServer::HandleWeapon(Connection& sender, const Packet& packet) {
  const auto* value = packet.MessageAs<PrimitiveData>();
  const std::int32_t* direction = value ? value->Get<std::int32_t>() : nullptr;
  if (!direction || *direction == 0) {
    engine::Log::Warning("Refused a weapon change that is no direction from connection " + std::to_string(sender.number));
    return;
  }
  if (!HasTurn(sender, "a weapon change")) return;
  if (std::optional<ItemData> weapon = match->ChangeWeapon(*direction)) {
    SendToRemote(PacketBuilder::ChangeWeaponData(*weapon));
  }
}

void GameServer::HandlePower(Connection& sender, const Packet& packet) {
  const auto* value = packet.MessageAs<PrimitiveData>();
  const std::optional<float> power = value ? value->ToFloat() : std::nullopt;
  if (!power || !std::isfinite(*power)) {
    engine::Log::Warning("Refused a power that is no number from connection " + std::to_string(sender.number));
    return;
  }
  if (!HasTurn(sender, "a power change")) return;
  match->SetPower(*power);
}

void GameServer::HandleFire(Connection& sender) {
  if (!HasTurn(sender, "a shot")) return;
  for (Connection& connection : connections) connection.reportedShot = false;
  match->Fire();
}

void GameServer::HandleChat(Connection& sender, const Packet& packet) {
  const auto* value = packet.MessageAs<PrimitiveData>();
  const std::string* text = value ? value->Get<std::string>() : nullptr;
  if (!text || text->empty()) return;
  const std::string line = sender.player->PlayerId() + ": " + text->substr(0, CHAT_LENGTH);
  SendToAll(PacketBuilder::SendMessage(PrimitiveData(DataType::String, line)));
}

void GameServer::HandleMobileMode(Connection& sender, const Packet& packet) {
  const auto* value = packet.MessageAs<PrimitiveData>();
  const std::optional<std::uint8_t> mode = value ? value->ToByte() : std::nullopt;
  if (!mode || *mode > static_cast<std::uint8_t>(foundation::Enums::MobileControlMode::Aim)) {
    engine::Log::Warning("Refused a control mode that is not one from connection " + std::to_string(sender.number));
    return;
  }
  SendToAll(packet);
}

}  // namespace net
