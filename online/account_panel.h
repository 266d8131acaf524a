#pragma once
// Draws the account's pieces of the main menu in the menus' look: the account name, the
// credits and the log-out button (or the log-in and registration buttons while offline) at
// the top right, and the login, registration and log-out dialogs. Windowed game only.
#include "engine/behaviour.h"
#include "engine/object.h"

namespace menu {
class InvisibleMainMenu;
}

namespace online {

class AccountPanel : public engine::Behaviour {
 public:
  engine::Handle<menu::InvisibleMainMenu> menu;

  // Registers the view under the name the main menu's builder adds it by.
  static void Install();

  void Awake() override;
  void OnGUI() override;
};

}  // namespace online
