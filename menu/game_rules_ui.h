#pragma once
// The rules panel of a networked match's room: the host edits the match's rules (in
// GameInfo) and, on leaving the panel after any change, sends them to the server; every
// other player sees them greyed out and changes nothing.
#include <functional>
#include <string_view>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "foundation/game_rules.h"

namespace menu {

class GameRulesUI : public engine::Behaviour {
 public:
  static constexpr engine::Color HOST_TEXT{0, 1, 0.078f};
  static constexpr engine::Color GUEST_TEXT{0.75f, 0.75f, 0.75f};

  // How the host's rules reach the server: a game-rules packet, sent by the game client.
  std::function<void(const foundation::GameRules&)> sendRules;
  // Back was pressed and the panel has closed: the room opens again.
  std::function<void()> closed;

  // `host`: this device hosts the match (its client is the server's own).
  void Open(bool host);
  bool IsOpen() const { return open; }
  bool Editable() const { return host; }
  // The host has changed something since the panel was created.
  bool Dirty() const { return dirty; }
  const foundation::GameRules& Rules() const;

  void ChangePlayerOrder();
  // Off also makes the intensity unusable.
  void ChangeWind();
  void ChangeWindIntensity(float value);
  void ChangeTurnTime(float value);
  // Sliders give fractions; rounded to the nearest whole number, halves to even.
  void ChangeMaxRounds(float value);
  void ChangeMaxPlayers(float value);
  void Back();

  bool WindIntensityUsable() const { return host && Rules().Wind(); }
  std::string_view OrderKey() const;
  std::string_view WindKey() const;
  // The order and wind texts: green for the host, grey for the others.
  engine::Color TextColor() const { return host ? HOST_TEXT : GUEST_TEXT; }

 private:
  // Every change goes through here: none from a guest.
  bool Change();

  bool open = false;
  bool host = false;
  bool dirty = false;
};

}  // namespace menu
