#pragma once
// Puts the menus into the game: the translation service behind foundation's translator,
// the audio fades behind MyEngine's, the main menu into scene 0 and the in-game options
// into the battlefield.
namespace engine {
class GameObject;
}

namespace menu {

class InvisibleMainMenu;

class MenuSetup {
 public:
  // Once at start-up, before the first scene loads.
  static void Install();
  // Scene 0's own pieces, after foundation's start-up and scene changer.
  static void BuildMainMenu();
  static void BuildInGameOptions();

 private:
  // The login and registration panels and the account's texts.
  static void BuildAccount(engine::GameObject& object, InvisibleMainMenu& menu);
};

}  // namespace menu
