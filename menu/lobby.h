#pragma once
// The room of a networked game in the main menu, where its players gather before the match:
// one row per player as the server lists them (name, colour, tank, ready), this player's
// readiness and colour, the host's removal of others, rules and start, the way out, and the
// room's chat. It works through the game room alone: it reads the client's list and sends
// the client's requests; the server checks each. When the server starts the match it leads
// into the battlefield behind the fade; when the room is left from the other end (removed,
// refused, the host gone, the link lost) the message window says why.
#include <string>
#include <vector>

#include "engine/audio_source.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/object.h"
#include "foundation/network_game.h"
#include "foundation/scene_changer.h"
#include "menu/chat.h"
#include "menu/game_rules_ui.h"

namespace menu {

class InvisibleMainMenu;

struct LobbyRow {
  int connection = 0;
  std::string name;
  engine::Color color;
  // The tank model's title.
  std::string tank;
  bool ready = false;
  // The row of this device's player.
  bool own = false;
  // This player, the lobby's host, may remove the row's player.
  bool removable = false;
};

class Lobby : public engine::Behaviour {
 public:
  foundation::NetworkGame* game = nullptr;
  engine::Handle<InvisibleMainMenu> menu;
  engine::Handle<GameRulesUI> rules;
  engine::Handle<Chat> chat;
  engine::Handle<foundation::SceneChanger> sceneChanger;
  // Played as the match starts; may be missing.
  engine::Handle<engine::AudioSource> startSound;

  // The room opens (after connecting, and on coming back from the rules).
  void Open();
  bool InRoom() const;
  std::vector<LobbyRow> Rows() const;
  // "192.168.1.20:8888", where the game runs.
  std::string Address() const;
  bool LobbyHost() const;
  // Places at the table: the rules' most players.
  int Seats() const;
  // This player's readiness as the server has it, so that a lost answer cannot leave the
  // two apart.
  bool Ready() const;
  // The start button shows for the lobby's host once two or more players are all ready.
  bool StartShown() const;
  bool Starting() const { return starting; }

  void ToggleReady();
  void ChangeColor();
  void Kick(int connection);
  void StartGame();
  // Leaves the game (a host's ends for everyone in it) and goes back.
  void Leave();
  // The rules panel, editable by the lobby's host alone; Back comes back here.
  void OpenRules();

  // Wires the rules panel and the chat to the room, once its builder has set them.
  void Start() override;
  // The room's chat shows only in the room; the match's start and the room's end are
  // noticed here.
  void Update(float deltaTime) override;

 private:
  foundation::GameRoom* Room() const { return game ? game->Room() : nullptr; }
  void Send(const net::Packet& packet) const;
  void Closed();
  void LoadBattlefield();

  bool opened = false;
  bool starting = false;
};

}  // namespace menu
