// The sequencer's set-up of a round: landscape, wind, spawns, tanks, and the wait for them
// to land.
#include "match/game_queue.h"

#include <algorithm>
#include <string>

#include "battlefield/tank/tank.h"
#include "battlefield/terrain/battlefield_terrain.h"
#include "battlefield/utilities/pickup_item.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/light.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "foundation/constants.h"
#include "foundation/game_info.h"
#include "foundation/my_engine.h"
#include "foundation/player.h"
#include "foundation/scene_changer.h"
#include "foundation/scenes.h"
#include "match/landscape_loader.h"
#include "match/round_rules.h"
#include "match/turn_controllers.h"
#include "net/packet_builder.h"

namespace match {
namespace {

using foundation::GameInfo;

// The player of the match list with the same connection and name; the spawned one if none.
std::shared_ptr<foundation::Player> ControllingPlayer(const std::shared_ptr<foundation::Player>& spawned) {
  // A remote client builds new player objects from the map record, so pointers cannot be compared.
  // Returning the list's own object lets the tank share the player whose data is updated at the
  // round's end.
  for (const auto& player : GameInfo::players)
    if (player->ConnectionId() == spawned->ConnectionId() && player->PlayerId() == spawned->PlayerId()) return player;
  return spawned;
}

const foundation::TankModel& ModelOf(const foundation::Player& player) {
  const auto& models = foundation::Constants::tankModels;
  const int index = player.TankModel();
  if (index >= 0 && index < static_cast<int>(models.size())) return models[index];
  // The model number may have come over the network.
  engine::Log::Warning("Tank model " + std::to_string(index) + " of " + player.PlayerId() +
                       " does not exist; using the standard one");
  // The fallback is entry 1, not 0, so the list must hold at least two models.
  return models[1];
}

}  // namespace

float GameQueue::MaxTime() const { return GameInfo::gameRules.TurnTime(); }

// Counts down on the engine clock and stops at zero: with beginTimer 100 and a turn of 30 seconds,
// 18 are left at time 112 and 0 at time 135.
float GameQueue::TimeLeft() const {
  return std::max(0.0f, static_cast<float>(beginTimer + MaxTime() - engine::Time::time));
}

// Builds the round in steps that depend on each other: the session decides which landscapes
// qualify, the landscape supplies the spawn markers, and ground and wind must be in world_ before
// SpawnTanks hands it to the tanks. The first step that fails abandons the round and returns.
void GameQueue::SetUpBattlefield() {
  if (!session) {
    AbandonRound("The battlefield was built without a match session");
    return;
  }
  // Session() reads the session from world_, so this must come before the first call to it.
  world_.session = session;
  // A remote client's match mirror follows the server instead.
  if (Session().IsRemoteClient()) {
    Destroy(this);
    return;
  }
  if (GameInfo::players.size() < 2) {
    AbandonRound("A round needs at least two players, the match has " + std::to_string(GameInfo::players.size()));
    return;
  }
  if (maps.empty()) {
    AbandonRound("The battlefield has no landscapes");
    return;
  }
  // Clients build the host's landscape by its number, so a networked round stands on
  // prepared heights only: a generated landscape would differ on every machine.
  std::vector<int> choices;
  // Holds indexes into maps, so the pick also fits sunDirection and music. With maps {"", "a", ""}
  // a server can choose only 1, a local game 0, 1 or 2.
  for (int i = 0; i < static_cast<int>(maps.size()); ++i)
    if (!Session().IsServer() || !maps[i].empty()) choices.push_back(i);
  if (choices.empty()) {
    AbandonRound("No prepared landscape for a networked round");
    return;
  }
  loadedMap = choices[engine::Random::Range(0, static_cast<int>(choices.size()))];
  PlayMapMusic();
  if (!LoadLandscape()) {
    AbandonRound("Landscape " + std::to_string(loadedMap) + " could not be set up");
    return;
  }
  world_.wind = RoundRules::DrawWind(GameInfo::gameRules.WindIntensity());
  std::optional<Spawns> spawns = GenerateSpawns(world_.terrain->transform());
  if (!spawns) {
    AbandonRound("Not enough spawn markers");
    return;
  }
  if (Session().IsServer()) StoreMapData(*spawns);
  if (!SpawnTanks(*spawns)) {
    AbandonRound("The tanks could not be set up");
    return;
  }
  // Remote clients have left above, so a client that gets here is not a remote one; it too reports
  // that its battlefield is ready.
  if (Session().IsClient()) {
    Session().SendToServer(net::PacketBuilder::SendClientState(net::PrimitiveData(
        foundation::Enums::DataType::Byte, static_cast<std::uint8_t>(foundation::Enums::ClientState::GameReady))));
  }
}

// Needs a valid loadedMap. Only a missing landscape is a failure: without a sun, or without a
// direction for this map, the light keeps the scene's setting.
bool GameQueue::LoadLandscape() {
  battlefield::BattlefieldTerrain* landscape = LandscapeLoader::Load(maps[loadedMap], world_);
  if (!landscape) return false;
  if (!engine::Engine::IsHeadless()) landscape->scenery.CreateSky();
  if (engine::Light* light = sun.Get(); light && loadedMap < static_cast<int>(sunDirection.size()))
    light->transform().SetEulerAngles(sunDirection[loadedMap]);
  return true;
}

// Music is optional, so a missing player or a list too short for this map leaves the round silent.
void GameQueue::PlayMapMusic() {
  engine::AudioSource* player = musicPlayer.Get();
  if (!player || loadedMap >= static_cast<int>(music.size())) return;
  player->clip = music[loadedMap];
  foundation::MyEngine::FadeInOutAudio(*player, true, MUSIC_FADE_SECONDS);
  player->Play();
}

std::vector<std::shared_ptr<foundation::Player>> GameQueue::SortPlayerOrder() const {
  return RoundRules::SortPlayerOrder(GameInfo::players, GameInfo::gameRules.PlayerOrder());
}

// Looks only at the children listed by the landscape itself, not at their children, and takes
// those whose names begin with SPAWN_PREFIX.
std::optional<GameQueue::Spawns> GameQueue::GenerateSpawns(const engine::Transform& landscape) const {
  std::vector<engine::Vector3> markers;
  for (const engine::Transform* child : landscape.Children())
    if (child->gameObject().name.starts_with(SPAWN_PREFIX)) markers.push_back(child->Position());
  Spawns spawns;
  spawns.playerOrder = SortPlayerOrder();
  if (markers.size() < spawns.playerOrder.size()) {
    engine::Log::Error("The landscape has " + std::to_string(markers.size()) + " spawn markers for " +
                       std::to_string(spawns.playerOrder.size()) + " players");
    return std::nullopt;
  }
  for (std::size_t i = 0; i < spawns.playerOrder.size(); ++i) {
    // Each marker drawn is erased, so the range shrinks: with four markers the first pick is from
    // 0 to 3, the second from 0 to 2. The count check above keeps the list from running out.
    int pick = engine::Random::Range(0, static_cast<int>(markers.size()));
    spawns.positions.push_back(markers[pick]);
    markers.erase(markers.begin() + pick);
    float angle = engine::Random::Range(0.0f, 360.0f);
    // Turning the forward vector about the vertical axis keeps the direction level.
    spawns.directions.push_back(engine::Quaternion::AngleAxis(angle, engine::Vector3::Up()) * engine::Vector3::Forward());
  }
  return spawns;
}

// Reads order, positions and directions at the same index, so the three lists must be equally
// long. The first tank that cannot be made ends the work with false, which the callers answer by
// abandoning the round.
bool GameQueue::SpawnTanks(const Spawns& spawns) {
  // Collected apart from tanks, which is filled only once all have succeeded. Players A, B, C end
  // up there as {C, B, A}.
  std::vector<engine::Handle<battlefield::Tank>> spawned;
  for (std::size_t i = 0; i < spawns.playerOrder.size(); ++i) {
    const auto& player = spawns.playerOrder[i];
    const foundation::TankModel& model = ModelOf(*player);
    engine::Vector3 position = spawns.positions[i];
    // Only the height is replaced: a marker at (10, 3, 20) drops its tank from (10, 150, 20).
    position.y = TANK_DROP_HEIGHT;
    engine::GameObject* object = engine::Resources::Instantiate(std::string(foundation::Constants::TANKS) + model.Model(),
                                                                position, engine::LookRotation(spawns.directions[i]));
    battlefield::Tank* created = object ? object->GetComponent<battlefield::Tank>() : nullptr;
    if (!created) {
      engine::Log::Error("Tank model " + model.Model() + " holds no tank");
      if (object) Destroy(object);
      return false;
    }
    object->name = player->PlayerId();
    created->controllingPlayer = ControllingPlayer(player);
    engine::Log::Info("Tank " + std::to_string(i) + " Controlled by " + created->controllingPlayer->PlayerId() +
                      " with connectionId " + std::to_string(created->controllingPlayer->ConnectionId()));
    created->SetWorld(world_);
    // A remote client's computer players are played on the server; here every tank gets the
    // human controller, which acts only for this device's own tank.
    const bool human = Session().IsRemoteClient() || created->controllingPlayer->Human();
    // A tank without a driver could not play its turn, so this fails the whole set-up.
    if (!drivers.Give(*created, human, model.InvertY(), *this)) return false;
    created->SetDisabled(true);
    engine::Transform& body = object->transform();
    if (!engine::Resources::Instantiate(foundation::Constants::ROUND_PARACHUTE, body.Position(), engine::LookRotation(body.Forward()), &body))
      engine::Log::Warning("Tank " + player->PlayerId() + " drops without a parachute");
    spawned.emplace_back(created);
  }
  // The tank spawned last takes the first turn.
  tanks.assign(spawned.rbegin(), spawned.rend());
  return true;
}

void GameQueue::Start() { StartRoutine(StartRound()); }

// StartRoundClient sets the flag. If it was set before this wait began, the round goes straight
// on.
engine::Routine GameQueue::WaitForClients() {
  co_await engine::Until([this] { return receivePacketStartMap; });
}

// Runs over many frames: it waits for the clients, counts the round, waits for the landing and
// only then opens the first turn.
engine::Routine GameQueue::StartRound() {
  // Leaving the scene has already been requested; going on would count a round that never began.
  if (setupFailed) co_return;
  if (Session().IsNetworked()) co_await WaitForClients();
  // Taken after the wait, because a remote client builds its tanks while waiting.
  aliveTanks = static_cast<int>(tanks.size());
  GameInfo::SetRounds(GameInfo::rounds + 1);
  const int quorum = RoundRules::LandingQuorum(static_cast<int>(tanks.size()));
  auto landed = [this, quorum] {
    // A tank that no longer exists counts as not landed, while the quorum stays as first worked
    // out.
    return std::count_if(tanks.begin(), tanks.end(), [](const auto& each) { return each && each->OnGround(); }) >=
           quorum;
  };
  // Tanks that fall through a broken landscape would keep the round waiting for ever.
  const double giveUpAt = engine::Time::time + LANDING_TIMEOUT_SECONDS;
  // A remote client's round is under way once its server says so (onGoingGame), whatever
  // has landed here: a tank the server lost while it fell never lands.
  co_await engine::Until([&] { return landed() || onGoingGame || engine::Time::time >= giveUpAt; });
  // Checks the landing again instead of the clock, so tanks that come down in the very frame of
  // the deadline still start the round.
  if (!landed() && !onGoingGame) {
    AbandonRound("the tanks did not land within " + std::to_string(static_cast<int>(LANDING_TIMEOUT_SECONDS)) +
                 " seconds");
    co_return;
  }
  // On a remote client the server's turn record has named the current tank by then.
  if (!onGoingGame) SetTank();
  // Set after the check above has read it; set earlier, it would skip SetTank on a host or in a
  // local game.
  onGoingGame = true;
  if (Session().IsServer()) Session().TanksLanded();
}

// Accepts any index; one outside the list gives null, as does a tank that is gone.
battlefield::Tank* GameQueue::TankAt(int index) const {
  return index >= 0 && index < static_cast<int>(tanks.size()) ? tanks[index].Get() : nullptr;
}

// Counts afresh from the tanks, whereas aliveTanks is a stored number that a remote client takes
// from the server.
int GameQueue::CountAliveTanks() const {
  return static_cast<int>(
      std::count_if(tanks.begin(), tanks.end(), [](const auto& each) { return each && !each->Dead(); }));
}

battlefield::Tank* GameQueue::GetTankByConnectionId(int connectionId) const {
  int index = GetTankIdByConnectionId(connectionId);
  return index < 0 ? nullptr : tanks[index].Get();
}

// Returns the first match in turn order, or -1. If several tanks share a connection, only the
// first of them is found this way. Tanks that are gone or have no player are passed over.
int GameQueue::GetTankIdByConnectionId(int connectionId) const {
  for (int i = 0; i < static_cast<int>(tanks.size()); ++i) {
    const battlefield::Tank* each = tanks[i].Get();
    if (each && each->controllingPlayer && each->controllingPlayer->ConnectionId() == connectionId) return i;
  }
  return -1;
}

void GameQueue::DropCrate(battlefield::Item& item, engine::Vector3 position) {
  battlefield::PickupItem::Drop(item, position);
}

// Only requests the change of scene, so callers must return at once. The error is stored in
// GameInfo, not in this object, so that it is still there once the menu has replaced the
// battlefield.
void GameQueue::AbandonRound(const std::string& reason) {
  engine::Log::Error("Round abandoned: " + reason);
  // Tells StartRound, which may still be started after a failed set-up, to do nothing.
  setupFailed = true;
  onGoingGame = false;
  GameInfo::SetError(GameInfo::ErrorInfo(SETUP_FAILED_MESSAGE));
  if (auto* changer = engine::GameObject::FindObjectOfType<foundation::SceneChanger>()) {
    changer->Go(foundation::Scenes::MAIN_MENU);
  } else {
    foundation::SceneChanger::ResetAssets();
    engine::SceneManager::LoadScene(foundation::Scenes::MAIN_MENU);
  }
}

}  // namespace match
