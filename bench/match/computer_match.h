#pragma once
// A headless engine on a fixed seed with a match of computer players of one level, each
// holding the basic weapon, ready for the battlefield scene to load. Shared by the match
// benchmarks.
#include <cstdint>
#include <memory>
#include <string>

#include "battlefield/items/item.h"
#include "engine/engine.h"
#include "foundation/game_info.h"
#include "foundation/null_session.h"
#include "foundation/player.h"
#include "foundation/scenes.h"
#include "match/match_scenes.h"

namespace match::bench {

inline void StartComputerMatch(std::uint64_t seed, int players,
                               foundation::Enums::CPULevel level = foundation::Enums::CPULevel::Normal) {
  engine::Engine::Start(engine::EngineOptions::Simulated(seed));
  MatchScenes::Install(foundation::NullSession::Local());
  foundation::Scenes::Register();
  foundation::GameInfo::Reset();
  foundation::GameInfo::maxRounds = 100;
  for (int i = 0; i < players; ++i) {
    auto player = std::make_shared<foundation::Player>();
    player->SetPlayerId("CPU " + std::to_string(i));
    player->SetHuman(false);
    player->SetCPULevel(level);
    player->SetConnectionId(i);
    if (battlefield::Item* weapon = battlefield::Item::Create("Items/BasicProjectile"))
      battlefield::Item::AddItem(*weapon, player->Inventory());
    foundation::GameInfo::players.push_back(player);
  }
}

}  // namespace match::bench
