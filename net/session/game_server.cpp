/*
 * Runs the lobby and the links of a match from a single list of connections. Update drains the
 * remote transport and then the host's own, and Handle turns the events into Accept, Lose or
 * Decode; timers, shop countdown and match follow in the same frame. The server state decides what
 * a loss means: in the open lobby the connection is erased, while a player of a running match
 * stays listed as disconnected. Removal takes two steps, since Kick only marks a connection as
 * leaving and the link ends later. Start must have succeeded before Update or SendTo do anything.
 */
#include "net/session/game_server.h"

#include <algorithm>

#include "engine/log.h"
#include "foundation/constants.h"
#include "foundation/game_info.h"
#include "match/match_records.h"
#include "net/packet_builder.h"
#include "net/session/autopilot.h"

namespace net {

using DataType = foundation::Enums::DataType;

GameServer::GameServer(Role role, Transport& remote, const engine::Clock& clock, Transport* own, std::string version)
    : role(role), remote(remote), own(own), clock(clock), version(std::move(version)) {
  rules = StandardRules();
}

GameServer::~GameServer() { Stop(); }

foundation::GameRules GameServer::StandardRules() {
  return foundation::GameRules(foundation::GameRules::OrderType::losersFirst, true, 1.0f, 40.0f, 5,
                               foundation::NetworkConstants::MAX_CONNECTIONS);
}

bool GameServer::Start(std::uint16_t port) {
  if (open) {
    engine::Log::Error("Game server is already running");
    return false;
  }
  // Remote links are numbered from 1 and the host's own gets 0. Accept relies on this split to
  // tell which link a number belongs to.
  if (!remote.Listen(port, 1)) return false;
  if (own && !own->Listen(port, 0)) {
    // Without the own link a host cannot play, so the remote port already opened is given back and
    // the server stays closed.
    remote.Close();
    return false;
  }
  engine::Log::Info("Server socket open on port " + std::to_string(port));
  state = ServerState::Open;
  // A host keeps rules given through SetRules before the start; only a dedicated server goes back
  // to the standard ones.
  if (role == Role::Dedicated) rules = StandardRules();
  bannedNames.clear();
  connections.clear();
  roundRunning = false;
  shopping = false;
  open = true;
  Publish();
  return true;
}

void GameServer::Stop() {
  if (!open) return;
  // Cleared first, so that SendTo refuses and the loop in Update ends if the server is stopped
  // while an event is being handled.
  open = false;
  remote.Close();
  if (own) own->Close();
  connections.clear();
}

void GameServer::Update() {
  for (Transport* transport : {&remote, own}) {
    if (!transport) continue;
    // Takes every waiting event of one transport before turning to the next. open is tested before
    // each poll because handling an event may stop the server.
    while (open) {
      std::optional<TransportEvent> event = transport->Poll();
      if (!event) break;
      Handle(*event, *transport);
    }
  }
  if (!open) return;
  CheckTimers();
  CheckShopCountdown();
  match->Update();
}

void GameServer::Handle(const TransportEvent& event, Transport& from) {
  switch (event.type) {
    case TransportEvent::Type::Connected:
      engine::Log::Info("Incoming connection! connection=" + std::to_string(event.connection));
      Accept(event.connection, from);
      return;
    case TransportEvent::Type::Disconnected:
      engine::Log::Info("Disconnected! connection=" + std::to_string(event.connection));
      Lose(event.connection);
      return;
    case TransportEvent::Type::Data: {
      Connection* sender = Find(event.connection);
      // The number alone is not enough: the packet must also come over the transport that
      // connection was accepted on.
      if (!sender || sender->transport != &from) {
        engine::Log::Warning("Dropped a packet from unknown connection " + std::to_string(event.connection));
        return;
      }
      Result<Packet> packet = Packet::Deserialize(event.data);
      if (!packet) return;  // Deserialize logged why
      // Replaces whatever number the client wrote into the packet. A client on connection 3 that
      // claims to be 0 is still treated as 3.
      packet->connectionId = static_cast<std::uint8_t>(event.connection);
      Decode(*sender, *packet);
      return;
    }
  }
}

void GameServer::Accept(int number, Transport& from) {
  // The host's own link carries exactly one client, number 0; remote ones never get 0.
  if ((&from == own) != (number == 0) || Find(number)) {
    engine::Log::Warning("Refused connection " + std::to_string(number) + " on the wrong link");
    from.Disconnect(number);
    return;
  }
  Connection connection;
  connection.number = number;
  connection.transport = &from;
  connection.connectedAt = clock.Now();
  // The newcomer becomes the lobby's host only if nobody in the list holds that role.
  connection.host = std::none_of(connections.begin(), connections.end(), [](const Connection& c) { return c.host; });
  connection.player = std::make_shared<foundation::Player>();
  connection.player->SetConnectionId(number);
  // Numbered from 0 on a host, from 1 on a dedicated server: either way the first is
  // "Player 1" in the first colour.
  const int ordinal = role == Role::Host ? number : number - 1;
  connection.player->SetPlayerId("Player " + std::to_string(ordinal + 1));
  const auto& swatch = foundation::Constants::ColorSwatch;
  // Colours repeat once the swatch is used up: with 8 colours, ordinal 8 gets index 0 again.
  connection.player->SetPlayerColor(swatch[static_cast<std::size_t>(ordinal) % swatch.size()]);
  connections.push_back(std::move(connection));

  // The connection is already in the list at this point because Kick looks it up there to send the
  // reason. A refused client therefore stays listed until its link ends.
  if (state != ServerState::Open) {
    Kick("Messages.MatchStarted", number);
    return;
  }
  // The newcomer is counted too: with a limit of 4, the fifth makes the size 5 and is turned away.
  // Clients that are leaving but still linked take up room as well.
  if (static_cast<int>(connections.size()) > rules.MaxPlayers()) {
    Kick("Messages.MaxPlayersReached", number);
    return;
  }
  const Connection& added = connections.back();
  SendTo(PacketBuilder::PlayerIsHost(PrimitiveData(DataType::Bool, added.host)), number);
  SendTo(PacketBuilder::GameRules(rules), number);
  Publish();
}

// In the lobby, or for someone not playing, the connection is erased. A player of a running match
// is kept and marked instead, so GetPlayers still lists them.
void GameServer::Lose(int number) {
  Connection* lost = Find(number);
  if (!lost) return;
  if (state == ServerState::Open || !lost->playing) {
    // Copied before the erase, after which lost no longer points at this connection.
    const bool wasHost = lost->host;
    connections.erase(connections.begin() + (lost - connections.data()));
    if (state != ServerState::Open) return;
    // A host that was kicked from the lobby lost the role in Kick already, so it is not passed on
    // twice.
    if (wasHost) PromoteHost();
    SendPlayersList(true);
    if (connections.empty()) {
      if (role == Role::Dedicated) rules = StandardRules();
      bannedNames.clear();
    }
    Publish();
    return;
  }
  // Once the match has ended, or for a player already marked, a loss changes nothing.
  if (state != ServerState::Closed || !lost->connected) return;
  lost->connected = false;
  // One player cannot go on alone: when one of two drops, the count is 1 and the match is
  // abandoned. The host's own client counts as a player here.
  if (ConnectedCount() <= 1) {
    engine::Log::Info("Clients disconnected from the server");
    state = ServerState::End;
    Publish();
    match->MatchAbandoned();
    return;
  }
  match->ConnectionDropped(number);
  Publish();
  // A dropped client can no longer hold up a step that waits for everyone.
  AdvanceByClientStates();
}

// Picks the earliest accepted connection that is not leaving; if there is none, the lobby has no
// host. The caller must already have erased the old host or cleared its flag.
void GameServer::PromoteHost() {
  for (Connection& connection : connections) {
    if (connection.leaving) continue;
    connection.host = true;
    SendTo(PacketBuilder::PlayerIsHost(PrimitiveData(DataType::Bool, true)), connection.number);
    return;
  }
}

// Collects the numbers first and acts after the scan, since Kick changes flags in the same list. A
// client accepted at 10.0 s and still unverified at 13.0 s is kicked, and if it holds its link
// until 15.0 s it is cut off.
void GameServer::CheckTimers() {
  const double now = clock.Now();
  std::vector<int> unverified;
  std::vector<int> lingering;
  for (const Connection& connection : connections) {
    if (!connection.leaving && !connection.validPlayer && now - connection.connectedAt >= VERIFY_SECONDS) {
      unverified.push_back(connection.number);
    } else if (connection.leaving && connection.connected && now - connection.leavingAt >= LEAVE_SECONDS) {
      lingering.push_back(connection.number);
    }
  }
  for (int number : unverified) Kick("Messages.UnverifiedPlayer", number);
  for (int number : lingering) {
    Connection* connection = Find(number);
    // The elapsed time becomes about -1e9, far below LEAVE_SECONDS, so later frames do not
    // disconnect it again.
    connection->leavingAt = now + 1e9;  // once: its Disconnected event follows
    connection->transport->Disconnect(number);
  }
}

void GameServer::Decode(Connection& sender, const Packet& packet) {
  if (sender.leaving) return;  // told to go: nothing it asks counts any more
  using Kind = foundation::Enums::PacketType;
  const auto* value = packet.MessageAs<PrimitiveData>();
  // A case that returns has dealt with the packet. One that breaks had a message of the wrong type
  // and ends at the warning below the switch.
  switch (packet.packetType) {
    case Kind::Kick: return HandleKick(sender, packet);
    case Kind::ServerConnectionId:
      SendTo(PacketBuilder::SendClientConnectionId(
                 PrimitiveData(DataType::Byte, static_cast<std::uint8_t>(sender.number))),
             sender.number);
      return;
    case Kind::GetPlayers: SendTo(PacketBuilder::PlayersList(PlayerListData(GetPlayers())), sender.number); return;
    case Kind::VersionCheck: return HandleVersion(sender, packet);
    case Kind::ChangePlayerName:
      if (value && value->Get<std::string>()) return HandleName(sender, *value->Get<std::string>());
      break;
    case Kind::ChangePlayerModel:
      if (value && value->ToByte()) return HandleModel(sender, *value->ToByte());
      break;
    case Kind::ChangePlayerColor: return HandleColor(sender);
    case Kind::SendPlayerData: return HandlePlayerData(sender, packet);
    case Kind::PlayerReady: return HandleReady(sender, packet);
    case Kind::GameRules: return HandleRules(sender, packet);
    case Kind::StartGame: return HandleStart(sender);
    case Kind::RequestMapData: return HandleMapRequest(sender);
    case Kind::ClientState: return HandleClientState(sender, packet);
    case Kind::ClientInputData: return HandleInput(sender, packet);
    case Kind::MobileMode: return HandleMobileMode(sender, packet);
    case Kind::ChangeWeapon: return HandleWeapon(sender, packet);
    case Kind::ChangePower: return HandlePower(sender, packet);
    case Kind::ClientRequestFire: return HandleFire(sender);
    case Kind::ProjectileDone: sender.reportedShot = true; return;
    case Kind::SendMessage: return HandleChat(sender, packet);
    case Kind::BuyItem:
    case Kind::SellItem:
    case Kind::RepairArmor: return HandleShop(sender, packet);
    case Kind::AccountToken: return HandleAccountToken(sender, packet);
    default: return;  // kinds only the server sends
  }
  engine::Log::Warning("Dropped a malformed request from connection " + std::to_string(sender.number));
}

// The pointer leads into the vector, so it holds only until a connection is added or erased.
Connection* GameServer::Find(int number) {
  auto found = std::find_if(connections.begin(), connections.end(), [number](const Connection& c) { return c.number == number; });
  return found == connections.end() ? nullptr : &*found;
}

const Connection* GameServer::GetConnection(int number) const {
  // Find changes nothing itself, so the cast only lets the const version share its search.
  return const_cast<GameServer*>(this)->Find(number);
}

int GameServer::ConnectedCount() const {
  return static_cast<int>(std::count_if(connections.begin(), connections.end(),
                                        [](const Connection& c) { return c.connected && !c.leaving; }));
}

std::vector<PlayerData> GameServer::GetPlayers() const {
  std::vector<PlayerData> players;
  for (const Connection& connection : connections) {
    // In the lobby everyone not leaving is listed. From the start of the match on, it is everyone
    // who plays, including those who have dropped out.
    if (state == ServerState::Open ? connection.leaving : !connection.playing) continue;
    PlayerData data;
    const foundation::Player& player = *connection.player;
    data.connectionId = static_cast<std::uint8_t>(connection.number);
    data.playerId = player.PlayerId();
    const engine::Color color = player.PlayerColor();
    data.playerColor = {color.r, color.g, color.b, color.a};
    data.tankModel = static_cast<std::uint8_t>(player.TankModel());
    data.money = player.Money();
    data.ready = player.Ready();
    players.push_back(std::move(data));
  }
  return players;
}

// False if the server is closed, the connection is unknown or dropped, or the packet cannot be
// serialized. Leaving clients are not filtered out here; the senders to several clients do that
// themselves.
bool GameServer::SendTo(const Packet& packet, int number) {
  Connection* connection = Find(number);
  if (!open || !connection || !connection->connected) return false;
  Result<Bytes> bytes = packet.Serialize();
  if (!bytes) return false;
  return connection->transport->Send(number, packet.channelId, *bytes);
}

void GameServer::SendToAll(const Packet& packet) {
  for (const Connection& connection : connections) {
    if (!connection.leaving) SendTo(packet, connection.number);
  }
}

// On a dedicated server no connection has number 0, so this reaches the same clients as SendToAll.
void GameServer::SendToRemote(const Packet& packet) { SendToAllBut(packet, 0); }

void GameServer::SendToAllBut(const Packet& packet, int number) {
  for (const Connection& connection : connections) {
    if (!connection.leaving && connection.number != number) SendTo(packet, connection.number);
  }
}

void GameServer::Kick(const std::string& reason, int number) {
  Connection* connection = Find(number);
  // A second kick is ignored, which keeps the first reason and does not restart the time allowed
  // for leaving.
  if (!connection || connection->leaving) return;
  engine::Log::Info("Removing connection " + std::to_string(number) + ": " + reason);
  SendTo(PacketBuilder::Kick(PrimitiveData(DataType::String, reason)), number);
  // Set before PromoteHost, which skips leaving connections and would otherwise hand the role
  // straight back. The entry stays in the list until the link's Disconnected event reaches Lose.
  connection->leaving = true;
  connection->leavingAt = clock.Now();
  if (state == ServerState::Open && connection->host) {
    connection->host = false;
    PromoteHost();
  }
}

// Passes the packet straight to Decode without a transport, so it is handled before this call
// returns. Until the host's own client has been accepted there is no connection 0 and the packet
// is dropped.
void GameServer::SendToServer(const Packet& packet) {
  Connection* self = Find(0);
  if (role != Role::Host || !self) return;
  Packet copy = packet;
  copy.connectionId = 0;
  Decode(*self, copy);
}

// Connection 0 is not waited for, nor is anyone who is not playing, has dropped or is leaving.
// With two remote players of whom one has dropped, the other's report is enough; with nobody to
// wait for the answer is true.
bool GameServer::AllClientsReportedShot() {
  return std::all_of(connections.begin(), connections.end(), [](const Connection& c) {
    return c.number == 0 || !c.playing || !c.connected || c.leaving || c.reportedShot;
  });
}

void GameServer::TanksLanded() {
  engine::Log::Info("Server sending tanks on the ground");
  SendToAll(PacketBuilder::TanksOnTheGround());
}

void GameServer::MatchOver() {
  // From here on Lose ignores players who disconnect, so the match is not reported as abandoned
  // after its end.
  state = ServerState::End;
  std::vector<PlayerData> standing;
  for (const auto& player : foundation::GameInfo::players) standing.push_back(match::MatchRecords::ToPlayerData(*player));
  engine::Log::Info("Final standing: " + StandingText(standing));
}

void GameServer::SaveOnlineRecords(bool matchOver) {
  if (!reports) return;
  // Each reward goes only to its own connection; SendTo skips players who are no longer connected.
  for (const foundation::ServerReports::Reward& reward : reports->SavePlayersInfo(matchOver))
    SendTo(PacketBuilder::SendEndGameData(reward.data), reward.connection);
}

// Reports the values of this moment, so callers change connections, rules or state first. The last
// value is true as soon as the lobby is no longer open.
void GameServer::Publish() {
  if (reports) reports->StatusChanged({ConnectedCount(), rules.MaxPlayers(), state != ServerState::Open});
}

// The shop opens when every client has reached the round's results, not at one's request.

}  // namespace net
