// Encode plus decode of the packets a match sends most and the largest set-up packet;
// items_per_second is packets per second on one core.
#include <benchmark/benchmark.h>

#include <string>

#include "net/packet_builder.h"

namespace {

// Ids count from 1 while the index counts from 0: index 0 gives connection 1 and "Player 1", index
// 7 gives connection 8 and "Player 8".
net::PlayerData Player(int index) {
  net::PlayerData player;
  player.connectionId = static_cast<std::uint8_t>(index + 1);
  player.playerId = "Player " + std::to_string(index + 1);
  player.playerColor = {0.5f, 0.25f, 0.0f, 1.0f};
  player.totalDamage = 1234;
  player.money = 5000;
  player.tankModel = 2;
  return player;
}

net::Packet GameDataFullPacket() {
  net::TankFullData tank;
  tank.pos = {120.5f, 33.25f, 80.0f};
  tank.euler = {2.0f, 135.0f, -1.0f};
  tank.head = 45;
  tank.cannon = 30;
  tank.strength = 60;
  tank.gas = 75;
  tank.disabled = false;
  tank.onGround = true;
  tank.selectedWeapon = "High Explosive Shell";
  tank.weaponAmmo = 3;
  tank.armor = 100;
  tank.currentArmor = 80;
  tank.controllingPlayerConnectionId = 2;
  tank.turnNo = 7;
  tank.gasoline = 100;
  tank.currentHealth = 100;
  return net::PacketBuilder::GameDataFull(
      net::GameQueueDataFull(net::GameQueueDataFull::GameState::PlayerTurn, 2, 6, 40.0f, tank));
}

net::Packet MapDataPacket() {
  std::vector<net::PlayerData> players;
  std::vector<float> spawns, directions;
  // Spawns and directions are flat arrays with three floats per player, in the same order as the
  // players, so eight players give 24 floats in each. Player index 7 spawns at (70, 50, -70).
  for (int i = 0; i < 8; ++i) {
    players.push_back(Player(i));
    spawns.insert(spawns.end(), {10.0f * i, 50.0f, -10.0f * i});
    directions.insert(directions.end(), {0.0f, 1.0f, 0.0f});
  }
  return net::PacketBuilder::MapData(net::MapPreData({0.3f, 0.0f, -0.1f}, 1, players, spawns, directions));
}

// The packet arrives already built, so the loop times only serializing and deserializing, not
// filling in the fields. Each pass makes a new byte buffer and a new decoded packet, so their
// allocation and release count too.
void EncodeAndDecode(benchmark::State& state, const net::Packet& packet) {
  for (auto _ : state) {
    auto bytes = packet.Serialize();
    auto decoded = net::Packet::Deserialize(*bytes);
    // Nothing reads the decoded packet, so without this the compiler could drop work whose result
    // is unused.
    benchmark::DoNotOptimize(decoded);
  }
  state.SetItemsProcessed(state.iterations());
}

void GameDataFull(benchmark::State& state) { EncodeAndDecode(state, GameDataFullPacket()); }
void MapDataEightPlayers(benchmark::State& state) { EncodeAndDecode(state, MapDataPacket()); }

BENCHMARK(GameDataFull);
BENCHMARK(MapDataEightPlayers);

}  // namespace
