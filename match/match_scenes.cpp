/*
 * Registers a builder for each of the match's three scenes and assembles their objects when they
 * are built. Install hands the session to the builders by reference, and they pass it on to the
 * components they create. Which objects appear depends on the session: a remote client gets a
 * mirroring queue, a local game and a networked one get different shops, and headless runs go
 * without music and display. CanStart stands apart as a check on a list of players before a local
 * match.
 */
#include "match/match_scenes.h"

#include <algorithm>
#include <string>

#include "battlefield/hud/battle_display.h"
#include "battlefield/items/ordnance_components.h"
#include "battlefield/tank/tank_templates.h"
#include "battlefield/terrain/prepared_map.h"
#include "battlefield/utilities/sound_effects.h"
#include "engine/audio_source.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/light.h"
#include "engine/log.h"
#include "engine/music.h"
#include "foundation/constants.h"
#include "foundation/my_engine.h"
#include "foundation/scenes.h"
#include "match/ads.h"
#include "match/final_results.h"
#include "match/game_queue.h"
#include "match/game_queue_client.h"
#include "match/local_shop.h"
#include "match/multiplayer_shop.h"
#include "match/statistics.h"

namespace match {
namespace {

constexpr int MIN_PLAYERS = 2;
// A sun low enough to throw shadows across the hills, per landscape.
constexpr engine::Vector3 SUN_DIRECTIONS[] = {{50, 30, 0}, {35, 120, 0}, {65, 200, 0}, {25, 300, 0}, {50, 30, 0}};
// Each landscape's theme, in landscape order; the last is the generated one's.
constexpr const char* LANDSCAPE_MUSIC[] = {"Music/Hills", "Music/Winter", "Music/Desert", "Music/Asteroid",
                                           "Music/Generated"};

}  // namespace

const std::vector<std::string>& MatchScenes::Landscapes() {
  static const std::vector<std::string> landscapes = [] {
    std::vector<std::string> paths(battlefield::PreparedMap::PATHS.begin(), battlefield::PreparedMap::PATHS.end());
    // The empty path is the request for a generated landscape, and it has to stay last: the sun
    // directions and themes above are listed in the same order.
    paths.emplace_back();
    return paths;
  }();
  return landscapes;
}

void MatchScenes::Install(foundation::MatchSession& session, TurnControllers drivers) {
  battlefield::TankTemplates::Register();
  battlefield::RegisterOrdnanceComponents();
  // The builder can run many times, so it keeps its own copy of the drivers and lends it out by
  // const reference. The session is captured by reference and must still exist whenever the scene
  // is built.
  foundation::Scenes::AddBuilder(foundation::Scenes::BATTLEFIELD,
                                 [&session, drivers = std::move(drivers)] { BuildBattlefield(session, drivers); });
  foundation::Scenes::AddBuilder(foundation::Scenes::SHOP, [&session] { BuildShop(session); });
  foundation::Scenes::AddBuilder(foundation::Scenes::RESULTS, [&session] { BuildResults(session); });
}

void MatchScenes::BuildBattlefield(foundation::MatchSession& session, const TurnControllers& drivers) {
  if (foundation::MyEngine::Presenting()) battlefield::SoundEffects::Prepare();
  engine::GameObject* sun = engine::GameObject::Create("Sun");
  auto& light = sun->AddComponent<engine::Light>();
  engine::GameObject* music = engine::GameObject::Create("Music");
  auto& musicPlayer = music->AddComponent<engine::AudioSource>();
  musicPlayer.loop = true;
  musicPlayer.outputAudioMixerGroup = engine::AudioMixer::MUSIC_VOLUME;

  // Set up while inactive, so the sequencer's set-up sees its settings.
  engine::GameObject* object = engine::GameObject::Create("GameQueue");
  object->SetActive(false);
  // A remote client mirrors the server's round instead of deciding it.
  GameQueue& queue = session.IsRemoteClient() ? object->AddComponent<GameQueueClient>() : object->AddComponent<GameQueue>();
  queue.session = &session;
  queue.drivers = drivers;
  // Maps, sun directions and themes are parallel lists matched by position. Another prepared map
  // needs an entry at the same place in the other two, before the generated one's.
  queue.maps = Landscapes();
  queue.sunDirection.assign(std::begin(SUN_DIRECTIONS), std::end(SUN_DIRECTIONS));
  queue.sun = &light;
  queue.musicPlayer = &musicPlayer;
  // Nobody hears a headless match, and rendering the themes would only slow it down.
  if (!engine::Engine::IsHeadless())
    for (const char* theme : LANDSCAPE_MUSIC) queue.music.push_back(engine::Music::Theme(theme));
  object->SetActive(true);
  // Camera rig, touch controls, HUD and name labels exist only to be looked at.
  if (!engine::Engine::IsHeadless()) battlefield::BattleDisplay::Create(session);
}

void MatchScenes::BuildShop(foundation::MatchSession& session) {
  engine::GameObject* results = engine::GameObject::Create("Statistics");
  results->AddComponent<Statistics>();
  results->AddComponent<RoundStatistics>();
  auto& rank = results->AddComponent<RankStatistics>();
  rank.session = &session;
  auto& ads = engine::GameObject::Create("Ads")->AddComponent<Ads>();
  ads.session = &session;
  // At most one of the two shop handles is set: localShop here, multiplayerShop at the end, and
  // neither on a server without a client of its own.
  if (!session.IsNetworked()) {
    rank.localShop = &engine::GameObject::Create("Shop")->AddComponent<LocalShop>();
    return;
  }
  // A dedicated server has no player to shop; its game server books the clients' requests.
  if (!session.IsClient()) return;
  rank.multiplayerShop = &MultiplayerShop::Create(session);
}

void MatchScenes::BuildResults(foundation::MatchSession& session) {
  engine::GameObject* results = engine::GameObject::Create("Results");
  results->AddComponent<Statistics>();
  auto& rank = results->AddComponent<RankStatistics>();
  // The final standings do without the round counter that the between-round scene leaves at its
  // default.
  rank.showRoundCounter = false;
  rank.session = &session;
  results->AddComponent<FinalResults>();
}

bool MatchScenes::CanStart(const std::vector<std::shared_ptr<foundation::Player>>& players) {
  const int count = static_cast<int>(players.size());
  // One player is refused and two are accepted. The message spells both limits out as text, so it
  // has to follow a change to either constant.
  if (count < MIN_PLAYERS || count > foundation::Constants::MAX_CONNECTIONS) {
    engine::Log::Warning("A match is for 2 to 8 players, not " + std::to_string(count));
    return false;
  }
  // An empty seat counts towards the size above but not as a human, and the null test keeps it
  // from being dereferenced.
  if (std::none_of(players.begin(), players.end(), [](const auto& player) { return player && player->Human(); })) {
    engine::Log::Warning("A local match needs a human player");
    return false;
  }
  return true;
}

}  // namespace match
