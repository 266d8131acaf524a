#pragma once
// What the game knows about the logged-in player between screens.
#include <string>

#include "foundation/singleton.h"
#include "online/web_records.h"

namespace online {

class OnlineInfo : public foundation::Singleton<OnlineInfo> {
 public:
  static constexpr const char* FIRST_TANK = "T34";

  // Logged in to the account service.
  bool Online = false;
  // The logged-in player: the account and password as typed, the owned tanks and the
  // balance of the login answer; the rest keeps its defaults.
  online::PlayerInfo PlayerInfo;
  // The current game was set up locally (against computer players or on one screen).
  bool PlayingSolo = false;

  // After a successful login: the player's record from the login answer's profile.
  void LoggedIn(const std::string& account, const std::string& password, const online::PlayerInfo& profile);
};

}  // namespace online
