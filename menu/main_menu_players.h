#pragma once
// The second page of a local game's set-up: one player at a time, each human or computer,
// with a name, a colour and a tank (a computer: its level); then the start of the match. The
// players survive moving between the players and back, and the next set-up (after a match,
// say) starts from them.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/object.h"
#include "foundation/player.h"
#include "foundation/scene_changer.h"
#include "menu/main_menu_new_game_options.h"
#include "menu/toggle_button.h"

namespace menu {

// The logged-in account as the set-up sees it.
struct LoggedInAccount {
  std::string name;
  // Model names of the tanks the account owns ("T34", "SKP-1").
  std::vector<std::string> tanks;
};

class MainMenuPlayers : public engine::Behaviour {
 public:
  static constexpr int HUMAN = 0;
  static constexpr int CPU = 1;

  std::vector<foundation::Player> players;
  // The player being edited, from 1.
  int currentPlayer = 1;
  int maxPlayers = 0;
  // Index into Constants::tankModels of the edited player's tank.
  int currentTankModel = 1;
  std::vector<int> availableModels;
  // Players have been generated and not left backwards.
  bool isStart = false;

  // The edited player's controls.
  std::string nameField;
  engine::Color swatch;
  // A computer's level; kept while the player is switched to human and back.
  foundation::Enums::CPULevel cpuLevel = foundation::Enums::CPULevel::Normal;
  // Human (option 0) or CPU; made when the page opens, once the language is settled.
  ToggleButton toggle;
  bool tankButtonUsable = true;
  bool nextButtonUsable = true;
  // Online, more than one human at the start asks first whether that is meant.
  bool askingMoreThanOnePlayer = false;

  engine::Handle<MainMenuNewGameOptions> options;
  engine::Handle<foundation::SceneChanger> sceneChanger;

  // The page opens: unless the set-up is under way, the players are made from the sliders.
  void Open();
  // Stores the edited player, then moves on: to the next player, or at the last one to the
  // match, which needs a human among the players.
  void Next();
  // Stores the edited player and goes back. True when that leaves the set-up (from
  // player 1).
  bool Previous();
  // Stores the edited player and leaves the set-up; the next one starts from these players.
  void Leave();
  // Players of the last set-up left or started in this process; 0 before the first.
  static int RememberedCount();
  static void ForgetRemembered();
  void ConfirmStart();
  void CancelStart();

  // The swatch steps to the next palette colour no other player has.
  void RandomizeColor();
  // Human <-> CPU, with a fitting new name; a computer drives the standard tank.
  void ChangeControl();
  void RandomizeName();
  // The next tank of the available ones, wrapping.
  void ChangeTank();
  // Easy, normal, hard, and round again.
  void ChangeLevel();

  bool AtLastPlayer() const { return currentPlayer >= maxPlayers; }
  bool EditedIsHuman() const { return toggle.Option() == HUMAN; }
  // Counting the edited player as the controls show it.
  bool AnyHuman() const;
  bool Starting() const { return starting; }

  // "Player 2".
  std::string Title() const;
  std::string PreviousText() const;
  std::string NextText() const;
  std::string TankTitle() const;
  // "Hard", in the language of the menus.
  static std::string LevelText(foundation::Enums::CPULevel level);

  // The online subsystem tells who is logged in; none: playing offline.
  static void SetAccountSource(std::function<std::optional<LoggedInAccount>()> source);

 private:
  void GeneratePlayers(int count);
  void Render();
  void Save();
  void StartGame();
  std::string HumanName(int index) const;
  // A name no player but the one at `editedIndex` has (-1: none is being edited).
  std::string ComputerName(int editedIndex) const;
  std::vector<engine::Color> OtherPlayersColors() const;

  bool starting = false;
};

}  // namespace menu
