#pragma once
// The results panels of the between-round and end-of-match scenes. Each fills its texts
// once, when it is shown; the windowed game's views only draw them.
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/object.h"
#include "foundation/match_session.h"
#include "foundation/null_session.h"
#include "foundation/round.h"

namespace match {

class LocalShop;
class MultiplayerShop;

// The round's winner and its best performers.
class Statistics : public engine::Behaviour {
 public:
  std::string winner;
  std::string mostAccurate;
  std::string mostKills;
  std::string mostDamage;
  std::string mostDirectHits;
  std::string roundCounter;

  void Start() override { Show(); }
  void Show();
};

// One line of a results table, named after the row template's labels.
struct StatisticsRow {
  int number = 0;         // "Number"
  std::string name;       // "Shop.Name"
  int kills = 0;          // "Shop.Kills"
  int damage = 0;         // "Shop.Damage"
  std::string accuracy;   // "Shop.Accuracy"
  int points = 0;         // "Shop.Points"
  int wins = 0;           // "Shop.Wins", match ranking only
  // The player's colour, for the row's chip.
  engine::Color color;
};

// The round's table, by round points.
class RoundStatistics : public engine::Behaviour {
 public:
  std::string roundCounter;
  std::vector<StatisticsRow> rows;

  void Start() override { Show(); }
  void Show();
  // Highest round points first; equal points keep the round's player order.
  static std::vector<StatisticsRow> Rows(const foundation::Round& round);
};

// The match ranking so far, with the way on to the shop.
class RankStatistics : public engine::Behaviour {
 public:
  // The end-of-match scene shows the ranking without the counter.
  bool showRoundCounter = true;
  std::string roundCounter;
  std::vector<StatisticsRow> rows;
  // The scene's shop: the local one, or in a networked match the player's own.
  engine::Handle<LocalShop> localShop;
  engine::Handle<MultiplayerShop> multiplayerShop;
  // The match's session, from the scene's builder.
  foundation::MatchSession* session = &foundation::NullSession::Local();

  void Start() override { Show(); }
  void Show();
  void ShowShop();
  // The scene's shop is open and draws itself in the ranking's place.
  bool ShopOpen() const;
  // Highest match points first; equal points keep the players' order.
  static std::vector<StatisticsRow> Rows();
};

}  // namespace match
