/*
 * Starts requests on the service object and polls for what they leave there, with separate
 * routines for the server list and the player count. Joining works the same way: Connect starts
 * the attempt and a third routine polls the game until it is connected or time runs out. joining_
 * marks an attempt on its way and blocks another until it is emptied.
 */
#include "online/main_menu_public_servers.h"

#include <charconv>

#include "engine/log.h"
#include "online/zarkol_api.h"

namespace online {

bool MainMenuPublicServers::JoinUsable(int row) const {
  return game && !joining_ && row >= 0 && row < static_cast<int>(servers_.size()) && !Closed(servers_[row]);
}

void MainMenuPublicServers::Refresh() {
  StopLooking();
  log_ = {};
  status_ = {"Messages.LookingServers", Tone::Good};
  servers_.clear();
  playersOnline_.reset();
  if (ZarkolAPI* api = ZarkolAPI::Instance()) {
    // StopLooking ends this panel's polling only; these requests are not stopped with it.
    api->StartRoutine(api->GetServers());
    api->StartRoutine(api->GetPlayersOnline());
  }
  serversLook_ = StartRoutine(WaitForServers());
  playersLook_ = StartRoutine(WaitForPlayersOnline());
}

void MainMenuPublicServers::Show(std::vector<ServerInfo> servers) {
  StopRoutine(serversLook_);
  servers_ = std::move(servers);
  loading_ = false;
  status_ = {};
}

void MainMenuPublicServers::Close() {
  StopLooking();
  // Only an unfinished join is broken off. Once connected, joining_ is empty and the connection
  // survives the closing of the panel.
  if (joining_) {
    StopRoutine(join_);
    joining_.reset();
    if (game) game->Disconnect();
  }
  log_ = {};
}

void MainMenuPublicServers::StopLooking() {
  StopRoutine(serversLook_);
  StopRoutine(playersLook_);
  loading_ = false;
}

engine::Routine MainMenuPublicServers::WaitForServers() {
  loading_ = true;
  // 80 looks half a second apart make 40 seconds. The list is asked for again at looks 10, 20 and
  // so on to 70, but not at 80, when no look is left to read the answer.
  for (int look = 1; look <= LIST_POLLS; ++look) {
    co_await engine::Seconds(LIST_POLL_SECONDS);
    ZarkolAPI* api = ZarkolAPI::Instance();
    // An empty list counts as no answer: servers may publish themselves in the meantime.
    if (api && api->ServerResponse() && !api->ServerResponse()->empty()) {
      Show(*api->ServerResponse());
      co_return;
    }
    if (api && look % LIST_POLLS_PER_REQUEST == 0 && look < LIST_POLLS) api->StartRoutine(api->GetServers());
  }
  loading_ = false;
  status_ = {"Messages.NoServers", Tone::Bad};
}

engine::Routine MainMenuPublicServers::WaitForPlayersOnline() {
  for (int look = 0; look < PLAYERS_POLLS; ++look) {
    co_await engine::Seconds(LIST_POLL_SECONDS);
    ZarkolAPI* api = ZarkolAPI::Instance();
    if (!api || !api->PlayersOnlineResponse() || !api->PlayersOnlineResponse()->success) continue;
    const std::string& text = api->PlayersOnlineResponse()->message;
    int count = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    // The whole text must be a number: "12 players" stops at the space and is refused, leaving the
    // count empty.
    if (error != std::errc() || end != text.data() + text.size() || count < 0) {
      engine::Log::Error("Players online is not a count: \"" + text + "\"");
      co_return;
    }
    playersOnline_ = count;
    co_return;
  }
}

void MainMenuPublicServers::Connect(int row) {
  if (!JoinUsable(row)) return;
  if (game->Connected()) game->Disconnect();
  const ServerInfo& server = servers_[row];
  // Checked before the cast to 16 bits, where 65536 would wrap to 0.
  if (server.Port <= 0 || server.Port > 65535) {
    FailJoin("Messages.CouldNotConnect");
    return;
  }
  log_ = {"Messages.Connecting", Tone::Plain};
  engine::Log::Info("Joining the public server " + server.ServerName + " at " + server.ServerAddress + ":" +
                    std::to_string(server.Port));
  // An empty answer means the attempt has begun, not that it has succeeded; WaitForJoin finds that
  // out.
  if (std::string refused = game->Join(server.ServerAddress, static_cast<std::uint16_t>(server.Port)); !refused.empty()) {
    FailJoin(std::move(refused));
    return;
  }
  joining_ = row;
  join_ = StartRoutine(WaitForJoin());
}

engine::Routine MainMenuPublicServers::WaitForJoin() {
  // 40 looks at 0.2 seconds give the server 8 seconds.
  for (int look = 0; look < JOIN_POLLS; ++look) {
    co_await engine::Seconds(JOIN_POLL_SECONDS);
    if (game && game->Connected()) {
      // Emptied before the callback, so a Close called from there does not disconnect the new
      // connection.
      joining_.reset();
      log_ = {};
      if (connected) connected();
      co_return;
    }
  }
  FailJoin("Messages.ConnectionTimeout");
}

void MainMenuPublicServers::FailJoin(std::string message) {
  engine::Log::Warning("Joining the public server failed: " + message);
  if (game) game->Disconnect();
  joining_.reset();
  log_ = {std::move(message), Tone::Bad};
}

}  // namespace online
