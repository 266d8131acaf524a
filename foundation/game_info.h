#pragma once
// The process-wide state of the match: everything that outlives a scene of it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/game_config.h"
#include "foundation/game_rules.h"
#include "foundation/player.h"
#include "foundation/round.h"

namespace net {
class RoundData;
}

namespace foundation {

class GameInfo {
 public:
  // An error left by a broken-off match for the main menu to show once.
  struct ErrorInfo {
    std::string ErrorMessage;  // a translation key
    explicit ErrorInfo(std::string message) : ErrorMessage(std::move(message)) {}
  };

  // Round being played, counted from 1; 0 before the first round.
  static inline int rounds = 0;
  static inline int maxRounds = 8;
  static inline std::vector<std::shared_ptr<Player>> players;
  static inline std::vector<Round> roundList;
  static inline GameRules gameRules;
  static inline GameConfig gameConfig;
  static inline std::vector<std::string> chat;
  static inline std::optional<ErrorInfo> errorInfo;
  static inline float gameStartTime = 0;
  static inline int adsShown = 0;
  static inline int NewMessages = 0;

  GameInfo() = delete;

  // A new match: no players, no rounds; rules, settings and chat stay.
  static void Reset();

  static std::vector<std::shared_ptr<Player>>& Players() { return players; }

  static int Rounds() { return rounds; }
  // Stores the value and begins a new round with the current players.
  static void SetRounds(int value);
  // The current round; throws std::out_of_range when there is none.
  static Round& GetRound();

  static std::vector<Round>& AllRounds() { return roundList; }
  static void SetAllRounds(std::vector<Round> value) { roundList = std::move(value); }
  static GameRules& GetGameRules() { return gameRules; }
  static void SetGameRules(const GameRules& value) { gameRules = value; }
  static GameConfig& GetGameConfig() { return gameConfig; }
  static int MaxRounds() { return maxRounds; }
  static void SetMaxRounds(int value) { maxRounds = value; }
  static float GameStartTime() { return gameStartTime; }
  static int AdsShown() { return adsShown; }
  static void SetAdsShown(int value) { adsShown = value; }
  static std::vector<std::string>& Chat() { return chat; }
  static int GetNewMessages() { return NewMessages; }
  static void SetNewMessages(int value) { NewMessages = value; }
  static const std::optional<ErrorInfo>& Error() { return errorInfo; }
  static void SetError(std::optional<ErrorInfo> value) { errorInfo = std::move(value); }

  // The first player with that connection number, or nullptr.
  static std::shared_ptr<Player> GetPlayerByConnectionId(int connectionId);
  // The rounds of a record from the server, with players and winner looked up by
  // connection number (none where no player has it). Points are always computed here.
  static std::vector<Round> GetRoundListFromRoundData(const net::RoundData& roundData);
};

}  // namespace foundation
