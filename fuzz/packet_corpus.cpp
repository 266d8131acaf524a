// Writes one valid packet of every kind (and one of an unknown kind, and one long
// inventory on a larger packet) into the folder given, as seeds for the packet fuzzer.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "net/packet_builder.h"

namespace {

using net::PacketBuilder;
using net::PrimitiveData;
using DataType = PrimitiveData::DataType;
using Kind = net::Packet::PacketType;

// The index serves as connection id and as part of the name, so players made with different
// indices stay distinct. The name holds a two-byte UTF-8 letter, which puts text beyond ASCII into
// the seeds.
net::PlayerData Player(int index) {
  net::PlayerData player;
  player.connectionId = static_cast<std::uint8_t>(index);
  player.playerId = "Pl\xC3\xA4yer " + std::to_string(index);
  player.playerColor = {0, 1, 0, 1};
  player.money = 1500;
  return player;
}

// The name doubles as the reference. The description length is a parameter so that one sample can
// be made much larger than the others.
net::ItemData Item(const std::string& name, std::size_t descriptionLength = 20) {
  net::ItemData item;
  item.itemName = name;
  item.description = std::string(descriptionLength, 'd');
  item.cost = 100;
  item.reference = name;
  item.amount = 1;
  return item;
}

// Builds the shared records first and then the packets from them. The values written here are
// fixed, with no randomness, so a seed can be traced back to its entry in the list.
std::vector<net::Packet> Samples() {
  std::vector<net::PlayerData> players{Player(1), Player(2), Player(3)};
  // Both lists hold nine floats, three for each of the three players above; they go into the map
  // packet together and have to keep matching the player count.
  std::vector<float> spawns{1, 2, 3, 4, 5, 6, 7, 8, 9}, directions{0, 0, 1, 0, 0, 1, 1, 0, 0};
  net::RoundData::MyRoundData round;
  round.winner = 2;
  // One entry for each of the three players that the end-of-round packet carries along with this
  // round.
  round.playerRound.resize(3);
  net::TankFullData tank;
  tank.selectedWeapon = "Basic Weapon";
  std::vector<net::ItemData> longInventory;
  // Twelve descriptions of 200 characters come to 2400 characters before names and other fields,
  // which is what makes the last sample long.
  for (int i = 0; i < 12; ++i) longInventory.push_back(Item("Item " + std::to_string(i), 200));
  std::vector<float> six{1, 2, 3, 4, 5, 6};

  // The position in this list becomes the number in the file name, so inserting an entry in the
  // middle renumbers all later seeds, while appending leaves them alone. Wind, map and the unknown
  // kind 77 are built as plain packets with a payload of their own instead of through the builder.
  std::vector<net::Packet> packets{
      PacketBuilder::Kick({DataType::String, std::string("Messages.Kicked")}),
      PacketBuilder::SendClientConnectionId({DataType::Byte, std::uint8_t{1}}),
      PacketBuilder::PlayerIsHost({DataType::Bool, true}),
      PacketBuilder::GetPlayers(),
      PacketBuilder::PlayersList(net::PlayerListData(players)),
      PacketBuilder::Version(),
      PacketBuilder::ChangePlayerName({DataType::String, std::string("Zo\xC3\xAB")}),
      PacketBuilder::ChangePlayerModel({DataType::Byte, std::uint8_t{2}}),
      PacketBuilder::ChangePlayerColor(),
      PacketBuilder::SendPlayerData(Player(4)),
      PacketBuilder::PlayerReady({DataType::Bool, true}),
      PacketBuilder::GameRules(foundation::GameRules()),
      PacketBuilder::StartGame(),
      net::Packet(Kind::SendWind, std::make_shared<PrimitiveData>(DataType::Vector3, std::vector<float>{1, 0, 0})),
      net::Packet(Kind::SendMap, std::make_shared<PrimitiveData>(DataType::Short, std::int16_t{-1})),
      PacketBuilder::RequestMapData(),
      PacketBuilder::MapData(net::MapPreData({1, 0, 0}, 2, players, spawns, directions)),
      PacketBuilder::SendClientState({DataType::Byte, std::uint8_t{2}}),
      PacketBuilder::StartMap(),
      PacketBuilder::TanksOnTheGround(),
      PacketBuilder::ClientInputData(net::ClientInputData()),
      PacketBuilder::SendMobileMode({DataType::Byte, std::uint8_t{1}}),
      PacketBuilder::SendChangeWeapon({DataType::Int, -1}),
      PacketBuilder::ChangeWeaponData(Item("Airstrike")),
      PacketBuilder::SendChangePower({DataType::Float, 55.0f}),
      PacketBuilder::UpdateGasoline({DataType::Float, 0.5f}),
      PacketBuilder::GameData(net::GameQueueData()),
      PacketBuilder::GameDataFull(net::GameQueueDataFull(net::GameQueueDataFull::GameState::PlayerTurn, 1, 3, 40, tank)),
      PacketBuilder::TankPositionAndRotation({{DataType::Vector3x2, six}, 1}),
      PacketBuilder::TankHeadAndCannon({{DataType::Vector2, std::vector<float>{90, 10}}, 1}),
      PacketBuilder::DisplayDamage(net::DisplayDamageData({1, 2, 3}, {1, 0, 0, 1}, 42)),
      PacketBuilder::SendFireEvent(net::FireProjectileData({0, 1, 0}, {0, 1, 1}, "Items/BasicProjectile")),
      PacketBuilder::JetPosition({DataType::Vector3x2, six}),
      PacketBuilder::ClientRequestFire(),
      PacketBuilder::UtilityUse(net::UtilityData("Repair", 50, {1, 2, 3}, {0, 1, 0, 1}, "+50")),
      PacketBuilder::ProjectileDone(),
      PacketBuilder::DeadTank({DataType::Int, 2}),
      PacketBuilder::TerrainDamage(net::TerrainDamageData({1, 2, 3}, 4)),
      PacketBuilder::SendMessage({DataType::String, std::string("gg \xE2\x99\xA5")}),
      PacketBuilder::EndRound(net::RoundData(2, {round}, players)),
      PacketBuilder::BeginShopping(),
      PacketBuilder::UpdateCountdown({DataType::Float, 59.0f}),
      PacketBuilder::UpdatePlayersFinishedShopping({DataType::Byte, std::uint8_t{2}}),
      PacketBuilder::InventoryData(net::InventoryData({Item("Shell"), Item("Shell"), Item("Kit")})),
      PacketBuilder::BuyItem({DataType::String, std::string("Shell")}),
      PacketBuilder::RepairArmor(),
      PacketBuilder::SellItem({DataType::String, std::string("Shell")}),
      PacketBuilder::FinishShopping(),
      PacketBuilder::StartMapAgain(),
      PacketBuilder::SendEndGameData(net::EndGameData(100, 2000, 2600)),
      PacketBuilder::AccountToken({DataType::String, std::string("5ec12e7")}),
      net::Packet(static_cast<Kind>(77), std::make_shared<PrimitiveData>(DataType::UnsignedShort, std::uint16_t{7})),
      PacketBuilder::InventoryData(net::InventoryData(longInventory)),
  };
  return packets;
}

}  // namespace

int main(int argc, char** argv) {
  // Exit code 2 means wrong usage, while 1 below means that a sample could not be serialized.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s corpus-folder\n", argv[0]);
    return 2;
  }
  std::filesystem::path folder = argv[1];
  // A folder that already exists is accepted, so the program can be run again: files of the same
  // name are overwritten and others stay.
  std::filesystem::create_directories(folder);
  int index = 0;
  for (const net::Packet& packet : Samples()) {
    auto bytes = packet.Serialize();
    // One packet that cannot be serialized ends the run, leaving the seeds before it in the
    // folder. The build step or person running this sees it by the exit code.
    if (!bytes) return 1;
    // Index and kind together make the name: the unknown kind is the 52nd entry and becomes
    // packet_51_kind_77.bin. The index keeps the two inventory packets, which share a kind, from
    // overwriting each other. Binary mode stops any translation of bytes that look like line ends.
    std::ofstream file(folder / ("packet_" + std::to_string(index++) + "_kind_" +
                                 std::to_string(static_cast<int>(packet.packetType)) + ".bin"),
                       std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
  }
  // The index was raised after each name was formed, so it now equals the number of packets
  // handled.
  std::printf("Wrote %d packets to %s\n", index, folder.c_str());
  return 0;
}
