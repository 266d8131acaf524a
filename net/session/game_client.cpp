/*
 * Keeps one link to a server and turns what arrives on it into local state. Update polls the
 * transport: a Connected event triggers the introduction in Enter, and a Data event is
 * deserialized and handed to Decode, which updates the lobby fields or passes the packet to the
 * shop or the match. Requests leave through SendToServer, which drops them until the server has
 * taken the connection. Join comes first; after it, Update has to keep running for the
 * introduction to go out and for packets to be handled.
 */
#include "net/session/game_client.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "foundation/chat.h"
#include "foundation/online_account.h"
#include "match/ads.h"
#include "net/packet_builder.h"
#include "net/records/end_game_data.h"
#include "net/records/game_rules_data.h"
#include "net/records/player_list_data.h"

namespace net {
namespace {

using DataType = foundation::Enums::DataType;

}  // namespace

GameClient::GameClient(Transport& transport, std::string name, Role role, std::string version)
    : transport(transport), name(std::move(name)), role(role), version(std::move(version)) {
  // The server expects number 0 on the host's own link, so this client knows its number from the
  // start and Enter need not ask for it.
  if (role == Role::Host) publicConnectionId = 0;
}

GameClient::~GameClient() { Leave(); }

std::string GameClient::Join(const std::string& address, std::uint16_t port) {
  engine::Log::Info("Connecting to " + address + ":" + std::to_string(port) + "...");
  // Must run before gone is cleared: leaving a live link sets gone, and the new attempt would
  // otherwise look finished at once.
  Leave();
  gone = false;
  kickReason.clear();
  // Having a link only means the attempt has begun. connected stays false until Update sees the
  // Connected event.
  link = transport.Connect(address, port);
  if (!link) return "Could not connect to host " + address;
  return {};
}

// Can be called repeatedly, also without a link. gone is set only if the server had taken the
// connection, so giving up an attempt that is still pending leaves it false.
void GameClient::Leave() {
  if (link) transport.Close();
  link.reset();
  if (connected) gone = true;
  connected = false;
}

// The local state changes even when there is no connection and the report is dropped.
void GameClient::SetState(ClientState value) {
  state = value;
  SendToServer(PacketBuilder::SendClientState(PrimitiveData(DataType::Byte, static_cast<std::uint8_t>(value))));
}

void GameClient::ChangeRules(const foundation::GameRules& value) {
  // Shown at once; the server confirms the rules it takes to everyone.
  rules = value;
  SendToServer(PacketBuilder::GameRules(value));
}

// Changes the local state without telling the server. It also keeps Update from logging the
// disconnect that follows a finished match.
void GameClient::MatchOver() { state = ClientState::End; }

void GameClient::SendToServer(const Packet& packet) {
  if (!link || !connected) return;
  Packet sent = packet;
  // The number is -1 until the server assigns one, and a plain cast would turn that into 255, so 0
  // goes out instead. The server overwrites this field with the number it knows the link by.
  sent.connectionId = static_cast<std::uint8_t>(publicConnectionId < 0 ? 0 : publicConnectionId);
  Result<Bytes> bytes = sent.Serialize();
  if (bytes) transport.Send(*link, sent.channelId, *bytes);
}

void GameClient::Update() {
  // link is tested again after every event because a Kick packet makes Decode call Leave, which
  // resets it.
  while (link) {
    std::optional<TransportEvent> event = transport.Poll();
    if (!event) return;
    if (event->connection != *link) continue;
    switch (event->type) {
      case TransportEvent::Type::Connected:
        // Has to be set before Enter, whose packets SendToServer would otherwise drop.
        connected = true;
        Enter();
        break;
      case TransportEvent::Type::Disconnected:
        if (state != ClientState::End && kickReason.empty()) engine::Log::Info("You've been disconnected from the server");
        link.reset();
        connected = false;
        gone = true;
        transport.Close();
        return;
      case TransportEvent::Type::Data:
        if (Result<Packet> packet = Packet::Deserialize(event->data)) Decode(*packet);
        break;
    }
  }
}

void GameClient::Enter() {
  // A player without an online account names itself with its local name.
  if (role != Role::Host) SendToServer(PacketBuilder::SendClientConnectionId());
  // On the reliable channel: a name lost on the way would get the player removed.
  Packet naming = PacketBuilder::ChangePlayerName(PrimitiveData(DataType::String, name));
  naming.channelId = foundation::NetworkConstants::CHANNEL_RELIABLE;
  SendToServer(naming);
  SendToServer(PacketBuilder::Version(version));
}

void GameClient::Decode(const Packet& packet) {
  using Kind = foundation::Enums::PacketType;
  // Null when the message is not a primitive value. The cases below then leave their fields as
  // they were, except Kick, which still ends the link but with an empty reason.
  const auto* value = packet.MessageAs<PrimitiveData>();
  switch (packet.packetType) {
    case Kind::Kick:
      kickReason = value ? value->ToText() : std::string();
      engine::Log::Info("You've been kicked. Reason: " + kickReason);
      Leave();
      return;
    case Kind::ServerConnectionId:
      if (auto number = value ? value->ToByte() : std::nullopt) publicConnectionId = *number;
      return;
    case Kind::PlayerHostStatus:
      if (auto host = value ? value->ToBool() : std::nullopt) lobbyHost = *host;
      return;
    case Kind::PlayersList:
      if (const auto* list = packet.MessageAs<PlayerListData>()) players = list->players;
      return;
    case Kind::GameRules:
      if (const auto* data = packet.MessageAs<GameRulesData>()) rules = data->rules;
      return;
    case Kind::StartGame:
      engine::Log::Info("Received packet to start game...");
      started = true;
      // Written directly rather than through SetState, so this change is not reported to the
      // server.
      state = ClientState::LoadingMap;
      match->MatchStarted();
      return;
    case Kind::SendMessage:
      if (value) foundation::ChatHistory::Receive(value->ToText());
      return;
    case Kind::FinishShopping:
      SetState(ClientState::FinishedShopping);
      // The result is ignored on purpose of the order here: the shop closes first, then the match
      // gets the same packet.
      HandToShop(packet);
      match->Receive(packet);
      return;
    case Kind::StartMapAgain:
      state = ClientState::LoadingMap;
      HandToShop(packet);
      match->Receive(packet);
      return;
    case Kind::BeginShopping:
      // The advertisement phase between rounds ends when the shop opens.
      if (match::Ads* ads = engine::GameObject::FindObjectOfType<match::Ads>()) ads->SetAd(true);
      match->Receive(packet);
      return;
    case Kind::AccountToken: return SendAccountToken();
    case Kind::EndGameData:
      // The rewards of the match, for the end of it.
      if (const auto* gains = packet.MessageAs<EndGameData>())
        if (auto account = foundation::OnlineAccount::Current()) account->KeepOnlineGains(*gains);
      return;
    default:
      // Packets the shop takes end here; the remaining kinds go on to the match.
      if (HandToShop(packet)) return;
      match->Receive(packet);
      return;
  }
}

void GameClient::SendAccountToken() {
  const auto account = foundation::OnlineAccount::Current();
  std::optional<foundation::OnlineAccount::Session> session = account ? account->CurrentSession() : std::nullopt;
  // The token is sent only if the logged-in account has the very name this client joined with.
  // Someone playing under another name sends nothing, and the server gets no reply.
  if (!session || session->account != name || session->token.empty()) return;
  SendToServer(PacketBuilder::AccountToken(PrimitiveData(DataType::String, std::move(session->token))));
}

}  // namespace net
