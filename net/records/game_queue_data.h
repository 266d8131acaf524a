#pragma once
// The match sequencer's state: the periodic record and the one at the start of a turn.
#include <cstdint>

#include "foundation/enums.h"
#include "net/record.h"
#include "net/records/tank_data.h"

namespace net {

// Wire layout (6 bytes):
//   gameState     byte   a GameState value
//   connectionId  byte   whose turn it is
//   timeLeft      float  seconds left in the turn
class GameQueueData : public Record<GameQueueData> {
 public:
  using GameState = foundation::Enums::GameState;

  GameQueueData() = default;
  GameQueueData(GameState gameState, std::uint8_t connectionId, float timeLeft)
      : gameState(gameState), connectionId(connectionId), timeLeft(timeLeft) {}

  template <class Archive, class Self>
  static void Fields(Archive& archive, Self& self) {
    archive.Byte(self.gameState);
    archive.Byte(self.connectionId);
    archive.Float(self.timeLeft);
  }

  GameState gameState = GameState::BeginGame;
  std::uint8_t connectionId = 0;
  float timeLeft = 0;
};

// Wire layout (8 bytes plus the tank):
//   gameState     byte          a GameState value
//   connectionId  byte          whose turn it is
//   tanksAlive    int16
//   timeLeft      float         seconds left in the turn
//   tank          TankFullData  the tank whose turn it is
class GameQueueDataFull : public Record<GameQueueDataFull> {
 public:
  using GameState = foundation::Enums::GameState;

  GameQueueDataFull() = default;
  GameQueueDataFull(GameState gameState, std::uint8_t connectionId, std::int16_t tanksAlive, float timeLeft,
                    TankFullData tank)
      : gameState(gameState), connectionId(connectionId), tanksAlive(tanksAlive), timeLeft(timeLeft),
        tank(std::move(tank)) {}

  template <class Archive, class Self>
  static void Fields(Archive& archive, Self& self) {
    archive.Byte(self.gameState);
    archive.Byte(self.connectionId);
    archive.Int16(self.tanksAlive);
    archive.Float(self.timeLeft);
    archive.Record(self.tank);
  }

  GameState gameState = GameState::BeginGame;
  std::uint8_t connectionId = 0;
  std::int16_t tanksAlive = 0;
  float timeLeft = 0;
  TankFullData tank;
};

}  // namespace net
