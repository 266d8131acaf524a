#pragma once
// Hosting a game on the local network: the panel shows this device's address, and Host
// starts the game server with this device's client as its own. Hosting is for Wi-Fi
// networks: a device outside a private network is told so before its room opens.
#include <functional>
#include <string>

#include "engine/behaviour.h"
#include "foundation/network_game.h"

namespace menu {

class MainMenuHost : public engine::Behaviour {
 public:
  enum class Outcome { Failed, InRoom, Notice };

  // The networked game, handed in by whoever builds the menu; none: hosting is unusable.
  foundation::NetworkGame* game = nullptr;
  // This device's address; the device's own by default, a stand-in in tests.
  std::function<std::string()> ownAddress;

  void Awake() override;
  // The panel opens: the address is looked up again, as the network may have changed.
  void Open();
  const std::string& Address() const { return address; }
  bool PrivateNetwork() const;
  bool CanHost() const { return game != nullptr; }

  // InRoom: the room opens now; Notice: the public-network notice shows first (and the room
  // after it); Failed: Error() says why.
  Outcome Host();
  // The translation key of why hosting failed; empty when it did not.
  const std::string& Error() const { return error; }
  bool NoticeOpen() const { return notice; }
  void CloseNotice() { notice = false; }

 private:
  std::string address;
  std::string error;
  bool notice = false;
};

}  // namespace menu
