/*
 * Registers builders that assemble the menus when the main menu, battlefield or tutorial scene
 * loads, and ties their components together with pointers and callbacks. BuildMainMenu puts most
 * components on one object and fills in the menu's links first, because BuildAccount and
 * BuildLobby read the start-up, scene changer and click sound from it. An object gets its view
 * after the logic it shows, by type name, so where that type is not registered the menu still
 * works but draws nothing. Callbacks that could fire after the scene is gone hold handles and test
 * them.
 */
#include "menu/menu_setup.h"

#include <nlohmann/json.hpp>

#include "engine/audio_source.h"
#include "engine/component_registry.h"
#include "engine/game_object.h"
#include "foundation/error_manager.h"
#include "foundation/my_engine.h"
#include "foundation/scene_changer.h"
#include "foundation/scenes.h"
#include "foundation/startup.h"
#include "menu/credits.h"
#include "menu/chat.h"
#include "menu/game_rules_ui.h"
#include "menu/ingame_options.h"
#include "menu/lobby.h"
#include "menu/invisible_main_menu.h"
#include "menu/main_menu_account.h"
#include "menu/main_menu_config.h"
#include "menu/main_menu_new_game_options.h"
#include "menu/main_menu_players.h"
#include "menu/menu_backdrop.h"
#include "menu/menu_screen.h"
#include "menu/menu_sounds.h"
#include "menu/mixer.h"
#include "menu/translate.h"
#include "menu/translator_service.h"
#include "net/packet_builder.h"

namespace menu {
namespace {

// Registered only by the windowed game, so a headless menu scene has no panel to draw.
constexpr const char* MAIN_MENU_PANEL = "MainMenuPanel";
constexpr const char* INGAME_OPTIONS_PANEL = "InGameOptionsPanel";
constexpr const char* ACCOUNT_PANEL = "AccountPanel";
constexpr const char* PUBLIC_SERVERS_PANEL = "PublicServersPanel";
constexpr const char* LOBBY_PANEL = "LobbyPanel";
constexpr const char* GAME_RULES_PANEL = "GameRulesPanel";
constexpr const char* CHAT_PANEL = "ChatPanel";
constexpr float MUSIC_FADE_SECONDS = 2.0f;

// Only the clip and its mixer group are set; the source is not started here. The caller sets loop
// and volume and plays it when needed.
engine::AudioSource& AddSource(engine::GameObject& object, std::shared_ptr<engine::AudioClip> clip,
                               const char* group) {
  auto& source = object.AddComponent<engine::AudioSource>();
  source.clip = std::move(clip);
  source.outputAudioMixerGroup = group;
  return source;
}

// The static keeps one clip for the whole run, so the click is computed once and shared by the
// main menu and the in-game options.
std::shared_ptr<engine::AudioClip> Click() {
  static const auto click = ClickSound();
  return click;
}

}  // namespace

// An unregistered type is skipped silently, so callers need not know whether they run with a
// window.
void MenuSetup::AddView(const char* type, engine::GameObject& object, const nlohmann::json& settings) {
  if (!engine::ComponentRegistry::IsRegistered(type)) return;
  engine::ComponentRegistry::Create(type, object, engine::Settings(settings, object.name));
}

// The builders run at scene loads, long after this returns. They hold the session by reference and
// the game as a plain pointer, so both must live as long as scenes can load.
void MenuSetup::Install(const foundation::MatchSession& session, foundation::NetworkGame* game) {
  TranslatorService::Install();
  foundation::Scenes::AddBuilder(foundation::Scenes::MAIN_MENU, [game] { BuildMainMenu(game); });
  // IsClient is asked each time the battlefield is built, not at registration, so one registration
  // serves local and networked matches alike.
  foundation::Scenes::AddBuilder(foundation::Scenes::BATTLEFIELD, [&session, game] {
    BuildInGameOptions(session);
    if (session.IsClient()) BuildMatchChat(game);
  });
  // The tutorial is left the same way as a match: Escape or the pause button, then leave.
  foundation::Scenes::AddBuilder(foundation::Scenes::TUTORIAL, [&session] { BuildInGameOptions(session); });
}

void MenuSetup::BuildMainMenu(foundation::NetworkGame* game) {
  MenuBackdrop::Build();

  const auto music = MenuMusic();

  engine::GameObject* object = engine::GameObject::Create("Main Menu");
  auto& mixer = object->AddComponent<Mixer>();
  auto& config = object->AddComponent<MainMenuConfig>();
  config.mixer = &mixer;

  engine::GameObject* musicObject = engine::GameObject::Create("Menu Music");
  auto& musicSource = AddSource(*musicObject, music, engine::AudioMixer::MUSIC_VOLUME);
  musicSource.loop = true;
  // Silent before Play, so the fade-in starts from nothing instead of a burst at full volume.
  musicSource.volume = 0;
  musicSource.Play();
  foundation::MyEngine::FadeInOutAudio(musicSource, true, MUSIC_FADE_SECONDS);

  auto& newGame = object->AddComponent<MainMenuNewGameOptions>();
  auto& players = object->AddComponent<MainMenuPlayers>();
  players.options = &newGame;

  auto& host = object->AddComponent<MainMenuHost>();
  // May be null, when the game runs without networking; it is passed on unchecked here and to the
  // other networked components.
  host.game = game;
  auto& connect = object->AddComponent<MainMenuConnect>();
  connect.game = game;

  auto& menu = object->AddComponent<InvisibleMainMenu>();
  auto& credits = object->AddComponent<Credits>();
  // Menu and credits point at each other, so both must exist before either link is set. The
  // credits start disabled.
  credits.menu = &menu;
  credits.enabled = false;
  menu.credits = &credits;
  menu.config = &config;
  menu.newGame = &newGame;
  menu.players = &players;
  menu.host = &host;
  menu.connect = &connect;
  auto& publicServers = object->AddComponent<online::MainMenuPublicServers>();
  publicServers.game = game;
  menu.publicServers = &publicServers;
  // One callback serves both ways of joining, by address and from the public list: either leads to
  // the room. It holds a handle because a connection may complete after the menu scene has been
  // left.
  connect.connected = publicServers.connected = [menu = engine::Handle<InvisibleMainMenu>(&menu)] {
    if (menu) menu->OpenRoom();
  };
  menu.music = &musicSource;
  menu.click = &AddSource(*object, Click(), engine::AudioMixer::SFX_VOLUME);
  // Null if the scene has none, hence the test before its music is set. The players component gets
  // the same pointer, null or not.
  menu.sceneChanger = engine::GameObject::FindObjectOfType<foundation::SceneChanger>();
  if (menu.sceneChanger) menu.sceneChanger->music = &musicSource;
  players.sceneChanger = menu.sceneChanger;
  // Looked up before BuildAccount, which hooks the login callback onto it.
  menu.startup = engine::GameObject::FindObjectOfType<foundation::Startup>();
  if (menu.startup)
    // The language list shows the service's language, so restoring it means fixing it now,
    // from the settings the start-up has just loaded.
    menu.startup->restoreLanguage = [] {
      if (Translate* translate = Translate::Instance()) translate->Language();
    };

  // Must come after the links above: BuildLobby copies the scene changer and click sound from the
  // menu, so setting those later would leave the lobby with the old values.
  BuildAccount(*object, menu);
  BuildLobby(*object, menu, game);
  if (auto* errors = engine::GameObject::FindObjectOfType<foundation::ErrorManager>()) {
    // Errors are shown in the menu's message box while the menu exists; afterwards the handle is
    // empty and this callback drops the text.
    errors->showError = [menuHandle = engine::Handle<InvisibleMainMenu>(&menu)](const std::string& text) {
      if (menuHandle) menuHandle->ShowMessage(text);
    };
  }

  AddView(MAIN_MENU_PANEL, *object);
  AddView(ACCOUNT_PANEL, *object);
  AddView(PUBLIC_SERVERS_PANEL, *object);
  // Last, when every component and link is in place, since a requested screen may touch any of
  // them.
  MenuScreen::OpenAtStartUp(menu);
}

// Both ways of logging in end in MainMenuAccount::OnLogin: the login panel reports success with
// false, and the start-up passes on its own error flag. Registration leads back to the login panel
// instead.
void MenuSetup::BuildAccount(engine::GameObject& object, InvisibleMainMenu& menu) {
  auto& account = object.AddComponent<MainMenuAccount>();
  account.menu = &menu;
  auto& login = object.AddComponent<online::MainMenuLogin>();
  auto& createAccount = object.AddComponent<online::MainMenuCreateAccount>();
  createAccount.login = &login;
  menu.account = &account;
  menu.login = &login;
  menu.createAccount = &createAccount;
  menu.profile = &object.AddComponent<online::MainMenuProfile>();
  menu.learn = &object.AddComponent<online::MainMenuLearn>();
  engine::Handle<MainMenuAccount> accountHandle = &account;
  login.loggedIn = [accountHandle] {
    if (accountHandle) accountHandle->OnLogin(false);
  };
  engine::Handle<InvisibleMainMenu> menuHandle = &menu;
  createAccount.openLogin = [menuHandle] {
    if (menuHandle) menuHandle->OpenLogin();
  };
  // Without a start-up in the scene, only the login panel can log the player in.
  if (menu.startup)
    menu.startup->loggedIn = [accountHandle](bool error) {
      if (accountHandle) accountHandle->OnLogin(error);
    };
}

// Needs menu.sceneChanger and menu.click to be set already, as it copies them. The rules and the
// chat get objects of their own, each with its own view, while the lobby sits on the main menu's
// object.
void MenuSetup::BuildLobby(engine::GameObject& object, InvisibleMainMenu& menu, foundation::NetworkGame* game) {
  auto& lobby = object.AddComponent<Lobby>();
  lobby.game = game;
  lobby.menu = &menu;
  lobby.sceneChanger = menu.sceneChanger;
  lobby.startSound = menu.click;
  engine::GameObject* rulesObject = engine::GameObject::Create("Game Rules");
  lobby.rules = &rulesObject->AddComponent<GameRulesUI>();
  engine::GameObject* chatObject = engine::GameObject::Create("Room Chat");
  lobby.chat = &chatObject->AddComponent<Chat>();
  menu.lobby = &lobby;
  AddView(LOBBY_PANEL, object);
  AddView(GAME_RULES_PANEL, *rulesObject);
  // The room's own footer has the chat's button.
  AddView(CHAT_PANEL, *chatObject, {{"button", false}});
}

void MenuSetup::BuildMatchChat(foundation::NetworkGame* game) {
  engine::GameObject* object = engine::GameObject::Create("Match Chat");
  auto& chat = object->AddComponent<Chat>();
  // The room is looked up at each send rather than kept, as there may be none when the chat is
  // built or later. Without a game or room, or for a message of another kind, nothing is sent;
  // otherwise only the payload goes out, as a string.
  chat.send = [game](const foundation::ChatMessage& message) {
    foundation::GameRoom* room = game ? game->Room() : nullptr;
    if (room && message.kind == foundation::ChatMessage::Kind::Room)
      room->SendToServer(net::PacketBuilder::SendMessage(
          net::PrimitiveData(foundation::Enums::DataType::String, message.payload)));
  };
  // Clear of the battle screen's tank panel in the top left corner.
  AddView(CHAT_PANEL, *object, {{"corner", "right"}});
}

// Builds its own mixer and configuration, because the main menu's belong to another scene.
void MenuSetup::BuildInGameOptions(const foundation::MatchSession& session) {
  engine::GameObject* object = engine::GameObject::Create("In-Game Options");
  auto& mixer = object->AddComponent<Mixer>();
  auto& config = object->AddComponent<MainMenuConfig>();
  config.mixer = &mixer;
  auto& options = object->AddComponent<InGameOptions>();
  options.config = &config;
  // Only the address is kept, so the session must outlive the options.
  options.session = &session;
  options.sceneChanger = engine::GameObject::FindObjectOfType<foundation::SceneChanger>();
  options.click = &AddSource(*object, Click(), engine::AudioMixer::SFX_VOLUME);
  AddView(INGAME_OPTIONS_PANEL, *object);
  MenuScreen::OpenAtStartUp(options);
}

}  // namespace menu
