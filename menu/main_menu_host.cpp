/*
 * Looks up this device's address when the panel opens and starts the server on request, then
 * decides by that address whether a notice comes before the room.
 */
#include "menu/main_menu_host.h"

#include "engine/log.h"
#include "foundation/network_utils.h"

namespace menu {

void MainMenuHost::Awake() {
  // An address source set before Awake is kept.
  if (!ownAddress) ownAddress = &foundation::NetworkUtils::GetIP;
}

void MainMenuHost::Open() {
  address = ownAddress ? ownAddress() : std::string();
  error.clear();
  notice = false;
}

bool MainMenuHost::PrivateNetwork() const { return foundation::NetworkUtils::IsPrivateIP(address); }

MainMenuHost::Outcome MainMenuHost::Host() {
  if (!game) return Outcome::Failed;
  error = game->Host();
  if (!error.empty()) {
    engine::Log::Warning("Hosting failed: " + error);
    return Outcome::Failed;
  }
  engine::Log::Info("Hosting a game at " + (address.empty() ? std::string("no address") : address));
  if (PrivateNetwork()) return Outcome::InRoom;
  notice = true;
  return Outcome::Notice;
}

}  // namespace menu
