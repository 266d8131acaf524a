/*
 * Runs the room of a networked game, standing between the menu and the game room. Rows, readiness,
 * seats and the start condition are worked out afresh from the game room on each call, and the
 * player's requests go out as packets. Start wires the rules panel and the chat to this object;
 * Update then watches for the room's end or the match's start. The lobby's own state is two flags:
 * opened, set by Open and cleared on leaving or closing, and starting, set when the battlefield
 * loads and cleared by Open.
 */
#include "menu/lobby.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/scene_manager.h"
#include "foundation/constants.h"
#include "foundation/game_info.h"
#include "foundation/scenes.h"
#include "foundation/translator.h"
#include "menu/invisible_main_menu.h"
#include "net/packet_builder.h"

namespace menu {
namespace {

using DataType = foundation::Enums::DataType;
using Panel = InvisibleMainMenu::Panel;

std::string TankTitle(int model) {
  // A model number outside the table, negative or too large, gives "-" instead of an out-of-range
  // read.
  const auto& models = foundation::Constants::tankModels;
  return model >= 0 && model < static_cast<int>(models.size()) ? models[static_cast<std::size_t>(model)].Title() : "-";
}

}  // namespace

void Lobby::Start() {
  // The callbacks capture a handle and test it before use, rather than relying on a bare this.
  engine::Handle<Lobby> self = this;
  if (rules) {
    rules->sendRules = [self](const foundation::GameRules& changed) {
      if (self) self->Send(net::PacketBuilder::GameRules(changed));
    };
    rules->closed = [self] {
      if (self && self->menu && self->menu->OpenPanel() == Panel::Room) self->Open();
    };
  }
  if (chat) {
    chat->send = [self](const foundation::ChatMessage& message) {
      // Messages of any other kind are dropped here and do not reach the server.
      if (self && message.kind == foundation::ChatMessage::Kind::Room)
        self->Send(net::PacketBuilder::SendMessage(net::PrimitiveData(DataType::String, message.payload)));
    };
    chat->enabled = false;
  }
}

void Lobby::Open() {
  opened = true;
  starting = false;
}

bool Lobby::InRoom() const { return opened && menu && menu->OpenPanel() == Panel::Room; }

std::vector<LobbyRow> Lobby::Rows() const {
  std::vector<LobbyRow> rows;
  const foundation::GameRoom* room = Room();
  if (!room) return rows;
  for (const net::PlayerData& player : room->Players()) {
    LobbyRow row;
    row.connection = player.connectionId;
    row.name = player.playerId;
    row.color = {player.playerColor[0], player.playerColor[1], player.playerColor[2], 1};
    row.tank = TankTitle(player.tankModel);
    row.ready = player.ready;
    row.own = player.connectionId == room->OwnConnection();
    row.removable = room->LobbyHost() && !row.own;
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string Lobby::Address() const {
  const foundation::GameRoom* room = Room();
  return room ? room->Address() : std::string();
}

// False as well when there is no room or the list has no row for this player yet.
bool Lobby::Ready() const {
  const std::vector<LobbyRow> rows = Rows();
  return std::any_of(rows.begin(), rows.end(), [](const LobbyRow& row) { return row.own && row.ready; });
}

bool Lobby::LobbyHost() const {
  const foundation::GameRoom* room = Room();
  return room && room->LobbyHost();
}

int Lobby::Seats() const {
  const foundation::GameRoom* room = Room();
  return room ? room->Rules().MaxPlayers() : 0;
}

bool Lobby::StartShown() const {
  const foundation::GameRoom* room = Room();
  if (!room || !room->LobbyHost() || starting) return false;
  const auto& players = room->Players();
  // The size test is needed beside all_of, which alone would hold for a single ready host and for
  // an empty list.
  return players.size() > 1 &&
         std::all_of(players.begin(), players.end(), [](const net::PlayerData& player) { return player.ready; });
}

void Lobby::Send(const net::Packet& packet) const {
  if (foundation::GameRoom* room = Room()) room->SendToServer(packet);
  else engine::Log::Warning("No game room to send to");
}

// Sends the opposite of what the player list says, so a second press before the list changes
// repeats the same value instead of switching back.
void Lobby::ToggleReady() { Send(net::PacketBuilder::PlayerReady(net::PrimitiveData(DataType::Bool, !Ready()))); }

void Lobby::ChangeColor() { Send(net::PacketBuilder::ChangePlayerColor()); }

void Lobby::Kick(int connection) {
  const foundation::GameRoom* room = Room();
  // The number travels as one byte, so anything outside 0 to 255 is refused before the cast could
  // wrap it: 256 would turn into 0, another connection.
  if (!room || !room->LobbyHost() || connection == room->OwnConnection() || connection < 0 || connection > 255) return;
  Send(net::PacketBuilder::KickPlayerFromLobby(net::PrimitiveData(DataType::Byte, static_cast<std::uint8_t>(connection))));
}

void Lobby::StartGame() {
  if (StartShown()) Send(net::PacketBuilder::StartGame());
}

void Lobby::Leave() {
  // With this cleared InRoom is false, so Update does not treat the player's own leaving as a room
  // that closed.
  opened = false;
  if (game) game->Disconnect();
  if (menu) menu->LeaveRoom();
}

void Lobby::OpenRules() {
  const foundation::GameRoom* room = Room();
  if (!rules || !room) return;
  // The server's rules, except the host's own edits, which the server has from it.
  if (!room->Hosting() || !rules->Dirty()) foundation::GameInfo::SetGameRules(room->Rules());
  rules->Open(room->LobbyHost());
}

void Lobby::Update(float) {
  const bool rulesOpen = rules && rules->IsOpen();
  // Set before the early returns below, so that the chat is also switched off once the room is
  // left.
  if (chat) chat->enabled = InRoom() && Room() && !rulesOpen && !starting;
  if (!InRoom() || starting) return;
  foundation::GameRoom* room = Room();
  if (!room) return Closed();
  if (room->MatchStarted()) LoadBattlefield();
}

void Lobby::Closed() {
  if (rules && rules->IsOpen()) rules->Back();
  // Cleared after the rules panel goes back, because the closed callback wired in Start can set it
  // again through Open.
  opened = false;
  const std::string reason = game ? game->TakeLeaveReason() : std::string();
  engine::Log::Info("The game room has closed" + (reason.empty() ? std::string() : ": " + reason));
  if (!menu) return;
  if (reason.empty()) {
    menu->LeaveRoom();
  } else {
    menu->ShowMessage(foundation::Translator::Reason(reason), Panel::Room);
  }
}

void Lobby::LoadBattlefield() {
  starting = true;
  if (rules && rules->IsOpen()) rules->Back();
  if (engine::AudioSource* sound = startSound.Get()) sound->Play();
  // The networked game goes on into the battlefield: ChangeScene ends nothing.
  if (sceneChanger) sceneChanger->ChangeScene(foundation::Scenes::BATTLEFIELD);
  else engine::SceneManager::LoadScene(foundation::Scenes::BATTLEFIELD);
}

}  // namespace menu
