#pragma once
// The rules of a match. Header-only: they travel to the clients inside the wire's
// net::GameRulesData, which writes the fields that Fields lists.
//
// Wire layout (12 bytes; maxPlayers goes before maxRounds, unlike the declaration):
//   playerOrder    byte   an OrderType value
//   wind           bool
//   windIntensity  float
//   turnTime       float
//   maxPlayers     byte
//   maxRounds      byte
#include <cstdint>

namespace foundation {

class GameRules {
 public:
  // Sent as one byte: append new values, never renumber.
  enum class OrderType : std::int32_t { losersFirst = 0, winnersFirst = 1, random = 2 };

  GameRules() = default;
  GameRules(OrderType playerOrder, bool wind, float windIntensity, float turnTime, std::uint8_t maxRounds,
            std::uint8_t maxPlayers)
      : playerOrder(playerOrder),
        wind(wind),
        windIntensity(windIntensity),
        turnTime(turnTime),
        maxRounds(maxRounds),
        maxPlayers(maxPlayers) {}

  OrderType PlayerOrder() const { return playerOrder; }
  void SetPlayerOrder(OrderType value) { playerOrder = value; }
  bool Wind() const { return wind; }
  void SetWind(bool value) { wind = value; }
  float WindIntensity() const { return windIntensity; }
  void SetWindIntensity(float value) { windIntensity = value; }
  float TurnTime() const { return turnTime; }
  void SetTurnTime(float value) { turnTime = value; }
  std::uint8_t MaxRounds() const { return maxRounds; }
  void SetMaxRounds(std::uint8_t value) { maxRounds = value; }
  std::uint8_t MaxPlayers() const { return maxPlayers; }
  void SetMaxPlayers(std::uint8_t value) { maxPlayers = value; }

  bool operator==(const GameRules& other) const = default;

  // The fields in wire order, for any archive (net::ByteWriter, net::ByteReader).
  template <class Archive, class Self>
  static void Fields(Archive& archive, Self& self) {
    archive.Byte(self.playerOrder);
    archive.Bool(self.wind);
    archive.Float(self.windIntensity);
    archive.Float(self.turnTime);
    archive.Byte(self.maxPlayers);
    archive.Byte(self.maxRounds);
  }

 private:
  OrderType playerOrder = OrderType::random;
  bool wind = true;
  float windIntensity = 1.0f;
  float turnTime = 40.0f;
  std::uint8_t maxRounds = 8;
  std::uint8_t maxPlayers = 8;
};

}  // namespace foundation
