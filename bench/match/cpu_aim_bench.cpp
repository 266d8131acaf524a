// How well the CPU opponent aims, per level: seeded duels between two CPU tanks of that
// level at distances from 30 to 150, half of them in wind, on the shipped landscapes, on
// flat ground and on an even slope of 8 to 16 degrees (tilted tanks). Each duel runs real
// tanks, shells and terrain headless; a small referee hands out the turns as the sequencer
// does and passes over a tank once it has hit. Printed per ground and overall: the median
// number of shots a CPU needs for its first hit, the share of CPUs that hit within five
// shots, and how many never hit.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "battlefield/hud/battle_sequencer.h"
#include "battlefield/items/item.h"
#include "battlefield/items/ordnance_components.h"
#include "battlefield/projectiles/projectile.h"
#include "battlefield/projectiles/world.h"
#include "battlefield/tank/tank.h"
#include "battlefield/tank/tank_templates.h"
#include "battlefield/terrain/battlefield_terrain.h"
#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/terrain_data.h"
#include "engine/time.h"
#include "foundation/constants.h"
#include "foundation/game_info.h"
#include "foundation/player.h"
#include "match/cpu/cpu_controller.h"
#include "match/landscape_loader.h"

namespace {

using battlefield::Tank;
using engine::Vector3;
using GameState = foundation::Enums::GameState;

using CPULevel = foundation::Enums::CPULevel;

// Per ground; a duel on the landscapes picks the map from its seed.
constexpr int MAP_DUELS = 64;
// Both plane grounds use this count, so a level has 64 + 32 + 32 = 128 duels and up to 256 CPUs.
// Duels() needs each count to be even and at least 4.
constexpr int PLANE_DUELS = 32;
constexpr float GENTLEST_SLOPE = 8, STEEPEST_SLOPE = 16;
// The plane's size and where its middle lies.
constexpr float PLANE_SIZE = 400, PLANE_HEIGHT = 200, PLANE_MIDDLE = 100;
constexpr int PLANE_RESOLUTION = 129;
constexpr float NEAREST = 30, FARTHEST = 150;
// A CPU that has not hit after this many shots counts as needing one more.
constexpr int MAX_SHOTS = 12;
// The counter "hit_within_5" spells this number out, so the two have to change together.
constexpr int WITHIN = 5;
// Simulated seconds before the first turn, in which the tanks drop from their starting places onto
// the ground.
constexpr float SETTLE_SECONDS = 4;
constexpr float TURN_SECONDS = 40;
constexpr float BETWEEN_TURNS = 1;
// Shells are left this long before the referee clears them; the field's bounds usually
// remove strays long before.
constexpr float LONGEST_FLIGHT = 60;
// Simulated seconds after which RunDuel stops ticking even if the referee is not done; a CPU
// without a hit by then still counts as MAX_SHOTS + 1.
constexpr double LONGEST_DUEL = 3600;
constexpr std::array<const char*, 4> MAPS = {"Maps/Hills", "Maps/Winter", "Maps/Desert", "Maps/Asteroid"};

// The sequencer's part in a duel: turns in order, the shot followed until no shell is left.
class DuelReferee : public engine::Behaviour, public battlefield::BattleSequencer {
 public:
  // An index means the same CPU in tanks, players and firstHit, so RunDuel appends to all three
  // together.
  std::vector<engine::Handle<Tank>> tanks;
  std::vector<std::shared_ptr<foundation::Player>> players;
  // Shots a player needed for its first hit; 0 while it has none.
  std::vector<int> firstHit;
  // With -1 there is no current tank yet, and the first NextTurn tries index (-1 + 1) % 2 = 0.
  int current = -1;
  GameState state = GameState::BeginGame;
  Vector3 wind;
  // Ends both the settling time and each pause between turns, as BeginGame and EndTurnDelay share
  // one branch in Update.
  double nextTurnAt = SETTLE_SECONDS;
  double turnStart = 0, shotStart = 0;

  Tank* CurrentTank() const override { return TankAt(current); }
  bool OnGoingGame() const override { return state != GameState::BeginGame && state != GameState::EndGame; }
  GameState CurrentGameState() const override { return state; }
  int TankCount() const override { return static_cast<int>(tanks.size()); }
  // Null for an index out of range, such as the initial -1, and for a handle that no longer leads
  // to a tank; callers have to check.
  Tank* TankAt(int index) const override {
    return index >= 0 && index < TankCount() ? tanks[index].Get() : nullptr;
  }
  // Stays null even while a shell flies: the referee finds shells by searching the scene in
  // Update.
  battlefield::Projectile* ActiveProjectile() const override { return nullptr; }
  float TimeLeft() const override { return 0; }
  float MaxTime() const override { return TURN_SECONDS; }
  Vector3 Wind() const override { return wind; }
  int LoadedMap() const override { return 0; }
  int TanksAlive() const override { return TankCount(); }

  bool Done() const { return state == GameState::EndGame; }

  // Steps the duel once a frame: BeginGame, then PlayerTurn, FollowingProjectile and EndTurnDelay
  // in a circle, until NextTurn finds nobody left to play or the current tank is gone, which leads
  // to EndGame.
  void Update(float /*deltaTime*/) override {
    double now = engine::Time::time;
    switch (state) {
      case GameState::BeginGame:
      case GameState::EndTurnDelay:
        if (now > nextTurnAt) NextTurn(now);
        break;
      case GameState::PlayerTurn: {
        Tank* tank = CurrentTank();
        if (!tank) return End();
        // A turn that runs out of time or whose tank has died is closed here. The turnOver test
        // keeps EndTurn from being called on a turn that is already over.
        if (!tank->turnOver && (now > turnStart + TURN_SECONDS || tank->Dead())) tank->EndTurn();
        if (tank->turnOver) {
          state = GameState::FollowingProjectile;
          shotStart = now;
        }
        break;
      }
      case GameState::FollowingProjectile: {
        auto shells = engine::GameObject::FindObjectsOfType<battlefield::Projectile>();
        // Returning leaves the state as it is, so the next frame looks again. A turn that ended
        // without a shot finds no shells and moves on at once.
        if (!shells.empty() && now < shotStart + LONGEST_FLIGHT) return;
        // The list is empty here unless the flight limit has passed, so this removes only shells
        // that outlasted it.
        for (battlefield::Projectile* shell : shells) engine::Object::Destroy(&shell->gameObject());
        // Scoring waits until the shells are gone, so a hit by this turn's shot is counted before
        // Finished is asked who may play on.
        Score();
        state = GameState::EndTurnDelay;
        nextTurnAt = now + BETWEEN_TURNS;
        break;
      }
      default:
        break;
    }
  }

 private:
  // A finished CPU gets no more turns: its tank is gone or dead, it has hit, or it has used its 12
  // shots. Its tank may still stand as the other's target.
  bool Finished(int index) const {
    const Tank* tank = TankAt(index);
    return !tank || tank->Dead() || firstHit[index] > 0 || players[index]->Shots() >= MAX_SHOTS;
  }
  // Takes the shot count at the first scoring that sees a hit, so a CPU whose third shot is its
  // first hit gets 3. The test for 0 keeps later shots from overwriting it.
  void Score() {
    for (std::size_t i = 0; i < players.size(); ++i)
      if (firstHit[i] == 0 && players[i]->Hits() > 0) firstHit[i] = players[i]->Shots();
  }
  // Starts after the current tank and comes back to it last: with two tanks and current 0 it tries
  // 1, then 0. So a CPU whose opponent has finished plays on alone. With no tanks the loop is
  // skipped and the duel ends.
  void NextTurn(double now) {
    for (int step = 1; step <= TankCount(); ++step) {
      int index = (current + step) % TankCount();
      if (Finished(index)) continue;
      current = index;
      CurrentTank()->BeginTurn();
      state = GameState::PlayerTurn;
      turnStart = now;
      return;
    }
    End();
  }
  void End() { state = GameState::EndGame; }
};

// The values serve as indices into GROUND_NAMES and byGround, so their order has to match the
// names.
enum class Ground { Maps, Flat, Slope };
constexpr std::array<const char*, 3> GROUND_NAMES = {"landscapes", "flat", "slope"};

struct Duel {
  // Seeds the engine, picks the map and numbers the duel in the printout. It starts from 0 again
  // on each ground.
  int seed;
  float distance;
  bool wind;
  Ground ground;
  CPULevel level;
};

// An even plane through the middle of a square field, rising `degrees` towards `heading`,
// with the battlefield's bounds around it; both become `world`'s.
battlefield::BattlefieldTerrain* PlaneGround(float degrees, float heading, battlefield::World& world) {
  auto data = std::make_shared<engine::TerrainData>();
  data->SetHeightmapResolution(PLANE_RESOLUTION);
  data->size = {PLANE_SIZE, PLANE_HEIGHT, PLANE_SIZE};
  // Puts the field's middle at the world's origin, so x and z run from -200 to 200.
  data->position = {-PLANE_SIZE / 2, 0, -PLANE_SIZE / 2};
  const float rise = std::tan(degrees * engine::DEG_TO_RAD);
  // The heading is in radians, while the slope comes in degrees.
  const Vector3 up{std::sin(heading), 0, std::cos(heading)};
  std::vector<float> heights;
  for (int z = 0; z < PLANE_RESOLUTION; ++z) {
    for (int x = 0; x < PLANE_RESOLUTION; ++x) {
      // Turns a sample's index into its place in the world: x = 0 lies at -200, 64 at 0 and 128 at
      // 200.
      Vector3 at = data->position + Vector3{data->size.x * x, 0, data->size.z * z} / static_cast<float>(PLANE_RESOLUTION - 1);
      // Stays within the 0 to 1 of a heightmap: at 16 degrees a corner 283 from the middle rises
      // or falls by about 81, so heights run from 19 to 181 of 200. A steeper slope or a larger
      // field needs this checked again.
      heights.push_back((PLANE_MIDDLE + rise * Vector3::Dot(at, up)) / PLANE_HEIGHT);
    }
  }
  data->SetHeights(0, 0, PLANE_RESOLUTION, PLANE_RESOLUTION, heights);
  auto& terrain = engine::GameObject::Create("Terrain")->AddComponent<battlefield::BattlefieldTerrain>(data);
  terrain.Build();
  engine::GameObject* bounds = engine::GameObject::Create("Bounds");
  bounds->transform().localPosition = {0, PLANE_HEIGHT / 2, 0};
  auto& volume = bounds->AddComponent<engine::BoxCollider>();
  // Raised by half its height, the box reaches BOUNDS_BELOW under the lowest possible ground and
  // as far above the highest.
  volume.size = {PLANE_SIZE, PLANE_HEIGHT + 2 * match::LandscapeLoader::BOUNDS_BELOW, PLANE_SIZE};
  volume.isTrigger = true;
  world.terrain = &terrain;
  world.bounds = &volume;
  return &terrain;
}

// Fills in `world` and returns the terrain, or null when there is none. The slope is drawn from
// the engine's random numbers, so Engine::Start has to come first for the duel's seed to decide
// it.
battlefield::BattlefieldTerrain* LoadGround(const Duel& duel, battlefield::World& world) {
  switch (duel.ground) {
    // Halving the seed gives both duels of a pair, one in wind and one without, the same map:
    // seeds 0 and 1 take the first, 2 and 3 the second, 8 and 9 the first again.
    case Ground::Maps: return match::LandscapeLoader::Load(MAPS[(duel.seed / 2) % MAPS.size()], world);
    case Ground::Flat: return PlaneGround(0, 0, world);
    case Ground::Slope:
      return PlaneGround(engine::Random::Range(GENTLEST_SLOPE, STEEPEST_SLOPE),
                         engine::Random::Range(0.0f, 360.0f) * engine::DEG_TO_RAD, world);
  }
  return nullptr;
}

std::shared_ptr<foundation::Player> AddComputer(const std::string& name, CPULevel level) {
  auto player = std::make_shared<foundation::Player>();
  player->SetPlayerId(name);
  player->SetHuman(false);
  player->SetCPULevel(level);
  // The size is read before the player joins the list, so it is the new player's own index.
  player->SetPlayerColor(foundation::Constants::ColorSwatch[foundation::GameInfo::players.size()]);
  if (battlefield::Item* basic = battlefield::Item::Create("Items/BasicProjectile")) {
    battlefield::Item::AddItem(*basic, player->Inventory());
  }
  foundation::GameInfo::players.push_back(player);
  return player;
}

// Shots each CPU needed for its first hit (MAX_SHOTS + 1 when it never hit).
std::vector<int> RunDuel(const Duel& duel) {
  engine::Engine::Start(engine::EngineOptions::Simulated(static_cast<std::uint64_t>(duel.seed)));
  battlefield::TankTemplates::Register();
  battlefield::RegisterOrdnanceComponents();
  foundation::GameInfo::Reset();
  foundation::GameInfo::gameRules.SetWind(duel.wind);
  std::vector<int> result;

  battlefield::World world;
  battlefield::BattlefieldTerrain* terrain = LoadGround(duel, world);
  // An empty result adds nothing to the statistics, so a ground that fails to load does not count
  // as a miss.
  if (!terrain) {
    engine::Engine::Shutdown();
    return result;
  }
  DuelReferee& referee = engine::GameObject::Create("Referee")->AddComponent<DuelReferee>();
  float windAngle = engine::Random::Range(0.0f, 360.0f) * engine::DEG_TO_RAD;
  referee.wind = Vector3{std::sin(windAngle), 0, std::cos(windAngle)} * engine::Random::Range(0.0f, 10.0f) *
                 foundation::GameInfo::gameRules.WindIntensity();
  // The world and the sequencer each hand out the wind, so both get the same value.
  world.wind = referee.wind;

  const engine::TerrainData& data = *terrain->Data();
  Vector3 middle = data.position + Vector3{data.size.x / 2, 0, data.size.z / 2};
  float lineAngle = engine::Random::Range(0.0f, 360.0f) * engine::DEG_TO_RAD;
  // Each tank stands half the distance from the middle, on opposite sides: 75 each way for a duel
  // at 150.
  Vector3 half = Vector3{std::sin(lineAngle), 0, std::cos(lineAngle)} * (duel.distance / 2);
  const Vector3 places[] = {middle + half, middle - half};
  for (Vector3 place : places) {
    auto player = AddComputer("CPU " + std::to_string(referee.players.size() + 1), duel.level);
    // Starts the tank 1.5 above the ground under it, so it does not begin inside a slope.
    place.y = data.position.y + data.GetHeight(place.x, place.z) + 1.5f;
    engine::Quaternion facing = engine::Quaternion::Euler(0, engine::Random::Range(0.0f, 360.0f), 0);
    engine::GameObject* object = engine::Resources::Instantiate("Tanks/Basic Tank", place, facing);
    // Leaves fewer than two tanks, so the duel is not played and the result stays empty.
    if (!object) break;
    Tank* tank = object->GetComponent<Tank>();
    tank->controllingPlayer = player;
    tank->SetWorld(world);
    auto& cpu = object->AddComponent<match::CPUController>();
    cpu.invertY = foundation::Constants::tankModels[0].InvertY();
    cpu.SetSequencer(referee);
    referee.tanks.push_back(tank);
    referee.players.push_back(player);
    referee.firstHit.push_back(0);
  }
  foundation::GameInfo::SetRounds(1);

  if (referee.tanks.size() == 2) {
    while (!referee.Done() && engine::Time::time < LONGEST_DUEL) engine::Engine::Tick();
    // A CPU that was destroyed before it hit also gets 13, however few shots it had. The referee
    // belongs to the scene, so this is read before the engine shuts down.
    for (int shots : referee.firstHit) result.push_back(shots > 0 ? shots : MAX_SHOTS + 1);
  }
  engine::Engine::Shutdown();
  foundation::GameInfo::Reset();
  return result;
}

// Takes a copy, as sorting would reorder the caller's list. An even count averages the middle two:
// 2, 3, 5 and 13 give 4.
double Median(std::vector<int> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// A share from 0 to 1, with `shots` itself included. CPUs that never hit stay in the total, as
// their 13 lies above the limit.
double Within(const std::vector<int>& values, int shots) {
  if (values.empty()) return 0.0;
  return static_cast<double>(std::count_if(values.begin(), values.end(), [shots](int s) { return s <= shots; })) /
         static_cast<double>(values.size());
}

std::vector<Duel> Duels(CPULevel level) {
  std::vector<Duel> duels;
  auto add = [&duels, level](Ground ground, int count) {
    for (int i = 0; i < count; ++i) {
      // Whole-number division gives duels i and i + 1 of a pair the same distance. With 32 duels i
      // / 2 runs from 0 to 15, so distances go from 30 to 150 in steps of 8.
      float distance = NEAREST + (FARTHEST - NEAREST) * static_cast<float>(i / 2) / static_cast<float>(count / 2 - 1);
      duels.push_back({i, distance, i % 2 == 0, ground, level});
    }
  };
  add(Ground::Maps, MAP_DUELS);
  add(Ground::Flat, PLANE_DUELS);
  add(Ground::Slope, PLANE_DUELS);
  return duels;
}

void CPUAim(benchmark::State& state) {
  const auto level = static_cast<CPULevel>(state.range(0));
  // The duels' own lines would drown the numbers.
  engine::Log::Sink previous = engine::Log::SetSink([](engine::LogLevel level, std::string_view line) {
    // A string_view need not end in a zero byte, so its length is passed along. Errors still reach
    // stderr.
    if (level == engine::LogLevel::Error) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  });
  std::vector<int> needed;
  std::array<std::vector<int>, GROUND_NAMES.size()> byGround;
  for (auto _ : state) {
    needed.clear();
    for (const Duel& duel : Duels(level)) {
      std::vector<int> shots = RunDuel(duel);
      std::printf("%-10s duel %2d  distance %5.1f  wind %-3s  shots to first hit:", GROUND_NAMES[static_cast<int>(duel.ground)],
                  duel.seed, duel.distance, duel.wind ? "on" : "off");
      for (int s : shots) std::printf(" %d", s);
      std::printf("\n");
      // A level takes long, so each duel's line is pushed out as soon as it is known.
      std::fflush(stdout);
      needed.insert(needed.end(), shots.begin(), shots.end());
      auto& ground = byGround[static_cast<int>(duel.ground)];
      ground.insert(ground.end(), shots.begin(), shots.end());
    }
  }
  engine::Log::SetSink(previous);

  auto report = [](const char* what, const std::vector<int>& values) {
    // Finds the CPUs without a hit by the value RunDuel gives them, so the two have to agree on
    // MAX_SHOTS + 1.
    long never = std::count(values.begin(), values.end(), MAX_SHOTS + 1);
    std::printf("%-10s CPUs %3zu  median shots to first hit %.1f  hit within %d shots %3.0f %%  never hit %ld\n", what,
                values.size(), Median(values), WITHIN, 100 * Within(values, WITHIN), never);
  };
  std::printf("level %d\n", static_cast<int>(level));
  for (std::size_t i = 0; i < byGround.size(); ++i) report(GROUND_NAMES[i], byGround[i]);
  report("all", needed);
  state.counters["cpus"] = static_cast<double>(needed.size());
  state.counters["median_shots"] = Median(needed);
  // A share from 0 to 1, unlike the printed line, which shows a percentage.
  state.counters["hit_within_5"] = Within(needed, WITHIN);
  state.counters["never_hit"] = static_cast<double>(std::count(needed.begin(), needed.end(), MAX_SHOTS + 1));
}

// One iteration already plays every duel of a level, and the level travels as a number that CPUAim
// casts back.
BENCHMARK(CPUAim)
    ->ArgName("level")
    ->Arg(static_cast<int>(CPULevel::Easy))
    ->Arg(static_cast<int>(CPULevel::Normal))
    ->Arg(static_cast<int>(CPULevel::Hard))
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
