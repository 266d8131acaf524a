// The shop between rounds: every client shops at once on its own device; the server books
// each request against the sender's own player, counts who is still shopping, and starts
// the next round for all when everyone has finished or the shop's time is up.
#include <algorithm>

#include "engine/log.h"
#include "foundation/game_info.h"
#include "net/packet_builder.h"
#include "net/session/game_server.h"

namespace net {
namespace {

using DataType = foundation::Enums::DataType;
using ClientState = foundation::Enums::ClientState;

Packet Countdown(double seconds) {
  return PacketBuilder::UpdateCountdown(PrimitiveData(DataType::Float, static_cast<float>(std::max(0.0, seconds))));
}

}  // namespace

void GameServer::BeginShopping() {
  shopping = true;
  for (const Connection& connection : connections) {
    if (connection.playing && connection.connected && !connection.leaving) {
      SendTo(PacketBuilder::InventoryData(match->Inventory(*connection.player)), connection.number);
    }
  }
  SendToAll(PacketBuilder::BeginShopping());
  // Every client's shop shows the countdown, the host's own too.
  shopEndsAt = clock.Now() + SHOP_SECONDS;
  countdownSentAt = clock.Now();
  SendToAll(Countdown(SHOP_SECONDS));
}

void GameServer::CountShoppers(const std::vector<Connection*>& present) {
  const auto shopped = std::count_if(present.begin(), present.end(), [](const Connection* c) {
    return c->clientState == ClientState::FinishedShopping;
  });
  if (shopped == 0) return;
  if (shopped < static_cast<long>(present.size())) {
    const auto left = static_cast<std::uint8_t>(present.size() - static_cast<std::size_t>(shopped));
    engine::Log::Info(std::to_string(left) + " players remaining");
    SendToAll(PacketBuilder::UpdatePlayersFinishedShopping(PrimitiveData(DataType::Byte, left)));
    return;
  }
  shopping = false;
  for (Connection& connection : connections) connection.clientState = ClientState::LoadingMap;
  engine::Log::Info("Starting map again for round " + std::to_string(foundation::GameInfo::rounds + 1));
  SendToAll(PacketBuilder::StartMapAgain());
  match->NextRound();
}

void GameServer::CheckShopCountdown() {
  if (!shopping) return;
  const double now = clock.Now();
  if (now > shopEndsAt) {
    engine::Log::Info("The shop's time is up");
    SendToAll(PacketBuilder::FinishShopping());
    // Whoever has not answered by now is done too: a client that ignores the end of the
    // shop holds nobody up. Their reports that follow are stale and ignored.
    for (Connection& connection : connections) {
      if (connection.playing) connection.clientState = ClientState::FinishedShopping;
    }
    AdvanceByClientStates();
    return;
  }
  if (now - countdownSentAt > COUNTDOWN_REPORT_SECONDS) {
    countdownSentAt = now;
    SendToAll(Countdown(shopEndsAt - now));
  }
}

void GameServer::HandleShop(Connection& sender, const Packet& packet) {
  using Kind = foundation::Enums::PacketType;
  const auto* value = packet.MessageAs<PrimitiveData>();
  const std::string* itemName = value ? value->Get<std::string>() : nullptr;
  bool booked = false;
  if (shopping && sender.playing && sender.clientState != ClientState::FinishedShopping) {
    if (packet.packetType == Kind::RepairArmor) {
      booked = match->Repair(*sender.player);
    } else if (itemName) {
      booked = packet.packetType == Kind::BuyItem ? match->Buy(*sender.player, *itemName)
                                                  : match->Sell(*sender.player, *itemName);
    }
  }
  if (!booked) {
    engine::Log::Warning("Refused a shop request from connection " + std::to_string(sender.number) +
                         (itemName ? " for " + *itemName : std::string()));
    return;
  }
  // The echo confirms it to the player's shop.
  SendTo(packet, sender.number);
}

}  // namespace net
