// The windowed game: the engine, the subsystems and their views, and the frame loop.
#include <chrono>
#include <csignal>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "battlefield/controls/controls_view.h"
#include "battlefield/hud/battle_hud_view.h"
#include "battlefield/hud/hud_preview_view.h"
#include "battlefield/hud/info_window_panel.h"
#include "battlefield/sandbox/sandbox.h"
#include "engine/engine.h"
#include "engine/graphics_quality.h"
#include "engine/log.h"
#include "engine/presentation/presentation.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "foundation/keyring/platform_credential_store.h"
#include "foundation/network_constants.h"
#include "foundation/session_switch.h"
#include "foundation/scenes.h"
#include "foundation/screen_overlay_view.h"
#include "game/autopilot_run.h"
#include "game/game_options.h"
#include "game/listen_host.h"
#include "match/house_ad_panel.h"
#include "match/match_scenes.h"
#include "match/results_panel.h"
#include "match/shop_panel.h"
#include "menu/main_menu_panel.h"
#include "menu/menu_setup.h"
#include "net/session/network_match.h"
#include "online/account_panel.h"
#include "online/change_credits_panel.h"
#include "online/public_servers_panel.h"
#include "online/online_account_service.h"
#include "online/online_info.h"
#include "tutorial/run_tutorial.h"
#include "tutorial/tutorial_scene.h"
#include "tutorial/tutorial_view.h"

namespace {

// As the dedicated server: a listen server with no window need not run faster.
constexpr int LISTEN_SERVER_FRAME_RATE = 60;

void RequestQuit(int) { engine::Engine::RequestQuit(); }

// The session the match scenes hold: local play, or the networked game the player is in.
foundation::SessionSwitch& Sessions() {
  static foundation::SessionSwitch sessions;
  return sessions;
}

// The networked game the menus host and join, run once per frame.
net::NetworkMatch& Network() {
  static net::NetworkMatch network("Player", foundation::NetworkConstants::GAME_PORT, &Sessions());
  return network;
}

// A logged-in player enters a room by the account's name.
std::string AccountName() {
  const online::OnlineInfo* info = online::OnlineInfo::Instance();
  return info && info->Online ? info->PlayerInfo.Account : std::string();
}

void Tick() {
  engine::Engine::Tick();
  Network().Update();
}

void InstallSubsystems(foundation::MatchSession& session) {
  Network().playerNameNow = &AccountName;
  match::MatchScenes::Install(session);
  menu::MenuSetup::Install(session, &Network());
  tutorial::TutorialScene::Install();
  online::OnlineAccountService::Install();
  foundation::Scenes::Register();
}

// The sandbox alone, as the battlefield scene: no menu to leave it for.
void InstallSandbox() {
  battlefield::Sandbox::Install();
  foundation::Scenes::Register();
}

int FirstScene(const game::GameOptions& options) {
  if (options.sandbox) return foundation::Scenes::BATTLEFIELD;
  return tutorial::TutorialScene::startStep ? foundation::Scenes::TUTORIAL : foundation::Scenes::MAIN_MENU;
}

// The tutorial's step from --tutorial-step; false (logged) for a step the tutorial has not.
bool ChooseTutorialStep(const game::GameOptions& options) {
  if (options.tutorialStep.empty()) return true;
  tutorial::TutorialScene::startStep = tutorial::RunTutorial::StepOfPrompt(options.tutorialStep);
  if (!tutorial::TutorialScene::startStep)
    engine::Log::Error("--tutorial-step takes the step of a prompt: 1 to 16, 3a, 3b, 3c or 10a, not " +
                       options.tutorialStep);
  return tutorial::TutorialScene::startStep.has_value();
}

engine::EngineOptions EngineOptionsFor(const game::GameOptions& options) {
  engine::EngineOptions engineOptions;
  engineOptions.headless = options.headless;
  engineOptions.seed = options.seed;
  if (options.frames > 0) engineOptions.fixedFrameTime = 1.0f / 60.0f;
  return engineOptions;
}

void InstallViews() {
  foundation::ScreenOverlayView::Install();
  menu::MainMenuPanel::Install();
  online::AccountPanel::Install();
  online::PublicServersPanel::Install();
  online::ChangeCreditsPanel::Install();
  battlefield::BattleHudView::Install();
  battlefield::InfoWindowPanel::Install();
  battlefield::ControlsView::Install();
  match::ResultsPanel::Install();
  match::ShopPanel::Install();
  match::HouseAdPanel::Install();
  tutorial::TutorialView::Install();
}

// A listen server with no window: this device hosts and its own player sits the match out.
int RunListenServer(const game::GameOptions& options) {
  net::NetworkMatch network("Host", options.hostPort, &Sessions());
  engine::Engine::Start(EngineOptionsFor(options));
  engine::Time::targetFrameRate = LISTEN_SERVER_FRAME_RATE;
  engine::Time::timeScale = options.timeScale;
  match::MatchScenes::Install(Sessions());
  menu::MenuSetup::Install(Sessions(), &network);
  foundation::Scenes::Register();
  engine::SceneManager::LoadScene(foundation::Scenes::MAIN_MENU);
  if (std::string refused = network.Host(); !refused.empty()) {
    engine::Log::Error(refused);
    engine::Engine::Shutdown();
    return 1;
  }
  engine::Log::Info("Listen server on port " + std::to_string(options.hostPort));
  engine::SystemClock clock;
  game::ListenHost host(network, clock, options.rounds);
  // After Start, which clears any earlier request to quit.
  std::signal(SIGINT, RequestQuit);
  std::signal(SIGTERM, RequestQuit);
  while (!engine::Engine::QuitRequested() && !host.Done()) {
    engine::Engine::Tick();
    network.Update();
    host.Step();
  }
  // The players still in the game are told that it is over before the program goes.
  network.Disconnect();
  for (const double until = clock.Now() + net::GameServer::LEAVE_SECONDS; network.Closing() && clock.Now() < until;) {
    network.Update();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  engine::Engine::Shutdown();
  return host.ExitCode();
}

int RunHeadless(const game::GameOptions& options, foundation::MatchSession& session) {
  if (!ChooseTutorialStep(options)) return 2;
  if (options.host) return RunListenServer(options);
  engine::Engine::Start(EngineOptionsFor(options));
  if (options.sandbox) InstallSandbox();
  else InstallSubsystems(session);
  engine::SceneManager::LoadScene(FirstScene(options));
  for (int frame = 0; !engine::Engine::QuitRequested() && (options.frames == 0 || frame < options.frames); ++frame)
    Tick();
  engine::Engine::Shutdown();
  return 0;
}

// The game's window at the size asked for; false (logged) without a display for it.
bool OpenWindow(engine::Presentation& presentation, const game::GameOptions& options) {
  engine::PresentationOptions presentationOptions;
  presentationOptions.window.width = options.width;
  presentationOptions.window.height = options.height;
  if (presentation.Open(presentationOptions)) return true;
  engine::Log::Error("The game needs a display with OpenGL ES 3.0; try --headless");
  return false;
}

// Draws and shows the frame; false once a counted run is over, after its screenshot
// (`status` 1 when that could not be saved).
bool ShowFrame(engine::Presentation& presentation, const game::GameOptions& options, int frame, int& status) {
  presentation.Draw();
  if (options.frames > 0 && frame >= options.frames) {
    if (!options.screenshot.empty() && !presentation.SaveScreenshot(options.screenshot)) status = 1;
    return false;
  }
  presentation.Show();
  return true;
}

int RunWindowed(const game::GameOptions& options, foundation::MatchSession& session) {
  std::optional<battlefield::HudPreview::Stage> preview;
  if (!options.hudPreview.empty() && !(preview = battlefield::HudPreview::ParseStage(options.hudPreview))) {
    engine::Log::Error("--hud-preview stages are begin, turn, winner and message: " + options.hudPreview);
    return 2;
  }
  if (!ChooseTutorialStep(options)) return 2;
  engine::Presentation presentation;
  if (!OpenWindow(presentation, options)) return 1;
  engine::Engine::Start(EngineOptionsFor(options));
  if (options.quality) engine::GraphicsQuality::Set(*options.quality);
  if (preview) {
    InstallSubsystems(session);
    battlefield::HudPreview::Build(*preview);
  } else {
    if (options.sandbox) {
      InstallSandbox();
    } else {
      InstallSubsystems(session);
      InstallViews();
    }
    engine::SceneManager::LoadScene(FirstScene(options));
  }
  int status = 0;
  for (int frame = 1; !engine::Engine::QuitRequested(); ++frame) {
    if (!presentation.PollEvents()) break;
    Tick();
    if (!ShowFrame(presentation, options, frame, status)) break;
  }
  // Objects go first: their sources still talk to the sound card.
  engine::Engine::Shutdown();
  presentation.Close();
  return status;
}

// The autopilot in a window: what a player's device shows of a joined match.
int RunWatchedAutopilot(const game::GameOptions& options) {
  engine::Presentation presentation;
  if (!OpenWindow(presentation, options)) return 1;
  int status = 0;
  const game::AutopilotRun::Display display{InstallViews, [&](int frame) {
                                              return presentation.PollEvents() &&
                                                     ShowFrame(presentation, options, frame, status);
                                            }};
  const int outcome = game::AutopilotRun::Run(options, &display);
  presentation.Close();
  return status != 0 ? status : outcome;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<game::GameOptions> options = game::GameOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
  if (!options) return 2;
  if (options->autopilot) {
    engine::Log::SetSink(engine::Log::TimeStampedStandardOutput());
    return options->headless ? game::AutopilotRun::Run(*options) : RunWatchedAutopilot(*options);
  }
  if (options->host) engine::Log::SetSink(engine::Log::TimeStampedStandardOutput());
  foundation::CredentialStore::SetCurrent(foundation::PlatformCredentialStore());
  // Local play until the player hosts or joins a game, which switches it over.
  return options->headless ? RunHeadless(*options, Sessions()) : RunWindowed(*options, Sessions());
}
