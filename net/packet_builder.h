#pragma once
// One factory per outgoing message. Each gives a 1024-byte packet of its kind on the
// reliable channel carrying the record it is handed (or none), except where noted.
#include <string>

#include "net/packet.h"
#include "net/primitive_data.h"
#include "net/records/client_input_data.h"
#include "net/records/display_damage_data.h"
#include "net/records/end_game_data.h"
#include "net/records/fire_projectile_data.h"
#include "net/records/game_queue_data.h"
#include "net/records/game_rules_data.h"
#include "net/records/inventory_data.h"
#include "net/records/item_data.h"
#include "net/records/map_pre_data.h"
#include "net/records/player_data.h"
#include "net/records/player_list_data.h"
#include "net/records/round_data.h"
#include "net/records/terrain_damage_data.h"
#include "net/records/utility_data.h"

namespace net {

class PacketBuilder {
 public:
  PacketBuilder() = delete;

  // Lobby.
  // Server to client: a String, the reason's message key.
  static Packet Kick(net::PrimitiveData reason);
  // Host to server: a Byte, the connection to remove. Same kind as Kick.
  static Packet KickPlayerFromLobby(net::PrimitiveData connectionId);
  // A client asks without a record; the server answers with a Byte, the asker's number.
  static Packet SendClientConnectionId();
  static Packet SendClientConnectionId(net::PrimitiveData connectionId);
  static Packet PlayerIsHost(net::PrimitiveData isHost);
  static Packet GetPlayers();
  static Packet PlayersList(net::PlayerListData players);
  // A String with this build's version.
  static Packet Version();
  // A String with the version given: a client that speaks for another build.
  static Packet Version(std::string version);
  // On the state-update channel: only the newest name matters.
  static Packet ChangePlayerName(net::PrimitiveData name);
  static Packet ChangePlayerModel(net::PrimitiveData tankModel);
  static Packet ChangePlayerColor();
  static Packet SendPlayerData(net::PlayerData player);
  static Packet PlayerReady(net::PrimitiveData ready);
  // Carries a GameRulesData.
  static Packet GameRules(foundation::GameRules rules);
  static Packet StartGame();

  // Round set-up.
  static Packet RequestMapData();
  static Packet MapData(net::MapPreData map);
  static Packet SendClientState(net::PrimitiveData clientState);
  static Packet StartMap();
  static Packet TanksOnTheGround();

  // Turns.
  static Packet ClientInputData(net::ClientInputData input);
  static Packet SendMobileMode(net::PrimitiveData mode);
  // An Int: above 0 next weapon, below 0 previous.
  static Packet SendChangeWeapon(net::PrimitiveData direction);
  static Packet ChangeWeaponData(net::ItemData weapon);
  static Packet SendChangePower(net::PrimitiveData power);
  static Packet UpdateGasoline(net::PrimitiveData gasoline);
  static Packet GameData(net::GameQueueData state);
  static Packet GameDataFull(net::GameQueueDataFull state);
  // Vector3x2: position, then Euler angles.
  static Packet TankPositionAndRotation(net::PrimitiveDataWithConnectionId pose);
  // Vector2: turret angle, cannon elevation.
  static Packet TankHeadAndCannon(net::PrimitiveDataWithConnectionId aim);
  static Packet DisplayDamage(net::DisplayDamageData damage);
  static Packet SendFireEvent(net::FireProjectileData shot);
  // Vector3x2: target, then jet position.
  static Packet JetPosition(net::PrimitiveData positions);
  static Packet ClientRequestFire();
  static Packet UtilityUse(net::UtilityData utility);
  static Packet ProjectileDone();
  static Packet DeadTank(net::PrimitiveData connectionId);
  static Packet TerrainDamage(net::TerrainDamageData crater);
  static Packet SendMessage(net::PrimitiveData text);
  static Packet EndRound(net::RoundData round);

  // Shop and end of match.
  static Packet BeginShopping();
  static Packet UpdateCountdown(net::PrimitiveData secondsLeft);
  static Packet UpdatePlayersFinishedShopping(net::PrimitiveData stillShopping);
  static Packet InventoryData(net::InventoryData inventory);
  static Packet BuyItem(net::PrimitiveData itemName);
  static Packet RepairArmor();
  static Packet SellItem(net::PrimitiveData itemName);
  static Packet FinishShopping();
  static Packet StartMapAgain();
  static Packet SendEndGameData(net::EndGameData rewards);

  // Accounts. Server to client, an empty String: a dedicated server asks for the login token
  // of the account the player is named after. Client to server, a String: that token, a
  // secret for the server's check with the account service alone.
  static Packet AccountToken(net::PrimitiveData token);
};

}  // namespace net
