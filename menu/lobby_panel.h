#pragma once
// The room of a networked game in the window: a table of its players (colour, name, tank,
// ready, and the host's remove button) with its open places, the address players join,
// and at its foot leave, rules, ready and, for the host, start. Windowed game only.
#include "engine/behaviour.h"
#include "engine/object.h"
#include "menu/lobby.h"

namespace menu {

class LobbyPanel : public engine::Behaviour {
 public:
  engine::Handle<Lobby> lobby;

  void Awake() override;
  void OnGUI() override;

  // Registers the view as "LobbyPanel", for objects that hold a Lobby.
  static void Install();

 private:
  void DrawRows(float scale);
  void DrawFooter(float scale);
};

}  // namespace menu
