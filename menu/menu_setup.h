#pragma once
// Puts the menus into the game: the translation service behind foundation's translator,
// the main menu (with the networked game's room) into scene 0, the in-game options into
// the battlefield and the tutorial, and the room's chat into a networked battlefield.
#include <nlohmann/json.hpp>

#include "foundation/match_session.h"

namespace engine {
class GameObject;
}
namespace foundation {
class NetworkGame;
}

namespace menu {

class InvisibleMainMenu;

class MenuSetup {
 public:
  // Once at start-up, before the first scene loads; matches are played in `session`, which
  // outlives the scenes. `game` hosts and joins networked games and outlives every menu
  // scene; none: the Host and Join buttons are unusable.
  static void Install(const foundation::MatchSession& session, foundation::NetworkGame* game = nullptr);
  // Scene 0's own pieces, after foundation's start-up and scene changer.
  static void BuildMainMenu(foundation::NetworkGame* game = nullptr);
  static void BuildInGameOptions(const foundation::MatchSession& session);
  // Adds the registered view of that type to the object, with its settings; headless none
  // is registered.
  static void AddView(const char* type, engine::GameObject& object,
                      const nlohmann::json& settings = nlohmann::json::object());

 private:
  // The login and registration panels and the account's texts.
  static void BuildAccount(engine::GameObject& object, InvisibleMainMenu& menu);
  // The networked game's room: the lobby, its rules panel and its chat.
  static void BuildLobby(engine::GameObject& object, InvisibleMainMenu& menu, foundation::NetworkGame* game);
  // The room's chat in a networked match's battlefield.
  static void BuildMatchChat(foundation::NetworkGame* game);
};

}  // namespace menu
