/*
 * Switches the main menu between its panels, with openPanel naming the one on show. Typically an
 * opener checks that it may run, goes through OpenMainMenu to shut down the panel being left,
 * prepares its own helper and then sets openPanel. The room and message panels skip that route and
 * keep their way back in roomEntrance and afterMessage. Once the tutorial or quitting has set
 * leaving, Back and the openers that check it do nothing.
 */
#include "menu/invisible_main_menu.h"

#include "engine/engine.h"
#include "engine/input.h"
#include "foundation/scenes.h"
#include "menu/main_menu_account.h"
#include "menu/translate.h"
#include "online/online_info.h"

namespace menu {

// The common way out of a panel: it ends the options, hides the credits, and resets the join or
// server-list helper. It picks these by openPanel, so it has to run before that is changed.
void InvisibleMainMenu::OpenMainMenu() {
  if (openPanel == Panel::Options) CloseOptions();
  if (credits) credits->enabled = false;
  if (openPanel == Panel::Join && connect) connect->Reset();
  if (openPanel == Panel::PublicServers && publicServers) publicServers->Close();
  openPanel = Panel::Main;
}

void InvisibleMainMenu::OpenOptions() {
  if (config) config->Open();
  openPanel = Panel::Options;
}

void InvisibleMainMenu::CloseOptions() {
  if (openPanel != Panel::Options) return;
  if (config) config->ExitConfig();
  openPanel = Panel::Main;
}

void InvisibleMainMenu::OpenCredits() {
  // Refusals come before OpenMainMenu, so a refused call leaves the current panel as it was.
  if (leaving || !credits) return;
  OpenMainMenu();
  credits->Open();
  credits->enabled = true;
  openPanel = Panel::Credits;
}

void InvisibleMainMenu::ChangeLanguage(const std::string& code) {
  Translate* translate = Translate::Instance();
  if (!translate) return;
  translate->SetLanguage(code);
  // The version text is a stored string, so it is built again once the new language is set.
  if (startup) startup->versionText = VersionText();
  if (account) account->RefreshAccountText();
}

std::string InvisibleMainMenu::VersionText() const {
  Translate* translate = Translate::Instance();
  return (translate ? translate->GetProperty("Menu.Version") : std::string()) + " " + ZARKOL_VERSION;
}

void InvisibleMainMenu::OpenNewGame() {
  if (leaving || !newGame) return;
  OpenMainMenu();
  newGame->Open();
  // As many players as the last set-up had, and they come back on the next page.
  if (int remembered = MainMenuPlayers::RememberedCount(); remembered > 0) newGame->ChangePlayers(remembered);
  openPanel = Panel::NewGame;
}

void InvisibleMainMenu::OpenPlayers() {
  if (leaving || !players || openPanel != Panel::NewGame) return;
  players->Open();
  openPanel = Panel::Players;
}

void InvisibleMainMenu::NextPlayer() {
  if (openPanel == Panel::Players && players) players->Next();
}

void InvisibleMainMenu::PreviousPlayer() {
  // A true result from Previous leads back to the new-game page; otherwise the players page stays.
  if (openPanel == Panel::Players && players && players->Previous()) openPanel = Panel::NewGame;
}

void InvisibleMainMenu::OpenMultiplayer() {
  if (leaving) return;
  OpenMainMenu();
  openPanel = Panel::Multiplayer;
}

void InvisibleMainMenu::OpenHost() {
  if (leaving || !host) return;
  OpenMainMenu();
  host->Open();
  openPanel = Panel::Host;
}

void InvisibleMainMenu::HostGame() {
  if (openPanel != Panel::Host || !host) return;
  // Other outcomes leave the host page open. If the host has a notice up, closing it leads to the
  // room through CloseHostNotice.
  if (host->Host() == MainMenuHost::Outcome::InRoom) OpenRoom();
}

void InvisibleMainMenu::CloseHostNotice() {
  if (openPanel != Panel::Host || !host || !host->NoticeOpen()) return;
  host->CloseNotice();
  OpenRoom();
}

void InvisibleMainMenu::OpenJoin() {
  if (leaving || !connect) return;
  OpenMainMenu();
  // OpenMainMenu resets this just when the join page was open, so arriving from elsewhere needs it
  // here.
  connect->Reset();
  openPanel = Panel::Join;
}

void InvisibleMainMenu::OpenPublicServers() {
  if (leaving || !publicServers || !account || !account->Online()) return;
  OpenMainMenu();
  publicServers->Refresh();
  openPanel = Panel::PublicServers;
}

void InvisibleMainMenu::OpenRoom() {
  // This path does not pass through OpenMainMenu, so the server list is closed here.
  if (openPanel == Panel::PublicServers && publicServers) publicServers->Close();
  // Join then Room records Join; Host then Room records Multiplayer. A second call while in the
  // room keeps the record, or LeaveRoom would lose the way back.
  if (openPanel == Panel::Join || openPanel == Panel::PublicServers) roomEntrance = openPanel;
  else if (openPanel != Panel::Room) roomEntrance = Panel::Multiplayer;
  openPanel = Panel::Room;
  if (lobby) lobby->Open();
}

void InvisibleMainMenu::LeaveRoom() {
  if (openPanel != Panel::Room) return;
  if (roomEntrance == Panel::Join) OpenJoin();
  else if (roomEntrance == Panel::PublicServers && account && account->Online()) OpenPublicServers();
  else OpenMultiplayer();
}

void InvisibleMainMenu::ShowMessage(std::string text, Panel next) {
  // Done while openPanel still says Options, because CloseOptions does nothing otherwise.
  if (openPanel == Panel::Options) CloseOptions();
  // The panel to come back to is the one left now, when it was the room: it is gone.
  afterMessage = next;
  if (afterMessage == Panel::Room) afterMessage = roomEntrance;
  message = std::move(text);
  openPanel = Panel::Message;
}

void InvisibleMainMenu::CloseMessage() {
  if (openPanel != Panel::Message) return;
  message.clear();
  switch (afterMessage) {
    case Panel::Join: OpenJoin(); break;
    case Panel::Multiplayer: OpenMultiplayer(); break;
    case Panel::PublicServers:
      // OpenPublicServers returns without switching when the account is offline, which would leave
      // the emptied message on show.
      if (account && account->Online()) OpenPublicServers();
      else OpenMultiplayer();
      break;
    default: OpenMainMenu(); break;
  }
}

void InvisibleMainMenu::OpenLogin() {
  if (leaving || !login) return;
  OpenMainMenu();
  login->Open();
  openPanel = Panel::Login;
}

void InvisibleMainMenu::OpenRegister() {
  if (leaving || !createAccount) return;
  OpenMainMenu();
  createAccount->Open();
  openPanel = Panel::Register;
}

void InvisibleMainMenu::AskLogout() {
  if (leaving || !account || !account->Online()) return;
  OpenMainMenu();
  openPanel = Panel::LogoutQuery;
}

void InvisibleMainMenu::OpenProfile() {
  // Opening it again is refused, since that would put LookForUser back to the player's own
  // account.
  if (leaving || !profile || !account || !account->Online() || openPanel == Panel::Profile) return;
  OpenMainMenu();
  if (online::OnlineInfo* info = online::OnlineInfo::Instance()) profile->LookForUser = info->PlayerInfo.Account;
  profile->Open();
  openPanel = Panel::Profile;
}

void InvisibleMainMenu::OpenLearn() {
  if (leaving || !learn || !account || !account->Online()) return;
  OpenMainMenu();
  learn->Open();
  openPanel = Panel::Learn;
}

void InvisibleMainMenu::OpenAccountError() {
  OpenMainMenu();
  openPanel = Panel::AccountError;
}

void InvisibleMainMenu::ConfirmLogout() {
  if (openPanel != Panel::LogoutQuery) return;
  if (account) account->Logout();
  openPanel = Panel::Main;
}

void InvisibleMainMenu::Tutorial() {
  if (leaving) return;
  // Set before the scene change is asked for and not cleared here, so a second press does nothing
  // and Back is ignored.
  leaving = true;
  if (sceneChanger) sceneChanger->ChangeScene(foundation::Scenes::TUTORIAL);
}

void InvisibleMainMenu::QuitGame() {
  if (leaving) return;
  leaving = true;
  // Quitting skips CloseOptions, so the settings page gets its ExitConfig here.
  if (config && openPanel == Panel::Options) config->ExitConfig();
  engine::Engine::RequestQuit();
}

void InvisibleMainMenu::Back() {
  if (leaving) return;
  switch (openPanel) {
    case Panel::Options: CloseOptions(); break;
    case Panel::NewGame: OpenMainMenu(); break;
    case Panel::Players:
      // As long as Starting holds, the key is swallowed without a click.
      if (players && players->Starting()) return;
      if (players) players->Leave();
      openPanel = Panel::NewGame;
      break;
    case Panel::Login:
    case Panel::LogoutQuery:
    case Panel::Profile:
    case Panel::Learn:
    case Panel::AccountError: OpenMainMenu(); break;
    case Panel::Register: OpenLogin(); break;
    case Panel::Credits:
    case Panel::Multiplayer: OpenMainMenu(); break;
    case Panel::Host:
    case Panel::Join:
    case Panel::PublicServers: OpenMultiplayer(); break;
    case Panel::Message: CloseMessage(); break;
    // Leaving a room leaves the game: its own panel asks first.
    case Panel::Room:
    case Panel::Main: return;
  }
  // Reached when the panel had a step back; the returns above stay silent.
  PlayClick();
}

void InvisibleMainMenu::Update(float) {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) Back();
}

void InvisibleMainMenu::PlayClick() {
  if (click) click->Play();
}

}  // namespace menu
