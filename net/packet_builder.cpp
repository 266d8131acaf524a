/*
 * Builds outgoing packets by pairing a kind with its record. Factories with a record move it into
 * With, which puts it on the heap for the packet to share; the others go through Without. Nothing
 * is encoded at this point, so a record that cannot be written is reported later by
 * Packet::Serialize. The connectionId stays 0 in what is returned. When a pairing changes,
 * Packet::DecodeData has to change with it, as the receiver chooses the record type by kind.
 */
#include "net/packet_builder.h"

#include <memory>

namespace net {
namespace {

using Kind = Packet::PacketType;

// Uses the packet constructor that measures the record, so one over 1019 bytes gets a larger
// packet and loses the channel passed here to the reliable fragmented one.
template <class T>
Packet With(Kind kind, T record, std::uint8_t channel = foundation::NetworkConstants::CHANNEL_RELIABLE) {
  return Packet(kind, std::make_shared<T>(std::move(record)), channel);
}

// With no record the constructor skips measuring: the packet serializes to five header bytes and
// 1019 zeros.
Packet Without(Kind kind) { return Packet(kind, nullptr); }

}  // namespace

Packet PacketBuilder::Kick(net::PrimitiveData reason) { return With(Kind::Kick, std::move(reason)); }

// On arrival this and Kick both decode to a PrimitiveData, so a handler has to go by which side
// sent it and by the value's tag.
Packet PacketBuilder::KickPlayerFromLobby(net::PrimitiveData connectionId) {
  return With(Kind::Kick, std::move(connectionId));
}

// DecodeData has no recordless case for this kind, so a handler cannot recognise the request by a
// null message.
Packet PacketBuilder::SendClientConnectionId() { return Without(Kind::ServerConnectionId); }

Packet PacketBuilder::SendClientConnectionId(net::PrimitiveData connectionId) {
  return With(Kind::ServerConnectionId, std::move(connectionId));
}

Packet PacketBuilder::PlayerIsHost(net::PrimitiveData isHost) {
  return With(Kind::PlayerHostStatus, std::move(isHost));
}

Packet PacketBuilder::GetPlayers() { return Without(Kind::GetPlayers); }

Packet PacketBuilder::PlayersList(net::PlayerListData players) { return With(Kind::PlayersList, std::move(players)); }

Packet PacketBuilder::Version() { return Version(ZARKOL_VERSION); }

// Sets the String tag itself, whereas the other PrimitiveData factories send whatever tag the
// caller chose.
Packet PacketBuilder::Version(std::string version) {
  return With(Kind::VersionCheck, PrimitiveData(PrimitiveData::DataType::String, std::move(version)));
}

// A String spends 1 byte on its tag and 2 on its count, which leaves at most 1016 bytes of text
// before the packet outgrows 1024 and leaves this channel.
Packet PacketBuilder::ChangePlayerName(net::PrimitiveData name) {
  return With(Kind::ChangePlayerName, std::move(name), foundation::NetworkConstants::CHANNEL_STATEUPDATE);
}

Packet PacketBuilder::ChangePlayerModel(net::PrimitiveData tankModel) {
  return With(Kind::ChangePlayerModel, std::move(tankModel));
}

Packet PacketBuilder::ChangePlayerColor() { return Without(Kind::ChangePlayerColor); }

Packet PacketBuilder::SendPlayerData(net::PlayerData player) { return With(Kind::SendPlayerData, std::move(player)); }

Packet PacketBuilder::PlayerReady(net::PrimitiveData ready) { return With(Kind::PlayerReady, std::move(ready)); }

// The rules are wrapped because a packet can hold only a SerializableData, and GameRulesData is
// what DecodeData creates for this kind.
Packet PacketBuilder::GameRules(foundation::GameRules rules) { return With(Kind::GameRules, GameRulesData(rules)); }

Packet PacketBuilder::StartGame() { return Without(Kind::StartGame); }

Packet PacketBuilder::RequestMapData() { return Without(Kind::RequestMapData); }

Packet PacketBuilder::MapData(net::MapPreData map) { return With(Kind::MapData, std::move(map)); }

Packet PacketBuilder::SendClientState(net::PrimitiveData clientState) {
  return With(Kind::ClientState, std::move(clientState));
}

Packet PacketBuilder::StartMap() { return Without(Kind::StartMap); }

Packet PacketBuilder::TanksOnTheGround() { return Without(Kind::TanksOnGround); }

// Inside this class the bare name ClientInputData means the method, so the record type needs its
// net:: prefix; the same goes for MapData-style factories such as TerrainDamage and InventoryData.
Packet PacketBuilder::ClientInputData(net::ClientInputData input) {
  return With(Kind::ClientInputData, std::move(input));
}

Packet PacketBuilder::SendMobileMode(net::PrimitiveData mode) { return With(Kind::MobileMode, std::move(mode)); }

Packet PacketBuilder::SendChangeWeapon(net::PrimitiveData direction) {
  return With(Kind::ChangeWeapon, std::move(direction));
}

// Travels as ItemData; there is no separate kind named after this factory.
Packet PacketBuilder::ChangeWeaponData(net::ItemData weapon) { return With(Kind::ItemData, std::move(weapon)); }

Packet PacketBuilder::SendChangePower(net::PrimitiveData power) { return With(Kind::ChangePower, std::move(power)); }

Packet PacketBuilder::UpdateGasoline(net::PrimitiveData gasoline) {
  return With(Kind::UpdateGasoline, std::move(gasoline));
}

Packet PacketBuilder::GameData(net::GameQueueData state) { return With(Kind::GameData, std::move(state)); }

// Needs a kind of its own: sent as GameData, the record would be decoded as a GameQueueData.
Packet PacketBuilder::GameDataFull(net::GameQueueDataFull state) { return With(Kind::GameDataFull, std::move(state)); }

// This kind and TankHeadAndCannon are decoded as PrimitiveDataWithConnectionId, so a plain
// PrimitiveData must not be sent under either.
Packet PacketBuilder::TankPositionAndRotation(net::PrimitiveDataWithConnectionId pose) {
  return With(Kind::TankPositionAndRotation, std::move(pose));
}

Packet PacketBuilder::TankHeadAndCannon(net::PrimitiveDataWithConnectionId aim) {
  return With(Kind::TankHeadAndCannon, std::move(aim));
}

Packet PacketBuilder::DisplayDamage(net::DisplayDamageData damage) {
  return With(Kind::DisplayDamage, std::move(damage));
}

Packet PacketBuilder::SendFireEvent(net::FireProjectileData shot) { return With(Kind::TankFire, std::move(shot)); }

// Unlike the tank pose, this is a plain PrimitiveData and is decoded by DecodeData's default case.
Packet PacketBuilder::JetPosition(net::PrimitiveData positions) {
  return With(Kind::JetPosition, std::move(positions));
}

Packet PacketBuilder::ClientRequestFire() { return Without(Kind::ClientRequestFire); }

Packet PacketBuilder::UtilityUse(net::UtilityData utility) { return With(Kind::UseUtility, std::move(utility)); }

Packet PacketBuilder::ProjectileDone() { return Without(Kind::ProjectileDone); }

Packet PacketBuilder::DeadTank(net::PrimitiveData connectionId) {
  return With(Kind::TankDead, std::move(connectionId));
}

Packet PacketBuilder::TerrainDamage(net::TerrainDamageData crater) {
  return With(Kind::TerrainDamage, std::move(crater));
}

// A long text moves the packet to the fragmented channel, away from the one that shorter messages
// use.
Packet PacketBuilder::SendMessage(net::PrimitiveData text) { return With(Kind::SendMessage, std::move(text)); }

Packet PacketBuilder::EndRound(net::RoundData round) { return With(Kind::EndRound, std::move(round)); }

Packet PacketBuilder::BeginShopping() { return Without(Kind::BeginShopping); }

Packet PacketBuilder::UpdateCountdown(net::PrimitiveData secondsLeft) {
  return With(Kind::UpdateCountdown, std::move(secondsLeft));
}

Packet PacketBuilder::UpdatePlayersFinishedShopping(net::PrimitiveData stillShopping) {
  return With(Kind::UpdatePlayersFinishedShopping, std::move(stillShopping));
}

Packet PacketBuilder::InventoryData(net::InventoryData inventory) {
  return With(Kind::InventoryData, std::move(inventory));
}

Packet PacketBuilder::BuyItem(net::PrimitiveData itemName) { return With(Kind::BuyItem, std::move(itemName)); }

// Decodes to a null message, so MessageAs gives null for any type and a handler must act on
// packetType alone.
Packet PacketBuilder::RepairArmor() { return Without(Kind::RepairArmor); }

Packet PacketBuilder::SellItem(net::PrimitiveData itemName) { return With(Kind::SellItem, std::move(itemName)); }

Packet PacketBuilder::FinishShopping() { return Without(Kind::FinishShopping); }

Packet PacketBuilder::StartMapAgain() { return Without(Kind::StartMapAgain); }

Packet PacketBuilder::SendEndGameData(net::EndGameData rewards) { return With(Kind::EndGameData, std::move(rewards)); }

// Both directions carry a record under the same kind, so a non-null message does not tell the
// request from the answer.
Packet PacketBuilder::AccountToken(net::PrimitiveData token) { return With(Kind::AccountToken, std::move(token)); }

}  // namespace net
