/*
 * Builds a fresh record at each login, so no figures of an earlier account linger; a profile
 * without tanks gets FIRST_TANK.
 */
#include "online/online_info.h"

namespace online {

void OnlineInfo::LoggedIn(const std::string& account, const std::string& password, const online::PlayerInfo& profile) {
  Online = true;
  online::PlayerInfo player;
  player.Account = account;
  player.Password = password;
  player.Tanks = profile.Tanks.empty() ? std::vector<std::string>{FIRST_TANK} : profile.Tanks;
  player.Credits = profile.Credits;
  PlayerInfo = std::move(player);
}

}  // namespace online
