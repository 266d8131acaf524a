/*
 * Runs the second page of a local game's set-up, where the players are edited one at a time, and
 * then starts the match. Open works out the tank models on offer and builds the list; Render
 * copies the current player into the edit fields and Save copies them back, so each step to
 * another player is Save, change currentPlayer, Render. Next on the last player leads to
 * StartGame, at times through a confirming question. The list is remembered outside the component
 * when the page is left or the match starts, and the next Open builds on it.
 */
#include "menu/main_menu_players.h"

#include <algorithm>
#include <memory>

#include "battlefield/items/item.h"
#include "engine/random.h"
#include "foundation/constants.h"
#include "foundation/game_info.h"
#include "foundation/scenes.h"
#include "foundation/utility.h"
#include "menu/translate.h"

namespace menu {
namespace {

// A static inside a function is created on first use, so the source can be set before any menu
// exists.
std::function<std::optional<LoggedInAccount>()>& AccountSource() {
  static std::function<std::optional<LoggedInAccount>()> source;
  return source;
}

std::optional<LoggedInAccount> Account() {
  // With no source set, the player counts as logged out.
  return AccountSource() ? AccountSource()() : std::nullopt;
}

std::string Text(std::string_view key) {
  Translate* translate = Translate::Instance();
  return translate ? translate->GetProperty(key) : std::string();
}

// The set-up outlives the menu scene, so the players of the last match are there for the next.
std::vector<foundation::Player>& Remembered() {
  static std::vector<foundation::Player> players;
  return players;
}

bool Blank(const std::string& text) {
  // An empty text counts as blank too, since all_of is true for an empty range.
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c == ' ' || c == '\t'; });
}

}  // namespace

void MainMenuPlayers::SetAccountSource(std::function<std::optional<LoggedInAccount>()> source) {
  AccountSource() = std::move(source);
}

int MainMenuPlayers::RememberedCount() { return static_cast<int>(Remembered().size()); }

void MainMenuPlayers::ForgetRemembered() { Remembered().clear(); }

void MainMenuPlayers::Open() {
  askingMoreThanOnePlayer = false;
  // A set-up still under way is kept as edited; just the pending question above is dropped.
  if (isStart) return;
  toggle = ToggleButton({"Phrases.Human", "Phrases.CPU"});
  foundation::GameInfo::SetMaxRounds(options ? options->roundsSlider : foundation::GameInfo::MaxRounds());

  // Model 0 is the tutorial's; model 1 everyone has; the others only an account that bought them.
  availableModels = {1};
  if (auto account = Account()) {
    // Models are matched by name against the account's tanks, and their indices are what the
    // players store.
    const auto& models = foundation::Constants::tankModels;
    for (int index = 2; index < static_cast<int>(models.size()); ++index)
      if (std::find(account->tanks.begin(), account->tanks.end(), models[index].Model()) != account->tanks.end())
        availableModels.push_back(index);
  }
  // Needs availableModels filled first, as remembered tanks are checked against it.
  GeneratePlayers(options ? options->playersSlider : MainMenuNewGameOptions::MIN_PLAYERS);
  isStart = true;
}

// Takes remembered players first and fills up with new ones. With two remembered and a count of 4,
// players 1 and 2 come back and 3 and 4 are new computers. With none remembered, the first is
// human.
void MainMenuPlayers::GeneratePlayers(int count) {
  count = std::clamp(count, MainMenuNewGameOptions::MIN_PLAYERS, MainMenuNewGameOptions::MAX_PLAYERS);
  players.clear();
  // The starting point for the first new player's colour; each later one starts from the colour
  // chosen before it.
  engine::Color color = foundation::Constants::ColorSwatch.back();
  const std::vector<foundation::Player>& remembered = Remembered();
  for (int index = 0; index < count; ++index) {
    if (index < static_cast<int>(remembered.size())) {
      foundation::Player player = remembered[index];
      // A tank of an account that has logged out since is no longer on offer.
      if (std::find(availableModels.begin(), availableModels.end(), player.TankModel()) == availableModels.end())
        player.SetTankModel(1);
      players.push_back(std::move(player));
      continue;
    }
    foundation::Player player;
    // The new player is not in the list yet, so -1 leaves no one out when taken names are looked
    // up.
    player.SetPlayerId(index == 0 ? HumanName(0) : ComputerName(-1));
    std::vector<engine::Color> used;
    for (const auto& other : players) used.push_back(other.PlayerColor());
    color = foundation::Utility::NextAvailableColor(used, color);
    player.SetPlayerColor(color);
    player.SetTankModel(1);
    player.SetHuman(index == 0);
    players.push_back(std::move(player));
  }
  // currentPlayer counts from 1, so the list is indexed with currentPlayer - 1.
  currentPlayer = 1;
  maxPlayers = count;
  Render();
}

void MainMenuPlayers::Render() {
  const foundation::Player& player = players[currentPlayer - 1];
  swatch = player.PlayerColor();
  nameField = player.PlayerId();
  toggle.SetOption(player.Human() ? HUMAN : CPU);
  tankButtonUsable = player.Human();
  currentTankModel = player.TankModel();
  cpuLevel = player.CPULevel();
}

void MainMenuPlayers::Save() {
  // Writes to the player currentPlayer names, so it has to run before that number changes.
  foundation::Player& player = players[currentPlayer - 1];
  // A cleared name field would leave a tank with no name over it.
  if (Blank(nameField)) nameField = EditedIsHuman() ? HumanName(currentPlayer - 1) : ComputerName(currentPlayer - 1);
  player.SetPlayerId(nameField);
  player.SetPlayerColor(swatch);
  player.SetHuman(EditedIsHuman());
  player.SetTankModel(currentTankModel);
  player.SetCPULevel(cpuLevel);
}

// Saves first, so the checks below see the current player's latest edits. A match without a human
// does not start.
void MainMenuPlayers::Next() {
  if (!isStart || starting || !nextButtonUsable) return;
  Save();
  if (!AtLastPlayer()) {
    ++currentPlayer;
    Render();
    return;
  }
  if (!AnyHuman()) return;
  // More than one human while an account is logged in calls for a confirmation; ConfirmStart then
  // goes on to StartGame.
  long humans = std::count_if(players.begin(), players.end(), [](const auto& player) { return player.Human(); });
  if (humans > 1 && Account()) {
    askingMoreThanOnePlayer = true;
    return;
  }
  StartGame();
}

// Returns true when stepping back from the first player, which leaves the page, and false
// otherwise.
bool MainMenuPlayers::Previous() {
  if (!isStart || starting) return false;
  Save();
  askingMoreThanOnePlayer = false;
  if (currentPlayer <= 1) {
    Leave();
    return true;
  }
  --currentPlayer;
  Render();
  return false;
}

void MainMenuPlayers::Leave() {
  if (!isStart || starting) return;
  Save();
  askingMoreThanOnePlayer = false;
  // Clearing isStart below makes the next Open rebuild the list, starting from this copy.
  Remembered() = players;
  isStart = false;
}

void MainMenuPlayers::ConfirmStart() {
  if (!askingMoreThanOnePlayer) return;
  askingMoreThanOnePlayer = false;
  StartGame();
}

void MainMenuPlayers::CancelStart() { askingMoreThanOnePlayer = false; }

void MainMenuPlayers::StartGame() {
  // These flags make Next, Previous and Leave return early, so the match cannot be started twice
  // or the list changed while the scene loads.
  nextButtonUsable = false;
  starting = true;
  // Whatever a previous match left: its connections and its items.
  foundation::SceneChanger::ResetAssets();
  // Both resets come before the new players are added to GameInfo.
  foundation::GameInfo::Reset();
  // Done here as well, because Leave does nothing once starting is set.
  Remembered() = players;
  for (const foundation::Player& setup : players) {
    // The match gets fresh players built from the set-up's fields, so what happens to them in
    // battle does not reach the remembered ones.
    auto player = std::make_shared<foundation::Player>();
    player->SetPlayerColor(setup.PlayerColor());
    player->SetPlayerId(setup.PlayerId());
    player->SetHuman(setup.Human());
    player->SetTankModel(setup.TankModel());
    player->SetCPULevel(setup.CPULevel());
    if (battlefield::Item* weapon = battlefield::Item::Create(foundation::Constants::BASIC_PROJECTILE))
      battlefield::Item::AddItem(*weapon, player->Inventory());
    foundation::GameInfo::Players().push_back(std::move(player));
  }
  // Not Go: that would end the match being started, items and all.
  if (sceneChanger) sceneChanger->ChangeScene(foundation::Scenes::BATTLEFIELD);
}

void MainMenuPlayers::RandomizeColor() { swatch = foundation::Utility::NextAvailableColor(OtherPlayersColors(), swatch); }

// Switching between human and computer also replaces the name, even a typed one.
void MainMenuPlayers::ChangeControl() {
  toggle.Toggle();
  RandomizeName();
}

void MainMenuPlayers::RandomizeName() {
  bool human = EditedIsHuman();
  nameField = human ? HumanName(currentPlayer - 1) : ComputerName(currentPlayer - 1);
  tankButtonUsable = human;
  // Computers drive model 1, so a tank picked while the player was human is dropped.
  if (!human) currentTankModel = 1;
}

void MainMenuPlayers::ChangeTank() {
  if (!tankButtonUsable || availableModels.empty()) return;
  auto at = std::find(availableModels.begin(), availableModels.end(), currentTankModel);
  // Steps through the list and wraps: with models 1, 3 and 5 on offer, 5 leads back to 1. A model
  // not on offer also leads to the first.
  currentTankModel = (at == availableModels.end() || at + 1 == availableModels.end()) ? availableModels.front() : *(at + 1);
}

void MainMenuPlayers::ChangeLevel() {
  using Level = foundation::Enums::CPULevel;
  // Easy, Normal, Hard and back to Easy.
  cpuLevel = cpuLevel == Level::Easy ? Level::Normal : cpuLevel == Level::Normal ? Level::Hard : Level::Easy;
}

std::string MainMenuPlayers::LevelText(foundation::Enums::CPULevel level) {
  using Level = foundation::Enums::CPULevel;
  return Text(level == Level::Easy ? "Phrases.Easy" : level == Level::Hard ? "Phrases.Hard" : "Phrases.Normal");
}

bool MainMenuPlayers::AnyHuman() const {
  // The edited player's choice may not be saved yet, so it is taken from the edit fields and the
  // others from the list.
  for (int index = 0; index < static_cast<int>(players.size()); ++index)
    if (index == currentPlayer - 1 ? EditedIsHuman() : players[index].Human()) return true;
  return false;
}

std::string MainMenuPlayers::Title() const { return Text("Phrases.Player") + " " + std::to_string(currentPlayer); }

std::string MainMenuPlayers::PreviousText() const { return Text(currentPlayer <= 1 ? "Menu.Back" : "Menu.PrevPlayer"); }

std::string MainMenuPlayers::NextText() const { return Text(AtLastPlayer() ? "Menu.StartGame" : "Menu.NextPlayer"); }

std::string MainMenuPlayers::TankTitle() const {
  const auto& models = foundation::Constants::tankModels;
  // Clamped so that an index outside the table still names a model.
  return models[std::clamp(currentTankModel, 0, static_cast<int>(models.size()) - 1)].Title();
}

// The first player takes the account's name when logged in; otherwise index 2, say, gives the
// translated word for player and "3".
std::string MainMenuPlayers::HumanName(int index) const {
  if (index == 0)
    if (auto account = Account()) return account->name;
  return Text("Phrases.Player") + " " + std::to_string(index + 1);
}

// Drawn from the names no other player has, so two computers are told apart.
std::string MainMenuPlayers::ComputerName(int editedIndex) const {
  std::vector<std::string_view> free;
  for (std::string_view name : foundation::Constants::names) {
    bool taken = false;
    // The edited player's own name does not count as taken, so it can be drawn again.
    for (int index = 0; index < static_cast<int>(players.size()); ++index)
      taken = taken || (index != editedIndex && players[index].PlayerId() == name);
    if (!taken) free.push_back(name);
  }
  // When all names are taken the whole list is used, and a name may then appear twice.
  if (free.empty()) free.assign(foundation::Constants::names.begin(), foundation::Constants::names.end());
  return std::string(free[engine::Random::Range(0, static_cast<int>(free.size()))]);
}

// Leaves out the edited player, whose current colour RandomizeColor passes separately.
std::vector<engine::Color> MainMenuPlayers::OtherPlayersColors() const {
  std::vector<engine::Color> colors;
  for (int index = 0; index < static_cast<int>(players.size()); ++index)
    if (index != currentPlayer - 1) colors.push_back(players[index].PlayerColor());
  return colors;
}

}  // namespace menu
