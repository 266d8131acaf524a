#pragma once
// The authority over one round on the battlefield: it picks the landscape and the wind,
// drops the tanks, decides whose turn it is, times each turn, follows each shot until
// everything it set off has come to rest, counts destroyed tanks as kills, decides the
// winner, pays out money, and leaves for the shop or the final results. The camera, the
// battle display, projectiles and computer players read its state every frame.
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battlefield/hud/battle_sequencer.h"
#include "battlefield/projectiles/world.h"
#include "engine/audio.h"
#include "engine/audio_source.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "foundation/enums.h"
#include "foundation/match_session.h"
#include "match/turn_controllers.h"
#include "net/records/client_input_data.h"
#include "net/records/map_pre_data.h"

namespace engine {
class Light;
class Transform;
}  // namespace engine

namespace foundation {
class Player;
}

namespace battlefield {
class BattlefieldTerrain;
class Item;
class Jet;
class Projectile;
class Tank;
}  // namespace battlefield

namespace match {

class GameQueue : public engine::Behaviour, public battlefield::BattleSequencer {
 public:
  using GameState = foundation::Enums::GameState;

  static constexpr float TANK_DROP_HEIGHT = 150;
  static constexpr float MUSIC_FADE_SECONDS = 5;
  static constexpr float TANK_EXPLODE_SECONDS = 5;
  static constexpr float END_TURN_SECONDS = 3;
  static constexpr float CLIENT_REPORT_SECONDS = 5;
  static constexpr float STATE_MESSAGE_SECONDS = 5;
  static constexpr float END_SOUND_FADE_SECONDS = 4;
  static constexpr float WIN_SOUND_SECONDS = 1;
  static constexpr float NEXT_SCENE_SECONDS = 5;
  // The first turn waits this long at most for the tanks to land before the round is given up.
  static constexpr float LANDING_TIMEOUT_SECONDS = 90;
  static constexpr int FRAME_CYCLE = 100;
  static constexpr int UPDATE_CLIENTS_EVERY = 5;
  static constexpr const char* SPAWN_PREFIX = "Spawn";
  // What the main menu shows when a round could not be set up.
  static constexpr const char* SETUP_FAILED_MESSAGE = "Messages.RoundSetupFailed";
  // A round in which nobody has been hurt for this many turns of every living tank ends in
  // a draw: tanks dug deep into pits can neither hit nor be hit, and nothing else would end
  // it.
  static constexpr int STALEMATE_TURNS_PER_TANK = 15;

  // Scene settings, one entry per landscape. An empty map path means a generated one.
  std::vector<std::string> maps;
  std::vector<engine::Vector3> sunDirection;
  engine::Handle<engine::Light> sun;
  engine::Handle<engine::AudioSource> musicPlayer;
  std::vector<std::shared_ptr<engine::AudioClip>> music;
  // Played when the round's winner is shown; may be missing.
  engine::Handle<engine::AudioSource> winSound;
  // The match's session, which outlives the scene, and the tanks' drivers: without either
  // the round is abandoned.
  foundation::MatchSession* session = nullptr;
  TurnControllers drivers;

  // State of the round.
  int loadedMap = 0;
  std::vector<engine::Handle<battlefield::Tank>> tanks;
  std::optional<net::MapPreData> serializedMapData;
  int currentTank = 0;
  bool onGoingGame = false;
  double beginTimer = 0;
  int aliveTanks = 0;
  int frame = 0;
  GameState gameState = GameState::BeginGame;
  engine::Handle<battlefield::Projectile> activeProjectile;
  engine::Handle<battlefield::Jet> activeJet;
  bool lookedForProjectile = false;
  bool waitForProjectile = false;
  bool endTurnByTime = false;
  double moveToNextTankAt = 0;
  double serverStartWaiting = std::numeric_limits<double>::infinity();
  bool serverWaitingForClientsToReportBack = false;
  double gameDataUpdate = 0;
  // When the server last took the current player's report of its tank (match time).
  double movementReportedAt = 0;
  bool receivePacketStartMap = false;
  // Set when the round could not be set up and the match is on its way back to the menu.
  bool setupFailed = false;
  // Turns in a row in which no tank lost or gained health or armour, and the tanks' total
  // of both after the last turn.
  int quietTurns = 0;
  int lastToughness = -1;

  // Slots the client match mirror overrides.
  // Runs when the battlefield scene is created (Awake).
  virtual void SetUpBattlefield();
  // Runs from the first frame after set-up.
  virtual engine::Routine StartRound();
  virtual engine::Routine WaitForClients();
  float TimeLeft() const override;
  float MaxTime() const override;

  void Awake() override { SetUpBattlefield(); }
  void Start() override;
  void Update(float deltaTime) override;

  void StartRoundClient() { receivePacketStartMap = true; }
  void UpdateTankMovement(const net::ClientInputData& input);
  battlefield::Tank* GetTankByConnectionId(int connectionId) const;
  int GetTankIdByConnectionId(int connectionId) const;
  int CountAliveTanks() const;

  const std::vector<engine::Handle<battlefield::Tank>>& Tanks() const { return tanks; }
  const std::optional<net::MapPreData>& SerializedMapData() const { return serializedMapData; }
  void SetGameState(GameState state) { gameState = state; }
  void SetTanksAlive(int count) { aliveTanks = count; }

  // What the camera, the battle display, the controls and computer players read.
  battlefield::Tank* CurrentTank() const override { return tank.Get(); }
  bool OnGoingGame() const override { return onGoingGame; }
  GameState CurrentGameState() const override { return gameState; }
  int TankCount() const override { return static_cast<int>(tanks.size()); }
  battlefield::Tank* TankAt(int index) const override;
  battlefield::Projectile* ActiveProjectile() const override { return activeProjectile.Get(); }
  engine::Vector3 Wind() const override { return world_.wind; }
  int LoadedMap() const override { return loadedMap; }
  int TanksAlive() const override { return aliveTanks; }

  void SetTank();
  void NextTank();
  // Counts the turn just played towards a stalemate; true once the round is one.
  bool Stalemate();
  int FindNextTank() const;
  void EndGame();
  // The spawn order of the players for this round.
  std::vector<std::shared_ptr<foundation::Player>> SortPlayerOrder() const;

  struct Spawns {
    std::vector<std::shared_ptr<foundation::Player>> playerOrder;
    std::vector<engine::Vector3> positions;
    std::vector<engine::Vector3> directions;
  };
  // Each player gets a spawn marker of the landscape drawn at random, each marker once.
  // Empty when the landscape has fewer markers than players (logged).
  std::optional<Spawns> GenerateSpawns(const engine::Transform& landscape) const;
  // False (logged) when a tank could not be made.
  bool SpawnTanks(const Spawns& spawns);
  void PlayMapMusic();
  void UpdateClients();
  void DropCrate(battlefield::Item& item, engine::Vector3 position);

  // The battlefield the tanks are built on: the session, the ground, the volume, the wind.
  const battlefield::World& GetWorld() const { return world_; }
  foundation::MatchSession& Session() const { return world_.Session(); }

 protected:
  // Ends the round before it began and goes back to the menu with a message.
  void AbandonRound(const std::string& reason);
  bool LoadLandscape();
  // While the shot is followed and an airstrike's marker has landed: watch the jet, then
  // follow its bombs.
  void FollowAirstrike();
  // The round's end as everyone sees it: the sound, then the next scene.
  engine::Routine ShowStatistics();
  battlefield::World& MutableWorld() { return world_; }
  // The current tank without the turn's set-up of SetTank.
  void SetCurrentTank(battlefield::Tank* value);

 private:
  void StepTurnOver(battlefield::Tank* current, double now);
  void CountShot(double now);
  // Network messages of the host.
  void StoreMapData(const Spawns& spawns);
  void SendTurnState();
  void SendRoundResult();

  battlefield::World world_;
  engine::Handle<battlefield::Tank> tank;
};

}  // namespace match
