#pragma once
// Draws the public server browser in the menus' look: the status and players-online lines,
// the list of servers with their players and whether they are open, a Join button a row,
// Refresh and Back. Windowed game only.
#include "engine/behaviour.h"
#include "engine/object.h"

namespace menu {
class InvisibleMainMenu;
}

namespace online {

class PublicServersPanel : public engine::Behaviour {
 public:
  engine::Handle<menu::InvisibleMainMenu> menu;

  // Registers the view under the name the main menu's builder adds it by.
  static void Install();

  void Awake() override;
  void OnGUI() override;
};

}  // namespace online
